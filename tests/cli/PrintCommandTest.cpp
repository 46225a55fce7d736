// "print" on the command line: each listing's pages dumped as the printing
// core lays them out, the entries listing's layouts, periods and papers, and
// the calls it refuses.
#include "cli/CliFixture.h"
#include "model/CategoryTree.h"
#include "print/EntryListings.h"
#include "print/ReferenceListings.h"
#include "storage/AccountFileWriter.h"
#include "storage/SafeFile.h"
#include "storage/SharedFile.h"
#include "support/EntryBuilder.h"
#include "support/ScriptedMessages.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Dates of the sample entries, in the fixed year 2026; the order is day, then month.
TDateTime d(int day, int month)
{
    return encodeDate(2026, month, day);
}

// Builds one account and runs `print` on it, with the date fixed so that the default period is the
// month of its entries. Most checks read the text of `--dump`; the last test starts the real
// program to get a PDF.
class PrintCommandTest : public CliFixture
{
protected:
    void SetUp() override
    {
        // One debit of 10,00 for each day from 1 to 28 March. Entry numbers, days and balances
        // therefore go together: entry n is dated the nth and leaves a balance of -10,00 times n.
        for (int day = 1; day <= 28; ++day) {
            Entry(d(day, 3)).debit("10,00").category("Casa").payee("Mercado").type("Tarjeta").addTo(
                document);
        }
        // The listings of payees and types print lists, not entries, so the names used above are
        // also put in those lists.
        document.AddPayeeIfMissing("Mercado");
        document.AddTypeIfMissing("Tarjeta", true);
        ScriptedMessages messages;
        ASSERT_TRUE(SaveAccountFile(document, path("Casa.lgr"), messages));
        // The shared lists beside the account: the payees' and categories'
        // listings print them.
        TCategoryTree categories;
        categories.addCategory("Casa");
        ASSERT_TRUE(
            WriteFileOrSay(path("Balanzo.xmf"), SharedFileBytes(document, categories), messages));
    }

    // Prepending twice puts the word `print` first and the account second, ahead of the test's own
    // arguments. `--today` is added to every call; without it the default period would follow the
    // clock and March would drop out.
    CliRun print(QStringList arguments)
    {
        arguments.prepend(path("Casa.lgr"));
        arguments.prepend(QStringLiteral("print"));
        arguments << QStringLiteral("--today") << QStringLiteral("2026-03-20");
        return run(arguments);
    }

    // Kept as a member after saving, so that a test can lay out the same entries directly and
    // compare the result with the command's output.
    TDataObject document;
};

TEST_F(PrintCommandTest, DumpsEachListing)
{
    struct Case
    {
        const char *listing;
        const char *contains;
    };
    // Each text is one that its listing shows for this account. The period headings, Marzo 2026,
    // come from `--today`, as no call here gives a period.
    const Case cases[] = {
        {"apuntes", "Casa     -     Marzo  2026"},
        {"terceros", "Mercado"},
        {"categorias", "Casa"},
        {"tipos", "Tarjeta"},
        {"vencimientos", "Impresión de vencimientos"},
        {"presupuesto", "Estado del presupuesto, mes: Marzo 2026"},
        {"informe", "Detalle de categorías"},
        {"saldos", "Casa"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.listing);
        const CliRun r = print(
            {QStringLiteral("--listing"), QString::fromUtf8(c.listing), QStringLiteral("--dump")});
        ASSERT_EQ(r.code, 0) << r.err;
        // rfind with position 0 tests for a prefix: the dump must begin with the heading of page
        // 1.
        EXPECT_EQ(r.out.rfind("página 1\n", 0), 0u);
        EXPECT_NE(r.out.find(c.contains), std::string::npos) << r.out;
    }
}

