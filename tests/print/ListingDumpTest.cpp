// Every listing dumped from a small account and compared byte for byte with
// its file in tests/fixtures/print, and every listing kept on the paper.
//
// To make the files again after a deliberate change of a layout, run the
// dumps into a folder of your choice and copy them over the old ones:
//
//     BALANZO_PRINT_DUMPS=/tmp/dumps build/test/tests/print_tests --gtest_filter='ListingDump*'
//     cp /tmp/dumps/*.txt tests/fixtures/print/
//
// and read the difference before committing it.
#include "print/AnalysisListings.h"
#include "print/EntryListings.h"
#include "print/LoanListing.h"
#include "print/ReferenceListings.h"

#include "PrintTestData.h"
#include "engine/Balances.h"
#include "ports/Headless.h"
#include "support/EntryBuilder.h"
#include "support/SampleAccount.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Prints each listing from one small sample account and compares its text dump with a stored file,
// then checks headings, job titles, orientations and page breaks. SetUp fixes the date and fills
// the account, the categories and the period before each test; the helpers compute a report or a
// budget from those same members, and expectGolden turns the finished job into text and compares
// it. The tests on long lists build their own data, because the sample account is meant to stay
// small. A change to the sample data therefore changes the golden files too.
class ListingDumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixes today's date for code outside this object as well, so the dumps don't depend on
        // the day they are run; TearDown has to undo it or later tests would inherit the date.
        setFixedToday(encodeDate(2026, 12, 18));
        fillPrintAccount(document);
        fillPrintCategories(categories);
        selection.setYear(2026);
        selection.setMonth(2);
    }
    // NoDate lifts the fixed date set in SetUp.
    void TearDown() override { setFixedToday(NoDate); }

    // The job's dump against its golden file; written out as well when
    // BALANZO_PRINT_DUMPS names a folder.
    void expectGolden(const PrintJob &job, const char *name)
    {
        // Puts the file's name in any failure below, which matters because one test compares
        // several files.
        SCOPED_TRACE(name);
        const std::string dump = DumpText(job);
        // The dump is written before the comparison, so a listing that no longer matches still
        // leaves its new text in the folder.
        const QString folder = qEnvironmentVariable("BALANZO_PRINT_DUMPS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            QFile out(QDir(folder).filePath(QString::fromUtf8(name)));
            // A failed ASSERT returns from this helper only; the calling test goes on with its
            // next listing.
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(dump.data(), qint64(dump.size()));
        }
        // The writer above has gone out of scope by now, so its file is closed before the golden
        // one is read.
        QFile file(fixturePath((std::string("print/") + name).c_str()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing golden file";
        EXPECT_EQ(dump, file.readAll().toStdString());
    }

    // Computes the account's report for the fixture's period, February 2026, with only the kind
    // changed from the default options. The kind decides whether the rows detail categories,
    // payees or types.
    Report report(ReportKind kind)
    {
        ReportOptions options;
        options.kind = kind;
        SilentMessages messages;
        return ComputeReport(AccountReportSource(document, "Casa"),
                             {categories, document.Terceros, document.Tipos},
                             selection,
                             options,
                             messages);
    }

    BudgetView budget()
    {
        SilentMessages messages;
        return ComputeBudgetStatus(document, selection, "Casa", false, messages);
    }

    static std::vector<BalanceRow> balanceRows()
    {
        // Each line carries its amount twice, as printed text and as a whole number of cents:
        // "2.607,65 €" goes with 260765. The two must be changed together. The last line has no
        // group name, so the dump also covers that case.
        return BalanceRows({
            {"Banco", "Casa", ansi("2.607,65 €"), ansi("€"), 260765},
            {"Banco", "Ahorro", ansi("12.000,00 €"), ansi("€"), 1200000},
            {"", "Cartera", ansi("85,20 €"), ansi("€"), 8520},
        });
    }

    TDataObject document;
    TCategoryTree categories;
    PeriodSelection selection;
};

// The same month as the fixture's selection, in the form the entry listings take. The long listing
// test relies on it too: its entries are dated 1 February 2026 to fall inside it.
EntriesPeriod february()
{
    EntriesPeriod period;
    period.year = 2026;
    period.periodIndex = 2;
    return period;
}

TEST_F(ListingDumpTest, Entries)
{
    expectGolden(
        PrintEntries(document, "Casa.lgr", february(), EntriesLayout::Categories, kPaperA4),
        "entries-categories.txt");
    expectGolden(PrintEntries(document, "Casa.lgr", february(), EntriesLayout::Notes, kPaperA4),
                 "entries-notes.txt");
    expectGolden(PrintEntries(document, "Casa.lgr", february(), EntriesLayout::Ledger, kPaperA4),
                 "entries-ledger.txt");
    // Runs after the three period dumps because it works on the document they share, and before
    // the shown entries are printed. Its result is not taken here, so it counts only for what it
    // leaves in the document.
    ComputeFilteredBalances(document, "", [](const TApunte &e) { return e.TIERS == "Mercadona"; });
    // The two entries are picked by position, so their indexes depend on the order in which
    // fillPrintAccount adds them. The listing gets pointers into the document, which has to
    // outlive the call.
    expectGolden(PrintShownEntries({&document.Apuntes[1], &document.Apuntes[5]},
                                   "Casa.lgr",
                                   EntriesLayout::Categories,
                                   kPaperA4),
                 "entries-shown.txt");
}

TEST_F(ListingDumpTest, SharedListsAndSchedule)
{
    expectGolden(PrintPayees(document.Terceros, kPaperA4), "payees.txt");
    expectGolden(PrintCategories(categories, kPaperA4), "categories.txt");
    expectGolden(PrintTypes(document.Tipos, kPaperA4), "types.txt");
    expectGolden(PrintSchedule(document.Vencimientos, kPaperA4), "schedule.txt");
}

TEST_F(ListingDumpTest, AnalysisPages)
{
    expectGolden(PrintBudget(budget(), kPaperA4), "budget.txt");
    expectGolden(PrintAccountState(report(ReportKind::Categories), "Casa.lgr", kPaperA4),
                 "account-state.txt");
    expectGolden(PrintBalances(balanceRows(), kPaperA4), "balances.txt");
}

TEST_F(ListingDumpTest, LoanTable)
{
    // The simulator's own example, with due dates from a 31st and an
    // insurance a month.
    LoanParameters parameters;
    parameters.capital = 100000;
    parameters.rate = 6;
    parameters.years = 1;
    parameters.firstDue = encodeDate(2024, 1, 31);
    parameters.insurance = 20;
    LoanTable table;
    // Without a computed table there is nothing worth comparing, so the test stops before the
    // dump.
    ASSERT_TRUE(ComputeLoanTable(parameters, table));
    expectGolden(PrintLoanTable(table, "6,00%", kPaperA4), "loan-table.txt");
}

TEST_F(ListingDumpTest, TheReportsHeadingNamesWhatItDetails)
{
    const struct
    {
        ReportKind kind;
        const char *heading;
    } cases[] = {
        {ReportKind::Categories, "Detalle de categorías"},
        {ReportKind::Payees, "Detalle de terceros"},
        {ReportKind::Types, "Detalle de tipos"},
    };
    for (const auto &c : cases) {
        const std::vector<std::string> texts
            = pageTexts(PrintAccountState(report(c.kind), "Casa.lgr", kPaperA4).pages[0]);
        // Looks for a text equal to the whole heading, not one that merely contains it, and only
        // on the first page.
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.heading), texts.end()) << c.heading;
    }
}

