// The account's parameters without a window: what the dialog opens on, the
// checks of "Aceptar", what goes back into the header, the countervalue's
// rate and the file data texts.
#include "engine/AccountParameters.h"
#include "model/FormatSettings.h"
#include "support/ScriptedMessages.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// A header with a value of its own in every field the parameters edit.
TCuenta filledHeader()
{
    TCuenta c;
    c.NAME = "Garcia";
    c.SURNAME = "Ana";
    c.ADRESS1 = "Calle Mayor 1";
    c.ADRESS2 = "2 izquierda";
    c.CODEP = "28001";
    c.CITY = "Madrid";
    c.BANK = "Banco Uno";
    c.ADRESSBANK1 = "Gran Via 3";
    c.ADRESSBANK2 = "Planta 4";
    c.CODEBANK = "28002";
    c.CITYBANK = "Getafe";
    c.TELBANK = "910000000";
    c.FAXBANK = "910000001";
    c.SITEBANK = "www.bancouno.es";
    c.IDRIB = "2100";
    c.IDGUICHET = "0418";
    c.IDCLERIB = "45";
    c.IDCOMPTE = "0200051332";
    c.IDIBAN = "ES9121000418450200051332";
    c.IDBIC = "CAIXESBBXXX";
    c.Password = "Clave";
    c.CURRENCYSTRING = "$";
    c.ECHEANCED = false;
    c.ECHEANCEINSERT = false;
    c.ECHEANCEDAYMIN = 90;
    c.SOLDEAUTORISE = false;
    c.CRYPT = false;
    c.CONTREVALEUR = true;
    c.CONTREOPP = 1;
    c.CONTRETAUX = 166.386;
    c.CONTREMONEY = "PTS";
    c.GROUP = "Ahorro";
    c.AUTOEXCHANGE = true;
    c.EXCHANGEFROM = "EUR";
    c.EXCHANGETO = "USD";
    c.DECOUVERTAUTORISE = "500,00";
    c.MONTANTMAX = "20000,00";
    c.ALERTEDECAUTORISE = true;
    c.ALERTEMONTANTMAX = true;
    c.ALERTEECHEANCES = true;
    c.ALERTEBUDGET = true;
    c.ALERTEBUDGETDETAIL = false;
    return c;
}

class AccountParametersTest : public ::testing::Test
{
protected:
    void TearDown() override { formatSettings() = TFormatSettings::spanish(); }
};

} // namespace

