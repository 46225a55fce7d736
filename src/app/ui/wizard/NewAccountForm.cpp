/*
 * Asks for the data of a new account on four pages and writes the account at the end. The
 * constructor builds the pages and keeps pointers to their fields, and values gathers those fields
 * into a NewAccount. Leaving the bank page may warn but lets the user go on. FinishWizard commits
 * pending text, checks the values and writes the account; it lets the wizard close only when the
 * writing succeeds, with m_createdPath set to the result.
 */
#include "app/ui/wizard/NewAccountForm.h"

#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/DateEdit.h"
#include "app/ui/widgets/FieldKeyFilter.h"
#include "app/ui/widgets/TextField.h"
#include "model/BankCode.h"
#include "ports/UserMessages.h"
#include "storage/SafeFile.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace balanzo {
namespace {

const char *const kDefaultGroup = "Cuentas corrientes";

// The grey differs from headingColour(), so applyLabelLooks leaves these notes in their normal
// font.
QLabel *footnote(const QString &text, QWidget *page)
{
    auto *label = new QLabel(text, page);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(90, 90, 90));
    label->setPalette(palette);
    return label;
}

AnsiString ansiText(const QString &text)
{
    return qstringToAnsi(text);
}

} // namespace

// The order of the build calls gives the page numbers: account 0, owner 1, bank 2, group 3.
// CanLeavePage tests for 2, so a page added before the bank page means changing that number as
// well.
TCuentaNewFrm::TCuentaNewFrm(const QString &workFolder,
                             UserMessages &messages,
                             QWidget *parent,
                             Look look)
    : TfrmAeroWizard(parent, look)
    , m_workFolder(workFolder)
    , m_messages(messages)
{
    setTitle(QStringLiteral("Crear nueva cuenta"));
    buildAccountPage();
    buildOwnerPage();
    buildBankPage();
    buildGroupPage();
    resize(600, 470);
}

void TCuentaNewFrm::buildAccountPage()
{
    QWidget *page = addPage(
        QString::fromUtf8("Bienvenido al asistente para la creación de una cuenta nueva"));
    m_name = TextField(page, 200, AccountNameKey);
    m_name->setText(QStringLiteral("Nueva cuenta"));
    m_creationDate = new DateEdit(page);
    m_creationDate->setDate(today());
    m_openingBalance = new AmountEdit(page);
    m_currency = new QComboBox(page);
    // The combo box must be editable before lineEdit() is used, which returns null otherwise.
    // NoInsert keeps Enter from adding the typed text to the list.
    m_currency->setEditable(true);
    m_currency->setInsertPolicy(QComboBox::NoInsert);
    m_currency->lineEdit()->setMaxLength(4);
    FieldKeyFilter::install(m_currency, CurrencyKey);
    const QString systemSymbol = ansiToQString(formatSettings().CurrencyString);
    m_currency->addItems({QString::fromUtf8("€"), QStringLiteral("$"), QString::fromUtf8("£")});
    // The system's symbol joins the list only if it is new: "€" is found among the three and
    // skipped, while "kr" would become the fourth item.
    if (!systemSymbol.isEmpty() && m_currency->findText(systemSymbol) < 0)
        m_currency->addItem(systemSymbol);
    // Filling the empty list made its first item current; this puts the system's symbol in the
    // field instead, or leaves the field empty when there is none.
    m_currency->setCurrentText(systemSymbol);
    m_overdraft = new AmountEdit(page);
    m_maximum = new AmountEdit(page);

    // Measured on one amount field and given to all three, so their edges line up; the date field
    // gets 70 more.
    const int amountWidth = WidthForDigits(m_openingBalance, 14);
    for (QWidget *field : {static_cast<QWidget *>(m_openingBalance),
                           static_cast<QWidget *>(m_overdraft),
                           static_cast<QWidget *>(m_maximum)})
        field->setFixedWidth(amountWidth);
    m_creationDate->setFixedWidth(amountWidth + 70);
    m_currency->setFixedWidth(WidthForDigits(m_currency, 4) + 24);

    auto *fields = new QFormLayout;
    fields->setLabelAlignment(Qt::AlignLeft);
    fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    fields->setHorizontalSpacing(16);
    fields->addRow(QString::fromUtf8("Fecha de creación"), m_creationDate);
    fields->addRow(QStringLiteral("Saldo inicial"), m_openingBalance);
    fields->addRow(QStringLiteral("Moneda"), m_currency);
    fields->addRow(QStringLiteral("Descubierto autorizado"), m_overdraft);
    fields->addRow(QString::fromUtf8("Importe máximo"), m_maximum);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new QLabel(QString::fromUtf8("Nombre de la cuenta a crear (sin extensión)"), page));
    layout->addWidget(m_name);
    layout->addSpacing(10);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addWidget(footnote(
        QString::fromUtf8("Se creará un primer apunte con la fecha y el importe indicados."),
        page));
}

void TCuentaNewFrm::buildOwnerPage()
{
    QWidget *page = addPage(
        QStringLiteral("Si lo desea puede indicar los datos personales del titular de la cuenta"));
    m_givenName = TextField(page, 40, CapitaliseFirstKey);
    m_familyName = TextField(page, 40, CapitaliseFirstKey);
    m_address1 = TextField(page, 40);
    m_address2 = TextField(page, 40);
    m_postcode = TextField(page, 10);
    m_city = TextField(page, 40);
    m_postcode->setFixedWidth(WidthForDigits(m_postcode, 7));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("Nombre"), page), 0, 0);
    // The field spans columns 1 to 3. Row 4 splits the same columns into the postcode, the city's
    // caption and the city, and column 3 takes the spare width.
    grid->addWidget(m_givenName, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Apellidos"), page), 1, 0);
    grid->addWidget(m_familyName, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QString::fromUtf8("Dirección"), page), 2, 0);
    grid->addWidget(m_address1, 2, 1, 1, 3);
    grid->addWidget(m_address2, 3, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("CP"), page), 4, 0);
    grid->addWidget(m_postcode, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ciudad"), page), 4, 2, Qt::AlignRight);
    grid->addWidget(m_city, 4, 3);
    grid->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addStretch(1);
}

