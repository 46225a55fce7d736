/*
 * Shows one account's parameters on seven tabs and writes them back to the account record when
 * they are accepted. The constructor builds the pages, fills them from the record through
 * showValues and only then connects the handlers, so the first fill asks for no exchange rate. The
 * handlers of the conversion page share two pieces of state: the rate last held for "De" and
 * whether the currency list was already asked for. On acceptance values() gathers the controls
 * into a fresh parameter set, which is checked twice and stored; a refusal leaves the window open
 * and the record as it was. Every way of closing passes through done(), which saves the group
 * list.
 */
#include "app/ui/params/AccountParametersForm.h"

#include "app/ui/common/DialogButtons.h"
#include "app/ui/common/DialogFont.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/UiText.h"
#include "app/ui/ports/QtUserMessages.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/FieldKeyFilter.h"
#include "app/ui/widgets/TextField.h"
#include "engine/CurrencyConversion.h"
#include "model/FormatSettings.h"
#include "ports/HelpTopics.h"
#include "ports/RateProvider.h"
#include "ports/UserMessages.h"
#include "ports/WebPages.h"
#include "storage/PasswordHash.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

namespace balanzo {
namespace {

using ui::ansiOf;
using ui::qs;
using ui::text;

// Longer passwords are refused as a whole, typed or pasted: a length limit
// would cut a pasted one and the account would then not open with what the
// user believes its password is.
class PasswordLength final : public QValidator
{
public:
    using QValidator::QValidator;

    // Invalid, unlike Intermediate, makes the line edit drop the whole change and keep the text it
    // had. A text of exactly kMaxPasswordLength characters still passes, and so does an empty one,
    // so a password can be cleared.
    State validate(QString &input, int &) const override
    {
        return input.size() > kMaxPasswordLength ? Invalid : Acceptable;
    }
};

// The bank's own address, for OpenWebPage and its check.
class BankSite final : public WebPageDirectory
{
public:
    explicit BankSite(QString address)
        : m_address(std::move(address))
    {
    }
    // The page name asked for is ignored: one instance knows a single address, whatever name
    // OpenWebPage looks up.
    QString pageAddress(const QString &) override { return m_address; }

private:
    QString m_address;
};

// Suggestions only: the combos that use them are editable and take other symbols.
QStringList symbolChoices()
{
    return {text("€"), QStringLiteral("$"), text("£")};
}

QComboBox *symbolCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    // Without NoInsert, pressing Enter on a typed symbol would add it to the drop-down list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(symbolChoices());
    combo->lineEdit()->setMaxLength(4);
    FieldKeyFilter::install(combo, CurrencyKey);
    combo->setFixedWidth(WidthForDigits(combo, 4) + 28);
    return combo;
}

// Starts with an empty list: fillCurrencyLists adds the codes the first time the automatic
// conversion is ticked. Until then the box holds only the text set by showValues or typed. The
// limit of three characters goes with fromCurrencyChosen and toCurrencyChosen, which ask for a
// rate only when the text has exactly three.
QComboBox *currencyCodeCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(3);
    combo->setFixedWidth(WidthForDigits(combo, 5) + 28);
    return combo;
}

// Overload resolution takes this one for a plain QLineEdit pointer. A derived field such as
// AmountEdit matches the template better and so keeps its own type.
QLineEdit *named(QLineEdit *field, const char *name)
{
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

// Hands the widget back with its own type, so that it can be created, named and assigned in one
// expression and the caller still reaches methods such as AmountEdit::setValue.
template<typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The buddy ties the label to its field: accessibility tools can name the field by its caption,
// and an "&" in the caption would give the field a shortcut.
QLabel *caption(const char *utf8, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text(utf8), parent);
    label->setBuddy(buddy);
    return label;
}

QGridLayout *fieldGrid(QGroupBox *group)
{
    auto *grid = new QGridLayout(group);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    return grid;
}

// The stretch below the group takes the spare height, so the group stays at the top of the page
// instead of being spread over it.
QWidget *pageWith(QGroupBox *group, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

// Text that does not read as a number counts as 0 instead of raising an error. values() stores
// that 0, and toCurrencyChosen uses it as the current rate.
double rateOfText(const QString &shown)
{
    double rate = 0;
    return TryStrToFloat(qstringToAnsi(shown), rate) ? rate : 0;
}

} // namespace

