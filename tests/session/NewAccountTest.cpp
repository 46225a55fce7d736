// A new account from the wizard's values: the checks on finishing, the
// header and opening entry, and the first file in the work folder.
#include "session/NewAccount.h"

#include "model/FixedTexts.h"
#include "storage/AccountFileReader.h"
#include "storage/SafeFile.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include "ports/Progress.h"
#include "ports/RateProvider.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Tests that need to tell the creation date from the modification date set a creation date other
// than this one.
const TDateTime kToday = encodeDate(2026, 3, 5);

// Gives each test an empty work folder and a fixed date. The tests call the validating, filling
// and writing functions directly, without a wizard or a session.
class NewAccountTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;

    void SetUp() override { setFixedToday(kToday); }
    void TearDown() override
    {
        setFixedToday(NoDate);
        formatSettings() = TFormatSettings::spanish();
    }

    // The smallest set of values that passes validation: a name and a creation date. Each test
    // then changes just the fields it is about.
    static NewAccount account(std::string_view name = "Casa")
    {
        NewAccount a;
        a.name = name;
        a.creationDate = kToday;
        return a;
    }

    QStringList errorsOf(const NewAccount &a, const QString &work) const
    {
        TAppErrors errors;
        const bool valid = ValidateNewAccount(a, work, errors);
        // The return value and the error list say the same thing twice; checking it here covers
        // every case that goes through this helper.
        EXPECT_EQ(valid, errors.empty());
        QStringList texts;
        for (const TAppError &e : errors.items())
            texts << e.Description;
        return texts;
    }
    QStringList errorsOf(const NewAccount &a) const { return errorsOf(a, folder.path()); }

    // Hidden and system files are listed too, so a temporary file left behind by a write would
    // also show up.
    QStringList folderFiles() const
    {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

const QString kCharacters = QStringLiteral(
    "El nombre de la cuenta no puede contener los caracteres \" * . / : < > ? \\ |");
const QString kNoName = QStringLiteral("Debe introducir el nombre de la cuenta");
const QString kNoDate = QString::fromUtf8("La fecha de creación está vacía");

TEST_F(NewAccountTest, NamesAndDatesThatCannotMakeAnAccount)
{
    struct Case
    {
        std::string_view name;
        TDateTime date;
        QStringList expected;
    };
    // Outer spaces are trimmed, so a name of spaces counts as missing. Device names are reserved
    // regardless of case, and only with a digit from 1 to 9 for LPT: con and Lpt9 fail, COM and
    // LPT0 pass. A dot is refused anywhere, which also stops a typed extension. The literal with
    // \xBF is split because the C and a after it would be read as further hex digits.
    const Case cases[] = {
        {"Casa", kToday, {}},
        {"  Casa  ", kToday, {}},
        {"Caf\xE9 & t\xE9", kToday, {}}, // reserved characters are cleaned, not refused
        {"COM", kToday, {}},
        {"LPT0", kToday, {}},
        {"", kToday, {kNoName}},
        {"   ", kToday, {kNoName}},
        {"Casa", NoDate, {kNoDate}},
        {"", NoDate, {kNoName, kNoDate}},
        // What the name field refuses can still be pasted.
        {"../Fuera", kToday, {kCharacters}},
        {"..", kToday, {kCharacters}},
        {"a/b", kToday, {kCharacters}},
        {"a\\b", kToday, {kCharacters}},
        {"Casa.lgr", kToday, {kCharacters}},
        {"Dos\tpartes", kToday, {kCharacters}},
        {"\xBF"
         "Casa?",
         kToday,
         {kCharacters}},
        {"con",
         kToday,
         {QString::fromUtf8(
             "El nombre de la cuenta no puede ser con: el sistema reserva ese nombre de archivo")}},
        {"Lpt9",
         kToday,
         {QString::fromUtf8("El nombre de la cuenta no puede ser Lpt9: el sistema reserva ese "
                            "nombre de archivo")}},
    };
    for (const Case &c : cases) {
        NewAccount a = account(c.name);
        a.creationDate = c.date;
        // The order matters as well: the missing name is reported before the missing date, and one
        // error does not hide the other.
        EXPECT_EQ(errorsOf(a), c.expected) << '"' << c.name << '"';
    }
    EXPECT_TRUE(folderFiles().isEmpty()) << "checking creates nothing";
}

TEST_F(NewAccountTest, AnExistingAccountIsNamedWithItsFullPath)
{
    const QString existing = folder.filePath(QStringLiteral("Casa.lgr"));
    // The content does not matter, as the check looks at whether the file exists and not at
    // whether it is an account.
    writeBytes(existing, "x");
    const QString expected = QStringLiteral("El archivo ") + existing
                             + QStringLiteral(" ya  existe\r\nElija otro nombre u otra carpeta "
                                              "para esta cuenta.");
    EXPECT_EQ(errorsOf(account("Casa")), QStringList{expected});
    EXPECT_EQ(errorsOf(account(" Casa ")), QStringList{expected}) << "the name is trimmed";
    EXPECT_EQ(errorsOf(account("Casa 2")), QStringList{});
}

TEST_F(NewAccountTest, ErrorsPointAtTheirFields)
{
    // Serve purely as addresses: each error must carry the pointer of the field it concerns, so
    // that the right one can be shown to the user.
    QObject nameField, dateField;
    NewAccount a = account("");
    a.creationDate = NoDate;
    TAppErrors errors;
    EXPECT_FALSE(ValidateNewAccount(a, folder.path(), errors, {&nameField, &dateField}));
    ASSERT_EQ(errors.count(), 2);
    EXPECT_EQ(errors.at(0).Control, &nameField);
    EXPECT_EQ(errors.at(1).Control, &dateField);
}

TEST_F(NewAccountTest, AWorkFolderThatCannotBeWrittenCreatesNothing)
{
    // Not a folder at all: permissions alone do not stop every user.
    const QString notAFolder = folder.filePath(QStringLiteral("archivo"));
    writeBytes(notAFolder, "x");
    const QString missing = folder.filePath(QStringLiteral("no-existe"));
    // A plain file and a missing folder both fail with the same message, which names the folder in
    // the platform's own notation.
    for (const QString &work : {notAFolder, missing}) {
        const QString message = QStringLiteral("No se puede escribir en la carpeta de trabajo ")
                                + QDir::toNativeSeparators(work);
        EXPECT_EQ(errorsOf(account("Casa"), work), QStringList{message});
        try {
            // Writing validates again by itself and throws the same text, so a caller that skipped
            // the validation, or a folder that changed since, is still caught.
            WriteNewAccount(account("Casa"), work);
            ADD_FAILURE() << "written into " << work.toStdString();
        } catch (const FileError &error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), message);
        }
    }
    EXPECT_EQ(folderFiles(), QStringList{QStringLiteral("archivo")});
    EXPECT_EQ(fileBytes(notAFolder), "x");
}

