/*
 * Builds the entry dialog, fills it from an entry or with defaults for a new one, and turns its
 * fields into a stored entry. The widgets are made first, then the rules that tie them together,
 * and only then are values loaded, because loading already relies on those rules. Type, transfer
 * account and category steer which other controls are enabled, and those enabled states are read
 * back along with the texts. On acceptance the values pass from values() through store() to the
 * entry rules, and the attachment follows once the entry exists. In add mode the dialog then stays
 * open for the next entry.
 */
#include "app/ui/entryform/EntryForm.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/UiText.h"
#include "app/ui/entryform/SplitForm.h"
#include "app/ui/reference/PayeeForm.h"
#include "app/ui/shell/WindowContext.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/ChequeNumberEdit.h"
#include "app/ui/widgets/DateEdit.h"
#include "app/ui/widgets/FieldKeyFilter.h"
#include "app/ui/widgets/ListFields.h"
#include "app/ui/widgets/OperationFields.h"
#include "config/Folders.h"
#include "config/ProgramOptions.h"
#include "engine/AccountStatus.h"
#include "engine/ChequeNumbers.h"
#include "engine/FieldRules.h"
#include "engine/SplitRules.h"
#include "engine/Transfers.h"
#include "model/AnsiText.h"
#include "model/FixedTexts.h"
#include "model/Formats.h"
#include "ports/HelpTopics.h"
#include "ports/UserMessages.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace balanzo {
namespace {

using ui::ansiOf;
using ui::qs;
using ui::text;

// Counts the forms constructed and not yet destroyed, shared by all instances. A hidden form still
// counts, so isOpen() turns false only when the last one is deleted, not when it is closed.
int openForms = 0;

} // namespace