TEST_F(AccountParametersTest, LoadedAndStoredAgainEveryFieldComesBackAsItWas)
{
    const TCuenta original = filledHeader();
    TCuenta header; // every field at its reset value
    header.StoredBalance = 123;
    const StoredParameters stored = StoreAccountParameters(header, LoadAccountParameters(original));
    EXPECT_TRUE(stored.groupChanged);

    EXPECT_EQ(header.NAME.str(), "Garcia");
    EXPECT_EQ(header.SURNAME.str(), "Ana");
    EXPECT_EQ(header.ADRESS1.str(), original.ADRESS1.str());
    EXPECT_EQ(header.ADRESS2.str(), original.ADRESS2.str());
    EXPECT_EQ(header.CODEP.str(), original.CODEP.str());
    EXPECT_EQ(header.CITY.str(), original.CITY.str());
    EXPECT_EQ(header.BANK.str(), original.BANK.str());
    EXPECT_EQ(header.ADRESSBANK1.str(), original.ADRESSBANK1.str());
    EXPECT_EQ(header.ADRESSBANK2.str(), original.ADRESSBANK2.str());
    EXPECT_EQ(header.CODEBANK.str(), original.CODEBANK.str());
    EXPECT_EQ(header.CITYBANK.str(), original.CITYBANK.str());
    EXPECT_EQ(header.TELBANK.str(), original.TELBANK.str());
    EXPECT_EQ(header.FAXBANK.str(), original.FAXBANK.str());
    EXPECT_EQ(header.SITEBANK.str(), original.SITEBANK.str());
    EXPECT_EQ(header.IDRIB.str(), original.IDRIB.str());
    EXPECT_EQ(header.IDGUICHET.str(), original.IDGUICHET.str());
    EXPECT_EQ(header.IDCLERIB.str(), original.IDCLERIB.str());
    EXPECT_EQ(header.IDCOMPTE.str(), original.IDCOMPTE.str());
    EXPECT_EQ(header.IDIBAN.str(), original.IDIBAN.str());
    EXPECT_EQ(header.IDBIC.str(), original.IDBIC.str());
    EXPECT_EQ(header.Password.str(), "Clave");
    EXPECT_EQ(header.CURRENCYSTRING.str(), "$");
    EXPECT_EQ(header.ECHEANCED, false);
    EXPECT_EQ(header.ECHEANCEINSERT, false);
    EXPECT_EQ(header.ECHEANCEDAYMIN, 90);
    EXPECT_EQ(header.SOLDEAUTORISE, false);
    EXPECT_EQ(header.CRYPT, false);
    EXPECT_EQ(header.CONTREVALEUR, true);
    EXPECT_EQ(header.CONTREOPP, 1);
    EXPECT_DOUBLE_EQ(header.CONTRETAUX, 166.386);
    EXPECT_EQ(header.CONTREMONEY.str(), "PTS");
    EXPECT_EQ(header.GROUP.str(), "Ahorro");
    EXPECT_EQ(header.AUTOEXCHANGE, true);
    EXPECT_EQ(header.EXCHANGEFROM.str(), "EUR");
    EXPECT_EQ(header.EXCHANGETO.str(), "USD");
    EXPECT_EQ(header.DECOUVERTAUTORISE, "500,00");
    EXPECT_EQ(header.MONTANTMAX, "20000,00");
    EXPECT_EQ(header.ALERTEDECAUTORISE, true);
    EXPECT_EQ(header.ALERTEMONTANTMAX, true);
    EXPECT_EQ(header.ALERTEECHEANCES, true);
    EXPECT_EQ(header.ALERTEBUDGET, true);
    EXPECT_EQ(header.ALERTEBUDGETDETAIL, false);
    // What the parameters do not edit stays as it was.
    EXPECT_EQ(header.StoredBalance, 123);
    EXPECT_EQ(header.SOLDEINITIAL, "");
    EXPECT_FALSE(hasDate(header.DATECREATION));
}

