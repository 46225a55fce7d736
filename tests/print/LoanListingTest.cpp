// The amortisation table as printed: the header of every page with its
// frame, headings larger on the first page, 45 rows a page with the amounts
// ending at their columns, and the totals under the last row.
#include "print/LoanListing.h"

#include "print/ListPages.h"

#include "PrintTestData.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Lays out loan tables and looks in the finished pages for the texts, positions, fonts and page
// breaks expected. Tables come either from the real calculation, through tableOf, or from
// tableOfRows, which makes any number of simple rows so that page limits can be tried directly.
// The helpers then read a page back: textAt finds one text by its exact wording, and rowNumbers
// collects the first column to compare with a range. Positions are in millimetres from a first row
// at 48, with 5 between rows.
LoanTable tableOf(int years, LoanPeriod period = LoanPeriod::Monthly)
{
    LoanParameters parameters;
    parameters.capital = 100000;
    parameters.rate = 6;
    parameters.years = years;
    parameters.period = period;
    LoanTable table;
    EXPECT_TRUE(ComputeLoanTable(parameters, table));
    return table;
}

// A table of `rows` rows numbered from 1, its amounts all "1,00".
LoanTable tableOfRows(int rows)
{
    LoanTable table;
    // A new LoanTable already holds one empty row, the one printed before a calculation, and it
    // would otherwise be counted with these.
    table.rows.clear();
    for (int k = 1; k <= rows; ++k)
        table.rows.push_back({std::to_string(k), "", "1,00", "1,00", "0,00", "1,00", "1,00"});
    table.totals = {" Vencimientos : 1,00",
                    " Intereses : 1,00",
                    " Seguros : 0,00",
                    ansi(" Amortización : 1,00"),
                    " Coste total : 1,00"};
    return table;
}

// Gives the first text of the page that matches in full, or null when there is none. With a value
// repeated in several rows that means the topmost one. The pointer leads into the page, so the job
// must be kept while it is used.
const PrintText *textAt(const PrintPage &page, const std::string &utf8)
{
    for (const PrintItem &item : page.items)
        if (const auto *text = std::get_if<PrintText>(&item))
            if (ansiToUtf8(text->text) == utf8)
                return text;
    return nullptr;
}

// The "N°" cells of a page: the row numbers, in order.
std::vector<int> rowNumbers(const PrintPage &page)
{
    std::vector<int> numbers;
    for (const PrintItem &item : page.items) {
        const auto *text = std::get_if<PrintText>(&item);
        // Column x 5 is shared with the totals, and those are told apart by their bold type;
        // without that test stoi would throw on their words. The limit of 48 leaves out what
        // stands in the page header.
        if (text && text->x == 5 && text->y >= 48 && !text->font.bold)
            numbers.push_back(std::stoi(text->text));
    }
    return numbers;
}