// The order of the steps matters: showValues writes to controls of all the pages, so every page
// must exist before it runs, and the connections that react to edits come after it.
TFormParam::TFormParam(const ParametersFormContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_tabs(new QTabWidget(this))
{
    setWindowTitle(
        text("Parámetros de la cuenta [%1]").arg(QFileInfo(context.accountPath).fileName()));
    ApplyDialogFont(this, false);

    // The defaults button is shown by comparing the tab index with Schedule. "Vencimientos" is the
    // fourth page, index 3; a page inserted before it, or a change of order, must be matched in
    // that constant.
    m_tabs->addTab(buildGeneralPage(), QStringLiteral("General"));
    m_tabs->addTab(buildPersonalPage(), QStringLiteral("Personal"));
    m_tabs->addTab(buildBankPage(), QStringLiteral("Banco"));
    m_tabs->addTab(buildSchedulePage(), QStringLiteral("Vencimientos"));
    m_tabs->addTab(buildConversionPage(), text("Conversión"));
    m_tabs->addTab(buildVariousPage(), QStringLiteral("Varios"));
    m_tabs->addTab(buildAlertsPage(), QStringLiteral("Alertas"));
    // Seven tabs, every caption in sight: the window is as wide as they are.
    m_tabs->setUsesScrollButtons(false);

    m_defaults = new QPushButton(text("Parámetros por defecto"), this);
    // Resets the three controls of the page and nothing else. The record is not touched: the
    // defaults reach it through accept(), like values typed by hand, and cancelling drops them.
    connect(m_defaults, &QPushButton::clicked, this, [this] {
        AccountParameters defaults;
        DefaultScheduleParameters(defaults);
        m_scheduleDays->setValue(defaults.ECHEANCEDAYMIN);
        m_insertAutomatically->setChecked(defaults.ECHEANCEINSERT);
        m_insertAtMonthStart->setChecked(defaults.ECHEANCED);
    });
    // The defaults are those of "Vencimientos" only.
    const auto showDefaults = [this](int tab) {
        m_defaults->setVisible(tab == Schedule);
    };
    connect(m_tabs, &QTabWidget::currentChanged, this, showDefaults);
    // The signal comes only when the tab changes, so the state for the first page is set by hand.
    // The window opens on "General", and the button starts hidden.
    showDefaults(m_tabs->currentIndex());

    const DialogButtons buttons = MakeDialogButtons(this);
    m_ok = buttons.ok;
    buttons.row->insertWidget(0, m_defaults);
    buttons.row->addWidget(MakeHelpButton(this, context.help, HelpTopic::AccountParameters));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons.row);

    // Must come before the connections below. Setting the currency boxes with the handlers
    // connected would request rates and could replace the stored conversion rate before the user
    // had touched anything.
    showValues(LoadAccountParameters(context.document.Cuenta));

    // Only what the user changes from here on asks the service.
    connect(m_countervalue, &QCheckBox::toggled, this, &TFormParam::updateConversionControls);
    connect(m_autoExchange, &QCheckBox::toggled, this, &TFormParam::autoExchangeToggled);
    connect(m_exchangeFrom, &QComboBox::currentTextChanged, this, &TFormParam::fromCurrencyChosen);
    connect(m_exchangeTo, &QComboBox::currentTextChanged, this, &TFormParam::toCurrencyChosen);
    connect(m_moneySymbol, &QComboBox::currentTextChanged, this, &TFormParam::showMoneySymbol);
    // The choice between the two budget kinds has a meaning only while the budget alert is on. The
    // chosen kind stays checked while disabled, so it is there again when the alert is ticked back
    // on.
    connect(m_alertBudget, &QCheckBox::toggled, this, [this](bool on) {
        m_budgetByCategory->setEnabled(on);
        m_budgetByTotal->setEnabled(on);
    });
}

// The creation date and the opening balance are for reading only: they are taken from the record
// here and take no part in showValues or values(). The file's data is likewise read once, while
// the page is built.
QWidget *TFormParam::buildGeneralPage()
{
    auto *information = new QGroupBox(text("Información general"), m_tabs);
    auto *creation = named(new QLineEdit(information), "EditDateCreation");
    creation->setReadOnly(true);
    creation->setText(qs(ShortDateText(m_context.document.Cuenta.DATECREATION)));
    auto *opening = named(new AmountEdit(information), "EditSoldeInitial");
    opening->setReadOnly(true);
    opening->setValue(AmountValue(m_context.document.Cuenta.SOLDEINITIAL));
    m_overdraft = named(new AmountEdit(information), "EditDecouvertAutorise");
    m_maximum = named(new AmountEdit(information), "EditMontantMax");
    // Measured once on an amount field and given to all four fields, the date included, so that
    // their right edges line up and the symbols stand in one column.
    const int amountWidth = WidthForDigits(m_overdraft, 16);
    creation->setFixedWidth(amountWidth);

    auto *grid = fieldGrid(information);
    // One entry for each grid row. The money flag decides whether a currency symbol follows the
    // field; the creation date is the one row without it.
    const struct
    {
        const char *caption;
        QLineEdit *field;
        bool money;
    } rows[] = {
        {"Fecha de creación", creation, false},
        {"Saldo inicial", opening, true},
        {"Importe de descubierto autoriz.", m_overdraft, true},
        {"Importe máximo de la cuenta", m_maximum, true},
    };
    int row = 0;
    for (const auto &r : rows) {
        r.field->setFixedWidth(amountWidth);
        grid->addWidget(caption(r.caption, r.field, information), row, 0);
        grid->addWidget(r.field, row, 1);
        if (r.money) {
            // The amounts read in the account's money: ",0.00" and its symbol.
            auto *symbol = new QLabel(information);
            // Left empty here, because the symbol is edited on "Varios", a page built later.
            // showMoneySymbol fills these labels at the end of showValues and again at each edit
            // of the symbol.
            m_symbolLabels << symbol;
            grid->addWidget(symbol, row, 2);
        }
        ++row;
    }
    grid->setColumnStretch(3, 1);

    const AccountFileData data
        = DescribeAccountFile(m_context.accountPath, m_context.document.Apuntes.count());
    auto *file = new QGroupBox(QStringLiteral("Datos sobre el archivo de la cuenta"), m_tabs);
    auto *fileLayout = new QVBoxLayout(file);
    fileLayout->addWidget(named(new QLabel(data.lastModified, file), "Label_Age"));
    fileLayout->addWidget(named(new QLabel(data.records, file), "LabelNbr_Enr"));
    fileLayout->addWidget(named(new QLabel(data.size, file), "LabelTaille_F"));
    auto *path = named(new QLineEdit(QDir::toNativeSeparators(data.path), file), "EditActuel");
    path->setReadOnly(true);
    // A long path does not fit the box: the tooltip gives it whole, and the cursor at 0 makes the
    // box show its beginning instead of its end.
    path->setToolTip(path->text());
    path->setCursorPosition(0);
    fileLayout->addSpacing(4);
    fileLayout->addWidget(caption("Nombre del archivo de la cuenta", path, file));
    fileLayout->addWidget(path);

    auto *page = new QWidget(m_tabs);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(information);
    layout->addWidget(file);
    layout->addStretch(1);
    return page;
}

