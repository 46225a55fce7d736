// The account parameters window driven as a user would: what it opens on,
// the fields' key rules and widths, the enabling of "Conversión" and its
// rates, the checks of "&Aceptar" (password, bank code), what it stores,
// the group list and its file, the bank's web site, and a picture of every
// tab.
#include "app/ui/params/AccountParametersForm.h"
#include "app/ui/ports/QtUserMessages.h"
#include "app/ui/widgets/AmountEdit.h"
#include "model/FormatSettings.h"
#include "ports/RateProvider.h"
#include "storage/GroupsFile.h"
#include "support/ScriptedMessages.h"
#include "support/WindowPictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// A service that answers: its rates and currencies, and what it was asked.
class FakeRates final : public RateProvider
{
public:
    // A code that is absent here and a code mapped to 0 look the same to the caller, so a test can
    // ask for "no rate" either way.
    std::map<std::string, Currency> rates;
    QStringList codes;
    // Codes in the order they were asked for, including those that have no rate.
    QStringList asked;
    int listsAsked = 0;

    // The code is noted before the lookup, so a test can tell "asked, but got nothing" from "not
    // asked at all". A string_view need not end in a null character, hence the explicit size.
    Currency rateOf(std::string_view code) override
    {
        asked << QString::fromLatin1(code.data(), qsizetype(code.size()));
        const auto found = rates.find(std::string(code));
        return found == rates.end() ? 0 : found->second;
    }
    QStringList currencyCodes() override
    {
        ++listsAsked;
        return codes;
    }
};

// GoogleTest builds a new fixture for each test, so the document, the scripted answers and the
// temporary folder start fresh. Loops inside one test share them, and have to reset what an
// earlier round left. Forms are locals of the test bodies and must not outlive the fixture, since
// the site opener they are given captures it.
class AccountParametersFormTest : public ::testing::Test
{
protected:
    // The folder and its files are deleted with the fixture; the account file and the group list
    // both live in it.
    QTemporaryDir work;
    TDataObject document;
    ScriptedMessages script;
    NoRates noRates;
    QList<QUrl> opened;

