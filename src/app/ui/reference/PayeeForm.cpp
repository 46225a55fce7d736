/*
 * Shows a payee on two tabs, personal details and the operation to memorise, and writes it to the
 * document when accepted. Values go in through setValues and come out through values, so the payee
 * itself is untouched until accept has passed the name check. The memorise box governs the four
 * operation fields, and CategoryFieldPair applies the category rules as focus moves. The static
 * functions run the form modally and turn its outcome into a payee pointer or a bool.
 */
#include "app/ui/reference/PayeeForm.h"
#include "app/ui/common/DialogButtons.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/FieldKeyFilter.h"
#include "app/ui/widgets/ListFields.h"
#include "app/ui/widgets/TextField.h"
#include "model/FormatSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace balanzo {
namespace {

QString windowCaption(TTerceroForm::Mode mode)
{
    switch (mode) {
    case TTerceroForm::Mode::Add:
        return QString::fromUtf8("Añadir un tercero");
    case TTerceroForm::Mode::Modify:
        return QStringLiteral("Modificar el tercero");
    case TTerceroForm::Mode::Memorise:
        return QString::fromUtf8("Memorizar esta operación");
    }
    return {};
}

QString text(const AnsiString &value)
{
    return ansiToQString(value);
}

AnsiString ansiText(const QString &value)
{
    return qstringToAnsi(value);
}

} // namespace

TTerceroForm::TTerceroForm(Mode mode,
                           TDataObject &document,
                           TTercero *payee,
                           TCategoryTree &categories,
                           UserMessages &messages,
                           QWidget *parent,
                           bool completeLists)
    : QDialog(parent)
    , m_mode(mode)
    , m_document(document)
    , m_payee(payee)
    , m_categories(categories)
    , m_messages(messages)
    , m_pages(new QTabWidget(this))
{
    setWindowTitle(windowCaption(mode));
    ApplyDialogFont(this, false);

    // Both pages are built before anything is connected or filled, since the code below uses the
    // field pointers they set.
    m_pages->addTab(buildPersonalPage(), QStringLiteral("Personal"));
    m_pages->addTab(buildOperationPage(), QString::fromUtf8("Operación"));

    const DialogButtons buttons = MakeDialogButtons(this, QStringLiteral("C&ancelar"));
    m_ok = buttons.ok;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons.row);

    // A refused name blocks the accept button only until the text is edited; any change gives it
    // another chance.
    connect(m_name, &QLineEdit::textChanged, this, [this] {
        m_nameRefused = false;
        updateAcceptButton();
    });
    connect(m_memorise, &QCheckBox::toggled, this, &TTerceroForm::memoriseToggled);
    connect(m_pages, &QTabWidget::currentChanged, this, &TTerceroForm::pageChanged);

    // The pair must exist before the event filters are installed, because eventFilter uses it
    // without a null test.
    m_categoryFields = std::make_unique<CategoryFieldPair>(
        *m_category, *m_subcategory, m_categories, completeLists);
    m_categoryFields->fill();
    m_category->installEventFilter(this);
    m_subcategory->installEventFilter(this);
    if (m_payee)
        setValues(PayeeValues(*m_payee));
    else
        setValues(PayeeFormValues());
    // The operation is memorised for an existing payee, so the name is locked. Checking the box
    // enables the operation fields even when the payee had nothing memorised.
    if (mode == Mode::Memorise) {
        m_name->setReadOnly(true);
        m_memorise->setChecked(true);
        m_pages->setCurrentIndex(OperationPage);
    }
    m_shownPage = m_pages->currentIndex();
    // An empty name set on an empty field emits no textChanged, so a new form needs this call to
    // start with the button disabled.
    updateAcceptButton();
    setMinimumWidth(480);
}

QWidget *TTerceroForm::buildPersonalPage()
{
    auto *page = new QWidget(m_pages);
    m_name = TextField(page, 0, CapitaliseFirstKey);
    m_address = TextField(page);
    m_town = TextField(page);
    m_phone = TextField(page);
    m_comment = TextField(page);
    m_bank = TextField(page);
    // The four parts of the account code live in one composite widget. The form keeps a pointer to
    // each, so setValues and values treat them like the other fields.
    auto *code = new BankCodeFields(BankCodeFields::Captions::Below, page);
    m_bankCode = code->bank();
    m_branch = code->branch();
    m_checkDigits = code->checkDigits();
    m_accountNumber = code->account();

    auto *form = new QFormLayout(page);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("&Nombre"), m_name);
    form->addRow(QString::fromUtf8("&Dirección"), m_address);
    form->addRow(QString::fromUtf8("&Población"), m_town);
    form->addRow(QString::fromUtf8("Te&léfono"), m_phone);
    form->addRow(QStringLiteral("C&omentario"), m_comment);
    form->addRow(QStringLiteral("&Banco"), m_bank);
    form->addRow(QStringLiteral("CCC"), code);
    return page;
}

