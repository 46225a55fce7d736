// The budget-line form: the line's dates, periodicity, category,
// subcategory and amount. Its checks are analysis/Budget's; the category
// fields follow engine/FieldRules as in the entry form.
#pragma once

#include "analysis/Budget.h"
#include "model/CategoryTree.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QPushButton;

namespace balanzo {

class CategoryFieldPair;

class AmountEdit;
class DateEdit;

class TFormBudget final : public QDialog
{
    Q_OBJECT

public:
    // `caption` names the command ("Añadir una operación en los gastos"...).
    // With `completeLists`, categories typed that the tree lacks join it
    // when their field is left.
    TFormBudget(const QString &caption,
                TCategoryTree &tree,
                UserMessages &messages,
                bool completeLists,
                QWidget *parent = nullptr);
    ~TFormBudget() override;

    void setValues(const BudgetFormValues &values);
    BudgetFormValues values() const;

    DateEdit *startEdit() const { return m_start; }
    DateEdit *endEdit() const { return m_end; }
    QComboBox *periodicityCombo() const { return m_periodicity; }
    QComboBox *categoryCombo() const { return m_category; }
    QComboBox *subcategoryCombo() const { return m_subcategory; }
    AmountEdit *amountEdit() const { return m_amount; }
    QPushButton *acceptButton() const { return m_ok; }

    // Closes only when the values pass the form's checks.
    void accept() override;

signals:
    // Categories were added to the tree through the fields.
    void listsChanged();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void categoryLeft();
    void subcategoryEntered();
    void subcategoryLeft();
    void fillCategories();

    TCategoryTree &m_tree;
    UserMessages &m_messages;
    bool m_completeLists;
    std::unique_ptr<CategoryFieldPair> m_categoryFields;

    DateEdit *m_start;
    DateEdit *m_end;
    QComboBox *m_periodicity;
    QComboBox *m_category;
    QComboBox *m_subcategory;
    AmountEdit *m_amount;
    QPushButton *m_ok;
};

} // namespace balanzo