// Creates the fields empty; showValues fills them. The second address line has no caption of its
// own and stands right under the first, so the two read as one address.
QWidget *TFormParam::buildPersonalPage()
{
    auto *group = new QGroupBox(QStringLiteral("Datos personales"), m_tabs);
    m_name = named(TextField(group, 40, CapitaliseFirstKey), "EditNom");
    m_givenName = named(TextField(group, 40, CapitaliseFirstKey), "EditPrenom");
    m_address1 = named(TextField(group, 40, CapitaliseFirstKey), "EditAdresse1");
    m_address2 = named(TextField(group, 40, CapitaliseFirstKey), "EditAdresse2");
    m_postcode = named(TextField(group, 10, CapitaliseFirstKey), "EditPostal");
    m_city = named(TextField(group, 40, CapitaliseFirstKey), "EditVille");
    m_postcode->setFixedWidth(WidthForDigits(m_postcode, 10));

    auto *grid = fieldGrid(group);
    grid->addWidget(caption("Apellidos", m_name, group), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 3);
    grid->addWidget(caption("Nombre", m_givenName, group), 1, 0);
    grid->addWidget(m_givenName, 1, 1, 1, 3);
    grid->addWidget(caption("Dirección", m_address1, group), 2, 0);
    grid->addWidget(m_address1, 2, 1, 1, 3);
    grid->addWidget(m_address2, 3, 1, 1, 3);
    grid->addWidget(caption("CP", m_postcode, group), 4, 0);
    grid->addWidget(m_postcode, 4, 1);
    grid->addWidget(caption("Ciudad", m_city, group), 4, 2, Qt::AlignRight);
    grid->addWidget(m_city, 4, 3);
    // Column 3 holds the city and the end of the fields that span columns 1 to 3, so these grow
    // with the window while the postcode keeps its fixed width.
    grid->setColumnStretch(3, 1);
    return pageWith(group, m_tabs);
}

// The four parts of the account number belong to a single BankCodeFields widget, but each is also
// kept in a member, so showValues, values() and accept() handle them like the other fields. The
// double click that opens the bank's site is caught in eventFilter.
QWidget *TFormParam::buildBankPage()
{
    auto *group = new QGroupBox(QStringLiteral("Datos bancarios"), m_tabs);
    m_bank = named(TextField(group, 40, CapitaliseFirstKey), "EditBanque");
    m_bankAddress1 = named(TextField(group, 40, CapitaliseFirstKey), "EditAdresseB1");
    m_bankAddress2 = named(TextField(group, 40, CapitaliseFirstKey), "EditAdresseB2");
    m_bankPostcode = named(TextField(group, 10, CapitaliseFirstKey), "EditPostalB");
    m_bankCity = named(TextField(group, 40, CapitaliseFirstKey), "EditVilleB");
    m_bankPhone = named(TextField(group, 20, CapitaliseFirstKey), "EditTelB");
    m_bankFax = named(TextField(group, 20, CapitaliseFirstKey), "EditFaxB");
    // An address, not a name: no capital letter forced on it.
    m_bankSite = named(TextField(group, 120, NoLeadingSpaceKey), "EditSiteInternetB");
    const QString siteHint = QStringLiteral("Doble clic para abrir el sitio");
    m_bankSite->setToolTip(siteHint);
    m_bankSite->setStatusTip(siteHint);
    // The address is drawn in the palette's link colour and underlined to look like a link, yet it
    // stays an ordinary field that can be edited.
    QPalette link = m_bankSite->palette();
    link.setColor(QPalette::Text, link.color(QPalette::Link));
    m_bankSite->setPalette(link);
    QFont underlined = m_bankSite->font();
    underlined.setUnderline(true);
    m_bankSite->setFont(underlined);
    // QLineEdit has no signal for a double click, so the dialog watches the field's events itself.
    m_bankSite->installEventFilter(this);
    m_bankPostcode->setFixedWidth(WidthForDigits(m_bankPostcode, 10));
    m_bankPhone->setFixedWidth(WidthForDigits(m_bankPhone, 14));
    m_bankFax->setFixedWidth(WidthForDigits(m_bankFax, 14));

    auto *code = new BankCodeFields(BankCodeFields::Captions::Above, group);
    m_bankCode = named(code->bank(), "EditCodeBanque");
    m_branchCode = named(code->branch(), "EditCodeGuichet");
    m_checkDigits = named(code->checkDigits(), "EditCleRIB");
    m_accountNumber = named(code->account(), "EditNumero");
    // These fields are created by BankCodeFields and not by TextField, which takes the key rule as
    // an argument, so the rule is installed on them separately.
    for (QLineEdit *part : {m_bankCode, m_branchCode, m_checkDigits, m_accountNumber})
        FieldKeyFilter::install(part, CapitaliseFirstKey);
    m_iban = named(TextField(group, 34, CapitaliseFirstKey), "EditIBAN");
    m_bic = named(TextField(group, 11, CapitaliseFirstKey), "EditBIC");
    m_bic->setFixedWidth(WidthForDigits(m_bic, 12));

    auto *grid = fieldGrid(group);
    grid->addWidget(caption("Banco", m_bank, group), 0, 0);
    grid->addWidget(m_bank, 0, 1, 1, 3);
    grid->addWidget(caption("Dirección", m_bankAddress1, group), 1, 0);
    grid->addWidget(m_bankAddress1, 1, 1, 1, 3);
    grid->addWidget(m_bankAddress2, 2, 1, 1, 3);
    grid->addWidget(caption("CP", m_bankPostcode, group), 3, 0);
    grid->addWidget(m_bankPostcode, 3, 1);
    grid->addWidget(caption("Ciudad", m_bankCity, group), 3, 2, Qt::AlignRight);
    grid->addWidget(m_bankCity, 3, 3);
    grid->addWidget(caption("Teléfono", m_bankPhone, group), 4, 0);
    auto *phones = new QHBoxLayout;
    phones->addWidget(m_bankPhone);
    phones->addSpacing(12);
    phones->addWidget(caption("Fax", m_bankFax, group));
    phones->addWidget(m_bankFax);
    phones->addStretch(1);
    grid->addLayout(phones, 4, 1, 1, 3);
    grid->addWidget(caption("Sitio web", m_bankSite, group), 5, 0);
    grid->addWidget(m_bankSite, 5, 1, 1, 3);
    grid->addWidget(code, 6, 1, 1, 3);
    grid->addWidget(caption("IBAN", m_iban, group), 7, 0);
    grid->addWidget(m_iban, 7, 1, 1, 3);
    grid->addWidget(caption("BIC/SWIFT", m_bic, group), 8, 0);
    // The field has a fixed width in a cell three columns wide; without the alignment the layout
    // would centre it there instead of lining it up with the fields above.
    grid->addWidget(m_bic, 8, 1, 1, 3, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);
    return pageWith(group, m_tabs);
}

