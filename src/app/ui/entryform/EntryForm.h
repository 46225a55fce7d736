// The entry form. In add mode ("Nuevo") it stays open beside the main window
// so several entries can be typed in a row, proposing the next cheque
// number each time; in modify mode ("Modificar") it is modal and closes on
// "&Aceptar". The rules live in the engine (EntryRules, FieldRules,
// SplitRules, Transfers, Attachments); the form shows the fields, runs each
// rule when its field is left or chosen, and hands its values on.
#pragma once

#include "engine/Attachments.h"
#include "engine/EntryRules.h"
#include "model/CategoryTree.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace balanzo {

struct PayeeFillFields;

class AmountEdit;
class OperationFields;
class ChequeNumberEdit;
class DateEdit;
struct WindowContext;

// What the form needs besides the main window's context (its document,
// lists, options, messages, attachments folder, transfer check and help).
struct EntryFormContext
{
    const WindowContext &window;
    // The commands' context: the work folder, the transfer context, the
    // reconciliation window's date.
    const EntryCommandContext &commands;
    // The accounts the main window knows, by name.
    QStringList accounts;
    // "Añadir un tipo nuevo" (0 expense, 1 income): the type added, or null.
    std::function<TTipo *(int kind)> addType;
};

class TFormEdit final : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Add, Modify };

    // Add mode with the entry to modify null; modify mode loads `entry`.
    // The context must outlive the form.
    TFormEdit(Mode mode,
              const EntryFormContext &context,
              TApunte *entry,
              QWidget *parent = nullptr);
    ~TFormEdit() override;

    // Whether an entry form is open anywhere in the program.
    static bool isOpen();

    Mode mode() const { return m_mode; }

    // The fields, for the window's tests.
    DateEdit *dateEdit() const { return m_date; }
    DateEdit *valueDateEdit() const { return m_valueDate; }
    AmountEdit *amountEdit() const { return m_amount; }
    QRadioButton *incomeButton() const { return m_income; }
    QRadioButton *expenseButton() const { return m_expense; }
    QComboBox *typeCombo() const { return m_type; }
    ChequeNumberEdit *chequeEdit() const { return m_cheque; }
    QComboBox *payeeCombo() const { return m_payee; }
    QPushButton *memoriseButton() const { return m_memorise; }
    QComboBox *categoryCombo() const { return m_category; }
    QComboBox *subcategoryCombo() const { return m_subcategory; }
    QLineEdit *noteEdit() const { return m_note; }
    QPushButton *splitButton() const { return m_split; }
    QPushButton *unsplitButton() const { return m_unsplit; }
    QComboBox *transferCombo() const { return m_transfer; }
    QToolButton *unlinkButton() const { return m_unlink; }
    QComboBox *markCombo() const { return m_mark; }
    QPushButton *attachButton() const { return m_attach; }
    QToolButton *documentButton() const { return m_document; }
    QPushButton *acceptButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    const std::vector<TDesglose> &splitLines() const { return m_splits; }

    // The commands of the form's buttons.
    void splitOperation();
    void undoSplit();
    void memoriseOperation();
    void unlinkAccount();
    void attachDocument(const QString &path);
    void openDocument();
    void saveDocumentAs(const QString &target);
    void removeDocument();
    // "Nuevo": the cheque field's proposal for the first entry.
    void setChequeNumber(const AnsiString &number);

    void accept() override;

signals:
    // An entry was added or saved: the grid and balances follow, and the
    // entry is focused. `sound` asks for "003.wav".
    void entryStored(TApunte *entry, bool sound);
    // Payees, categories or types were added through the fields.
    void listsChanged();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFields();
    QWidget *buildVarios();
    void connectRules();
    void load(const TApunte &entry);

    // Rule by rule, as the fields change.
    void fillTypes();
    void directionChanged();
    void typeChanged();
    void typeLeft();
    void dateChanged();
    void markChanged(int choice);
    void updateCategoryState();
    void updateDocumentButton();
    void showPayeeFill(const PayeeFillFields &fields);
    void transferAccepted(int index);
    void setTransferControlsEnabled(bool enabled);
    // Runs the "left" rule of the field being edited, as "Aceptar" takes the
    // focus.

    EntryFormValues values() const;
    bool store();
    void readyForNextEntry();

    Mode m_mode;
    const EntryFormContext &m_context;
    TApunte *m_entry;
    std::vector<TDesglose> m_splits;
    // The payee, category pair and transfer with their rules.
    OperationFields *m_fields = nullptr;
    QString m_rememberedType;
    AttachmentChanges m_attachment;

    DateEdit *m_date;
    DateEdit *m_valueDate;
    AmountEdit *m_amount;
    QLabel *m_currency;
    QRadioButton *m_income;
    QRadioButton *m_expense;
    QComboBox *m_type;
    QToolButton *m_newType;
    QLabel *m_chequeLabel;
    ChequeNumberEdit *m_cheque;
    QComboBox *m_payee;
    QPushButton *m_memorise;
    QComboBox *m_category;
    QComboBox *m_subcategory;
    QLineEdit *m_note;
    QPushButton *m_split;
    QPushButton *m_unsplit;
    QComboBox *m_transfer;
    QToolButton *m_unlink;
    QComboBox *m_mark;
    QPushButton *m_attach;
    QToolButton *m_document;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace balanzo