void TCuentaNewFrm::buildBankPage()
{
    QWidget *page = addPage(QStringLiteral(
        "Si se trata de una cuenta bancaria indique el nombre del banco y los datos de la cuenta"));
    m_bankName = TextField(page, 40, CapitaliseFirstKey);
    // This widget makes the four edits and belongs to the page; the form only keeps pointers to
    // them, for values and CanLeavePage to read.
    auto *code = new BankCodeFields(BankCodeFields::Captions::Above, page);
    m_bankCode = code->bank();
    m_branchCode = code->branch();
    m_checkDigits = code->checkDigits();
    m_accountNumber = code->account();

    auto *bank = new QHBoxLayout;
    bank->setSpacing(16);
    bank->addWidget(new QLabel(QStringLiteral("Nombre del banco"), page));
    bank->addWidget(m_bankName, 1);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bank);
    layout->addSpacing(14);
    layout->addWidget(new QLabel(QStringLiteral("Datos de la cuenta:"), page));
    layout->addWidget(code);
    layout->addStretch(1);
    layout->addWidget(footnote(QString::fromUtf8("Una vez creada la cuenta, en parámetros, podrá "
                                                 "indicar más datos sobre su banco."),
                               page));
}

void TCuentaNewFrm::buildGroupPage()
{
    QWidget *page = addPage(
        QStringLiteral("Para terminar puede elegir o crear el grupo al que pertenece la cuenta"));
    m_group = new GroupField(m_workFolder, QStringLiteral("Eliminar este grupo"), m_messages, page);
    // The default group needs no action from the user: FinishWizard commits the field's text and
    // saves the list even if this field was not touched.
    m_group->setCurrentText(QString::fromUtf8(kDefaultGroup));

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Esta cuenta pertenece al grupo"), page));
    auto *row = new QHBoxLayout;
    row->addWidget(m_group);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    layout->addWidget(
        footnote(QStringLiteral("Haga clic en finalizar para crear la cuenta."), page));
}

// Copies the fields as they stand, without checking or trimming them. A field still being edited
// may not hold its final value yet, so FinishWizard takes the focus away before calling this.
NewAccount TCuentaNewFrm::values() const
{
    NewAccount account;
    account.name = ansiText(m_name->text());
    account.creationDate = m_creationDate->date();
    account.openingBalance = m_openingBalance->value();
    account.currency = ansiText(m_currency->currentText());
    account.overdraft = m_overdraft->value();
    account.maximum = m_maximum->value();
    account.ownerGivenName = ansiText(m_givenName->text());
    account.ownerFamilyName = ansiText(m_familyName->text());
    account.address1 = ansiText(m_address1->text());
    account.address2 = ansiText(m_address2->text());
    account.postcode = ansiText(m_postcode->text());
    account.city = ansiText(m_city->text());
    account.bankName = ansiText(m_bankName->text());
    account.bankCode = ansiText(m_bankCode->text());
    account.branchCode = ansiText(m_branchCode->text());
    account.checkDigits = ansiText(m_checkDigits->text());
    account.accountNumber = ansiText(m_accountNumber->text());
    account.group = ansiText(m_group->currentText());
    return account;
}

// next and back both ask this, so the warning comes up in either direction, and again each time
// the page is left with a code that does not validate. The answer is true for every page; only
// FinishWizard holds the user back.
bool TCuentaNewFrm::CanLeavePage(int page)
{
    // The bank page only warns: many accounts are not bank accounts, and a
    // code can be corrected later in the account's parameters.
    if (page == 2
        && !ValidateCCC(ansiText(m_bankCode->text()),
                        ansiText(m_branchCode->text()),
                        ansiText(m_checkDigits->text()),
                        ansiText(m_accountNumber->text())))
        m_messages.Warn(QString::fromUtf8("El número de cuenta bancaria (CCC) no es válido"),
                        QString::fromUtf8("Los dígitos introducidos no pueden validarse con el "
                                          "dígito de control."));
    return true;
}

bool TCuentaNewFrm::FinishWizard()
{
    // Leaving the field commits what it holds (the amounts' display, a new
    // group).
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // The typed group is committed before the list is saved and before values reads the field.
    // Both calls precede the check, so they have run even if the account is then refused.
    m_group->commitTypedText();
    m_group->saveList();

    const QString heading = QStringLiteral("La cuenta no puede crearse");
    const NewAccount account = values();
    TAppErrors errors;
    // The errors are collected in one object and shown together. Returning false keeps the window
    // open with the fields as typed, since next accepts the dialog only on true.
    if (!ValidateNewAccount(account, m_workFolder, errors, {m_name, m_creationDate})) {
        m_messages.ShowErrors(heading, errors);
        return false;
    }
    // m_createdPath is assigned only if the write returns; a FileError leaves its former value and
    // the wizard open for another try. Other exception types are not caught here.
    try {
        m_createdPath = WriteNewAccount(account, m_workFolder);
    } catch (const FileError &error) {
        m_messages.ShowError(heading, QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

} // namespace balanzo
