/*
 * Builds and runs the dialog that adds or changes one scheduled entry. The constructor lays out
 * the widgets, hands the operation's fields to an OperationFields helper, fills the lists and then
 * loads either the entry being changed or the monthly periodicity. Values travel as one
 * ScheduledFormValues: setValues writes it to the widgets, values() reads it back, and accept
 * validates it before storing it in the document. The caller asks for stored() and
 * updateAccountOnClose() once the dialog has closed.
 */
#include "app/ui/schedule/ScheduleForm.h"

#include "app/ui/common/DialogButtons.h"
#include "app/ui/common/DialogFont.h"
#include "app/ui/common/UiText.h"
#include "app/ui/shell/WindowContext.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/DateEdit.h"
#include "app/ui/widgets/FieldKeyFilter.h"
#include "app/ui/widgets/ListFields.h"
#include "app/ui/widgets/OperationFields.h"
#include "config/Config.h"
#include "config/Folders.h"
#include "config/ProgramOptions.h"
#include "engine/FieldRules.h"
#include "engine/Transfers.h"
#include "model/AnsiText.h"
#include "model/FormatSettings.h"
#include "ports/UserMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace balanzo {
namespace {

using ui::ansiOf;
using ui::qs;
using ui::text;

// The three groups' fields line up.
constexpr int kLabelWidth = 130;

// Read by the constructor and written by the destructor, so the tick carries over from one form to
// the next through this one key.
const QString kUpdateAccountKey = QStringLiteral("ActualizarCuenta");

} // namespace