// In modify mode `entry` must not be null and must outlive the form, since store() writes through
// the pointer kept here. In add mode the pointer is dropped, so a non-null m_entry also means that
// an existing entry is being edited.
TFormEdit::TFormEdit(Mode mode, const EntryFormContext &context, TApunte *entry, QWidget *parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_context(context)
    , m_entry(mode == Mode::Modify ? entry : nullptr)
{
    ++openForms;
    setWindowTitle(mode == Mode::Add ? text("Añadir un registro") : text("Modificar el registro"));
    ApplyDialogFont(this, false);
    // The order matters: connectRules() connects the widgets made by buildFields() and creates
    // m_fields, which load() uses.
    buildFields();
    connectRules();

    // Without transfer data in the context, an empty name is passed as the open account.
    const QString open
        = qs(m_context.commands.transfer ? m_context.commands.transfer->accountName : AnsiString());
    // The first choice has to stand for no transfer: the rest of the form treats index 0 or below
    // as unlinked and takes any higher index as an account.
    m_transfer->addItems(
        TransferAccountChoices(m_context.accounts, m_context.window.folders.work, open));
    m_mark->addItems(MarkChoices());

    // Checking the button from code does not raise clicked, so directionChanged() does not run and
    // the type list has to be filled explicitly.
    m_expense->setChecked(true);
    fillTypes();
    if (m_entry) {
        load(*m_entry);
    } else {
        m_date->setDate(today());
        m_unlink->setEnabled(false);
    }
    // Taken after loading, so that leaving the type field untouched does not make typeLeft()
    // recompute a stored value date.
    m_rememberedType = m_type->currentText();
    // Run once for both modes: a loaded split entry gets its category locked and its undo button
    // enabled, while a new entry starts with the undo button disabled.
    updateCategoryState();
    updateDocumentButton();

    // Every key typed starts a new entry: the cancel button no longer
    // only closes.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

TFormEdit::~TFormEdit()
{
    --openForms;
}

bool TFormEdit::isOpen()
{
    return openForms > 0;
}

// Creates the widgets and lays them out without connecting the rules between them. Only the OK and
// cancel buttons are connected here.
void TFormEdit::buildFields()
{
    m_date = new DateEdit(this);
    m_valueDate = new DateEdit(this);
    m_amount = new AmountEdit(this);
    m_amount->setMinimumWidth(120);
    m_currency = new QLabel(qs(formatSettings().CurrencyString), this);
    m_income = new QRadioButton(QStringLiteral("Ingreso"), this);
    m_expense = new QRadioButton(QStringLiteral("Gasto"), this);

    m_type = MakeListField(this);
    m_newType = new QToolButton(this);
    m_newType->setText(QStringLiteral("+"));
    m_newType->setToolTip(text("Añadir un tipo nuevo"));
    m_cheque = new ChequeNumberEdit(m_context.window.options.chequeDigits, this);
    m_chequeLabel = MakeFieldLabel(text("N° de cheque"), m_cheque, this);

    m_payee = MakeListField(this);
    m_memorise = new QPushButton(QStringLiteral("Guardar"), this);
    m_memorise->setToolTip(
        text("Guardar los datos de esta operación para este tercero (Ctrl+Alt+M)"));
    m_category = MakeListField(this);
    m_subcategory = MakeListField(this);
    m_note = new QLineEdit(this);
    m_split = new QPushButton(text("Desglosar esta operación"), this);
    m_split->setToolTip(text("Desglosar esta operación en varias categorías (Ctrl+Alt+V)"));
    m_unsplit = new QPushButton(text("Deshacer el desglose"), this);

    auto *direction = new QHBoxLayout;
    direction->addWidget(m_income);
    direction->addWidget(m_expense);
    direction->addStretch(1);
    auto *amount = new QHBoxLayout;
    amount->addWidget(m_amount, 1);
    amount->addWidget(m_currency);
    auto *type = new QHBoxLayout;
    type->addWidget(m_type, 1);
    type->addWidget(m_newType);
    auto *payee = new QHBoxLayout;
    payee->addWidget(m_payee, 1);
    payee->addWidget(m_memorise);
    auto *split = new QHBoxLayout;
    split->addStretch(1);
    split->addWidget(m_split);
    split->addWidget(m_unsplit);

    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->addWidget(MakeFieldLabel(QStringLiteral("&Fecha"), m_date, this), 0, 0);
    grid->addWidget(m_date, 0, 1);
    grid->addWidget(MakeFieldLabel(QStringLiteral("Fecha &valor"), m_valueDate, this), 0, 2);
    grid->addWidget(m_valueDate, 0, 3);
    grid->addWidget(MakeFieldLabel(QStringLiteral("&Importe"), m_amount, this), 1, 0);
    grid->addLayout(amount, 1, 1);
    grid->addLayout(direction, 1, 2, 1, 2);
    grid->addWidget(MakeFieldLabel(QStringLiteral("&Tipo"), m_type, this), 2, 0);
    grid->addLayout(type, 2, 1);
    grid->addWidget(m_chequeLabel, 2, 2);
    grid->addWidget(m_cheque, 2, 3);
    grid->addWidget(MakeFieldLabel(QStringLiteral("T&ercero"), m_payee, this), 3, 0);
    grid->addLayout(payee, 3, 1, 1, 3);
    grid->addWidget(MakeFieldLabel(text("Ca&tegoría"), m_category, this), 4, 0);
    grid->addWidget(m_category, 4, 1);
    grid->addWidget(MakeFieldLabel(text("&Subcategoría"), m_subcategory, this), 4, 2);
    grid->addWidget(m_subcategory, 4, 3);
    grid->addWidget(MakeFieldLabel(QStringLiteral("&Nota"), m_note, this), 5, 0);
    grid->addWidget(m_note, 5, 1, 1, 3);
    grid->addLayout(split, 6, 0, 1, 4);

    m_ok = new QPushButton(QStringLiteral("&Aceptar"), this);
    // Enter in a field presses this button without moving the focus to it, which is why accept()
    // has to finish the field being edited itself.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(m_ok, &QPushButton::clicked, this, &TFormEdit::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *help
        = MakeHelpButton(this,
                         &m_context.window.help,
                         m_mode == Mode::Add ? HelpTopic::NewEntry : HelpTopic::ExistingEntry);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(help);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    // Must come before the tab order below, which includes the transfer, mark and document widgets
    // created by buildVarios().
    layout->addWidget(buildVarios());
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The date fields are listed by their inner line edits, the widgets that the form also gives
    // the focus to. The chain is built from neighbouring pairs, so a new field only needs its
    // place in this list.
    QWidget *const order[] = {m_date->lineEdit(),
                              m_valueDate->lineEdit(),
                              m_amount,
                              m_income,
                              m_expense,
                              m_type,
                              m_cheque,
                              m_payee,
                              m_memorise,
                              m_category,
                              m_subcategory,
                              m_note,
                              m_split,
                              m_unsplit,
                              m_transfer,
                              m_unlink,
                              m_mark,
                              m_attach,
                              m_document,
                              m_ok,
                              m_cancel,
                              help};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(620, sizeHint().height());
}

// Builds the group with the transfer, the mark and the attachment. The attach button and the
// document button share one place in the layout, and updateDocumentButton() shows one of the two.
QWidget *TFormEdit::buildVarios()
{
    auto *group = new QGroupBox(QStringLiteral("Varios"), this);
    m_transfer = new QComboBox(group);
    m_unlink = new QToolButton(group);
    m_unlink->setText(text("Suprimir esta relación"));
    m_unlink->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_mark = new QComboBox(group);
    m_attach = new QPushButton(text("Adjuntar un documento"), group);
    m_document = new QToolButton(group);
    m_document->setPopupMode(QToolButton::MenuButtonPopup);
    m_document->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *menu = new QMenu(m_document);
    QAction *open = menu->addAction(QStringLiteral("Abrir"), this, &TFormEdit::openDocument);
    menu->setDefaultAction(open);
    // This action must stay second in the menu, because updateDocumentButton() reaches it by
    // position, as action 1.
    menu->addAction(QStringLiteral("Guardar como..."), this, [this] {
        const QString own = qs(AttachmentOwnName(m_attachment.storedName));
        const QString target = QFileDialog::getSaveFileName(
            this, QStringLiteral("Guardar como"), own, QStringLiteral("Todos los tipos (*)"));
        // An empty name means the file dialog was cancelled.
        if (!target.isEmpty())
            saveDocumentAs(target);
    });
    menu->addAction(QStringLiteral("Eliminar"), this, &TFormEdit::removeDocument);
    m_document->setMenu(menu);
    connect(m_document, &QToolButton::clicked, this, &TFormEdit::openDocument);

    auto *transfer = new QHBoxLayout;
    transfer->addWidget(m_transfer, 1);
    transfer->addWidget(m_unlink);
    auto *grid = new QGridLayout(group);
    grid->setColumnStretch(1, 1);
    grid->addWidget(
        MakeFieldLabel(QStringLiteral("Traspaso a la cuenta"), m_transfer, group), 0, 0);
    grid->addLayout(transfer, 0, 1, 1, 2);
    grid->addWidget(MakeFieldLabel(QStringLiteral("Marcar"), m_mark, group), 1, 0);
    grid->addWidget(m_mark, 1, 1);
    auto *document = new QHBoxLayout;
    document->addWidget(m_attach);
    document->addWidget(m_document);
    grid->addLayout(document, 1, 2);
    return group;
}

// Connects the fields to each other and creates m_fields, which handles the operation fields and
// calls back into the form when a type is left, a payee fill is offered or a transfer account is
// accepted.
void TFormEdit::connectRules()
{
    // The clicked signal comes from the user only, so setting the direction in load() does not
    // refill the types behind its back.
    connect(m_income, &QRadioButton::clicked, this, &TFormEdit::directionChanged);
    connect(m_expense, &QRadioButton::clicked, this, &TFormEdit::directionChanged);
    connect(m_type, &QComboBox::currentTextChanged, this, &TFormEdit::typeChanged);
    connect(m_newType, &QToolButton::clicked, this, [this] {
        if (!m_context.addType)
            return;
        // A null result means no type was added, and the list and the selection stay as they are.
        if (TTipo *added = m_context.addType(m_income->isChecked() ? 1 : 0)) {
            fillTypes();
            // The new type may belong to the other direction. It is then missing from the refilled
            // list, and the first type stays selected instead.
            if (bool(added->OPERATIONTYPE) == m_income->isChecked())
                m_type->setCurrentIndex(m_type->findText(qs(added->NAME), Qt::MatchFixedString));
            emit listsChanged();
        }
    });
    connect(m_date, &DateEdit::dateChanged, this, &TFormEdit::dateChanged);
    connect(m_date->lineEdit(), &QLineEdit::textChanged, this, [this](const QString &shown) {
        // An entry needs a date: while the field is blank or holds only spaces, the OK button is
        // disabled.
        m_ok->setEnabled(!shown.trimmed().isEmpty());
    });
    connect(m_payee, &QComboBox::currentTextChanged, this, [this](const QString &payee) {
        m_memorise->setEnabled(!payee.isEmpty());
    });
    connect(m_memorise, &QPushButton::clicked, this, &TFormEdit::memoriseOperation);
    // Picking a category empties the subcategory, which belonged to the previous one. The
    // activated signal ignores changes made by code, so load() and showPayeeFill() can set both
    // fields in turn.
    connect(m_category, &QComboBox::activated, this, [this] { m_subcategory->setEditText({}); });
    connect(m_split, &QPushButton::clicked, this, &TFormEdit::splitOperation);
    connect(m_unsplit, &QPushButton::clicked, this, &TFormEdit::undoSplit);
    connect(m_mark, &QComboBox::currentIndexChanged, this, &TFormEdit::markChanged);
    m_fields = new OperationFields(
        {m_type, m_payee, m_category, m_subcategory, m_amount, m_note, m_transfer},
        m_context.window.document,
        m_context.window.categories,
        m_context.window.options.completeLists,
        this);
    m_fields->typeLeft = [this] {
        typeLeft();
    };
    m_fields->showPayeeFill = [this](const PayeeFillFields &fields) {
        showPayeeFill(fields);
    };
    m_fields->canLink = m_context.window.canLink;
    m_fields->workFolder = m_context.window.folders.work;
    m_fields->transferAccepted = [this](int index) {
        transferAccepted(index);
    };
    connect(m_fields, &OperationFields::listsChanged, this, &TFormEdit::listsChanged);
    connect(m_unlink, &QToolButton::clicked, this, &TFormEdit::unlinkAccount);
    connect(m_attach, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, text("Adjuntar un documento"), QString(), QStringLiteral("Todos los tipos (*)"));
        if (!path.isEmpty())
            attachDocument(path);
    });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V), this),
            &QShortcut::activated,
            this,
            [this] {
                // The shortcut belongs to the form, not to the button, so it still fires while the
                // button is disabled. Without this check a transfer could be split from the
                // keyboard.
                if (m_split->isEnabled())
                    splitOperation();
            });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M), this),
            &QShortcut::activated,
            this,
            [this] {
                // As with splitting, the shortcut has to respect the button's state, which is
                // disabled while there is no payee.
                if (m_memorise->isEnabled())
                    memoriseOperation();
            });

    FieldKeyFilter::install(m_note, CapitaliseFirstKey);
    FieldKeyFilter::install(m_category, CapitaliseFirstKey);
    FieldKeyFilter::install(m_subcategory, CapitaliseFirstKey);
}