TEST_F(NewAccountTest, HeaderFromTheFields)
{
    NewAccount a = account();
    // The given name goes to SURNAME and the family name to NAME, the reverse of what the names
    // suggest. Swapping them would go unnoticed until the file was read elsewhere.
    a.ownerGivenName = "Ana";
    // Split because the a that follows \xED is a hex digit and would become part of the escape.
    a.ownerFamilyName = "Garc\xED"
                        "a & L\xF3pez";
    a.address1 = "Calle Mayor; 12";
    a.address2 = "2\xBA B";
    a.postcode = "28013";
    a.city = "Madrid";
    a.bankName = "Banco <Ejemplo>";
    a.bankCode = "2100";
    a.branchCode = "0418";
    a.checkDigits = "45";
    a.accountNumber = "0200051332";
    a.currency = "$";
    a.group = " Ahorro ";
    a.openingBalance = 1234.5;
    a.overdraft = 1500;
    // Three decimals show the rounding: the stored text is 20000,13.
    a.maximum = 20000.126;
    a.creationDate = encodeDate(2026, 1, 2);

    TDataObject document;
    // Leftovers of an earlier account. Filling must reset the whole document, or the new account
    // would inherit an old password and alert.
    document.Cuenta.Password = "antigua";
    document.Cuenta.ALERTEBUDGET = true;
    FillNewAccount(document, a);
    const TCuenta &c = document.Cuenta;
    // Each reserved character becomes one space and is not removed, so a & between two spaces
    // leaves three. The same happens to the semicolon in the address and the angle brackets in the
    // bank name.
    EXPECT_EQ(c.NAME.str(),
              "Garc\xED"
              "a   L\xF3pez");
    EXPECT_EQ(c.SURNAME.str(), "Ana");
    EXPECT_EQ(c.ADRESS1.str(), "Calle Mayor  12");
    EXPECT_EQ(c.ADRESS2.str(), "2\xBA B");
    EXPECT_EQ(c.CODEP.str(), "28013");
    EXPECT_EQ(c.CITY.str(), "Madrid");
    EXPECT_EQ(c.BANK.str(), "Banco  Ejemplo ");
    EXPECT_EQ(c.IDRIB.str(), "2100");
    EXPECT_EQ(c.IDGUICHET.str(), "0418");
    EXPECT_EQ(c.IDCLERIB.str(), "45");
    EXPECT_EQ(c.IDCOMPTE.str(), "0200051332");
    EXPECT_EQ(c.CURRENCYSTRING.str(), "$");
    EXPECT_EQ(c.GROUP.str(), "Ahorro");
    // Amounts are stored as text with a decimal comma and no thousands separator, the form that
    // TryStrToFloat reads back below.
    EXPECT_EQ(c.SOLDEINITIAL, "1234,50");
    EXPECT_EQ(c.DATECREATION, encodeDate(2026, 1, 2));
    EXPECT_EQ(c.DECOUVERTAUTORISE, "1500,00");
    EXPECT_EQ(c.MONTANTMAX, "20000,13");
    double overdraft = 0;
    EXPECT_TRUE(TryStrToFloat(c.DECOUVERTAUTORISE, overdraft)) << "the alerts read it back";
    EXPECT_EQ(overdraft, 1500);
    EXPECT_EQ(c.StoredBalance, doubleToCurrency(1234.5));
    // Fixed values.
    EXPECT_EQ(c.PRECEDENT, kToday);
    EXPECT_EQ(c.RAPP, NoDate);
    EXPECT_TRUE(c.ECHEANCED);
    EXPECT_TRUE(c.ECHEANCEINSERT);
    EXPECT_EQ(c.ECHEANCEDAYMIN, 61);
    EXPECT_TRUE(c.SOLDEAUTORISE);
    EXPECT_FALSE(c.CRYPT);
    EXPECT_FALSE(c.CONTREVALEUR);
    EXPECT_EQ(c.CONTREOPP, 0);
    EXPECT_EQ(c.CONTRETAUX, 0);
    EXPECT_EQ(c.CONTREMONEY.str(), "");
    // Nothing of what the document held before.
    EXPECT_EQ(c.Password.str(), "");
    EXPECT_FALSE(c.ALERTEBUDGET);
    EXPECT_FALSE(document.AccountModified);
}