    void SetUp() override
    {
        TCuenta &c = document.Cuenta;
        c.NAME = "Garcia";
        c.SURNAME = "Ana";
        c.BANK = "Banco Uno";
        c.SITEBANK = "www.bancouno.es";
        // Bank, branch, check digits and account number agree: 2100 0418 gives the first check
        // digit 4 and 0200051332 the second, 5. Changing one of these four values alone would
        // bring up the bank code warning in tests that press "&Aceptar" without expecting it.
        c.IDRIB = "2100";
        c.IDGUICHET = "0418";
        c.IDCLERIB = "45";
        c.IDCOMPTE = "0200051332";
        // Amounts are kept as text with a decimal comma and no thousands separator; the window
        // shows "20000,00" as "20.000,00".
        c.DECOUVERTAUTORISE = "500,00";
        c.MONTANTMAX = "20000,00";
        c.SOLDEINITIAL = "1000,00";
        c.DATECREATION = encodeDate(2012, 11, 12);
        c.GROUP = "Bancos";
        // The countervalue starts switched on, which the key rules test relies on: "De" is enabled
        // only when both this and automatic conversion are on.
        c.CONTREVALEUR = true;
        c.CONTREOPP = 1;
        c.CONTRETAUX = 166.386;
        c.CONTREMONEY = "Pts";
        // Off, so that the opening test finds the two budget choices disabled and can then see
        // them come alive.
        c.ALERTEBUDGET = false;
        // Three entries, for the "Número de registros: 3" of the opening test.
        for (int day = 1; day <= 3; ++day) {
            auto entry = std::make_unique<TApunte>();
            entry->DATE = encodeDate(2013, 1, day);
            document.AppendEntry(std::move(entry));
        }
        // Only the size of this file matters here: 2500 bytes is 2.44 times 1024, shown as "2 Kb
        // (2500 bytes)". Closing it flushes the bytes to disk before a form looks at it.
        QFile file(accountPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2500, 'x'));
        file.close();
        // The order counts: index 1 is "Ahorro", the group that the group list test removes.
        WriteGroupsFile(groupsPath(), {"Bancos", "Ahorro"});
    }
    // Accepting the form changes the program-wide money symbol, so it is put back here; otherwise
    // a test that runs later in the same process and expects "€" could find "$".
    void TearDown() override { formatSettings() = TFormatSettings::spanish(); }

    QString accountPath() const { return work.filePath(QStringLiteral("Casa.lgr")); }
    QString groupsPath() const { return work.filePath(QStringLiteral("Grupos.txt")); }

    // Puts the fixture's document behind the form, so tests read the accepted values straight from
    // document.Cuenta. Addresses to open are collected in the opened list and no browser is
    // started.
    ParametersFormContext context(UserMessages &messages, RateProvider &rates)
    {
        return {document,
                accountPath(),
                work.path(),
                messages,
                rates,
                nullptr,
                [this](const QUrl &url) {
                    opened << url;
                    return true;
                }};
    }
    ParametersFormContext context() { return context(script, noRates); }

    // Finds a control by object name at any depth, so it need not be on the current tab. The check
    // is an EXPECT because an ASSERT cannot be used in a function that returns a value: a wrong
    // name or type is reported, then the null pointer goes back to a caller that uses it
    // unchecked.
    template<typename Widget>
    static Widget *control(const TFormParam &form, const char *name)
    {
        auto *widget = form.findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QLineEdit *field(const TFormParam &form, const char *name)
    {
        return control<QLineEdit>(form, name);
    }
    static QComboBox *combo(const TFormParam &form, const char *name)
    {
        return control<QComboBox>(form, name);
    }
    static QCheckBox *check(const TFormParam &form, const char *name)
    {
        return control<QCheckBox>(form, name);
    }

    // QTest::keyClicks knows only ASCII keys; the others come as key
    // events carrying their text.
    static void typeKeys(QWidget *target, const QString &keys)
    {
        // Keys go in one at a time so that the fields' key rules see each of them, which setText
        // would not give. In "garcía", the "í" is U+00ED, above 0x80, and takes the second path.
        for (const QChar c : keys) {
            if (c.unicode() < 0x80)
                QTest::keyClick(target, char(c.unicode()));
            else
                QTest::sendKeyEvent(
                    QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Empties the field by editing it, then types. With empty keys it simply leaves the field
    // empty, which several tests use.
    static void retype(QLineEdit *target, const QString &keys)
    {
        target->selectAll();
        target->del();
        typeKeys(target, keys);
    }
    // Works on the line edit inside, so the combo box must be editable; lineEdit() is null
    // otherwise.
    static void retype(QComboBox *target, const QString &keys)
    {
        target->lineEdit()->selectAll();
        target->lineEdit()->del();
        // A focused combo box hands the keys to its line edit.
        typeKeys(target->lineEdit(), keys);
    }

    // For tests that check where the focus lands. The ASSERT leaves only this helper when it
    // fails; the calling test goes on with the failure recorded.
    static void showActive(TFormParam &form)
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

} // namespace

TEST_F(AccountParametersFormTest, OpensOnTheAccountsHeaderAndFile)
{
    document.Cuenta.CONTREOPP = 2; // no such operation: "&Dividir", and off
    TFormParam form(context());
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Parámetros de la cuenta [Casa.lgr]"));
    // The order is checked as well as the names, since other tests reach tabs by position through
    // TFormParam's constants.
    QStringList tabs;
    for (int i = 0; i < form.tabs()->count(); ++i)
        tabs << form.tabs()->tabText(i);
    EXPECT_EQ(tabs.join(u','),
              QString::fromUtf8("General,Personal,Banco,Vencimientos,Conversión,Varios,Alertas"));

    EXPECT_EQ(field(form, "EditDateCreation")->text(), QStringLiteral("12/11/2012"));
    EXPECT_TRUE(field(form, "EditDateCreation")->isReadOnly());
    EXPECT_EQ(field(form, "EditSoldeInitial")->text(), QStringLiteral("1.000,00"));
    EXPECT_TRUE(field(form, "EditSoldeInitial")->isReadOnly());
    EXPECT_EQ(field(form, "EditDecouvertAutorise")->text(), QStringLiteral("500,00"));
    EXPECT_EQ(field(form, "EditMontantMax")->text(), QStringLiteral("20.000,00"));
    EXPECT_EQ(control<QLabel>(form, "LabelTaille_F")->text(),
              QString::fromUtf8("Tamaño del archivo: 2 Kb (2500 bytes)"));
    EXPECT_EQ(control<QLabel>(form, "LabelNbr_Enr")->text(),
              QString::fromUtf8("Número de registros: 3"));
    // Only the fixed beginning is compared; the file was written moments ago in SetUp, so the age
    // itself is not a constant to test against.
    EXPECT_TRUE(control<QLabel>(form, "Label_Age")
                    ->text()
                    .startsWith(QStringLiteral("Ultimas modificaciones: ")));
    EXPECT_EQ(field(form, "EditActuel")->text(), QDir::toNativeSeparators(accountPath()));

    EXPECT_EQ(field(form, "EditNom")->text(), QStringLiteral("Garcia"));
    EXPECT_EQ(field(form, "EditPrenom")->text(), QStringLiteral("Ana"));
    EXPECT_EQ(field(form, "EditCleRIB")->text(), QStringLiteral("45"));
    EXPECT_EQ(field(form, "EditSiteInternetB")->toolTip(),
              QStringLiteral("Doble clic para abrir el sitio"));
    // SetUp gives no number of days, so 61 is what an untouched account shows. It is also the
    // value the defaults button brings back in the schedule test.
    EXPECT_EQ(control<QSpinBox>(form, "VencDias")->value(), 61);
    EXPECT_EQ(control<QSpinBox>(form, "VencDias")->minimum(), 31);
    EXPECT_EQ(control<QSpinBox>(form, "VencDias")->maximum(), 1000);
    // CONTREVALEUR is true in SetUp, so it is the invalid operation 2 set above that turns the box
    // off.
    EXPECT_FALSE(check(form, "ContraActivo")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(form, "ContraDividir")->isChecked());
    EXPECT_EQ(field(form, "ContraImporte")->text(), QStringLiteral("166,386"));
    EXPECT_EQ(combo(form, "ContraMoneda")->currentText(), QStringLiteral("Pts"));
    EXPECT_EQ(combo(form, "EditMoney")->currentText(), QString::fromUtf8("€"));
    EXPECT_EQ(combo(form, "ComboGroup")->currentText(), QStringLiteral("Bancos"));
    EXPECT_EQ(combo(form, "ComboGroup")->count(), 2);
    EXPECT_EQ(field(form, "EditPass1")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(field(form, "EditPass2")->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(control<QRadioButton>(form, "RBAlerteBudgetDetail")->isEnabled());
    check(form, "AlerteBudget")->setChecked(true);
    EXPECT_TRUE(control<QRadioButton>(form, "RBAlerteBudgetDetail")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(form, "RBAlerteBudgetTotal")->isEnabled());
}

TEST_F(AccountParametersFormTest, FieldsTakeTheirKeyRulesAndWidths)
{
    struct Case
    {
        const char *name;
        const char *typed;
        const char *shown;
    };
    // Each row shows what is left after typing. A leading space is dropped and the first letter
    // raised in " garcía"; in "1.5a" the point becomes a comma and the letter is refused. Other
    // rows type past the width: 43 characters stop at 40 in the name, and 36 stop at 34 in the
    // IBAN, where only the first letter is raised.
    const Case fields[] = {
        {"EditNom", " garcía", "García"},
        {"EditNom",
         "0123456789012345678901234567890123456789XYZ",
         "0123456789012345678901234567890123456789"},
        {"EditAdresse1", "calle", "Calle"},
        {"EditPostal", "280010000099", "2800100000"},
        {"EditBanque", " banco", "Banco"},
        {"EditTelB", "012345678901234567890", "01234567890123456789"},
        {"EditSiteInternetB", " www.banco.es", "www.banco.es"},
        {"EditCodeBanque", "210099", "2100"},
        {"EditCodeGuichet", "041899", "0418"},
        {"EditCleRIB", "456", "45"},
        {"EditNumero", "020005133299", "0200051332"},
        {"EditIBAN", "es9121000418450200051332000000000000", "Es91210004184502000513320000000000"},
        {"EditBIC", "CAIXESBBXXXX", "CAIXESBBXXX"},
        {"ContraImporte", "1.5a", "1,5"},
    };
    TFormParam form(context());
    for (const Case &c : fields) {
        SCOPED_TRACE(c.name);
        QLineEdit *target = field(form, c.name);
        retype(target, QString::fromUtf8(c.typed));
        EXPECT_EQ(target->text(), QString::fromUtf8(c.shown));
    }
    // The money symbol refuses digits, spaces and the characters of a number, so " 1$,.-" leaves
    // "$". The countervalue symbol stops at four characters and the currency code at three, while
    // a group name loses the characters &;<>| and gains a capital.
    const Case combos[] = {
        {"EditMoney", " 1$,.-", "$"},
        {"ContraMoneda", "US D1", "USD"},
        {"ContraMoneda", "Libra", "Libr"},
        {"ComboGroup", " casa&;<>|x", "Casax"},
        {"ExchangeFrom", "EURO", "EUR"},
    };
    check(form, "AutoExchange")->setChecked(true); // "De" takes keys only then
    for (const Case &c : combos) {
        SCOPED_TRACE(c.name);
        QComboBox *target = combo(form, c.name);
        retype(target, QString::fromUtf8(c.typed));
        EXPECT_EQ(target->currentText(), QString::fromUtf8(c.shown));
    }
}

// Uses the real message boxes instead of the scripted ones, to check the text that the user gets
// to see.
TEST_F(AccountParametersFormTest, ThePasswordMustBeConfirmed)
{
    struct Case
    {
        const char *name;
        const char *password;
        const char *confirmation;
        const char *error; // on the confirmation box; none: accepted
    };
    // Three spaces with no confirmation must fail: were they trimmed, the row would be the same as
    // the last one, which is accepted. "Clave" against "clave" shows that the comparison minds the
    // case.
    const Case cases[] = {
        {"no confirmation", "Clave", "", "La contraseña no ha sido introducida"},
        {"a different one", "Clave", "clave", "La contraseña de confirmación no es válida"},
        {"spaces are a password too", "   ", "", "La contraseña no ha sido introducida"},
        {"confirmed", "Clave", "Clave", nullptr},
        {"both emptied: no password", "", "", nullptr},
    };
    QtUserMessages messages;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set again in each round because an accepted row overwrites it. The failing rows then
        // prove that the old password stays.
        document.Cuenta.Password = "Vieja";
        TFormParam form(context(messages, noRates));
        showActive(form);
        retype(field(form, "EditPass1"), QString::fromUtf8(c.password));
        retype(field(form, "EditPass2"), QString::fromUtf8(c.confirmation));
        // Leaves the password's tab first, so that finding the Various tab current afterwards
        // proves the form went there itself.
        form.tabs()->setCurrentIndex(TFormParam::General);
        QString seen;
        // Must be armed before the click: the box runs its own event loop inside click(), and
        // nothing after that line runs until the box is closed. The timer fires in that loop,
        // reads the box and accepts it. With the form as its context, a shot that never fired is
        // dropped with the form and cannot touch "seen" later.
        QTimer::singleShot(0, &form, [&seen] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                seen = box->text() + u'|' + box->informativeText();
                box->accept();
            }
        });
        form.okButton()->click();
        if (c.error) {
            EXPECT_TRUE(form.isVisible()) << "the dialog stays open";
            // Rejected is also the result of a dialog that has not been closed yet, so the
            // visibility check above is needed to tell the two apart.
            EXPECT_EQ(form.result(), QDialog::Rejected);
            EXPECT_TRUE(seen.contains(
                QString::fromUtf8("El parametraje de esta cuenta no puede validarse")))
                << seen.toStdString();
            EXPECT_TRUE(seen.contains(QStringLiteral("- ") + QString::fromUtf8(c.error)))
                << seen.toStdString();
            EXPECT_EQ(form.tabs()->currentIndex(), TFormParam::Various);
            EXPECT_EQ(form.focusWidget(), field(form, "EditPass2"));
            EXPECT_EQ(document.Cuenta.Password.str(), "Vieja");
        } else {
            EXPECT_TRUE(seen.isEmpty()) << seen.toStdString();
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_EQ(document.Cuenta.Password.str(), c.password);
        }
    }
}

TEST_F(AccountParametersFormTest, APasswordHoldsTenCharactersAndALongerOneIsNeverCut)
{
    TFormParam form(context());
    QLineEdit *password = field(form, "EditPass1");
    QLineEdit *confirmation = field(form, "EditPass2");
    typeKeys(password, QStringLiteral("0123456789AB"));
    EXPECT_EQ(password->text(), QStringLiteral("0123456789")) << "typing stops at ten";
    // A longer password pasted is refused whole instead of cut to ten.
    confirmation->clear();
    // insert() puts the text in as one piece, as pasting does, whereas typeKeys would stop at the
    // tenth key and leave a cut password.
    confirmation->insert(QStringLiteral("0123456789AB"));
    EXPECT_EQ(confirmation->text(), QString());
    // Exactly ten characters are let in whole, so the limit includes ten, and the two boxes now
    // match.
    confirmation->insert(QStringLiteral("0123456789"));
    form.okButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(document.Cuenta.Password.str(), "0123456789");
}

// The check digits come from sums weighted 1, 2, 4, 8, 5, 10, 9, 7, 3, 6. For 00 2100 0418 the sum
// is 95, which leaves 7 modulo 11, and 11 - 7 = 4. For 0200051332 it is 105, which leaves 6, and
// 11 - 6 = 5. So 45 is right, and the 46 typed here is wrong in its second digit.
TEST_F(AccountParametersFormTest, AWrongBankCodeWarnsAndCancelGoesBackToTheBankCode)
{
    TFormParam form(context());
    showActive(form);
    retype(field(form, "EditCleRIB"), QStringLiteral("46"));
    // Starts from another tab, so that ending on the Bank tab shows that the form moved there.
    form.tabs()->setCurrentIndex(TFormParam::Alerts);
    script.answers = {false}; // Cancel
    form.okButton()->click();
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text, QString::fromUtf8("Atención, el número de CCC no es válido."));
    EXPECT_EQ(script.shown[0].boxKind, MessageKind::Warning);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.tabs()->currentIndex(), TFormParam::Bank);
    EXPECT_EQ(form.focusWidget(), field(form, "EditCodeBanque"));
    EXPECT_EQ(document.Cuenta.IDCLERIB.str(), "45");

    // The field still holds the 46 typed before; only the answer differs this time.
    script.answers = {true}; // OK: the code is taken as it is
    form.okButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(document.Cuenta.IDCLERIB.str(), "46");
}

