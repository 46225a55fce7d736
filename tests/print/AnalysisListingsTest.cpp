// The analysis listings' own rules: the budget caption's lines, and the
// report's following pages.
#include "print/AnalysisListings.h"

#include "PrintTestData.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// The texts of a page at x, with their y, in UTF-8.
std::vector<std::pair<double, std::string>> textsAt(const PrintPage &page, double x)
{
    // The x is compared exactly, so a caller passes the very position the layout uses. Texts come
    // back in the order they were added to the page, not sorted by y.
    std::vector<std::pair<double, std::string>> texts;
    for (const PrintItem &item : page.items)
        if (const auto *t = std::get_if<PrintText>(&item); t && t->x == x)
            texts.emplace_back(t->y, ansiToUtf8(t->text));
    return texts;
}

TEST(AnalysisListingsTest, TheBudgetPrintsThreeLinesOfItsCaptionAtMost)
{
    BudgetView view;
    // Four lines parted by carriage returns: the first three are to be printed and the last,
    // "sobra", is to be dropped.
    view.caption = "Cuentas: Casa, Banco\rDesde el presupuesto de la cuenta: Casa\rEstado\rsobra";
    const PrintJob job = PrintBudget(view, kPaperA4);
    ASSERT_EQ(job.pages.size(), 1u);
    // The caption lines stand 5 mm apart at 32, 37 and 42, and the column heading follows at 50.
    // The whole column at x 10 is compared, so a fourth caption line would fail the test wherever
    // it landed.
    const std::vector<std::pair<double, std::string>> expected = {
        {32, "Cuentas: Casa, Banco"},
        {37, "Desde el presupuesto de la cuenta: Casa"},
        {42, "Estado"},
        {50, "Categorías"},
    };
    EXPECT_EQ(textsAt(job.pages[0], 10), expected);
}

TEST(AnalysisListingsTest, TheReportsFollowingPagesHoldOnlyRowsFromTheTop)
{
    Report report;
    report.detailHeading = ansi("Detalle de tipos");
    // 59 rows are two pages of 29 and one row over, the fewest that bring out a third page.
    for (int i = 1; i <= 59; ++i) {
        ReportRow row;
        row.name = "fila " + std::to_string(i);
        report.rows.push_back(row);
    }
    const PrintJob job = PrintAccountState(report, "Casa.lgr", kPaperA4);
    ASSERT_EQ(job.pages.size(), 3u);
    const auto first = textsAt(job.pages[0], 25);
    ASSERT_EQ(first.size(), 29u);
    // The first page's rows begin at 85, below the headings; the later pages have none and begin
    // at 20.
    EXPECT_EQ(first.front(), (std::pair<double, std::string>{85, "fila 1"}));
    const auto second = textsAt(job.pages[1], 25);
    ASSERT_EQ(second.size(), 29u);
    EXPECT_EQ(second.front(), (std::pair<double, std::string>{20, "fila 30"}));
    // The 29th row stands 28 steps of 6 mm below the first, at 20 + 168 = 188.
    EXPECT_EQ(second.back(), (std::pair<double, std::string>{20 + 28 * 6, "fila 58"}));
    EXPECT_EQ(pageTexts(job.pages[1]).front(), "Página N° 2");
    EXPECT_EQ(countTexts(job.pages[1], "Detalle"), 0);
    EXPECT_EQ(textsAt(job.pages[2], 25).size(), 1u);
}

} // namespace