TEST_F(NewAccountTest, TextsAreCutToTheirFields)
{
    NewAccount a = account();
    // Longer than the largest field, so each text must be cut: names, address, city, bank and
    // group to 40 characters, bank code and account number to 20, the postcode to 10. The currency
    // keeps four, so EUROS becomes EURO.
    const AnsiString long50(50, 'x');
    a.ownerGivenName = a.ownerFamilyName = a.address1 = a.city = a.bankName = a.group = long50;
    a.postcode = long50;
    a.bankCode = a.accountNumber = long50;
    a.currency = "EUROS";
    TDataObject document;
    FillNewAccount(document, a);
    const TCuenta &c = document.Cuenta;
    for (size_t size : {c.NAME.size(),
                        c.SURNAME.size(),
                        c.ADRESS1.size(),
                        c.CITY.size(),
                        c.BANK.size(),
                        c.GROUP.size()})
        EXPECT_EQ(size, 40u);
    EXPECT_EQ(c.CODEP.size(), 10u);
    EXPECT_EQ(c.IDRIB.size(), 20u);
    EXPECT_EQ(c.IDCOMPTE.size(), 20u);
    EXPECT_EQ(c.CURRENCYSTRING.str(), "EURO");
}

TEST_F(NewAccountTest, NoCurrencyTakesTheProgramsSymbol)
{
    TFormatSettings pounds = TFormatSettings::spanish();
    // A symbol other than the Spanish default, so the test can tell the program's current setting
    // from a built-in euro.
    pounds.CurrencyString = "\xA3";
    const ScopedFormatSettings scoped(pounds);
    // Spaces alone count as no currency, just like an empty field.
    for (const char *currency : {"", "  "}) {
        NewAccount a = account();
        a.currency = currency;
        TDataObject document;
        FillNewAccount(document, a);
        EXPECT_EQ(document.Cuenta.CURRENCYSTRING.str(), "\xA3") << '"' << currency << '"';
    }
}

TEST_F(NewAccountTest, OpeningEntry)
{
    struct Case
    {
        double balance;
        const char *credit;
    };
    // A negative opening balance stays in CREDIT with its sign and does not move to DEBIT. Zero
    // still gets an entry. The last value is rounded to two decimals and carries no thousands
    // separators.
    for (const Case c : {Case{-50, "-50,00"}, Case{0, "0,00"}, Case{1234567.891, "1234567,89"}}) {
        NewAccount a = account();
        a.openingBalance = c.balance;
        // Not today's date, so both entry dates and the date in the note are shown to come from
        // the account's creation date.
        a.creationDate = encodeDate(2025, 11, 30);
        TDataObject document;
        FillNewAccount(document, a);
        ASSERT_EQ(document.Apuntes.count(), 1);
        const TApunte &e = document.Apuntes.at(0);
        EXPECT_EQ(e.CREDIT, c.credit);
        EXPECT_EQ(document.Cuenta.SOLDEINITIAL, c.credit);
        EXPECT_EQ(e.DEBIT, "");
        EXPECT_EQ(e.DATE, encodeDate(2025, 11, 30));
        EXPECT_EQ(e.DATEVALUE, encodeDate(2025, 11, 30));
        EXPECT_EQ(e.TYPE, "Ingreso");
        EXPECT_EQ(e.TIERS, "Creaci\xF3n de la cuenta");
        EXPECT_EQ(e.NOTES, "Creaci\xF3n de la cuenta el 30/11/2025");
        EXPECT_EQ(e.CAT, "");
        EXPECT_EQ(e.SCAT, "");
        EXPECT_TRUE(e.Splits.empty());
        EXPECT_EQ(e.P, "");
        EXPECT_EQ(e.DATEP, NoDate);
        EXPECT_EQ(e.LIAISON, "");
        EXPECT_EQ(e.ID_LIEN, "");
    }
}