// Shows an existing entry. The direction is set before the types are filled, because the list
// holds only the types of that direction, and the type is set before the cheque state is worked
// out.
void TFormEdit::load(const TApunte &entry)
{
    const EntryFormValues values = FormValuesOf(entry, m_context.commands);
    m_splits = values.splits;
    m_date->setDate(values.date);
    // Set after the date, so that the stored value date replaces anything dateChanged() may have
    // computed from the new date.
    m_valueDate->setDate(values.valueDate);
    (values.income ? m_income : m_expense)->setChecked(true);
    fillTypes();
    m_amount->setValue(values.amount);

    const QString type = qs(values.type);
    // The match ignores case, so a stored "CHEQUE" selects a listed "Cheque".
    int index = m_type->findText(type, Qt::MatchFixedString);
    // A type that is no longer in the list is added to this combo box only, not to the document,
    // so that the entry can still show it. A blank type is not added: the index stays at -1 and
    // the field is emptied.
    if (index < 0 && !type.trimmed().isEmpty()) {
        m_type->addItem(qs(TypeNameWithoutDigits(values.type)));
        index = m_type->count() - 1;
    }
    m_type->setCurrentIndex(index);
    if (index < 0)
        m_type->setEditText(QString());
    m_cheque->setText(qs(values.chequeNumber));
    // Called directly because currentTextChanged stays silent when the entry's type is the one
    // fillTypes() had already selected.
    typeChanged();

    m_payee->setEditText(qs(values.payee));
    m_payee->setEnabled(!IsCreationEntry(entry));
    {
        // Showing the stored mark is not a choice by the user, so markChanged() must not react to
        // it.
        const QSignalBlocker blocker(m_mark);
        m_mark->setCurrentIndex(ChoiceForMark(values.mark));
    }
    m_category->setEditText(qs(values.category));
    m_subcategory->setEditText(qs(values.subcategory));
    m_note->setText(qs(values.note));
    m_attachment.storedName = entry.ATTACHMENT;

    if (!values.linkedAccount.empty()) {
        const QString account = qs(values.linkedAccount);
        int linked = m_transfer->findText(account, Qt::MatchFixedString);
        // A linked account missing from the choices is added, so that the link is shown rather
        // than lost when the entry is saved.
        if (linked < 0) {
            m_transfer->addItem(account);
            linked = m_transfer->count() - 1;
        }
        // The signal is blocked and m_fields is told the index directly, which keeps both in step
        // without treating the stored link as a newly chosen transfer.
        const QSignalBlocker blocker(m_transfer);
        m_transfer->setCurrentIndex(linked);
        m_fields->setTransferIndex(linked);
        m_type->setEnabled(false);
        m_newType->setEnabled(false);
        m_payee->setEnabled(false);
        m_split->setEnabled(false);
        m_unlink->setEnabled(true);
    } else {
        m_unlink->setEnabled(false);
    }
    // The account of an existing entry cannot change; only its link can go.
    m_transfer->setEnabled(false);
}