TEST_F(AccountParametersTest, OpeningCorrectsWhatTheChoicesCannotShow)
{
    struct Case
    {
        const char *name;
        std::int32_t operation;
        const char *symbol;
        std::int32_t days;
        int expectedOperation;
        bool expectedShown;
        int expectedDays;
    };
    const Case cases[] = {
        {"as stored", 1, "$", 61, 1, true, 61},
        {"an operation the choice lacks", 2, "$", 61, 0, false, 61},
        {"a negative operation", -1, "$", 61, 0, false, 61},
        {"no countervalue symbol", 1, "", 61, 1, false, 61},
        {"a symbol of spaces", 0, "  ", 61, 0, false, 61},
        {"too few days", 0, "$", 5, 0, true, 31},
        {"too many days", 0, "$", 5000, 0, true, 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCuenta header;
        header.CONTREVALEUR = true;
        header.CONTREOPP = c.operation;
        header.CONTREMONEY = c.symbol;
        header.ECHEANCEDAYMIN = c.days;
        header.Password = "abc";
        const AccountParameters values = LoadAccountParameters(header);
        EXPECT_EQ(values.CONTREOPP, c.expectedOperation);
        EXPECT_EQ(values.CONTREVALEUR, c.expectedShown);
        EXPECT_EQ(values.ECHEANCEDAYMIN, c.expectedDays);
        EXPECT_EQ(values.password, QStringLiteral("abc"));
        EXPECT_EQ(values.confirmation, QStringLiteral("abc"));
    }
}

TEST_F(AccountParametersTest, TextsLoseReservedCharactersAndAreCutToTheirWidths)
{
    TCuenta header;
    AccountParameters values = LoadAccountParameters(header);
    values.NAME = std::string(45, 'a');
    values.SURNAME = "Ana & Luis";
    values.CODEP = "123456789012";
    values.TELBANK = "91 <000> 000|000;0001";
    values.SITEBANK = std::string(130, 'w');
    values.IDRIB = "2100|";
    values.CITY = "&;<>|"; // nothing but reserved characters: kept as typed
    values.EXCHANGEFROM = "EURO";
    values.CONTREMONEY = "Libra";
    StoreAccountParameters(header, values);
    EXPECT_EQ(header.NAME.str(), std::string(40, 'a'));
    EXPECT_EQ(header.SURNAME.str(), "Ana   Luis");
    EXPECT_EQ(header.CODEP.str(), "1234567890");
    EXPECT_EQ(header.TELBANK.str(), "91  000  000 000 000");
    EXPECT_EQ(header.SITEBANK.str(), std::string(120, 'w'));
    EXPECT_EQ(header.IDRIB.str(), "2100 ");
    EXPECT_EQ(header.CITY.str(), "&;<>|");
    EXPECT_EQ(header.EXCHANGEFROM.str(), "EUR");
    EXPECT_EQ(header.CONTREMONEY.str(), "Libr");
}

TEST_F(AccountParametersTest, AmountsAreWrittenWithTwoDecimals)
{
    struct Case
    {
        double value;
        const char *text;
    };
    const Case cases[] = {{500, "500,00"}, {1234.5, "1234,50"}, {0, "0,00"}, {-75.125, "-75,13"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TCuenta header;
        AccountParameters values = LoadAccountParameters(header);
        values.DECOUVERTAUTORISE = c.value;
        values.MONTANTMAX = c.value;
        StoreAccountParameters(header, values);
        EXPECT_EQ(header.DECOUVERTAUTORISE, c.text);
        EXPECT_EQ(header.MONTANTMAX, c.text);
    }
}

TEST_F(AccountParametersTest, ACurrencySymbolBecomesTheProgramsAtOnceAndAnEmptyOneChangesNothing)
{
    struct Case
    {
        const char *typed;
        const char *stored;
    };
    const Case cases[] = {{"$", "$"}, {"", "\x80"}, {"   ", "\x80"}, {" \xA3 ", "\xA3"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        formatSettings().CurrencyString = "\x80";
        TCuenta header;
        AccountParameters values = LoadAccountParameters(header);
        values.CURRENCYSTRING = c.typed;
        StoreAccountParameters(header, values);
        EXPECT_EQ(header.CURRENCYSTRING.str(), c.stored);
        EXPECT_EQ(formatSettings().CurrencyString, c.stored);
    }
}

TEST_F(AccountParametersTest, TheGroupIsCleanedAndOnlyARealChangeCounts)
{
    struct Case
    {
        const char *before;
        const char *typed;
        const char *stored;
        bool changed;
    };
    const Case cases[] = {
        {"Bancos", "Bancos", "Bancos", false},
        {"Bancos", "  Bancos  ", "Bancos", false},
        {"Bancos", "Ahorro", "Ahorro", true},
        {"Bancos", "bancos", "bancos", true},
        {"", "Casa & coche", "Casa   coche", true},
        {"Bancos", "", "", true},
        {"", "   ", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        TCuenta header;
        header.GROUP = c.before;
        AccountParameters values = LoadAccountParameters(header);
        values.GROUP = c.typed;
        EXPECT_EQ(StoreAccountParameters(header, values).groupChanged, c.changed);
        EXPECT_EQ(header.GROUP.str(), c.stored);
    }
}

TEST_F(AccountParametersTest, TheCountervalueStaysOnOnlyWithASymbolAndARate)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        bool checked;
        const char *symbol;
        double rate;
        bool shown;
        double storedRate;
    };
    const Case cases[] = {
        {"symbol and rate", true, "$", 1.1, true, 1.1},
        {"not checked", false, "$", 1.1, false, 1.1},
        {"empty symbol", true, "", 1.1, false, 1.1},
        {"symbol of spaces", true, "  ", 1.1, false, 1.1},
        {"rate 0", true, "$", 0, false, 0},
        {"negative rate", true, "$", -2, false, -2},
        {"rate not a number: not stored", true, "$", nan, false, 6.55957},
        {"infinite rate: not stored", true, "$", inf, false, 6.55957},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCuenta header; // CONTRETAUX 6,55957
        AccountParameters values = LoadAccountParameters(header);
        values.CONTREVALEUR = c.checked;
        values.CONTREMONEY = c.symbol;
        values.CONTRETAUX = c.rate;
        StoreAccountParameters(header, values);
        EXPECT_EQ(header.CONTREVALEUR, c.shown);
        EXPECT_DOUBLE_EQ(header.CONTRETAUX, c.storedRate);
    }
}

TEST_F(AccountParametersTest, ThePasswordIsStoredWhole)
{
    struct Case
    {
        const char *before;
        const char *typed;
        const char *stored;
    };
    const Case cases[] = {
        {"", "Nueva", "Nueva"},
        {"Vieja", "", ""},
        {"", "0123456789", "0123456789"},
        {"Vieja", "0123456789X", "Vieja"}, // never cut to ten
        {"", "  ", "  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        TCuenta header;
        header.Password = c.before;
        AccountParameters values = LoadAccountParameters(header);
        values.password = QString::fromUtf8(c.typed);
        values.confirmation = values.password;
        StoreAccountParameters(header, values);
        EXPECT_EQ(header.Password.str(), c.stored);
    }
}

TEST_F(AccountParametersTest, OutOfRangeChoicesAreStoredWithinRange)
{
    TCuenta header;
    AccountParameters values = LoadAccountParameters(header);
    values.CONTREOPP = 7;
    values.ECHEANCEDAYMIN = 3;
    StoreAccountParameters(header, values);
    EXPECT_EQ(header.CONTREOPP, 0);
    EXPECT_EQ(header.ECHEANCEDAYMIN, 31);
    values.ECHEANCEDAYMIN = 1001;
    StoreAccountParameters(header, values);
    EXPECT_EQ(header.ECHEANCEDAYMIN, 1000);
}

TEST_F(AccountParametersTest, ScheduleDefaults)
{
    AccountParameters values;
    values.ECHEANCEDAYMIN = 400;
    values.ECHEANCEINSERT = false;
    values.ECHEANCED = false;
    DefaultScheduleParameters(values);
    EXPECT_EQ(values.ECHEANCEDAYMIN, 61);
    EXPECT_TRUE(values.ECHEANCEINSERT);
    EXPECT_TRUE(values.ECHEANCED);
}

TEST_F(AccountParametersTest, ValidationOfThePasswordAndTheAmounts)
{
    struct Case
    {
        const char *name;
        const char *password;
        const char *confirmation;
        double overdraft;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"nothing wrong", "Clave", "Clave", 500, {}},
        {"no password at all", "", "", 500, {}},
        {"missing confirmation", "Clave", "", 500, {"La contraseña no ha sido introducida"}},
        {"different confirmation",
         "Clave",
         "Otra",
         500,
         {"La contraseña de confirmación no es válida"}},
        {"spaces are a password", "  ", "", 0, {"La contraseña no ha sido introducida"}},
        {"eleven characters",
         "0123456789X",
         "0123456789X",
         0,
         {"La contraseña no puede tener más de 10 caracteres"}},
        {"largest amount", "", "", kMaxAmount, {}},
        {"amount beyond",
         "",
         "",
         1e13,
         {"El importe de descubierto autorizado no puede pasar de 999.999.999.999,99"}},
        {"amount not a number",
         "",
         "",
         std::numeric_limits<double>::quiet_NaN(),
         {"El importe de descubierto autorizado no puede pasar de 999.999.999.999,99"}},
    };
    QObject password, confirmation, overdraft, maximum;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AccountParameters values;
        values.password = QString::fromUtf8(c.password);
        values.confirmation = QString::fromUtf8(c.confirmation);
        values.DECOUVERTAUTORISE = c.overdraft;
        TAppErrors errors;
        EXPECT_EQ(ValidateAccountParameters(
                      values, errors, {&password, &confirmation, &overdraft, &maximum}),
                  c.errors.empty());
        ASSERT_EQ(errors.count(), int(c.errors.size()));
        for (int i = 0; i < errors.count(); ++i)
            EXPECT_EQ(errors.at(i).Description.toStdString(), c.errors[size_t(i)]);
    }

    AccountParameters values;
    values.MONTANTMAX = -1e13;
    values.password = QStringLiteral("Clave");
    TAppErrors errors;
    ValidateAccountParameters(values, errors, {&password, &confirmation, &overdraft, &maximum});
    ASSERT_EQ(errors.count(), 2);
    EXPECT_EQ(errors.at(0).Control.data(), &confirmation);
    EXPECT_EQ(errors.at(1).Control.data(), &maximum);
    EXPECT_EQ(ParametersErrorHeading().toStdString(),
              "El parametraje de esta cuenta no puede validarse");
}

TEST_F(AccountParametersTest, AWrongBankCodeWarnsAndOkGoesOn)
{
    struct Case
    {
        const char *name;
        const char *bank;
        const char *branch;
        const char *digits;
        const char *account;
        std::deque<bool> answers; // true: OK
        bool accepted;
        bool warned;
    };
    const Case cases[] = {
        {"right", "2100", "0418", "45", "0200051332", {}, true, false},
        {"all empty", "", "", "", "", {}, true, false},
        {"wrong, OK", "2100", "0418", "46", "0200051332", {true}, true, true},
        {"wrong, Cancel", "2100", "0418", "46", "0200051332", {false}, false, true},
        {"only the account number", "", "", "", "0200051332", {false}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AccountParameters values;
        values.IDRIB = c.bank;
        values.IDGUICHET = c.branch;
        values.IDCLERIB = c.digits;
        values.IDCOMPTE = c.account;
        ScriptedMessages messages;
        messages.answers = c.answers;
        EXPECT_EQ(AcceptParametersBankCode(values, messages), c.accepted);
        ASSERT_EQ(messages.shown.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(messages.shown[0].kind, QStringLiteral("MessageBox"));
            EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Warning);
            EXPECT_EQ(messages.shown[0].text.toStdString(),
                      "Atención, el número de CCC no es válido.");
        }
    }
}

TEST_F(AccountParametersTest, TheRateOfTwoCurrenciesNeverBecomesZeroOrInfinite)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        double from;
        double to;
        double expected;
    };
    const Case cases[] = {
        {"both known", 1.0, 0.8, 1.25},
        {"\"De\" unknown", 0, 0.8, 6.5},
        {"\"A\" unknown", 1.0, 0, 6.5},
        {"both unknown", 0, 0, 6.5},
        {"infinite quotient", 1e308, 1e-308, 6.5},
        {"quotient that rounds to 0", 1e-308, 1e308, 6.5},
        {"\"De\" infinite", inf, 1.0, 6.5},
        {"\"A\" not a number", 1.0, nan, 6.5},
        {"negative", -1.0, 2.0, 6.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(CountervalueRate(c.from, c.to, 6.5), c.expected);
    }
}