// Mixes changed fields with untouched ones, to show that accepting stores the former and leaves
// the latter as they were.
TEST_F(AccountParametersFormTest, WhatIsAcceptedGoesIntoTheHeader)
{
    TFormParam form(context());
    retype(field(form, "EditNom"), QStringLiteral("Ruiz & Hijos"));
    retype(field(form, "EditDecouvertAutorise"), QStringLiteral("750,5"));
    control<QSpinBox>(form, "VencDias")->setValue(120);
    check(form, "VencInsAuto")->setChecked(false);
    retype(combo(form, "EditMoney"), QStringLiteral("$"));
    check(form, "AlerteMontantMax")->setChecked(true);
    check(form, "AlerteBudget")->setChecked(true);
    control<QRadioButton>(form, "RBAlerteBudgetTotal")->setChecked(true);
    check(form, "CheckSolde")->setChecked(false);
    form.okButton()->click();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.stored().groupChanged);
    const TCuenta &c = document.Cuenta;
    // The "&" is replaced by a space, not removed, so with the spaces around it three stand in a
    // row.
    EXPECT_EQ(c.NAME.str(), "Ruiz   Hijos");
    // The typed "750,5" is completed to two decimals.
    EXPECT_EQ(c.DECOUVERTAUTORISE, "750,50");
    // Shown as "20.000,00" but stored without the point: an untouched amount must come back
    // exactly as it was.
    EXPECT_EQ(c.MONTANTMAX, "20000,00");
    EXPECT_EQ(c.ECHEANCEDAYMIN, 120);
    EXPECT_FALSE(c.ECHEANCEINSERT);
    EXPECT_EQ(c.CURRENCYSTRING.str(), "$");
    EXPECT_EQ(formatSettings().CurrencyString, "$") << "the program's money symbol at once";
    EXPECT_TRUE(c.ALERTEMONTANTMAX);
    EXPECT_TRUE(c.ALERTEBUDGET);
    EXPECT_FALSE(c.ALERTEBUDGETDETAIL);
    EXPECT_FALSE(c.SOLDEAUTORISE);
    EXPECT_TRUE(c.CONTREVALEUR);
    EXPECT_EQ(c.CONTREOPP, 1);
}