// Every listing with more rows than a page holds.
struct LongListing
{
    const char *name;
    // Takes the paper as its argument so that the same data can be laid out on A4 and then on
    // Letter.
    std::function<PrintJob(const PaperSize &)> print;
    // The rows the layout puts on an A4 page that name a "fila": the budget's
    // first is "INGRESOS ", the balances' the group's heading.
    int namedRows;
};

// Builds 120 rows for each kind of listing, enough to overflow a page in all of them, and prints
// each on two papers. On A4 the first page must hold exactly the layout's count of rows; on both
// papers the lowest point must stay above the foot margin.
TEST_F(ListingDumpTest, NoListingRunsOffThePaper)
{
    TDataObject big;
    TCategoryTree tree;
    std::vector<BalanceLine> lines;
    for (int i = 0; i < 120; ++i) {
        const std::string name = "fila " + std::to_string(i);
        // The name goes in as the payee while the category is the same for all, so the entries can
        // be told apart by "fila" only through the payee.
        Entry(encodeDate(2026, 2, 1)).payee(name.c_str()).category("Hogar").addTo(big);
        big.Terceros.add().NAMETIERS = name;
        big.Tipos.add().NAME = name;
        big.Vencimientos.add().TIERSECH = name;
        tree.addCategory(name);
        lines.push_back({"", name, "1,00", "", 100});
        auto line = std::make_unique<TPresupuesto>();
        // Alternates the two operation types, 60 budget lines of each, so the budget has both its
        // groups to print.
        line->TYPEOP = i % 2;
        line->PERIODEBUD = "Mensual";
        line->DATEDBUD = encodeDate(2026, 1, 1);
        line->CATBUD = name;
        line->MONTBUD = "10,00";
        // Hands the line over to the document; the pointer is empty afterwards, so the fields must
        // be filled in before this.
        big.Presupuestos.add(std::move(line));
    }
    SilentMessages messages;
    const BudgetView view = ComputeBudgetStatus(big, selection, "Casa", false, messages);
    ReportOptions options;
    // By payee the names "fila 0" to "fila 119" reach the report; by category there would be only
    // "Hogar" to detail.
    options.kind = ReportKind::Payees;
    const Report bigReport = ComputeReport(AccountReportSource(big, "Casa"),
                                           {tree, big.Terceros, big.Tipos},
                                           selection,
                                           options,
                                           messages);
    const std::vector<BalanceRow> balanceRowsOfBig = BalanceRows(lines);
    // The lambdas capture by reference, so the data, the view and the report above must live as
    // long as this table does.
    const LongListing listings[] = {
        {"entries",
         [&](const PaperSize &p) {
             return PrintEntries(big, "Casa.lgr", february(), EntriesLayout::Categories, p);
         },
         36},
        {"ledger",
         [&](const PaperSize &p) {
             return PrintEntries(big, "Casa.lgr", february(), EntriesLayout::Ledger, p);
         },
         14},
        {"payees", [&](const PaperSize &p) { return PrintPayees(big.Terceros, p); }, 48},
        {"categories", [&](const PaperSize &p) { return PrintCategories(tree, p); }, 48},
        {"types", [&](const PaperSize &p) { return PrintTypes(big.Tipos, p); }, 48},
        {"schedule", [&](const PaperSize &p) { return PrintSchedule(big.Vencimientos, p); }, 48},
        {"budget", [&](const PaperSize &p) { return PrintBudget(view, p); }, 40 - 1},
        {"account state",
         [&](const PaperSize &p) { return PrintAccountState(bigReport, "Casa.lgr", p); },
         29},
        {"balances",
         [&](const PaperSize &p) { return PrintBalances(balanceRowsOfBig, p); },
         42 - 1},
    };
    for (const LongListing &listing : listings) {
        SCOPED_TRACE(listing.name);
        const PrintJob a4 = listing.print(kPaperA4);
        // A listing that fitted on one page would not show where the layout breaks. With 48 rows a
        // page, for example, the 120 payees need three.
        ASSERT_GT(a4.pages.size(), 1u);
        EXPECT_EQ(countTexts(a4.pages[0], "fila "), listing.namedRows);
        // The height is asked for by orientation because some of these listings are printed
        // sideways, where the paper's shorter side is the limit.
        EXPECT_LE(lowestPoint(a4), kPaperA4.pageHeight(a4.orientation) - kFootMarginMm);
        const PrintJob letter = listing.print(kPaperLetter);
        EXPECT_LE(lowestPoint(letter), kPaperLetter.pageHeight(letter.orientation) - kFootMarginMm);
        // Letter may hold fewer rows than A4, but the layout's own count stays the upper limit.
        EXPECT_LE(countTexts(letter.pages[0], "fila "), listing.namedRows);
    }
}

