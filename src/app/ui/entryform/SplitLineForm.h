// The split-line form: one line of a split entry, its category, subcategory
// and amount. Its checks are those of engine/SplitRules and its category
// fields follow engine/FieldRules.
#pragma once

#include "model/CategoryTree.h"
#include "model/Formats.h"

#include <QDialog>

#include <memory>

#include <vector>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace balanzo {

class CategoryFieldPair;

class AmountEdit;
class UserMessages;

class TFormVentileAdd final : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Add, Change };

    // `remaining` is what is left to split while the form is open (the line
    // being changed counting as 0); every "Aceptar" compares the amount with
    // it. With `completeLists`, categories and subcategories typed that the
    // tree lacks are added to `tree` when their field is left.
    TFormVentileAdd(Mode mode,
                    TCategoryTree &tree,
                    Currency remaining,
                    UserMessages &messages,
                    bool completeLists,
                    QWidget *parent = nullptr);

    void setValues(std::string_view category, std::string_view subcategory, Currency amount);
    AnsiString category() const;
    AnsiString subcategory() const;
    Currency amount() const;

    QComboBox *categoryCombo() const { return m_category; }
    QComboBox *subcategoryCombo() const { return m_subcategory; }
    AmountEdit *amountEdit() const { return m_amount; }
    QGroupBox *frame() const { return m_frame; }
    QPushButton *acceptButton() const { return m_ok; }

    ~TFormVentileAdd() override;

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Currency m_remaining;
    UserMessages &m_messages;
    std::unique_ptr<CategoryFieldPair> m_categoryFields;

    QGroupBox *m_frame;
    QComboBox *m_category;
    QComboBox *m_subcategory;
    AmountEdit *m_amount;
    QPushButton *m_ok;
};

} // namespace balanzo
