// The financial calculation as printed: the listing's title, the
// calculation's title over a rule, the boxes one under the other and the
// result in bold, all on one page.
#include "print/FinancialCalcListing.h"

#include "PrintTestData.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

TEST(FinancialCalcListingTest, LaysTheLinesOutUnderTheTitle)
{
    const std::vector<AnsiString> lines{
        ansi("Calcular el valor final de una inversión"),
        ansi("Importe inicial invertido :     1000"),
        ansi("Tipo de interés anual (%) :     5"),
        ansi("Valor final de la inversión :     1.051,16"),
    };
    const PrintJob job = PrintFinancialCalc(lines);
    EXPECT_EQ(job.title, ansi("Impresión del cálculo financiero"));
    EXPECT_EQ(job.orientation, PageOrientation::Portrait);
    EXPECT_EQ(DumpText(job),
              "página 1\n"
              "texto\t10,0\t21,0\tArial 12 NS\tizq\tImpresión del cálculo financiero\n"
              "texto\t10,0\t48,0\tArial 12 N\tizq\tCalcular el valor final de una inversión\n"
              "regla\t10,0\t190,0\t58,0\n"
              "texto\t20,0\t73,0\tArial 11\tizq\tImporte inicial invertido :     1000\n"
              "texto\t20,0\t88,0\tArial 11\tizq\tTipo de interés anual (%) :     5\n"
              "texto\t20,0\t103,0\tArial 11 N\tizq\tValor final de la inversión :     1.051,16\n");
}

TEST(FinancialCalcListingTest, KeepsEveryLineOnOnePage)
{
    // Calculation 8 with its box 0: the longest listing the calculator makes.
    std::vector<AnsiString> lines{ansi("Valor final de una inversión que contiene depósitos")};
    for (int i = 0; i < 6; ++i)
        lines.push_back("Zona :     1");
    const PrintJob job = PrintFinancialCalc(lines);
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.pages[0].items.size(), 1 + 1 + 1 + 6u);
    EXPECT_LT(lowestPoint(job), kPaperA4.height - kFootMarginMm);
}

TEST(FinancialCalcListingTest, NoLinesLeavesTheTitleAlone)
{
    const PrintJob job = PrintFinancialCalc({});
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(pageTexts(job.pages[0]),
              std::vector<std::string>{"Impresión del cálculo financiero"});
}

} // namespace
