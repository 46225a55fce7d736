// The fields an operation shares between the entry form and the
// scheduled-entry form: the payee (filled from what it memorises), the
// category and subcategory pair, the transfer account, and the rule of each
// run as the user leaves the field (or enters the subcategory). A list
// opening or another window coming forward is not leaving the field.
#pragma once

#include "engine/FieldRules.h"
#include "engine/OperationValues.h"
#include "model/CategoryTree.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QWidget;

namespace balanzo {

class AmountEdit;
class CategoryFieldPair;
class TDataObject;

struct OperationFieldWidgets
{
    QComboBox *type;
    QComboBox *payee;
    QComboBox *category;
    QComboBox *subcategory;
    AmountEdit *amount;
    QLineEdit *note;
    QComboBox *transfer; // item 0: no transfer; then the accounts by name
};

class OperationFields final : public QObject
{
    Q_OBJECT

public:
    // The widgets belong to the form, which outlives this group.
    OperationFields(const OperationFieldWidgets &widgets,
                    TDataObject &document,
                    TCategoryTree &categories,
                    bool completeLists,
                    QWidget *form);
    ~OperationFields() override;

    // What each form does beyond the shared rules.
    // The type field left (the entry form's; none: the type is not watched).
    std::function<void()> typeLeft;
    // The payee's memorised operation put into the form's fields.
    std::function<void(const PayeeFillFields &fields)> showPayeeFill;
    // Whether the account of that file may take a transfer's counterpart;
    // none refuses every account.
    std::function<bool(const QString &path)> canLink;
    // The folder of the accounts a transfer may go to.
    QString workFolder;
    // A transfer account was chosen and accepted (0: none).
    std::function<void(int index)> transferAccepted;

    // The values the fields hold, as both forms store them.
    void readValues(OperationValues &values) const;

    // The lists, as the form shows.
    void fill();
    void fillPayees();
    // Runs the rule of the field being typed in, as leaving it would
    // ("&Aceptar" by its key, a command of the form).
    void commitEditedField();
    // The next entry starts: no field is being typed in.
    void forgetEditedField() { m_editing = nullptr; }
    // The transfer account shown, which a refused choice goes back to.
    int transferIndex() const { return m_transferIndex; }
    void setTransferIndex(int index) { m_transferIndex = index; }

signals:
    // Payees or categories were added through the fields.
    void listsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The field a combo box or its line edit belongs to, or nullptr.
    QComboBox *fieldOf(QObject *watched) const;
    void payeeLeft();
    void transferChosen(int index);

    OperationFieldWidgets m_widgets;
    TDataObject &m_document;
    bool m_completeLists;
    std::unique_ptr<CategoryFieldPair> m_categoryFields;
    QComboBox *m_editing = nullptr;
    int m_transferIndex = 0;
};

} // namespace balanzo