TEST_F(NewAccountTest, TheFileReadsBackAsTheAccount)
{
    // The spaces are trimmed from the file name, and the single-byte euro sign \x80 has to arrive
    // there as the Unicode character.
    NewAccount a = account("  Caja \x80 ");
    a.currency = "$";
    a.group = "Efectivo";
    a.openingBalance = 1200;
    a.ownerGivenName = "Ana";
    const QString path = WriteNewAccount(a, folder.path());
    EXPECT_EQ(path, folder.filePath(QString::fromUtf8("Caja €.lgr")));
    // The finished account is the one file left: no temporary or backup file stays behind.
    EXPECT_EQ(folderFiles(), QStringList{QString::fromUtf8("Caja €.lgr")});

    AccountFileReader reader(path);
    TDataObject document;
    ScriptedMessages messages;
    NoProgress progress;
    NoRates rates;
    // The parts are read in the order in which they stand in the file: header, private data,
    // entries.
    const AccountInfos infos = reader.ReadInfos(document, messages, false);
    EXPECT_TRUE(infos.versionAccepted);
    EXPECT_FALSE(infos.crypt);
    EXPECT_EQ(infos.group, "Efectivo");
    EXPECT_TRUE(infos.idc.empty());
    ASSERT_TRUE(reader.ReadPrivate(document, rates));
    ASSERT_TRUE(reader.ReadEntries(document, progress));
    EXPECT_EQ(document.Cuenta.SURNAME.str(), "Ana");
    EXPECT_EQ(document.Cuenta.CURRENCYSTRING.str(), "$");
    EXPECT_EQ(document.Cuenta.SOLDEINITIAL, "1200,00");
    EXPECT_EQ(document.Cuenta.PRECEDENT, kToday);
    ASSERT_EQ(document.Apuntes.count(), 1);
    EXPECT_EQ(document.Apuntes.at(0).TIERS, kCreationPayee);
    EXPECT_EQ(document.Apuntes.at(0).CREDIT, "1200,00");
    EXPECT_TRUE(messages.shown.empty());

    // Account lists show the opening balance in the account's currency.
    const AccountSummary summary = ReadAccountSummary(path);
    EXPECT_TRUE(summary.hasBalance);
    EXPECT_EQ(summary.solde, "1.200,00 $");
    EXPECT_EQ(summary.group, "Efectivo");
}

TEST_F(NewAccountTest, WritingNeverReplacesOrEscapes)
{
    const QString existing = folder.filePath(QStringLiteral("Casa.lgr"));
    writeBytes(existing, "mi cuenta");
    struct Case
    {
        std::string_view name;
        QString message;
    };
    // The first name would overwrite an account, the second would climb out of the work folder.
    // Both must be stopped by the writing function itself, as no separate validation runs before
    // it here.
    const Case cases[] = {
        {"Casa",
         QStringLiteral("El archivo ") + existing
             + QStringLiteral(" ya  existe\r\nElija otro nombre u otra carpeta para esta cuenta.")},
        {"../Fuera", kCharacters},
        {"", kNoName},
    };
    for (const Case &c : cases) {
        try {
            WriteNewAccount(account(c.name), folder.path());
            // Reached only if nothing was thrown. An exception of another type is not caught and
            // fails the test too.
            ADD_FAILURE() << "written: " << c.name;
        } catch (const FileError &error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), c.message);
        }
    }
    EXPECT_EQ(fileBytes(existing), "mi cuenta");
    EXPECT_EQ(folderFiles(), QStringList{QStringLiteral("Casa.lgr")});
    // The name ../Fuera would land one level above the work folder, where the listing of that
    // folder cannot see it, so the parent is checked separately.
    QDir parent(folder.path());
    parent.cdUp();
    EXPECT_FALSE(QFileInfo::exists(parent.filePath(QStringLiteral("Fuera.lgr"))));
}

} // namespace