// Finishes the setup each time the form is shown. The memorise button needs an explicit state here
// because currentTextChanged reports changes only, and a payee that starts out empty causes none.
void TFormEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_fields->fill();
    m_memorise->setEnabled(!m_payee->currentText().isEmpty());
    m_date->lineEdit()->setFocus();
}

// Watches the child widgets for key presses to bring back the cancel caption that
// readyForNextEntry() changed. The event is passed on, so the key still reaches its field.
bool TFormEdit::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        m_cancel->setText(QStringLiteral("&Cancelar"));
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Refills the list with the types of the checked direction and selects the first, or none if there
// are none. Signals are blocked because clearing and adding would each report a change;
// typeChanged() then runs once on the final state.
void TFormEdit::fillTypes()
{
    const bool income = m_income->isChecked();
    const QSignalBlocker blocker(m_type);
    m_type->clear();
    for (const TTipo &type : m_context.window.document.Tipos)
        if (bool(type.OPERATIONTYPE) == income)
            m_type->addItem(qs(type.NAME));
    m_type->setCurrentIndex(m_type->count() > 0 ? 0 : -1);
    typeChanged();
}

void TFormEdit::directionChanged()
{
    fillTypes();
}

// The cheque number is open only while the type field is enabled, has a selected item and names a
// cheque type. The enabled test matters for transfers: disabling the type also closes the cheque
// field, provided this runs afterwards.
void TFormEdit::typeChanged()
{
    const bool cheque = m_type->isEnabled() && m_type->currentIndex() >= 0
                        && IsChequeType(ansiOf(m_type->currentText()));
    m_cheque->setEnabled(cheque);
    m_chequeLabel->setEnabled(cheque);
}

