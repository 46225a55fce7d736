// The scheduled-entry form: its dates and periodicity, the operation it
// repeats (amount, direction, type, payee, category, subcategory), a note,
// the account on the other side of a transfer, and whether to insert up to
// the end date at once. Its checks and what it stores are engine/Schedule's;
// the category and payee fields follow engine/FieldRules as in the entry
// form.
#pragma once

#include "engine/Schedule.h"
#include "model/CategoryTree.h"

#include <QDialog>

#include <memory>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace balanzo {

class OperationFields;

class AmountEdit;
class DateEdit;
struct WindowContext;

// What the form needs besides the main window's context (its document,
// lists, messages, options, the settings that keep "Actualizar la cuenta al
// cerrar" between forms, the work folder, the open account left out of
// "Traspaso a la cuenta" and the transfer check).
struct ScheduleFormContext
{
    const WindowContext &window;
    // The accounts of the work folder, by name.
    QStringList accounts;
};

class TVencimientoForm final : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Add, Modify };

    // Add mode appends a new scheduled entry on "&Aceptar"; modify mode
    // loads `scheduled` and changes it in place. The context must outlive
    // the form.
    TVencimientoForm(Mode mode,
                     const ScheduleFormContext &context,
                     TVencimiento *scheduled = nullptr,
                     QWidget *parent = nullptr);
    ~TVencimientoForm() override;

    // Fills every field ("Añadir como vencimiento" from an entry).
    void setValues(const ScheduledFormValues &values);
    ScheduledFormValues values() const;

    // After "&Aceptar": the scheduled entry added or changed.
    TVencimiento *stored() const { return m_stored; }
    // "Actualizar la cuenta al cerrar": the due entries are generated once
    // the form has stored its values.
    bool updateAccountOnClose() const;

    DateEdit *startEdit() const { return m_start; }
    DateEdit *endEdit() const { return m_end; }
    QComboBox *periodicityCombo() const { return m_periodicity; }
    AmountEdit *amountEdit() const { return m_amount; }
    QRadioButton *incomeButton() const { return m_income; }
    QRadioButton *expenseButton() const { return m_expense; }
    QComboBox *typeCombo() const { return m_type; }
    QComboBox *payeeCombo() const { return m_payee; }
    QComboBox *categoryCombo() const { return m_category; }
    QComboBox *subcategoryCombo() const { return m_subcategory; }
    QLineEdit *noteEdit() const { return m_note; }
    QComboBox *transferCombo() const { return m_transfer; }
    QCheckBox *upToEndCheck() const { return m_upToEnd; }
    QCheckBox *updateAccountCheck() const { return m_updateAccount; }
    QPushButton *acceptButton() const { return m_ok; }

    void accept() override;

signals:
    // Payees or categories were added through the fields.
    void listsChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildFields();
    void fillTypes(int direction); // -1 every type, 0 expense, 1 income
    void selectText(QComboBox &combo, const QString &text);

    Mode m_mode;
    const ScheduleFormContext &m_context;
    TVencimiento *m_scheduled;
    TVencimiento *m_stored = nullptr;
    // The payee, category pair and transfer with their rules.
    OperationFields *m_fields = nullptr;

    DateEdit *m_start;
    DateEdit *m_end;
    QComboBox *m_periodicity;
    AmountEdit *m_amount;
    QRadioButton *m_income;
    QRadioButton *m_expense;
    QComboBox *m_type;
    QComboBox *m_payee;
    QComboBox *m_category;
    QComboBox *m_subcategory;
    QLineEdit *m_note;
    QComboBox *m_transfer;
    QCheckBox *m_upToEnd;
    QCheckBox *m_updateAccount;
    QPushButton *m_ok;
};

} // namespace balanzo