// m_scheduled stays null in Add mode even if a pointer is passed. accept() tests that pointer, not
// m_mode, to choose between changing and appending, so Modify with a null entry also ends in an
// append.
TVencimientoForm::TVencimientoForm(Mode mode,
                                   const ScheduleFormContext &context,
                                   TVencimiento *scheduled,
                                   QWidget *parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_context(context)
    , m_scheduled(mode == Mode::Modify ? scheduled : nullptr)
{
    setWindowTitle(mode == Mode::Add ? text("Añadir un vencimiento")
                                     : text("Modificar un vencimiento"));
    ApplyDialogFont(this, false);
    // Comes before every step that fills a field: the widget pointers and m_fields have nothing to
    // point to until it returns.
    buildFields();

    const WindowContext &window = m_context.window;
    // accountName is an optional callback; when it is unset, an empty name is passed as the open
    // account.
    m_transfer->addItems(
        TransferAccountChoices(m_context.accounts,
                               window.folders.work,
                               window.accountName ? window.accountName() : QString()));

    // No direction is chosen yet, so income and expense types are both offered. setValues or a
    // click on a radio button narrows the list later.
    fillTypes(-1);
    m_updateAccount->setChecked(
        window.config.ReadMachineValue(kUpdateAccountKey, ConfigValue::boolean(false)).toBoolean());
    // Stays last: setValues looks the linked account up in the filled transfer list and narrows
    // the types to one direction, which a later fillTypes(-1) would undo.
    if (m_scheduled)
        setValues(ScheduledFormValuesOf(*m_scheduled, window.folders.work));
    else
        selectText(*m_periodicity, QString::fromLatin1(kMonthlyPeriodicity));
}

TVencimientoForm::~TVencimientoForm()
{
    // Runs however the form was closed, so a changed tick is kept even after a cancel.
    m_context.window.config.WriteMachineValue(kUpdateAccountKey,
                                              ConfigValue::boolean(m_updateAccount->isChecked()));
}

// Creates the widgets group by group, then connects them, then sets the tab order. The connections
// follow the creation because they and OperationFields take the finished widgets.
void TVencimientoForm::buildFields()
{
    auto *dates = new QGroupBox(QStringLiteral("Fechas"), this);
    m_start = new DateEdit(dates);
    m_end = new DateEdit(dates);
    m_periodicity = new QComboBox(dates);
    for (const char *periodicity : kPeriodicityTexts)
        m_periodicity->addItem(QString::fromLatin1(periodicity));
    auto *datesGrid = new QGridLayout(dates);
    datesGrid->setColumnStretch(1, 1);
    datesGrid->setColumnMinimumWidth(0, kLabelWidth);
    datesGrid->addWidget(MakeFieldLabel(text("Fecha de &inicio"), m_start, dates), 0, 0);
    datesGrid->addWidget(m_start, 0, 1);
    datesGrid->addWidget(MakeFieldLabel(text("Fecha de &fin"), m_end, dates), 1, 0);
    datesGrid->addWidget(m_end, 1, 1);
    datesGrid->addWidget(MakeFieldLabel(text("&Periodicidad"), m_periodicity, dates), 2, 0);
    datesGrid->addWidget(m_periodicity, 2, 1);

    auto *entry = new QGroupBox(QStringLiteral("Apunte"), this);
    m_amount = new AmountEdit(entry);
    m_amount->setMinimumWidth(120);
    auto *currency = new QLabel(qs(formatSettings().CurrencyString), entry);
    m_income = new QRadioButton(QStringLiteral("Ingreso"), entry);
    m_expense = new QRadioButton(QStringLiteral("Gasto"), entry);
    m_type = new QComboBox(entry);
    m_payee = MakeListField(entry);
    m_category = MakeListField(entry);
    m_subcategory = MakeListField(entry);
    auto *amount = new QHBoxLayout;
    amount->addWidget(m_amount, 1);
    amount->addWidget(currency);
    amount->addSpacing(12);
    amount->addWidget(m_income);
    amount->addWidget(m_expense);
    auto *entryGrid = new QGridLayout(entry);
    entryGrid->setColumnStretch(1, 1);
    entryGrid->setColumnMinimumWidth(0, kLabelWidth);
    entryGrid->addWidget(MakeFieldLabel(text("I&mporte"), m_amount, entry), 0, 0);
    entryGrid->addLayout(amount, 0, 1);
    entryGrid->addWidget(MakeFieldLabel(text("&Tipo"), m_type, entry), 1, 0);
    entryGrid->addWidget(m_type, 1, 1);
    entryGrid->addWidget(MakeFieldLabel(text("T&ercero"), m_payee, entry), 2, 0);
    entryGrid->addWidget(m_payee, 2, 1);
    entryGrid->addWidget(MakeFieldLabel(text("&Categoría"), m_category, entry), 3, 0);
    entryGrid->addWidget(m_category, 3, 1);
    entryGrid->addWidget(MakeFieldLabel(text("&Subcategoría"), m_subcategory, entry), 4, 0);
    entryGrid->addWidget(m_subcategory, 4, 1);

    auto *various = new QGroupBox(QStringLiteral("Varios"), this);
    m_note = new QLineEdit(various);
    m_transfer = new QComboBox(various);
    auto *variousGrid = new QGridLayout(various);
    variousGrid->setColumnStretch(1, 1);
    variousGrid->setColumnMinimumWidth(0, kLabelWidth);
    variousGrid->addWidget(MakeFieldLabel(text("&Nota"), m_note, various), 0, 0);
    variousGrid->addWidget(m_note, 0, 1);
    variousGrid->addWidget(
        MakeFieldLabel(text("Traspaso a la &cuenta"), m_transfer, various), 1, 0);
    variousGrid->addWidget(m_transfer, 1, 1);

    m_upToEnd = new QCheckBox(text("Insertar este vencimiento hasta la fecha limite"), this);
    m_updateAccount = new QCheckBox(text("Actualizar la cuenta al cerrar"), this);

    const DialogButtons buttons = MakeDialogButtons(this);
    m_ok = buttons.ok;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dates);
    layout->addWidget(entry);
    layout->addWidget(various);
    layout->addWidget(m_upToEnd);
    layout->addWidget(m_updateAccount);
    layout->addStretch(1);
    layout->addLayout(buttons.row);

    // Connected once the combo already has its items, so filling it does not run this. The signal
    // also reports changes made by code, so selectText can trigger it as well as the user.
    connect(m_periodicity, &QComboBox::currentTextChanged, this, [this](const QString &chosen) {
        if (chosen == QString::fromLatin1(kOnceOnlyPeriodicity))
            m_end->setDate(NoDate);
    });
    // clicked reports the user's clicks but not setChecked, so setValues has to call fillTypes
    // itself. Refilling drops the type chosen before.
    connect(m_income, &QRadioButton::clicked, this, [this] { fillTypes(1); });
    connect(m_expense, &QRadioButton::clicked, this, [this] { fillTypes(0); });
    m_fields = new OperationFields(
        {m_type, m_payee, m_category, m_subcategory, m_amount, m_note, m_transfer},
        m_context.window.document,
        m_context.window.categories,
        m_context.window.options.completeLists,
        this);
    // Called by the helper to write a remembered operation into the fields. It replaces what the
    // category, subcategory, amount and note held, even with empty values.
    m_fields->showPayeeFill = [this](const PayeeFillFields &fields) {
        // Keeps the combo from announcing the new payee text as if it had been typed, which would
        // reach whoever listens to the payee field.
        const QSignalBlocker blocker(m_payee);
        m_payee->setEditText(qs(fields.payee));
        m_category->setEditText(qs(fields.category));
        m_subcategory->setEditText(qs(fields.subcategory));
        m_amount->setValue(currencyToDouble(fields.amount));
        m_note->setText(qs(fields.note));
    };
    m_fields->canLink = m_context.window.canLink;
    m_fields->workFolder = m_context.window.folders.work;
    connect(m_fields, &OperationFields::listsChanged, this, &TVencimientoForm::listsChanged);
    // activated is emitted for a user's choice only, so the setEditText calls in setValues and
    // showPayeeFill can write a category without losing its subcategory.
    connect(m_category, &QComboBox::activated, this, [this] { m_subcategory->setEditText({}); });

    FieldKeyFilter::install(m_note, CapitaliseFirstKey);
    FieldKeyFilter::install(m_category, CapitaliseFirstKey);
    FieldKeyFilter::install(m_subcategory, CapitaliseFirstKey);

    // The date fields take part through their inner line edits, as these are what receives the
    // keyboard focus.
    QWidget *const order[] = {m_start->lineEdit(),
                              m_end->lineEdit(),
                              m_periodicity,
                              m_amount,
                              m_income,
                              m_expense,
                              m_type,
                              m_payee,
                              m_category,
                              m_subcategory,
                              m_note,
                              m_transfer,
                              m_upToEnd,
                              m_updateAccount,
                              buttons.ok,
                              buttons.cancel};
    // Links each widget to the one before it, so the loop starts at 1: the first call ties
    // order[0] to order[1], and the 16 widgets need 15 calls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    setMinimumWidth(460);
}