// Recomputes the value date only if the type text differs from the one last seen. Passing through
// the field without a change therefore keeps a value date typed by hand.
void TFormEdit::typeLeft()
{
    const QString type = m_type->currentText();
    if (type == m_rememberedType)
        return;
    m_rememberedType = type;
    m_valueDate->setDate(FormValueDate(
        m_context.window.document.Tipos, ansiOf(type), m_date->date(), m_valueDate->date()));
}

// Unlike typeLeft(), this recomputes on every date change, whether or not the type is the same.
void TFormEdit::dateChanged()
{
    m_valueDate->setDate(FormValueDate(m_context.window.document.Tipos,
                                       ansiOf(m_type->currentText()),
                                       m_date->date(),
                                       m_valueDate->date()));
}

void TFormEdit::markChanged(int choice)
{
    // Index 2 is the reconciled mark and needs confirmation; a refusal falls back to index 0. The
    // visibility test keeps the question from appearing while the form is still being prepared.
    if (choice == 2 && isVisible() && !ConfirmReconciledMark(m_context.window.messages)) {
        const QSignalBlocker blocker(m_mark);
        m_mark->setCurrentIndex(0);
    }
}

// Copies a payee's remembered operation into the fields. For a transfer or a split entry the
// disabled category fields are left alone, while amount and note are still replaced.
void TFormEdit::showPayeeFill(const PayeeFillFields &fields)
{
    m_payee->setEditText(qs(fields.payee));
    // A transfer keeps its type ("Traspasos") and its empty category.
    if (m_type->isEnabled() && qs(fields.type) != m_type->currentText()) {
        const int index = m_type->findText(qs(fields.type), Qt::MatchFixedString);
        if (index >= 0)
            m_type->setCurrentIndex(index);
        else
            m_type->setEditText(qs(fields.type));
        // The type was changed by code, so the user will not leave the field; the call makes the
        // value date follow anyway.
        typeLeft();
    }
    if (m_category->isEnabled()) {
        m_category->setEditText(qs(fields.category));
        m_subcategory->setEditText(qs(fields.subcategory));
    }
    m_amount->setValue(currencyToDouble(fields.amount));
    m_note->setText(qs(fields.note));
}