// Entries are numbered from 1. Number 2 is dated 2 March and brings the balance to 2 x -10,00 =
// -20,00. The account has 28, so 29 is the first number it lacks; that call is well formed and
// fails with code 1.
TEST_F(PrintCommandTest, TheDetailOfOneEntry)
{
    CliRun r = print({QStringLiteral("--listing"),
                      QStringLiteral("detalle"),
                      QStringLiteral("--entry"),
                      QStringLiteral("2"),
                      QStringLiteral("--dump")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Detalles sobre el registro seleccionado"), std::string::npos);
    EXPECT_NE(r.out.find("\t02/03/2026\n"), std::string::npos) << "the second entry's date";
    EXPECT_NE(r.out.find("\t-20,00"), std::string::npos) << "its running balance";

    r = print({QStringLiteral("--listing"),
               QStringLiteral("detalle"),
               QStringLiteral("--entry"),
               QStringLiteral("29"),
               QStringLiteral("--dump")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no tiene el apunte 29"), std::string::npos);
}

TEST_F(PrintCommandTest, TheEntriesListingIsThePrintingCoresOwn)
{
    struct Case
    {
        const char *layout;
        EntriesLayout expected;
        const char *paper;
        PaperSize size;
    };
    // Notes is paired with Letter, so a command that ignored `--paper` and kept to A4 would be
    // compared with pages laid out for the other size.
    const Case cases[] = {
        {"categorias", EntriesLayout::Categories, "A4", kPaperA4},
        {"notas", EntriesLayout::Notes, "Letter", kPaperLetter},
        {"libro", EntriesLayout::Ledger, "A4", kPaperA4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        const CliRun r = print({QStringLiteral("--listing"),
                                QStringLiteral("apuntes"),
                                QStringLiteral("--layout"),
                                QString::fromUtf8(c.layout),
                                QStringLiteral("--paper"),
                                QString::fromUtf8(c.paper),
                                QStringLiteral("--dump")});
        ASSERT_EQ(r.code, 0) << r.err;
        // The period that the command has to work out by itself from `--today 2026-03-20`: month 3
        // of 2026.
        EntriesPeriod march;
        march.year = 2026;
        march.periodIndex = 3;
        // The whole dump must equal what the printing core gives for the same entries, so the
        // command may not add, drop or reorder anything.
        EXPECT_EQ(r.out, DumpText(PrintEntries(document, "Casa.lgr", march, c.expected, c.size)));
    }
    // Another period: none of March's entries.
    const CliRun april = print({QStringLiteral("--listing"),
                                QStringLiteral("apuntes"),
                                QStringLiteral("--period"),
                                QStringLiteral("2026-04"),
                                QStringLiteral("--dump")});
    // A month without entries is not an error. The listing succeeds, and the payee that all the
    // March entries share must be missing from it.
    ASSERT_EQ(april.code, 0) << april.err;
    EXPECT_EQ(april.out.find("Mercado"), std::string::npos);
}

TEST_F(PrintCommandTest, RefusesWrongCalls)
{
    // In order: no listing named, no output chosen, an unknown listing, a layout for a listing
    // that takes none, an unknown layout, an unknown paper, both outputs at once, and a thirteenth
    // month. Each ends with code 2 and prints nothing on standard output.
    const QStringList wrong[] = {
        {QStringLiteral("--dump")},
        {QStringLiteral("--listing"), QStringLiteral("apuntes")},
        {QStringLiteral("--listing"), QStringLiteral("cuentas"), QStringLiteral("--dump")},
        {QStringLiteral("--listing"),
         QStringLiteral("tipos"),
         QStringLiteral("--layout"),
         QStringLiteral("libro"),
         QStringLiteral("--dump")},
        {QStringLiteral("--listing"),
         QStringLiteral("apuntes"),
         QStringLiteral("--layout"),
         QStringLiteral("tabla"),
         QStringLiteral("--dump")},
        {QStringLiteral("--listing"),
         QStringLiteral("apuntes"),
         QStringLiteral("--paper"),
         QStringLiteral("A3"),
         QStringLiteral("--dump")},
        {QStringLiteral("--listing"),
         QStringLiteral("apuntes"),
         QStringLiteral("--dump"),
         QStringLiteral("--pdf"),
         path("a.pdf")},
        {QStringLiteral("--listing"),
         QStringLiteral("apuntes"),
         QStringLiteral("--period"),
         QStringLiteral("2026-13"),
         QStringLiteral("--dump")},
    };
    for (const QStringList &arguments : wrong) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const CliRun r = print(arguments);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
    }
}

// The program itself, as a script runs it: it writes the PDF offscreen,
// whatever display the environment names or lacks.
TEST_F(PrintCommandTest, WritesThePagesAsAPdf)
{
    // Hides the fixture's print() inside this test. It starts the built program as a separate
    // process and returns its exit code, so the start of the program and its choice of display
    // platform are tested too.
    const auto print = [this](const QString &out) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables are removed, not set, so the program must pick a platform that works
        // without a display by itself.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // Matters in a build with AddressSanitizer: leaks found at exit would otherwise change the
        // exit code that the test compares.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(BALANZO_CLI_PROGRAM),
                      {QStringLiteral("print"),
                       path("Casa.lgr"),
                       QStringLiteral("--listing"),
                       QStringLiteral("apuntes"),
                       QStringLiteral("--layout"),
                       QStringLiteral("libro"),
                       QStringLiteral("--today"),
                       QStringLiteral("2026-03-20"),
                       QStringLiteral("--pdf"),
                       out});
        // Waits up to 60 seconds. It is an EXPECT because the lambda returns a value, which a
        // gtest ASSERT doesn't allow.
        EXPECT_TRUE(process.waitForFinished(60000));
        return process.exitCode();
    };
    ASSERT_EQ(print(path("marzo.pdf")), 0);
    const std::string pdf = readWholeFile(path("marzo.pdf"));
    // A PDF begins with this signature, so an empty file or an error text written in its place
    // fails here.
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    // 28 entries in the ledger layout, 14 a page.
    size_t pages = 0;
    // Counts the page objects in the raw file. The newline in the searched text keeps the page
    // tree's `/Type /Pages` out of the count, and `at + 1` moves the search past the last match.
    for (size_t at = pdf.find("/Type /Page\n"); at != std::string::npos;
         at = pdf.find("/Type /Page\n", at + 1))
        ++pages;
    EXPECT_EQ(pages, 2u);

    // A folder that does not exist: an error, and nothing written.
    EXPECT_EQ(print(path("falta/marzo.pdf")), 1);
    EXPECT_FALSE(QFileInfo::exists(path("falta/marzo.pdf")));
}

} // namespace
