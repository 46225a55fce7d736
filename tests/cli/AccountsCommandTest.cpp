// "accounts": the rows of "Saldo multi cuentas" for a folder, the open
// account read whole with its password, damaged files named and skipped.
#include "cli/CliFixture.h"
#include "model/Formats.h"
#include "storage/AccountFileWriter.h"
#include "storage/SafeFile.h"
#include "support/EntryBuilder.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Runs the accounts command on a folder with one readable account, one protected account and one
// broken file, and compares its exit code and both output streams. SetUp writes the three files
// anew for each test, and the tests differ only in the arguments and standard input they pass to
// run(). Expected rows are built round these runs of dots. The parentheses matter: with braces, 64
// would be taken as a character code and the string would hold two characters.
const std::string kSubtotalDots(64, '.');
const std::string kTotalDots(67, '.');

class AccountsCommandTest : public CliFixture
{
protected:
    // Casa's entries give 250,50 − 10,00 = 240,50, while Ahorro has no entries and only a stored
    // balance of 1000. A figure in the output therefore tells which source the command used. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        // The open one: in dollars, protected, hiding a balance it stored
        // before its last entries.
        TDataObject casa;
        casa.Cuenta.GROUP = "Hogar";
        casa.Cuenta.CURRENCYSTRING = "$";
        casa.Cuenta.Password = "Clave";
        casa.Cuenta.SOLDEAUTORISE = false;
        Entry(encodeDate(2026, 3, 1)).credit("250,50").addTo(casa);
        Entry(encodeDate(2026, 3, 2)).debit("10,00").addTo(casa);
        TDataObject ahorro;
        ahorro.Cuenta.GROUP = "Hogar";
        ahorro.Cuenta.StoredBalance = doubleToCurrency(1000);
        ScriptedMessages messages;
        ASSERT_TRUE(SaveAccountFile(casa, path("Casa.lgr"), messages));
        ASSERT_TRUE(SaveAccountFile(ahorro, path("Ahorro.lgr"), messages));
        // The elements are opened and never closed, so the file exists under the account extension
        // but can't be parsed.
        writeFileSafely(path("Rota.lgr"), "<?xml version=\"1.0\"?><ZAV_LX_V5><INFOSDATA>");
    }
};

// A damaged file doesn't fail the command: the code stays 0 and the good rows are printed. Casa
// appears neither in the rows nor in the sums, since its balance may not be shown while it isn't
// the open account.
TEST_F(AccountsCommandTest, PrintsTheRowsAndNamesTheFilesItCouldNotRead)
{
    const CliRun r = run({QStringLiteral("accounts"), folder.path()});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              " Hogar\t\n"
              "       Ahorro\t1.000,00 €\n"
              "         SUBTOTAL en € "
                  + kSubtotalDots
                  + "\t1.000,00 €\n"
                    "\t\n"
                    "TOTAL GENERAL en € "
                  + kTotalDots + "\t1.000,00 €\n");
    // rfind with position 0 can match only at the start, so this is a test for a prefix; the
    // reason in parentheses is left free.
    EXPECT_EQ(r.err.rfind("balanzo-cli: No se ha podido abrir el archivo: Rota.lgr (", 0), 0u)
        << r.err;
    // Exactly one line of complaint, so hiding Casa isn't reported as an error.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// Once opened with its password, Casa is listed with 240,50 from its entries. Euros and dollars
// are never added together: each currency gets its own subtotal and its own grand total.
TEST_F(AccountsCommandTest, TheOpenAccountShowsTheBalanceOfItsEntriesInItsCurrency)
{
    const CliRun r = run({QStringLiteral("accounts"),
                          folder.path(),
                          QStringLiteral("--open"),
                          QStringLiteral("Casa"),
                          QStringLiteral("--password-stdin")},
                         "Clave\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              " Hogar\t\n"
              "       Ahorro\t1.000,00 €\n"
              "       Casa\t240,50 $\n"
              "         SUBTOTAL en € "
                  + kSubtotalDots
                  + "\t1.000,00 €\n"
                    "         SUBTOTAL en $ "
                  + kSubtotalDots
                  + "\t240,50 $\n"
                    "\t\n"
                    "TOTAL GENERAL en € "
                  + kTotalDots
                  + "\t1.000,00 €\n"
                    "TOTAL GENERAL en $ "
                  + kTotalDots + "\t240,50 $\n");
}

// Code 2 goes with a call that is badly formed and prints the usage, code 1 with a good call that
// couldn't be carried out. In both cases standard output must stay empty, so a script never takes
// part of a table for a result.
TEST_F(AccountsCommandTest, FailuresPrintWhyAndNothingElse)
{
    const QString missing = path("no-existe");
    const struct
    {
        const char *label;
        QStringList arguments;
        std::string input;
        int code;
        const char *said; // a piece of standard error
    } cases[] = {
        {"no folder named", {QStringLiteral("accounts")}, "", 2, "Uso:"},
        {"missing folder", {QStringLiteral("accounts"), missing}, "", 1, "La carpeta no existe: "},
        {"open account missing",
         {QStringLiteral("accounts"),
          folder.path(),
          QStringLiteral("--open"),
          QStringLiteral("Nadie")},
         "",
         1,
         "El archivo no existe: "},
        {"open account's password wrong",
         {QStringLiteral("accounts"),
          folder.path(),
          QStringLiteral("--open"),
          QStringLiteral("Casa"),
          QStringLiteral("--password-stdin")},
         "Otra\n",
         1,
         ""},
        {"--open without its name",
         {QStringLiteral("accounts"), folder.path(), QStringLiteral("--open")},
         "",
         2,
         "Uso:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const CliRun r = run(c.arguments, c.input);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

} // namespace