TEST_F(AccountParametersFormTest, TheAmountsShowTheMoneySymbolTyped)
{
    TFormParam form(context());
    // Picks the symbol labels by what they lack: a buddy field and an object name. Another unnamed
    // label without a buddy on the General tab would be counted too and break the expected three.
    const auto symbols = [&form] {
        QStringList shown;
        for (QLabel *label : form.tabs()->widget(TFormParam::General)->findChildren<QLabel *>()) {
            if (label->buddy() == nullptr && label->objectName().isEmpty())
                shown << label->text();
        }
        return shown;
    };
    EXPECT_EQ(symbols(), QStringList(3, QString::fromUtf8("€")));
    retype(combo(form, "EditMoney"), QStringLiteral("$"));
    EXPECT_EQ(symbols(), QStringList(3, QStringLiteral("$")));
    retype(combo(form, "EditMoney"), QString());
    EXPECT_EQ(symbols(), QStringList(3, QString::fromUtf8("€"))) << "empty keeps the account's";
}

// The header starts with the countervalue on and the box is checked here, so the false stored at
// the end can only come from the empty symbol.
TEST_F(AccountParametersFormTest, AnEmptyCountervalueSymbolSwitchesTheCountervalueOff)
{
    TFormParam form(context());
    check(form, "ContraActivo")->setChecked(true);
    retype(combo(form, "ContraMoneda"), QString());
    form.okButton()->click();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(document.Cuenta.CONTREVALEUR);
}