// Index 0 or below means no transfer. For an account, say index 3, the type and category are
// emptied, the payee becomes the account's name and the controls are locked. The category is
// cleared before that, so that updateCategoryState() no longer sees a split.
void TFormEdit::transferAccepted(int index)
{
    if (index > 0) {
        {
            const QSignalBlocker blocker(m_type);
            m_type->setCurrentIndex(-1);
            m_type->setEditText(QString());
        }
        m_payee->setEditText(m_transfer->itemText(index));
        m_category->setEditText(QString());
        m_subcategory->setEditText(QString());
    }
    setTransferControlsEnabled(index <= 0);
}

void TFormEdit::setTransferControlsEnabled(bool enabled)
{
    m_type->setEnabled(enabled);
    m_newType->setEnabled(enabled);
    // The payee of a creation entry stays locked even when the other controls are released.
    m_payee->setEnabled(enabled && !(m_entry && IsCreationEntry(*m_entry)));
    m_split->setEnabled(enabled);
    // Choosing a transfer left the type at index -1 with no text. When the controls are released
    // the first type is selected, so that the entry does not go on without one.
    if (enabled && m_type->currentIndex() < 0 && m_type->currentText().isEmpty()
        && m_type->count() > 0)
        m_type->setCurrentIndex(0);
    // Both calls come last because they depend on the enabled state and the type set above.
    typeChanged();
    updateCategoryState();
}

// The category text itself is the record of a split; there is no separate flag. While it equals
// kSplitCategory both category fields are locked and the split can be undone. Otherwise they are
// open only without a transfer: index 0 enables them, index 2 disables them.
void TFormEdit::updateCategoryState()
{
    const bool split = ansiOf(m_category->currentText()) == kSplitCategory;
    if (split) {
        m_category->setEnabled(false);
        m_subcategory->setEnabled(false);
        m_subcategory->setEditText(QString());
    } else {
        const bool free = m_transfer->currentIndex() <= 0;
        m_category->setEnabled(free);
        m_subcategory->setEnabled(free);
    }
    m_unsplit->setEnabled(split);
}

void TFormEdit::splitOperation()
{
    // The shortcut can arrive while the amount is still being typed, so the edit is completed
    // before the amount is read.
    m_fields->commitEditedField();
    const double amount = m_amount->value();
    // Written as a negation so that zero, negative amounts and a value that is not a number are
    // all refused.
    if (!(amount > 0)) {
        m_context.window.messages.ShowMessageBox(text("Debe introducir un importe superior a 0."),
                                                 MessageKind::Error,
                                                 MessageButtons::Ok);
        return;
    }
    TFormVentile form(m_context.window.categories,
                      doubleToCurrency(amount),
                      m_splits,
                      m_context.window.messages,
                      m_context.window.options.completeLists,
                      this);
    if (form.exec() != QDialog::Accepted)
        return;
    // Replaced only on acceptance; after a cancel the form keeps its earlier lines and category.
    m_splits = form.lines();
    m_category->setEditText(qs(kSplitCategory));
    m_subcategory->setEditText(QString());
    updateCategoryState();
    // The split lines may have added categories.
    m_fields->fill();
    emit listsChanged();
}