QWidget *TFormParam::buildSchedulePage()
{
    auto *group = new QGroupBox(text("Personalizar la gestión de vencimientos"), m_tabs);
    m_scheduleDays = named(new QSpinBox(group), "VencDias");
    // A spin box pulls a value outside its range to the nearest limit. A stored number of days
    // beyond these limits is therefore shown as the limit, and "&Aceptar" stores that limit.
    m_scheduleDays->setRange(kMinScheduleDays, kMaxScheduleDays);
    m_insertAutomatically = named(
        new QCheckBox(text("Insertar automáticamente los vencimientos en la cuenta"), group),
        "VencInsAuto");
    m_insertAtMonthStart = named(
        new QCheckBox(QStringLiteral("Insertar los vencimientos a principios de mes"), group),
        "VencIniMes");

    auto *days = new QHBoxLayout;
    days->addWidget(caption("Verificar los vencimientos no pagados los", m_scheduleDays, group));
    days->addWidget(m_scheduleDays);
    days->addWidget(new QLabel(QStringLiteral("dias anteriores"), group));
    days->addStretch(1);
    auto *layout = new QVBoxLayout(group);
    layout->setSpacing(10);
    layout->addLayout(days);
    layout->addWidget(m_insertAutomatically);
    layout->addWidget(m_insertAtMonthStart);
    return pageWith(group, m_tabs);
}