TEST_F(AccountParametersFormTest, ConversionControlsFollowTheTwoSwitches)
{
    struct Case
    {
        bool shown;
        bool automatic;
        bool operation; // the operation and the rate
        bool symbol;    // the symbol and "Conversión automática"
        bool codes;     // "De" and "A"
    };
    // In short, the operation needs shown and not automatic, the symbol needs shown alone, and the
    // codes need both switches.
    const Case cases[] = {
        {false, false, false, false, false},
        {false, true, false, false, false},
        {true, false, true, true, false},
        {true, true, false, true, true},
    };
    // One form goes through all the rows, so the controls are also tested when moving from one
    // state to the next, not just from a fresh window.
    TFormParam form(context());
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << c.automatic);
        check(form, "ContraActivo")->setChecked(c.shown);
        // Setting the box from code works even while it is disabled, which the second row needs.
        check(form, "AutoExchange")->setChecked(c.automatic);
        EXPECT_EQ(control<QGroupBox>(form, "ContraOperacion")->isEnabled(), c.operation);
        EXPECT_EQ(field(form, "ContraImporte")->isEnabled(), c.operation);
        EXPECT_EQ(combo(form, "ContraMoneda")->isEnabled(), c.symbol);
        EXPECT_EQ(check(form, "AutoExchange")->isEnabled(), c.symbol);
        EXPECT_EQ(combo(form, "ExchangeFrom")->isEnabled(), c.codes);
        EXPECT_EQ(combo(form, "ExchangeTo")->isEnabled(), c.codes);
    }
}