QWidget *TTerceroForm::buildOperationPage()
{
    auto *page = new QWidget(m_pages);
    m_memorise = new QCheckBox(QString::fromUtf8("&Memorizar esta operación"), page);
    m_category = MakeListField(page);
    m_subcategory = MakeListField(page);
    // Both category fields and the note get the same first-letter rule as the payee's name.
    FieldKeyFilter::install(m_category, CapitaliseFirstKey);
    FieldKeyFilter::install(m_subcategory, CapitaliseFirstKey);
    m_note = TextField(page, 0, CapitaliseFirstKey);
    m_amount = new AmountEdit(page);
    m_amount->setFixedWidth(WidthForDigits(m_amount, 14));
    auto *amount = new QHBoxLayout;
    amount->addWidget(m_amount);
    amount->addWidget(new QLabel(text(formatSettings().CurrencyString), page));
    amount->addStretch(1);

    auto *hint = new QLabel(
        QString::fromUtf8("Al escribir este tercero en una operación nueva se rellenarán "
                          "los datos siguientes."),
        page);
    hint->setWordWrap(true);
    QPalette palette = hint->palette();
    palette.setColor(QPalette::WindowText, QColor(90, 90, 90));
    hint->setPalette(palette);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QString::fromUtf8("&Categoría"), m_category);
    form->addRow(QString::fromUtf8("&Subcategoría"), m_subcategory);
    form->addRow(QStringLiteral("N&ota"), m_note);
    // A row of a layout gets no buddy of its own: the label is given one.
    auto *amountLabel = new QLabel(QStringLiteral("&Importe"), page);
    amountLabel->setBuddy(m_amount);
    form->addRow(amountLabel, amount);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_memorise);
    layout->addWidget(hint);
    layout->addSpacing(6);
    layout->addLayout(form);
    layout->addStretch(1);
    return page;
}

void TTerceroForm::setValues(const PayeeFormValues &values)
{
    m_name->setText(text(values.name));
    m_address->setText(text(values.address));
    m_town->setText(text(values.town));
    m_phone->setText(text(values.phone));
    m_comment->setText(text(values.comment));
    m_bank->setText(text(values.bank));
    m_bankCode->setText(text(values.bankCode));
    m_branch->setText(text(values.branch));
    m_checkDigits->setText(text(values.checkDigits));
    m_accountNumber->setText(text(values.accountNumber));
    // The box first: unchecking it empties the fields filled below.
    m_memorise->setChecked(values.memorise);
    m_category->setEditText(text(values.category));
    m_subcategory->setEditText(text(values.subcategory));
    // The shown category's subcategories, ready in the list.
    if (m_categoryFields)
        m_categoryFields->subcategoryEntered();
    m_note->setText(text(values.note));
    m_amount->setValue(values.amount);
    // The box emits toggled only when its state changes. If it was already unchecked, as in a
    // fresh form, setChecked(false) does nothing, and this call is what disables the four fields
    // and empties what was just put in them.
    memoriseToggled(values.memorise);
}

PayeeFormValues TTerceroForm::values() const
{
    PayeeFormValues values;
    values.name = ansiText(m_name->text());
    values.address = ansiText(m_address->text());
    values.town = ansiText(m_town->text());
    values.phone = ansiText(m_phone->text());
    values.comment = ansiText(m_comment->text());
    values.bank = ansiText(m_bank->text());
    values.bankCode = ansiText(m_bankCode->text());
    values.branch = ansiText(m_branch->text());
    values.checkDigits = ansiText(m_checkDigits->text());
    values.accountNumber = ansiText(m_accountNumber->text());
    values.memorise = m_memorise->isChecked();
    values.category = ansiText(m_category->currentText());
    values.subcategory = ansiText(m_subcategory->currentText());
    values.note = ansiText(m_note->text());
    values.amount = m_amount->value();
    return values;
}

void TTerceroForm::memoriseToggled(bool checked)
{
    // The fields are enabled or disabled together, so the operation is editable only while the box
    // is checked.
    for (QWidget *field :
         std::initializer_list<QWidget *>{m_category, m_subcategory, m_note, m_amount})
        field->setEnabled(checked);
    if (checked)
        return;
    // Unchecking discards the operation: checking the box again brings back empty fields and an
    // amount of 0, not the earlier values.
    m_category->setEditText(QString());
    m_subcategory->setEditText(QString());
    m_note->clear();
    m_amount->setValue(0);
}

void TTerceroForm::pageChanged(int page)
{
    // The bank code is checked when the personal page is left. The result is not used, so the
    // check never holds the user on that page.
    if (m_shownPage == PersonalPage && page != PersonalPage)
        CheckPayeeBankCode(values(), m_messages);
    // The tab widget reports only the new page, so the one shown is kept here to tell next time
    // which page was left.
    m_shownPage = page;
}