// Sorts its controls into three lists that updateConversionControls enables or disables as a
// whole. A new control must join one of them, or it stays enabled while the countervalue is off.
QWidget *TFormParam::buildConversionPage()
{
    auto *group = new QGroupBox(QStringLiteral("Contravalor"), m_tabs);
    m_countervalue
        = named(new QCheckBox(text("Ver el contravalor de cada operación"), group), "ContraActivo");

    auto *operation = named(new QGroupBox(text("Operación"), group), "ContraOperacion");
    m_divide = named(new QRadioButton(QStringLiteral("&Dividir"), operation), "ContraDividir");
    m_multiply
        = named(new QRadioButton(QStringLiteral("&Multiplicar"), operation), "ContraMultiplicar");
    m_operation = new QButtonGroup(this);
    // The button ids are the values CONTREOPP takes in the account's parameters, so a button and
    // the stored operation share the same constants.
    m_operation->addButton(m_divide, kCountervalueDivide);
    m_operation->addButton(m_multiply, kCountervalueMultiply);
    auto *operationLayout = new QHBoxLayout(operation);
    operationLayout->addWidget(m_divide);
    operationLayout->addWidget(m_multiply);
    operationLayout->addStretch(1);

    m_rate = named(TextField(group, 15, RateKey), "ContraImporte");
    m_rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rate->setFixedWidth(WidthForDigits(m_rate, 15));
    auto *rateLabel = caption("Tasa de conversión", m_rate, group);
    m_countervalueSymbol = symbolCombo(group, "ContraMoneda");
    auto *symbolLabel = caption("Símbolo del contravalor", m_countervalueSymbol, group);

    m_autoExchange
        = named(new QCheckBox(text("Conversión automática (requiere acceso a Internet)"), group),
                "AutoExchange");
    m_exchangeFrom = currencyCodeCombo(group, "ExchangeFrom");
    m_exchangeTo = currencyCodeCombo(group, "ExchangeTo");
    auto *fromLabel = caption("De", m_exchangeFrom, group);
    auto *toLabel = caption("A", m_exchangeTo, group);
    m_serviceNote = named(new QLabel(group), "ServiceNote");
    m_serviceNote->setWordWrap(true);
    if (!m_context.rates.configured()) {
        m_serviceNote->setText(
            text("Servicio de cotizaciones no configurado: no se pueden obtener la lista de "
                 "divisas ni los tipos de cambio."));
    }
    // Hidden while it has nothing to say. With the service configured it starts hidden, and
    // fillCurrencyLists shows it if the list of currencies comes back empty.
    m_serviceNote->setVisible(!m_serviceNote->text().isEmpty());

    // The operation box stands for both its radio buttons, as disabling a parent widget disables
    // its children.
    m_operationWidgets = {operation, m_rate, rateLabel};
    m_symbolWidgets = {m_countervalueSymbol, symbolLabel};
    m_exchangeWidgets = {m_exchangeFrom, m_exchangeTo, fromLabel, toLabel, m_serviceNote};

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(8);
    fields->addWidget(operation, 0, 0, 1, 3);
    fields->addWidget(rateLabel, 1, 0);
    fields->addWidget(m_rate, 1, 1);
    fields->addWidget(symbolLabel, 2, 0);
    fields->addWidget(m_countervalueSymbol, 2, 1);
    fields->setColumnStretch(2, 1);

    auto *exchange = new QHBoxLayout;
    exchange->addSpacing(20);
    exchange->addWidget(fromLabel);
    exchange->addWidget(m_exchangeFrom);
    exchange->addSpacing(16);
    exchange->addWidget(toLabel);
    exchange->addWidget(m_exchangeTo);
    exchange->addStretch(1);

    auto *layout = new QVBoxLayout(group);
    layout->setSpacing(10);
    layout->addWidget(m_countervalue);
    layout->addLayout(fields);
    layout->addWidget(m_autoExchange);
    layout->addLayout(exchange);
    auto *note = new QHBoxLayout;
    note->addSpacing(20);
    note->addWidget(m_serviceNote, 1);
    layout->addLayout(note);
    return pageWith(group, m_tabs);
}