TEST_F(AccountParametersFormTest, WithoutARateServiceTheWindowSaysSo)
{
    TFormParam form(context());
    // isHidden() is used because the form is not shown in this test: isVisible() would be false
    // whatever the form decided.
    EXPECT_FALSE(form.serviceNote()->isHidden());
    EXPECT_TRUE(form.serviceNote()->text().startsWith(
        QString::fromUtf8("Servicio de cotizaciones no configurado")));
    check(form, "ContraActivo")->setChecked(true);
    check(form, "AutoExchange")->setChecked(true);
    EXPECT_EQ(combo(form, "ExchangeFrom")->count(), 0);
    // The lists are empty without a service, but codes can still be typed, and typing both must
    // not disturb the rate.
    retype(combo(form, "ExchangeFrom"), QStringLiteral("EUR"));
    retype(combo(form, "ExchangeTo"), QStringLiteral("USD"));
    EXPECT_EQ(field(form, "ContraImporte")->text(), QStringLiteral("166,386")) << "unchanged";
}

TEST_F(AccountParametersFormTest, AutomaticConversionTakesTheServicesCurrenciesAndRates)
{
    FakeRates rates;
    rates.codes = {QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("GBP")};
    // Only the ratio matters: EUR to USD is 10000 / 8000 = 1.25. GBP is listed as a currency but
    // has no rate.
    rates.rates = {{"EUR", 10000}, {"USD", 8000}, {"GBP", 0}};
    TFormParam form(context(script, rates));
    EXPECT_TRUE(form.serviceNote()->isHidden());
    check(form, "ContraActivo")->setChecked(true);
    EXPECT_EQ(rates.listsAsked, 0) << "only when automatic conversion is checked";
    // Chosen first so that the next step has something to change: automatic conversion must move
    // the choice to "&Dividir".
    control<QRadioButton>(form, "ContraMultiplicar")->setChecked(true);
    check(form, "AutoExchange")->setChecked(true);
    EXPECT_TRUE(control<QRadioButton>(form, "ContraDividir")->isChecked());
    EXPECT_EQ(rates.listsAsked, 1);
    EXPECT_EQ(combo(form, "ExchangeFrom")->count(), 3);
    EXPECT_EQ(combo(form, "ExchangeTo")->count(), 3);
    check(form, "AutoExchange")->setChecked(false);
    check(form, "AutoExchange")->setChecked(true);
    EXPECT_EQ(rates.listsAsked, 1) << "the first time only";

    combo(form, "ExchangeFrom")->setCurrentIndex(0); // EUR
    combo(form, "ExchangeTo")->setCurrentIndex(1);   // USD
    EXPECT_EQ(field(form, "ContraImporte")->text(), QStringLiteral("1,25"));
    combo(form, "ExchangeTo")->setCurrentIndex(2); // GBP: no rate to be had
    EXPECT_EQ(field(form, "ContraImporte")->text(), QStringLiteral("1,25"));
    // Proves that the service was asked for GBP and gave nothing, rather than the rate standing
    // still because nobody asked.
    EXPECT_TRUE(rates.asked.contains(QStringLiteral("GBP")));

    form.okButton()->click();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(document.Cuenta.AUTOEXCHANGE);
    EXPECT_EQ(document.Cuenta.EXCHANGEFROM.str(), "EUR");
    // The chosen code is stored although no rate came for it, so the header holds GBP beside the
    // 1.25 worked out for USD.
    EXPECT_EQ(document.Cuenta.EXCHANGETO.str(), "GBP");
    EXPECT_DOUBLE_EQ(document.Cuenta.CONTRETAUX, 1.25);
    EXPECT_EQ(document.Cuenta.CONTREOPP, 0);
}