TEST_F(ListingDumpTest, JobTitlesAndOrientations)
{
    const struct
    {
        PrintJob job;
        const char *title;
        PageOrientation orientation;
    } cases[] = {
        {PrintEntries(document, "Casa.lgr", february(), EntriesLayout::Notes, kPaperA4),
         "Impresión :Casa.lgr",
         PageOrientation::Landscape},
        {PrintPayees(document.Terceros, kPaperA4),
         "Impresión de terceros",
         PageOrientation::Portrait},
        {PrintCategories(categories, kPaperA4),
         "Impresión de categorías",
         PageOrientation::Portrait},
        {PrintTypes(document.Tipos, kPaperA4), "Impresión de tipos", PageOrientation::Portrait},
        {PrintSchedule(document.Vencimientos, kPaperA4),
         "Impresión de vencimientos",
         PageOrientation::Portrait},
        {PrintBudget(budget(), kPaperA4), "Impresión del Presupuesto", PageOrientation::Portrait},
        {PrintAccountState(report(ReportKind::Categories), "Casa.lgr", kPaperA4),
         "Impresión :Casa.lgr",
         PageOrientation::Portrait},
        {PrintBalances(balanceRows(), kPaperA4), "Impresión de saldos", PageOrientation::Portrait},
    };
    for (const auto &c : cases) {
        // The titles are kept in the ANSI encoding and the expected ones are UTF-8 literals, so
        // they are converted before being compared.
        EXPECT_EQ(ansiToUtf8(c.job.title), c.title);
        EXPECT_EQ(c.job.orientation, c.orientation) << c.title;
    }
}

TEST_F(ListingDumpTest, FollowingPagesSayTheListGoesOn)
{
    TTercerosList payees;
    // One more than the 48 payees a page holds, so exactly one row goes over to page two. The
    // repeated name also shows that equal payees are printed as separate rows.
    for (int i = 0; i < 49; ++i)
        payees.add().NAMETIERS = "Tercero";
    const PrintJob job = PrintPayees(payees, kPaperA4);
    ASSERT_EQ(job.pages.size(), 2u);
    // The title is the second text of the page, hence index 1.
    EXPECT_EQ(pageTexts(job.pages[0])[1], "Impresión de terceros");
    EXPECT_EQ(pageTexts(job.pages[1])[1], "Impresión de terceros (sigue)");
    const PrintJob types = PrintTypes(document.Tipos, kPaperA4);
    // The sample account's list of types starts with the plain title as well, without "(sigue)".
    EXPECT_EQ(pageTexts(types.pages[0])[1], "Impresión de tipos");
}

} // namespace