QWidget *TFormParam::buildVariousPage()
{
    auto *annexes = new QGroupBox(QStringLiteral("Anexos"), m_tabs);
    m_moneySymbol = symbolCombo(annexes, "EditMoney");
    auto *systemSymbol = new QPushButton(QStringLiteral("Por defecto"), annexes);
    // Changes only the text of the box. Once the window is set up this sets off showMoneySymbol,
    // so the amounts on "General" show the system's symbol at once, but it is stored only with
    // "&Aceptar".
    connect(systemSymbol, &QPushButton::clicked, this, [this] {
        m_moneySymbol->setEditText(qs(RegionalCurrencySymbol()));
    });

    m_group = named(new GroupField(m_context.workFolder,
                                   QStringLiteral("Suprimir este grupo"),
                                   m_context.messages,
                                   annexes),
                    "ComboGroup");

    m_shareBalance = named(
        new QCheckBox(QStringLiteral("Autorizar la consulta del saldo por otras cuentas"), annexes),
        "CheckSolde");
    m_crypt = named(
        new QCheckBox(QStringLiteral("Encriptar los datos de usuario registrados en el archivo"),
                      annexes),
        "CheckCrypt");

    auto *grid = fieldGrid(annexes);
    grid->addWidget(
        caption("Símbolo monetario utilizado por la cuenta", m_moneySymbol, annexes), 0, 0);
    auto *symbol = new QHBoxLayout;
    symbol->addWidget(m_moneySymbol);
    symbol->addWidget(systemSymbol);
    symbol->addStretch(1);
    grid->addLayout(symbol, 0, 1);
    grid->addWidget(caption("Esta cuenta pertenece al grupo", m_group, annexes), 1, 0);
    grid->addWidget(m_group, 1, 1);
    grid->addWidget(m_shareBalance, 2, 0, 1, 2);
    grid->addWidget(m_crypt, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    auto *protection = new QGroupBox(text("Proteger esta cuenta con una contraseña"), m_tabs);
    m_password = named(new QLineEdit(protection), "EditPass1");
    m_confirmation = named(new QLineEdit(protection), "EditPass2");
    // Both boxes get the same length rule, or a long text could enter one and be refused by the
    // other. setValidator does not take ownership, so each validator is made a child of its box
    // and goes with it.
    for (QLineEdit *box : {m_password, m_confirmation}) {
        box->setEchoMode(QLineEdit::Password);
        box->setValidator(new PasswordLength(box));
        box->setFixedWidth(WidthForDigits(box, 14));
    }
    auto *passwords = fieldGrid(protection);
    passwords->addWidget(caption("Contraseña", m_password, protection), 0, 0);
    passwords->addWidget(m_password, 0, 1);
    passwords->addWidget(caption("Confirmar la contraseña", m_confirmation, protection), 1, 0);
    passwords->addWidget(m_confirmation, 1, 1);
    passwords->setColumnStretch(2, 1);

    auto *page = new QWidget(m_tabs);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(annexes);
    layout->addWidget(protection);
    layout->addStretch(1);
    return page;
}

// The two budget buttons need no button group: they share the page as parent, and Qt keeps radio
// buttons with the same parent exclusive.
QWidget *TFormParam::buildAlertsPage()
{
    auto *page = new QWidget(m_tabs);
    m_alertOverdraft = named(new QCheckBox(QStringLiteral("Superado descubierto autorizado"), page),
                             "AlerteDecouvert");
    m_alertMaximum = named(new QCheckBox(text("Superado el importe máximo de la cuenta"), page),
                           "AlerteMontantMax");
    m_alertSchedule = named(new QCheckBox(text("Vencimientos generados automáticamente"), page),
                            "AlerteEcheances");
    m_alertBudget
        = named(new QCheckBox(QStringLiteral("Superado el presupuesto"), page), "AlerteBudget");
    m_budgetByCategory = named(new QRadioButton(text("por categorías y sub-categorías"), page),
                               "RBAlerteBudgetDetail");
    m_budgetByTotal = named(new QRadioButton(text("por total de ingresos/gastos y presupuesto "
                                                  "total"),
                                             page),
                            "RBAlerteBudgetTotal");

    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(10);
    layout->addWidget(m_alertOverdraft);
    layout->addWidget(m_alertMaximum);
    layout->addWidget(m_alertSchedule);
    layout->addWidget(m_alertBudget);
    // The indent shows that these two depend on the budget alert above them.
    for (QRadioButton *kind : {m_budgetByCategory, m_budgetByTotal}) {
        auto *row = new QHBoxLayout;
        row->addSpacing(24);
        row->addWidget(kind);
        row->addStretch(1);
        layout->addLayout(row);
    }
    layout->addStretch(1);
    return page;
}

// The counterpart of values(): a parameter edited in this window must appear in both. One missing
// here would show an empty control, whose content would then be stored over the account's value on
// "&Aceptar".
void TFormParam::showValues(const AccountParameters &v)
{
    m_overdraft->setValue(v.DECOUVERTAUTORISE);
    m_maximum->setValue(v.MONTANTMAX);
    m_name->setText(qs(v.NAME));
    m_givenName->setText(qs(v.SURNAME));
    m_address1->setText(qs(v.ADRESS1));
    m_address2->setText(qs(v.ADRESS2));
    m_postcode->setText(qs(v.CODEP));
    m_city->setText(qs(v.CITY));
    m_bank->setText(qs(v.BANK));
    m_bankAddress1->setText(qs(v.ADRESSBANK1));
    m_bankAddress2->setText(qs(v.ADRESSBANK2));
    m_bankPostcode->setText(qs(v.CODEBANK));
    m_bankCity->setText(qs(v.CITYBANK));
    m_bankPhone->setText(qs(v.TELBANK));
    m_bankFax->setText(qs(v.FAXBANK));
    m_bankSite->setText(qs(v.SITEBANK));
    // Shows the start of a long address, as setText leaves the cursor at the end.
    m_bankSite->setCursorPosition(0);
    m_bankCode->setText(qs(v.IDRIB));
    m_branchCode->setText(qs(v.IDGUICHET));
    m_checkDigits->setText(qs(v.IDCLERIB));
    m_accountNumber->setText(qs(v.IDCOMPTE));
    m_iban->setText(qs(v.IDIBAN));
    m_bic->setText(qs(v.IDBIC));
    m_scheduleDays->setValue(v.ECHEANCEDAYMIN);
    m_insertAutomatically->setChecked(v.ECHEANCEINSERT);
    m_insertAtMonthStart->setChecked(v.ECHEANCED);
    m_countervalue->setChecked(v.CONTREVALEUR);
    (v.CONTREOPP == kCountervalueMultiply ? m_multiply : m_divide)->setChecked(true);
    m_rate->setText(qs(FloatToStr(v.CONTRETAUX)));
    m_countervalueSymbol->setEditText(qs(v.CONTREMONEY));
    m_autoExchange->setChecked(v.AUTOEXCHANGE);
    // Set as text and not chosen from the list, which is still empty at this point. The account's
    // codes are thus visible without any request to the service.
    m_exchangeFrom->setEditText(qs(v.EXCHANGEFROM));
    m_exchangeTo->setEditText(qs(v.EXCHANGETO));
    m_moneySymbol->setEditText(qs(v.CURRENCYSTRING));
    // Drops the list's selection first, so that the index does not stay on an entry unlike the
    // text shown. The order matters: moving a combo box to -1 clears its text, so the group's name
    // has to be set afterwards.
    m_group->setCurrentIndex(-1);
    m_group->setEditText(qs(v.GROUP));
    m_shareBalance->setChecked(v.SOLDEAUTORISE);
    m_crypt->setChecked(v.CRYPT);
    m_password->setText(v.password);
    m_confirmation->setText(v.confirmation);
    m_alertOverdraft->setChecked(v.ALERTEDECAUTORISE);
    m_alertMaximum->setChecked(v.ALERTEMONTANTMAX);
    m_alertSchedule->setChecked(v.ALERTEECHEANCES);
    m_alertBudget->setChecked(v.ALERTEBUDGET);
    (v.ALERTEBUDGETDETAIL ? m_budgetByCategory : m_budgetByTotal)->setChecked(true);
    // From here on the method does by hand what the handlers do after a user's change, since they
    // are not connected yet when the constructor calls it.
    m_budgetByCategory->setEnabled(v.ALERTEBUDGET);
    m_budgetByTotal->setEnabled(v.ALERTEBUDGET);
    showMoneySymbol();
    updateConversionControls();
}

// Starts from a new AccountParameters and not from the account's own, so a parameter not copied
// here reaches StoreAccountParameters with its default value. Nothing is checked or stored here;
// accept() does both with the result.
AccountParameters TFormParam::values() const
{
    AccountParameters v;
    v.DECOUVERTAUTORISE = m_overdraft->value();
    v.MONTANTMAX = m_maximum->value();
    // NAME is the "Apellidos" box and SURNAME the "Nombre" box. showValues pairs them the same
    // way; changing only one side would swap the two each time the window is accepted.
    v.NAME = ansiOf(m_name->text());
    v.SURNAME = ansiOf(m_givenName->text());
    v.ADRESS1 = ansiOf(m_address1->text());
    v.ADRESS2 = ansiOf(m_address2->text());
    v.CODEP = ansiOf(m_postcode->text());
    v.CITY = ansiOf(m_city->text());
    v.BANK = ansiOf(m_bank->text());
    v.ADRESSBANK1 = ansiOf(m_bankAddress1->text());
    v.ADRESSBANK2 = ansiOf(m_bankAddress2->text());
    // CODEBANK is the postcode in the bank's address. The code that identifies the bank is IDRIB,
    // further down.
    v.CODEBANK = ansiOf(m_bankPostcode->text());
    v.CITYBANK = ansiOf(m_bankCity->text());
    v.TELBANK = ansiOf(m_bankPhone->text());
    v.FAXBANK = ansiOf(m_bankFax->text());
    v.SITEBANK = ansiOf(m_bankSite->text());
    v.IDRIB = ansiOf(m_bankCode->text());
    v.IDGUICHET = ansiOf(m_branchCode->text());
    v.IDCLERIB = ansiOf(m_checkDigits->text());
    v.IDCOMPTE = ansiOf(m_accountNumber->text());
    v.IDIBAN = ansiOf(m_iban->text());
    v.IDBIC = ansiOf(m_bic->text());
    v.ECHEANCEDAYMIN = m_scheduleDays->value();
    v.ECHEANCEINSERT = m_insertAutomatically->isChecked();
    v.ECHEANCED = m_insertAtMonthStart->isChecked();
    v.CONTREVALEUR = m_countervalue->isChecked();
    // One button is enough to tell: whatever is not a multiplication is a division, the same
    // reading showValues gives to the stored operation.
    v.CONTREOPP = m_multiply->isChecked() ? kCountervalueMultiply : kCountervalueDivide;
    v.CONTRETAUX = rateOfText(m_rate->text());
    v.CONTREMONEY = ansiOf(m_countervalueSymbol->currentText());
    v.AUTOEXCHANGE = m_autoExchange->isChecked();
    v.EXCHANGEFROM = ansiOf(m_exchangeFrom->currentText());
    v.EXCHANGETO = ansiOf(m_exchangeTo->currentText());
    v.CURRENCYSTRING = ansiOf(m_moneySymbol->currentText());
    v.GROUP = ansiOf(m_group->currentText());
    v.SOLDEAUTORISE = m_shareBalance->isChecked();
    v.CRYPT = m_crypt->isChecked();
    // The two passwords are kept as QString, without the conversion to ANSI that the other texts
    // go through.
    v.password = m_password->text();
    v.confirmation = m_confirmation->text();
    v.ALERTEDECAUTORISE = m_alertOverdraft->isChecked();
    v.ALERTEMONTANTMAX = m_alertMaximum->isChecked();
    v.ALERTEECHEANCES = m_alertSchedule->isChecked();
    v.ALERTEBUDGET = m_alertBudget->isChecked();
    // One flag covers both radio buttons: true for the detail by categories, false for the totals.
    // It is kept even when the budget alert is off.
    v.ALERTEBUDGETDETAIL = m_budgetByCategory->isChecked();
    return v;
}

// Derives the state of the whole page from two check boxes. With the countervalue on and the
// automatic conversion off, the operation, rate and symbol can be edited and the currency codes
// cannot. With both on, the codes open and the operation and rate close, while the symbol stays
// open. With the countervalue off, all of them close, whatever the automatic box says.
void TFormParam::updateConversionControls()
{
    const bool shown = m_countervalue->isChecked();
    const bool automatic = m_autoExchange->isChecked();
    for (QWidget *widget : std::as_const(m_operationWidgets))
        widget->setEnabled(shown && !automatic);
    for (QWidget *widget : std::as_const(m_symbolWidgets))
        widget->setEnabled(shown);
    // Disabling the box does not untick it: the choice is still stored by values(), and it takes
    // effect again when the countervalue is switched back on.
    m_autoExchange->setEnabled(shown);
    for (QWidget *widget : std::as_const(m_exchangeWidgets))
        widget->setEnabled(shown && automatic);
}

// Ticking prepares the page but works out no rate; that happens when a code is chosen in "A".
// Unticking just gives the operation and the rate back to the user, with the division and the last
// rate still in place.
void TFormParam::autoExchangeToggled(bool checked)
{
    if (checked) {
        // The service's rate is "De" divided by "A".
        m_divide->setChecked(true);
        // The list is requested when it is first needed and not when the window opens, so an
        // account without automatic conversion asks the service for nothing.
        if (!m_currenciesAsked)
            fillCurrencyLists();
    }
    updateConversionControls();
}

void TFormParam::fillCurrencyLists()
{
    // Set before the outcome is known: a service that is not configured or gives no list is not
    // asked again by each new tick in this window.
    m_currenciesAsked = true;
    if (!m_context.rates.configured())
        return;
    const QStringList codes = m_context.rates.currencyCodes();
    // With no list the boxes still accept a code typed by hand; only the note changes.
    if (codes.isEmpty()) {
        m_serviceNote->setText(
            text("No se ha podido obtener la lista de divisas del servicio de cotizaciones."));
        m_serviceNote->setVisible(true);
        return;
    }
    for (QComboBox *list : {m_exchangeFrom, m_exchangeTo}) {
        // Clearing and refilling changes the text of the box on the way. Unblocked, those changes
        // would reach the handlers and ask for the rate of a currency the user never chose.
        const QSignalBlocker blocker(list);
        const QString chosen = list->currentText();
        list->clear();
        list->addItems(codes);
        // Adding items to an empty combo box selects the first one. Going back to -1 and restoring
        // the text keeps what the box held: with "USD" in it and a list that begins with another
        // code, it still reads "USD".
        list->setCurrentIndex(-1);
        list->setEditText(chosen);
    }
}

// Runs at each change of the text, typed letters included. "US" sets the rate to 0 without a
// request; "USD" asks for it. The conversion rate on the page is not changed here:
// toCurrencyChosen combines the two.
void TFormParam::fromCurrencyChosen(const QString &code)
{
    m_fromRate
        = code.size() == 3 ? currencyToDouble(m_context.rates.rateOf(qstringToAnsi(code))) : 0;
}

// Works out the conversion rate from the rates of both currencies and puts it into the rate box.
// Codes still being typed, shorter than three letters, are ignored and leave the box as it is.
void TFormParam::toCurrencyChosen(const QString &code)
{
    if (code.size() != 3)
        return;
    const double toRate = currencyToDouble(m_context.rates.rateOf(qstringToAnsi(code)));
    // "De" may hold the account's code, never chosen in this dialog.
    const QString from = m_exchangeFrom->currentText();
    // Zero means that no rate is held for "De", so it is asked for now. One already held is
    // reused, and trying several codes in "A" does not request it again.
    if (m_fromRate == 0 && from.size() == 3)
        m_fromRate = currencyToDouble(m_context.rates.rateOf(qstringToAnsi(from)));
    const double current = rateOfText(m_rate->text());
    const double rate = CountervalueRate(m_fromRate, toRate, current);
    // Compares numbers, not texts: when the rate is the same, the box keeps the user's way of
    // writing it, trailing zeros included.
    if (rate != current)
        m_rate->setText(qs(FloatToStr(rate)));
}

// Follows the symbol box at each change. When it is empty or holds only spaces, the labels fall
// back on the symbol in the account's record, so the amounts are not left without one. This
// affects the display alone; values() still returns what the box holds.
void TFormParam::showMoneySymbol()
{
    const QString typed = m_moneySymbol->currentText().trimmed();
    const QString symbol = typed.isEmpty() ? qs(m_context.document.Cuenta.CURRENCYSTRING) : typed;
    for (QLabel *label : std::as_const(m_symbolLabels))
        label->setText(symbol);
}

// Uses the address now in the field, so one just typed can be tried before it is stored.
void TFormParam::openBankSite()
{
    const QString address = BankSiteAddress(ansiOf(m_bankSite->text()));
    // A double click in an empty field is no request for a page.
    if (address.isEmpty() || !m_context.openInBrowser)
        return;
    BankSite site(address);
    OpenWebPage(site, m_context.messages, QStringLiteral("banco"), m_context.openInBrowser);
}

// Returning true consumes the double click, so the field does not also select the word under the
// pointer. All other events go on to the base class, and the address can be clicked and edited as
// usual.
bool TFormParam::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bankSite && event->type() == QEvent::MouseButtonDblClick) {
        openBankSite();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Nothing is written until both checks pass; each refusal returns before StoreAccountParameters
// and leaves the window open with what was typed.
void TFormParam::accept()
{
    // "&Aceptar" pressed by its key leaves the field being typed in.
    LeaveFieldForButton(*this, *m_ok);
    // Must come before values(), which reads the group from this field's text.
    m_group->commitTypedText();
    const AccountParameters v = values();
    TAppErrors errors;
    // The controls are passed by position. The two password boxes have the same type, as do the
    // two amounts, so the compiler would not notice a swap.
    if (!ValidateAccountParameters(
            v, errors, {m_password, m_confirmation, m_overdraft, m_maximum})) {
        m_context.messages.ShowErrors(ParametersErrorHeading(), errors);
        return;
    }
    // The bank code has its own check, made only once the other values are right, and a refusal
    // puts the focus on the first part of the code to be corrected.
    if (!AcceptParametersBankCode(v, m_context.messages)) {
        focusControl(m_bankCode);
        return;
    }
    m_stored = StoreAccountParameters(m_context.document.Cuenta, v);
    QDialog::accept();
}

// QDialog's accept and reject both end here, so the group list is saved on cancelling too: changes
// to the list do not depend on "&Aceptar", unlike the account's parameters.
void TFormParam::done(int result)
{
    m_group->saveList();
    QDialog::done(result);
}

} // namespace balanzo