void TTerceroForm::updateAcceptButton()
{
    // A name of spaces only counts as empty. A refused name keeps the button disabled even though
    // it is not blank.
    m_ok->setEnabled(!m_nameRefused && !trimmed(ansiText(m_name->text())).empty());
}

// Defined here because the header only forward-declares CategoryFieldPair, and unique_ptr needs
// the complete type to delete it.
TTerceroForm::~TTerceroForm() = default;

bool TTerceroForm::eventFilter(QObject *watched, QEvent *event)
{
    // The subcategory list depends on the category shown, so it is brought up to date on entering
    // the field.
    if (event->type() == QEvent::FocusIn && watched == m_subcategory)
        m_categoryFields->subcategoryEntered();
    if (event->type() == QEvent::FocusOut) {
        // A list opening or another window coming forward is not leaving
        // the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == m_category)
                m_categoryFields->categoryLeft();
            else if (watched == m_subcategory)
                m_categoryFields->subcategoryLeft();
        }
    }
    // The rules only react to focus changes; the event still goes on to the base class.
    return QDialog::eventFilter(watched, event);
}

void TTerceroForm::accept()
{
    // accept is public and can be called without the button, so the button's state is tested here
    // too.
    if (!m_ok->isEnabled())
        return;
    // Return in a category field stores what it shows: its rule runs first.
    if (m_category->hasFocus())
        m_categoryFields->categoryLeft();
    else if (m_subcategory->hasFocus())
        m_categoryFields->subcategoryLeft();
    // Read after the category rules, so that any text they changed is what gets saved.
    const PayeeFormValues current = values();
    if (!CheckPayeeName(m_document.Terceros, current.name, m_payee, m_messages)) {
        // The form stays open on the personal page with the cursor in the name, and the button
        // stays disabled until that name is edited.
        m_nameRefused = true;
        updateAcceptButton();
        m_pages->setCurrentIndex(PersonalPage);
        m_name->setFocus();
        return;
    }
    // On the operation page this is skipped, because leaving the personal page already ran the
    // check in pageChanged.
    if (m_pages->currentIndex() == PersonalPage)
        CheckPayeeBankCode(current, m_messages);
    // A new payee joins the document only at this point, so cancelling or a refused name leaves no
    // empty record behind.
    TTercero &payee = m_payee ? *m_payee : m_document.Terceros.add();
    SavePayee(payee, current);
    // Points to the document's own record, not to a part of the form, so AddPayee can return it
    // after the form is gone.
    m_saved = &payee;
    QDialog::accept();
}

void TTerceroForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus follows the page on view: a form opened to memorise starts in the category, the
    // others in the name.
    if (m_pages->currentIndex() == OperationPage)
        m_category->setFocus();
    else
        m_name->setFocus();
}

TTercero *TTerceroForm::AddPayee(TDataObject &document,
                                 TCategoryTree &categories,
                                 UserMessages &messages,
                                 QWidget *parent,
                                 bool completeLists)
{
    TTerceroForm form(Mode::Add, document, nullptr, categories, messages, parent, completeLists);
    return form.exec() == QDialog::Accepted ? form.savedPayee() : nullptr;
}

bool TTerceroForm::ModifyPayee(TDataObject &document,
                               TTercero &payee,
                               TCategoryTree &categories,
                               UserMessages &messages,
                               QWidget *parent,
                               bool completeLists)
{
    TTerceroForm form(Mode::Modify, document, &payee, categories, messages, parent, completeLists);
    return form.exec() == QDialog::Accepted;
}

bool TTerceroForm::MemoriseOperation(TDataObject &document,
                                     const PayeeOperation &operation,
                                     TCategoryTree &categories,
                                     UserMessages &messages,
                                     QWidget *parent,
                                     bool completeLists)
{
    const std::string_view name = trimmed(operation.payee);
    // A blank payee name is not looked up at all; it takes the same exit as a name that is not
    // found.
    const int index = name.empty() ? -1 : document.Terceros.FindPayee(name);
    if (index < 0)
        return false;
    TTercero &payee = document.Terceros.at(index);
    TTerceroForm form(
        Mode::Memorise, document, &payee, categories, messages, parent, completeLists);
    // Replaces the values the constructor took from the payee. This changes the fields only, so
    // cancelling keeps the operation memorised before.
    form.setValues(MemorisedValues(payee, operation));
    return form.exec() == QDialog::Accepted;
}

bool TTerceroForm::MemoriseOperation(TDataObject &document,
                                     const TApunte &entry,
                                     TCategoryTree &categories,
                                     UserMessages &messages,
                                     QWidget *parent,
                                     bool completeLists)
{
    // Reduces the entry to its operation and leaves the payee lookup and the form to the other
    // overload.
    return MemoriseOperation(
        document, OperationOf(entry), categories, messages, parent, completeLists);
}

} // namespace balanzo