// Here the service exists but has no currencies, so the note must speak of the list and not of a
// service that is not configured.
TEST_F(AccountParametersFormTest, AServiceThatGivesNoListSaysSo)
{
    FakeRates rates; // configured, but the list comes back empty
    TFormParam form(context(script, rates));
    check(form, "ContraActivo")->setChecked(true);
    check(form, "AutoExchange")->setChecked(true);
    EXPECT_FALSE(form.serviceNote()->isHidden());
    EXPECT_TRUE(form.serviceNote()->text().contains(QString::fromUtf8("lista de divisas")));
}

TEST_F(AccountParametersFormTest, TheScheduleDefaultsShowOnlyOnTheirTab)
{
    TFormParam form(context());
    // Needed because isVisible() is false for a button whose window has not been shown.
    form.show();
    for (int tab = 0; tab < form.tabs()->count(); ++tab) {
        form.tabs()->setCurrentIndex(tab);
        EXPECT_EQ(form.defaultsButton()->isVisible(), tab == TFormParam::Schedule) << tab;
    }
    form.tabs()->setCurrentIndex(TFormParam::Schedule);
    // Moves all three settings away from their defaults, so that the button has something to
    // restore.
    control<QSpinBox>(form, "VencDias")->setValue(300);
    check(form, "VencInsAuto")->setChecked(false);
    check(form, "VencIniMes")->setChecked(false);
    EXPECT_EQ(form.defaultsButton()->text(), QString::fromUtf8("Parámetros por defecto"));
    form.defaultsButton()->click();
    EXPECT_EQ(control<QSpinBox>(form, "VencDias")->value(), 61);
    EXPECT_TRUE(check(form, "VencInsAuto")->isChecked());
    EXPECT_TRUE(check(form, "VencIniMes")->isChecked());
}