// Rebuilds the type list for one direction and selects its first item, so a caller that wants a
// particular type must select it afterwards.
void TVencimientoForm::fillTypes(int direction)
{
    const QSignalBlocker blocker(m_type);
    m_type->clear();
    // The comparison gives 1 for an income type and 0 for any other. With direction 1, a type
    // whose OPERATIONTYPE is 1 is kept (1 == 1); with direction 0 it is skipped (1 == 0 fails).
    for (const TTipo &type : m_context.window.document.Tipos)
        if (direction < 0 || int(type.OPERATIONTYPE == 1) == direction)
            m_type->addItem(qs(type.NAME));
    // An index of -1 leaves the combo without a choice when no type matches the direction.
    m_type->setCurrentIndex(m_type->count() > 0 ? 0 : -1);
}

// Selects by exact text, case included. An empty text never adds an item; if the list has no empty
// item, the index stays -1 and nothing is selected.
void TVencimientoForm::selectText(QComboBox &combo, const QString &wanted)
{
    // A text the list lacks (a type since deleted, a periodicity written
    // elsewhere) is kept as an item of its own rather than lost.
    int index = combo.findText(wanted, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0 && !wanted.isEmpty()) {
        // The new item goes to the end: in a list of 3 it becomes item 3, which is count() - 1
        // once the count is 4.
        combo.addItem(wanted);
        index = combo.count() - 1;
    }
    combo.setCurrentIndex(index);
}