TEST_F(AccountParametersTest, FileSizeInThousandsOfBytes)
{
    struct Case
    {
        qint64 bytes;
        const char *text;
    };
    const Case cases[] = {
        {2500, "Tamaño del archivo: 2 Kb (2500 bytes)"},
        {999, "Tamaño del archivo: 0 Kb (999 bytes)"},
        {1000, "Tamaño del archivo: 1 Kb (1000 bytes)"},
        {0, "Tamaño del archivo: 0 Kb (0 bytes)"},
        {5000000000, "Tamaño del archivo: 5000000 Kb (5000000000 bytes)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileSizeText(c.bytes).toStdString(), c.text);
}

TEST_F(AccountParametersTest, TheAccountFilesData)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Casa.lgr"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2500, 'x'));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2025, 11, 3), QTime(10, 30)),
                                 QFileDevice::FileModificationTime));
    file.close();

    const AccountFileData data = DescribeAccountFile(path, 42);
    EXPECT_EQ(data.lastModified.toStdString(), "Ultimas modificaciones: 03/11/2025");
    EXPECT_EQ(data.records.toStdString(), "Número de registros: 42");
    EXPECT_EQ(data.size.toStdString(), "Tamaño del archivo: 2 Kb (2500 bytes)");
    EXPECT_EQ(data.path, path);
}

TEST_F(AccountParametersTest, TheBankSiteOpensAsAWebAddress)
{
    struct Case
    {
        const char *site;
        const char *address;
    };
    const Case cases[] = {
        {"www.banco.es", "https://www.banco.es"},
        {"  www.banco.es/particulares ", "https://www.banco.es/particulares"},
        {"http://www.banco.es", "http://www.banco.es"},
        {"https://banco.es", "https://banco.es"},
        // Left for OpenWebPage to refuse.
        {"file:///etc/passwd", "file:///etc/passwd"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BankSiteAddress(c.site).toStdString(), c.address);
}