// Both ends are included, and a last below the first gives an empty list.
std::vector<int> range(int first, int last)
{
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

TEST(LoanListingTest, JobTitleAndOrientation)
{
    const PrintJob job = PrintLoanTable(tableOf(1), "6,00%", kPaperA4);
    EXPECT_EQ(job.title, ansi("Impresión de la tabla de amortización"));
    EXPECT_EQ(job.orientation, PageOrientation::Portrait);
}

// Tries the page limit from both sides: 45 rows fill one page, 46 leave a single row for the
// second, and 91 fill two and start a third. Each page must repeat the header and number itself.
TEST(LoanListingTest, FortyFiveRowsAPageEachUnderTheWholeHeader)
{
    const struct
    {
        int rows;
        std::vector<std::vector<int>> pages;
    } cases[] = {
        {45, {range(1, 45)}},
        {46, {range(1, 45), {46}}},
        {91, {range(1, 45), range(46, 90), {91}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        const PrintJob job = PrintLoanTable(tableOfRows(c.rows), "6,00%", kPaperA4);
        ASSERT_EQ(job.pages.size(), c.pages.size());
        for (size_t p = 0; p < job.pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const PrintPage &page = job.pages[p];
            EXPECT_EQ(rowNumbers(page), c.pages[p]);
            EXPECT_NE(textAt(page, "Página N° " + std::to_string(p + 1)), nullptr);
            EXPECT_NE(textAt(page, "TABLA DE AMORTIZACIÓN"), nullptr);
            ASSERT_NE(textAt(page, "Capital debido"), nullptr);
            // The column headings are 10 points on the first page and 9 on the others.
            EXPECT_EQ(textAt(page, "Capital debido")->font, ArialFont(p == 0 ? 10 : 9, true));
            EXPECT_EQ(textAt(page, "Capital debido")->y, 40);
            // The frame is expected as the third item, so adding something to the header before it
            // breaks this line.
            ASSERT_TRUE(std::holds_alternative<PrintFrame>(page.items[2]));
            // The rows start again at 48 on every page, 5 mm apart.
            const PrintText *first = textAt(page, std::to_string(c.pages[p].front()));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->y, 48);
            EXPECT_EQ(countTexts(page, "Vencimientos : "), p + 1 == job.pages.size() ? 1 : 0)
                << "the totals follow the last row only";
        }
    }
}

TEST(LoanListingTest, AHundredYearsMonthlyTakeTwentySevenPages)
{
    const LoanTable table = tableOf(100);
    ASSERT_EQ(table.rows.size(), 1200u);
    const PrintJob job = PrintLoanTable(table, "6,00%", kPaperA4);
    ASSERT_EQ(job.pages.size(), 27u); // 26 full pages and 30 rows
    // Page index p starts at row p × 45 + 1: index 25, the last full page, runs from 1126 to 1170.
    for (size_t p = 0; p < 26; ++p)
        EXPECT_EQ(rowNumbers(job.pages[p]), range(int(p) * 45 + 1, int(p) * 45 + 45));
    EXPECT_EQ(rowNumbers(job.pages[26]), range(1171, 1200));
    EXPECT_LE(lowestPoint(job), kPaperA4.height - kFootMarginMm);
}

TEST(LoanListingTest, RowsAndTotalsWhereTheLayoutPutsThem)
{
    const LoanTable table = tableOf(1);
    const PrintJob job = PrintLoanTable(table, "6,00%", kPaperA4);
    ASSERT_EQ(job.pages.size(), 1u);
    const PrintPage &page = job.pages[0];
    // The monthly payment on 100000 at 6% over 12 months. The first month's interest is 500, so
    // 8106,64 goes to the capital and 91893,36 is still owed, the value looked for next.
    const PrintText *payment = textAt(page, "8606,64");
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->align, TextAlign::Right);
    EXPECT_EQ(payment->x, 60);
    EXPECT_EQ(payment->y, 48);
    EXPECT_EQ(payment->font, ArialFont(9));
    const PrintText *owed = textAt(page, "91893,36");
    ASSERT_NE(owed, nullptr);
    EXPECT_EQ(owed->align, TextAlign::Right);
    EXPECT_EQ(owed->x, 185);
    // Row 12 at 48 + 11 × 5; the totals one row lower, their rule 1 mm above.
    const PrintText *last = textAt(page, "42,82");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->x, 87);
    EXPECT_EQ(last->y, 103);
    const PrintText *payments = textAt(page, " Vencimientos : 103.279,73");
    ASSERT_NE(payments, nullptr);
    EXPECT_EQ(payments->y, 108);
    EXPECT_EQ(payments->font, ArialFont(9, true));
    EXPECT_EQ(textAt(page, " Intereses : 3.279,73")->x, 55);
    EXPECT_EQ(textAt(page, " Seguros : 0,00")->x, 100);
    EXPECT_EQ(textAt(page, " Amortización : 100.000,00")->x, 145);
    // With no insurance the total cost is the interest alone, hence the same 3.279,73.
    const PrintText *cost = textAt(page, " Coste total : 3.279,73");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->x, 5);
    EXPECT_EQ(cost->y, 113);
    const PrintText *rate = textAt(page, "Tasa (%) : 6,00%");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->x, 55);
    EXPECT_EQ(rate->y, 113);
    // Counted from the end: after the rule come the five totals and the rate, six texts. std::get
    // throws if the item there is not a rule.
    const auto &rule = std::get<PrintRule>(page.items[page.items.size() - 7]);
    EXPECT_EQ(rule.y, 107);
    EXPECT_EQ(rule.penWidth, 0.3);
}

TEST(LoanListingTest, BeforeACalculationTheEmptyRowAndTheRateOnly)
{
    const PrintJob job = PrintLoanTable(LoanTable{}, "0,00%", kPaperA4);
    ASSERT_EQ(job.pages.size(), 1u);
    const std::vector<std::string> texts = pageTexts(job.pages[0]);
    EXPECT_EQ(texts.back(), "Tasa (%) : 0,00%");
    // The separator " : " appears in the totals and in the rate, so a count of one means that only
    // the rate was printed.
    EXPECT_EQ(countTexts(job.pages[0], " : "), 1) << "no totals yet";
    EXPECT_EQ(rowNumbers(job.pages[0]), std::vector<int>{});
    // Only the rate follows the rule here, so it is the last item but one.
    const auto &rule = std::get<PrintRule>(job.pages[0].items[job.pages[0].items.size() - 2]);
    EXPECT_EQ(rule.y, 52) << "under the one empty row at 48";
}

TEST(LoanListingTest, TotalsGoOnAPageOfTheirOwnWhenThePaperIsTooShort)
{
    // 45 rows fit on Letter, the two lines of totals below them do not.
    const PrintJob letter = PrintLoanTable(tableOfRows(45), "6,00%", kPaperLetter);
    // The 45th row stands at 48 + 44 × 5 = 268, and the totals would need 273 and 278, too low for
    // Letter.
    ASSERT_EQ(letter.pages.size(), 2u);
    EXPECT_EQ(rowNumbers(letter.pages[0]), range(1, 45));
    EXPECT_EQ(countTexts(letter.pages[0], "Vencimientos : "), 0);
    const PrintText *payments = textAt(letter.pages[1], " Vencimientos : 1,00");
    ASSERT_NE(payments, nullptr);
    // On their own page the totals start where a first row would.
    EXPECT_EQ(payments->y, 48);
    EXPECT_NE(textAt(letter.pages[1], "Página N° 2"), nullptr);
    EXPECT_LE(lowestPoint(letter), kPaperLetter.height - kFootMarginMm);

    const PrintJob a4 = PrintLoanTable(tableOfRows(45), "6,00%", kPaperA4);
    EXPECT_EQ(a4.pages.size(), 1u) << "A4 keeps them under the 45th row";
    EXPECT_LE(lowestPoint(a4), kPaperA4.height - kFootMarginMm);
}

} // namespace