// Loads the whole form from one set of values. The order matters in two places: periodicity before
// end date, and direction before type.
void TVencimientoForm::setValues(const ScheduledFormValues &values)
{
    m_start->setDate(values.start);
    selectText(*m_periodicity, qs(values.periodicity));
    // After the periodicity: "Una vez" empties the end date.
    m_end->setDate(values.end);
    m_amount->setValue(values.amount);
    (values.income ? m_income : m_expense)->setChecked(true);
    // Clears the list, so it has to run before the saved type is selected, or that selection would
    // be lost.
    fillTypes(values.income ? 1 : 0);
    {
        const QSignalBlocker blocker(m_type);
        selectText(*m_type, qs(values.type));
    }
    m_payee->setEditText(qs(values.payee));
    m_category->setEditText(qs(values.category));
    m_subcategory->setEditText(qs(values.subcategory));
    m_note->setText(qs(values.note));
    {
        const QSignalBlocker blocker(m_transfer);
        const QString account = qs(values.linkedAccount);
        // An empty account takes row 0. Unlike selectText, this lookup ignores case, so an account
        // name written in other capitals finds its row instead of being added twice.
        int index = account.isEmpty() ? 0 : m_transfer->findText(account, Qt::MatchFixedString);
        if (index < 0) {
            m_transfer->addItem(account);
            index = m_transfer->count() - 1;
        }
        m_transfer->setCurrentIndex(index);
        // The combo's signals are blocked here, so the helper is told the new index directly;
        // otherwise it would go on with the previous one.
        m_fields->setTransferIndex(index);
    }
    m_upToEnd->setChecked(values.upToEnd);
}

// The helper supplies the operation's fields, and the form adds the dates, periodicity, direction
// and the tick for inserting up to the end. Nothing is checked here; accept() does that.
ScheduledFormValues TVencimientoForm::values() const
{
    ScheduledFormValues values;
    m_fields->readValues(values);
    values.start = m_start->date();
    values.end = m_end->date();
    values.periodicity = ansiOf(m_periodicity->currentText());
    values.income = m_income->isChecked();
    values.upToEnd = m_upToEnd->isChecked();
    return values;
}

bool TVencimientoForm::updateAccountOnClose() const
{
    return m_updateAccount->isChecked();
}

void TVencimientoForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs at each showing, so values given through setValues before exec() are already in the
    // fields.
    m_fields->fill();
    m_start->lineEdit()->setFocus();
}

// Stores the values and closes only if validation passes. On errors the dialog stays open, the
// document is untouched and stored() keeps its earlier value.
void TVencimientoForm::accept()
{
    // Before the values are read, so that the field being edited is left first, even when the form
    // is accepted from the keyboard.
    LeaveFieldForButton(*this, *m_ok);
    // The amount typed counts as well.
    m_amount->commit();
    const ScheduledFormValues values = this->values();
    // The widgets are passed along with the values so that an error can refer to the field it
    // concerns.
    const TAppErrors errors
        = ValidateScheduledForm(values, {m_start, m_end, m_type, m_payee, m_category});
    if (!errors.empty()) {
        m_context.window.messages.ShowErrors(ScheduledFormErrorHeading(), errors);
        return;
    }
    // A changed entry keeps its place and its address; a new one is stored by the document, and
    // the form keeps only a pointer to it.
    if (m_scheduled) {
        SaveScheduledEntry(m_context.window.document, *m_scheduled, values);
        m_stored = m_scheduled;
    } else {
        m_stored = &AddScheduledEntry(m_context.window.document, values);
    }
    // Last, because exec() returns after this and the caller then reads stored().
    QDialog::accept();
}

} // namespace balanzo