// Only the category is cleared. The lines remain in m_splits, so splitting again starts from them,
// and store() drops them if the category is no longer the split one.
void TFormEdit::undoSplit()
{
    m_category->setEditText(QString());
    updateCategoryState();
}

void TFormEdit::memoriseOperation()
{
    m_fields->commitEditedField();
    const PayeeOperation operation{ansiOf(m_payee->currentText()),
                                   ansiOf(m_category->currentText()),
                                   ansiOf(m_subcategory->currentText()),
                                   ansiOf(m_note->text()),
                                   m_amount->value()};
    if (TTerceroForm::MemoriseOperation(m_context.window.document,
                                        operation,
                                        m_context.window.categories,
                                        m_context.window.messages,
                                        this,
                                        m_context.window.options.completeLists))
        emit listsChanged();
}

// Only an entry loaded with a link gets here, since the button is disabled in every other case.
// The account list itself stays disabled, so no other account can be chosen afterwards.
void TFormEdit::unlinkAccount()
{
    const QString account = m_transfer->currentText();
    if (!m_context.window.messages.Ask(
            text("Suprimir relación"),
            qs(Format(ansi("¿Eliminar la relación con la cuenta %s?"), {qstringToAnsi(account)})),
            QString()))
        return;
    {
        const QSignalBlocker blocker(m_transfer);
        m_transfer->setCurrentIndex(0);
    }
    m_fields->setTransferIndex(0);
    setTransferControlsEnabled(true);
    m_unlink->setEnabled(false);
}

// Only records the choice. The attachments folder comes into play in store(), once there is an
// entry to attach the document to.
void TFormEdit::attachDocument(const QString &path)
{
    m_attachment.choose(path, QDateTime::currentDateTime());
    updateDocumentButton();
}