TEST_F(AccountParametersFormTest, TheGroupListGoesBackToItsFileHoweverTheWindowCloses)
{
    {
        // "Suprimir este grupo", then Cancel: the list is written all the same.
        TFormParam form(context());
        QComboBox *group = combo(form, "ComboGroup");
        // Takes the first action found in the form; the text check that follows makes sure it is
        // the one for removing a group.
        QAction *remove = form.findChild<QAction *>();
        ASSERT_NE(remove, nullptr);
        EXPECT_EQ(remove->text(), QStringLiteral("Suprimir este grupo"));
        EXPECT_TRUE(remove->isEnabled()) << "\"Bancos\" is in the list";
        retype(group, QStringLiteral("Nuevo"));
        EXPECT_FALSE(remove->isEnabled()) << "not in the list";
        // Back to a listed group, "Ahorro", so that the action can be used again and has a group
        // to remove.
        group->setCurrentIndex(1);
        script.answers = {true};
        remove->trigger();
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].title, QStringLiteral("Eliminar"));
        EXPECT_EQ(script.shown[0].text, QString::fromUtf8("¿Eliminar el grupo de la lista?"));
        EXPECT_EQ(script.shown[0].detail, QStringLiteral("Ahorro"));
        form.reject();
    }
    // Read after the block has destroyed the form, so the write may happen at any moment up to
    // then. "Nuevo" was typed but not accepted, and is not in the list.
    EXPECT_EQ(ReadGroupsFile(groupsPath()), GroupList{"Bancos"});
    EXPECT_EQ(document.Cuenta.GROUP.str(), "Bancos") << "cancelled: the header is untouched";

    {
        // A new group typed joins the list, and the account's group changes.
        TFormParam form(context());
        retype(combo(form, "ComboGroup"), QStringLiteral("Vivienda"));
        form.okButton()->click();
        ASSERT_EQ(form.result(), QDialog::Accepted);
        EXPECT_TRUE(form.stored().groupChanged);
    }
    // The second form starts from the file the first one left, so "Ahorro" stays out and the new
    // name is added after "Bancos".
    EXPECT_EQ(ReadGroupsFile(groupsPath()), (GroupList{"Bancos", "Vivienda"}));
    EXPECT_EQ(document.Cuenta.GROUP.str(), "Vivienda");
}

TEST_F(AccountParametersFormTest, TheBankSiteOpensOnlyAsAWebAddress)
{
    struct Case
    {
        const char *site;
        const char *opened; // nothing: the "No disponible" warning
    };
    const Case cases[] = {
        {"www.bancouno.es", "https://www.bancouno.es"},
        {"http://bancouno.es/clientes", "http://bancouno.es/clientes"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        // Both lists belong to the fixture and would carry the previous row's results into this
        // one's counts.
        opened.clear();
        script.shown.clear();
        TFormParam form(context());
        QLineEdit *site = field(form, "EditSiteInternetB");
        // Set in one go, past the key rules, so the address reaches the double click exactly as
        // written in the table.
        site->setText(QString::fromUtf8(c.site));
        QTest::mouseDClick(site, Qt::LeftButton);
        if (c.opened) {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened[0].toString(), QString::fromUtf8(c.opened));
            EXPECT_TRUE(script.shown.empty());
        } else {
            EXPECT_TRUE(opened.isEmpty());
            ASSERT_EQ(script.shown.size(), 1u);
            EXPECT_EQ(script.shown[0].text,
                      QString::fromUtf8("No disponible: la página del banco"));
        }
    }
}

TEST_F(AccountParametersFormTest, EveryTabFitsASmallScreen)
{
    // Switches on the budget alert and automatic conversion, so that the pictures show those tabs
    // with their dependent controls enabled.
    document.Cuenta.ALERTEBUDGET = true;
    document.Cuenta.AUTOEXCHANGE = true;
    document.Cuenta.EXCHANGEFROM = "EUR";
    document.Cuenta.EXCHANGETO = "USD";
    TFormParam form(context());
    form.show();
    // A 1024 x 640 screen, less the window's frame and a panel.
    EXPECT_LE(form.width(), 1000);
    EXPECT_LE(form.height(), 580);
    // Every tab's caption in sight, none behind scroll arrows.
    const QTabBar *bar = form.tabs()->tabBar();
    for (int tab = 0; tab < bar->count(); ++tab)
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(tab))) << bar->tabText(tab).toStdString();
    // One name per tab, in tab order, as the loop below runs over the form's own tab count: a new
    // tab needs a name here, or the index goes past the end. Plain ASCII, because they are read as
    // Latin-1 and become picture names.
    const char *names[]
        = {"general", "personal", "banco", "vencimientos", "conversion", "varios", "alertas"};
    for (int tab = 0; tab < form.tabs()->count(); ++tab) {
        form.tabs()->setCurrentIndex(tab);
        grabFor(form, QStringLiteral("parametros-") + QString::fromLatin1(names[tab]));
    }
}