void TFormEdit::openDocument()
{
    const QString file = m_attachment.fileToOpen(m_context.window.folders.attachments);
    // Having no file to open and the system failing to open it lead to the same message.
    if (file.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        m_context.window.messages.ShowError(text("No se ha podido abrir el documento"),
                                            qs(AttachmentOwnName(m_attachment.storedName)));
}

void TFormEdit::saveDocumentAs(const QString &target)
{
    const QString error
        = SaveAttachmentAs(m_context.window.folders.attachments, m_attachment.storedName, target);
    // The returned text is the reason for the failure; empty means the copy was made.
    if (!error.isEmpty())
        m_context.window.messages.ShowError(text("No se ha podido guardar el documento"), error);
}

void TFormEdit::removeDocument()
{
    // Tells the attachment state whether the entry already had a stored document, which is never
    // so in add mode.
    m_attachment.remove(m_entry && !m_entry->ATTACHMENT.empty());
    updateDocumentButton();
}

void TFormEdit::updateDocumentButton()
{
    const bool attached = !m_attachment.storedName.empty();
    m_attach->setVisible(!attached);
    m_document->setVisible(attached);
    if (!attached)
        return;
    m_document->setText(AttachmentCaption(m_attachment.storedName));
    m_document->setToolTip(text("Documento adjunto: ")
                           + qs(AttachmentOwnName(m_attachment.storedName)));
    // Only a document already in the attachments folder can be saved
    // elsewhere.
    m_document->menu()->actions().at(1)->setEnabled(!m_attachment.copyPending);
}

void TFormEdit::setChequeNumber(const AnsiString &number)
{
    m_cheque->setText(qs(number));
}

// Collects the form's state without changing it. The enabled states of type and cheque number go
// along with the texts, so the entry rules can tell a locked field from one in use.
EntryFormValues TFormEdit::values() const
{
    EntryFormValues values;
    m_fields->readValues(values);
    values.date = m_date->date();
    values.valueDate = m_valueDate->date();
    values.income = m_income->isChecked();
    values.typeEnabled = m_type->isEnabled();
    values.chequeEnabled = m_cheque->isEnabled();
    values.chequeNumber = ansiOf(m_cheque->text());
    values.splits = m_splits;
    values.mark = MarkForChoice(m_mark->currentIndex());
    return values;
}

// Checks the split lines, lets the rules add or save the entry and then applies the attachment.
// Returns false when the rules changed nothing; the attachment is then left alone and no signal is
// sent.
bool TFormEdit::store()
{
    UserMessages &messages = m_context.window.messages;
    EntryFormValues values = this->values();
    // The checks work on the local copy, so m_splits keeps what the user entered. Without the
    // split category, leftover lines from an undone split are removed here and do not reach the
    // entry.
    if (values.category == kSplitCategory)
        CheckSplits(doubleToCurrency(values.amount),
                    !values.linkedAccount.empty(),
                    values.category,
                    values.splits,
                    messages);
    else
        values.splits.clear();

    const EntryChange change = m_mode == Mode::Add
                                   ? AddEntry(m_context.window.document,
                                              values,
                                              m_context.window.options.chequeDigits,
                                              m_context.commands)
                                   : SaveEntry(m_context.window.document,
                                               *m_entry,
                                               values,
                                               m_context.window.options.chequeDigits,
                                               m_context.commands);
    if (!change.changed())
        return false;
    // Done before the signal, so that listeners find the entry with its attachment already
    // settled.
    if (change.entry)
        ApplyAttachmentChanges(
            *change.entry, m_attachment, m_context.window.folders.attachments, messages);
    emit entryStored(change.entry, change.confirmationSound);
    return true;
}

// In modify mode a confirmed entry closes the form. In add mode QDialog::accept() is not called,
// so the form stays open: emptied if the entry was stored, with its contents kept if not.
void TFormEdit::accept()
{
    // Moves the focus off the field being typed in, so that its own leaving rules run before the
    // values are read.
    m_ok->setFocus();
    m_fields->commitEditedField();
    if (!ConfirmZeroAmount(m_amount->value(), m_context.window.messages))
        return;
    const bool stored = store();
    if (m_mode == Mode::Modify) {
        // A creation entry whose new balance was refused closes unchanged.
        QDialog::accept();
        return;
    }
    if (stored)
        readyForNextEntry();
    // Resets the locks for what the form now shows. After a stored transfer the index is back at
    // 0, so the controls open and a type is selected; after a stored split the category opens
    // again. If a transfer was not stored, its index is still above 0 and the locks stay.
    setTransferControlsEnabled(m_transfer->currentIndex() <= 0);
    m_memorise->setEnabled(!m_payee->currentText().isEmpty());
}

// Empties what belongs to one entry and keeps the dates, the direction and the type, which helps
// when typing a series. The category fields may still be locked on return; accept() releases them
// next.
void TFormEdit::readyForNextEntry()
{
    m_payee->setEditText(QString());
    m_category->setEditText(QString());
    m_subcategory->setEditText(QString());
    m_amount->setValue(0);
    m_note->clear();
    {
        const QSignalBlocker blocker(m_mark);
        m_mark->setCurrentIndex(0);
    }
    {
        // Blocked so that resetting the account is not taken for a choice by the user; m_fields
        // gets the new index directly below.
        const QSignalBlocker blocker(m_transfer);
        m_transfer->setCurrentIndex(0);
    }
    m_fields->setTransferIndex(0);
    m_attachment = {};
    updateDocumentButton();
    // Otherwise splitting the next entry would start with the lines of this one.
    m_splits.clear();
    m_cancel->setText(QStringLiteral("Cerrar"));
    typeChanged();
    // The next number is worked out from the one still in the field, so the field must not be
    // cleared first. After a transfer the type is still disabled at this point, so the number is
    // left alone.
    if (m_cheque->isEnabled())
        m_cheque->setText(
            qs(NextChequeNumber(ansiOf(m_cheque->text()), m_context.window.options.chequeDigits)));
    m_date->lineEdit()->setFocus();
    m_fields->forgetEditedField();
}

} // namespace balanzo
