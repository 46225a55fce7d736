// The charts: the registry and its groupings, the points of each kind over
// one small account (split lines, an entry with both amounts, a cheque,
// names in other cases, a value-dated entry), the evolution's months, the
// month comparison around the turn of the year, the balance pie, small
// slices, the palette and the axis.
#include "analysis/Chart.h"
#include "model/FixedTexts.h"
#include "support/EntryBuilder.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Day comes first, the reverse of encodeDate's year, month, day, so dates read as they are written
// in the expected texts. The year defaults to 2026, the year the fixture's account lives in.
TDateTime d(int day, int month, int year = 2026)
{
    return encodeDate(year, month, day);
}

TEST(ChartRegistry, KindsGroupsAndTitlesInTheirOrder)
{
    const auto &kinds = ChartKinds();
    // ASSERT, not EXPECT: the loop below indexes the registry up to position 16, and a shorter one
    // would be read past its end.
    ASSERT_EQ(kinds.size(), 17u);
    struct Row
    {
        int number;
        int group;
        const char *title;
        bool categoryList;
        bool period;
    };
    // Nine of the seventeen kinds, enough to touch each group and each combination of the two
    // flags that the month comparisons and subcategory charts need. The numbers are one-based.
    const Row rows[] = {
        {1, 1, "Gastos por categoría", false, true},
        {3, 1, "Saldo por categoría", false, true},
        {4, 1, "Evolución de gastos de una categoría", true, true},
        {6, 1, "Comparación mes anterior por categoría", false, false},
        {7, 2, "Gastos por subcategoría", true, true},
        {10, 2, "Comparación mes anterior por subcategoría", true, false},
        {13, 3, "Saldo por tercero", false, true},
        {16, 4, "Saldo por tipo", false, true},
        {17, 0, "Ingresos y Gastos", false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.title);
        const ChartKindInfo &info = kinds[size_t(row.number - 1)];
        // Position in the registry and numeric value of the enum must agree: number 17 sits at
        // index 16 and its kind converts to 16. Reordering one without the other breaks this.
        EXPECT_EQ(int(info.kind), row.number - 1);
        EXPECT_EQ(info.group, row.group);
        EXPECT_STREQ(info.title, row.title);
        EXPECT_EQ(info.usesCategoryList, row.categoryList);
        EXPECT_EQ(info.usesPeriod, row.period);
    }
    using K = ChartKind;
    // The argument is a position among the grouping captions, not the group field checked above:
    // payees are grouping 1 here but group 3 there. Grouping 0 joins the category and subcategory
    // kinds, and 10 + 3 + 3 + 1 accounts for all seventeen.
    EXPECT_EQ(ChartKindsOfGrouping(0).size(), 10u);
    EXPECT_EQ(ChartKindsOfGrouping(1),
              (std::vector<K>{K::ExpenseByPayee, K::IncomeByPayee, K::BalanceByPayee}));
    EXPECT_EQ(ChartKindsOfGrouping(2),
              (std::vector<K>{K::ExpenseByType, K::IncomeByType, K::BalanceByType}));
    EXPECT_EQ(ChartKindsOfGrouping(3), (std::vector<K>{K::IncomeAndExpense}));
    // An index past the last grouping gives an empty list instead of failing.
    EXPECT_TRUE(ChartKindsOfGrouping(4).empty());
    EXPECT_STREQ(ChartGroupingCaptions()[3], "Sin agrupación");
    EXPECT_EQ(ChartStyleOf(5), ChartStyle::Pie);
    EXPECT_EQ(ChartStyleOf(9), ChartStyle::HorizontalBars);
}

TEST(ChartBuckets, MonthsOfAnEvolution)
{
    struct Case
    {
        const char *name;
        DateRange period;
        std::vector<DateRange> buckets;
    };
    // A bucket starts on the same day of the month as the period and ends the day before the next
    // one starts; the last is cut at the period's end, hence the one-day bucket of 15 March. When
    // the day does not exist, the surplus spills over: 31 February 2023 is three days past the
    // 28th, so the second bucket starts on 3 March and the first runs to 2 March.
    const Case cases[] = {
        {"a common year",
         {d(15, 1, 2023), d(15, 3, 2023)},
         {{d(15, 1, 2023), d(14, 2, 2023)},
          {d(15, 2, 2023), d(14, 3, 2023)},
          {d(15, 3, 2023), d(15, 3, 2023)}}},
        {"the same in a leap year",
         {d(15, 1, 2024), d(15, 3, 2024)},
         {{d(15, 1, 2024), d(14, 2, 2024)},
          {d(15, 2, 2024), d(14, 3, 2024)},
          {d(15, 3, 2024), d(15, 3, 2024)}}},
        {"February of a leap year",
         {d(1, 2, 2024), d(1, 3, 2024)},
         {{d(1, 2, 2024), d(29, 2, 2024)}, {d(1, 3, 2024), d(1, 3, 2024)}}},
        {"a start on the 31st",
         {d(31, 1, 2023), d(5, 3, 2023)},
         {{d(31, 1, 2023), d(2, 3, 2023)}, {d(3, 3, 2023), d(5, 3, 2023)}}},
        {"one day", {d(7, 7), d(7, 7)}, {{d(7, 7), d(7, 7)}}},
        {"reversed", {d(10, 3), d(1, 3)}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Whole lists are compared, so a missing, extra or overlapping bucket fails as well as a
        // wrong date.
        EXPECT_EQ(EvolutionBuckets(c.period), c.buckets);
    }
    const std::vector<DateRange> year = EvolutionBuckets({d(1, 1), d(31, 12)});
    // Guards the reads of elements 1 and 11 below.
    ASSERT_EQ(year.size(), 12u);
    EXPECT_EQ(year[1], (DateRange{d(1, 2), d(28, 2)}));
    // December needs no cutting: its natural end and the end of the period are the same day.
    EXPECT_EQ(year[11], (DateRange{d(1, 12), d(31, 12)}));
}

// Names are turned from the UTF-8 of the source into the ANSI text the model holds. The amount is
// passed on as it is, which suffices for digits and a comma.
TDesglose split(const char *category, const char *subcategory, const char *amount)
{
    TDesglose line;
    line.Category = utf8ToAnsi(category);
    line.Subcategory = utf8ToAnsi(subcategory);
    line.Amount = amount;
    return line;
}

// GoogleTest builds a new fixture for each test, so a test may add categories or entries to its
// document without disturbing the others.
class ChartTest : public ::testing::Test
{
protected:
    TDataObject document;
    TCategoryTree categories;

    // The order in which categories, payees and types are added is the order of the points
    // expected below. March adds up to 97,00 spent in Casa (60 + 30 + 7) and 45,00 in Ocio (40 +
    // 5), with an income of 1020,00 (1000 + 20); change an amount here and most expectations move
    // with it.
    void SetUp() override
    {
        const int casa = categories.addCategory("Casa");
        categories.addSubcategory(casa, "Luz");
        categories.addSubcategory(casa, "Agua");
        categories.addCategory("Ocio");
        categories.addCategory(utf8ToAnsi("Nómina"));
        document.AddPayeeIfMissing("Iberdrola");
        document.AddPayeeIfMissing("Empresa");
        document.AddTypeIfMissing("Cheque", true);
        document.AddTypeIfMissing("Tarjeta", true);

        Entry(d(2, 3)).credit("1000,00").category("Nómina").payee("Empresa").addTo(document);
        // addTo returns the stored entry by reference, so the two assignments that follow change
        // the document itself and not a copy.
        TApunte &shared = Entry(d(5, 3)).debit("100,00").type("Tarjeta").addTo(document);
        // This mark sends the category charts to the split lines: 60,00 goes to Casa and 40,00 to
        // Ocio. The type still belongs to the entry as a whole, so Tarjeta receives the full
        // 100,00.
        shared.CAT = kSplitCategory;
        shared.Splits = {split("Casa", "Luz", "60,00"), split("Ocio", "", "40,00")};
        // Category, subcategory and payee differ in case from the lists and must still match them;
        // the type carries a cheque number and must still count under Cheque.
        Entry(d(8, 3))
            .debit("30,00")
            .category("CASA")
            .subcategory("agua")
            .payee("IBERDROLA")
            .type("Cheque 0000012")
            .addTo(document);
        // Both amounts: the balance counts 20,00 - 5,00.
        Entry(d(9, 3)).debit("5,00").credit("20,00").category("Ocio").addTo(document);
        // Text that is no number counts as zero: the expense of Ocio stays at 45,00.
        Entry(d(10, 3)).debit("doce").category("Ocio").addTo(document);
        // Dated in March but valued in April, so March's expense in Casa is 97,00 by entry date
        // and 90,00 by value date.
        Entry(d(31, 3)).valueDate(d(2, 4)).debit("7,00").category("Casa").addTo(document);
        // The one entry of February: it feeds the second month of the evolution and the earlier
        // side of the month comparison, and must stay out of every chart of March.
        Entry(d(20, 2)).debit("11,00").category("Casa").subcategory("Luz").addTo(document);
        // The February entry was added last, so the document is out of date order until this call.
        document.SortEntries();
    }

    // Runs one chart over the fixture's account. The month is the selector's entry: 1 to 12 for a
    // month, 0 for the whole year and 13 for the first quarter, as the titles tested below show.
    // The value of today matters to the month comparisons, which take their months from it and not
    // from the selection.
    Chart chart(ChartKind kind,
                int month = 3,
                ChartStyle style = ChartStyle::HorizontalBars,
                const char *category = "",
                bool hideNull = false,
                bool valueDate = false,
                TDateTime today = d(18, 3))
    {
        // Begins in June on purpose for a March default: the month the chart covers has to come
        // from setMonth, not from the starting date.
        PeriodSelection selection = PeriodSelection::startingAt(d(15, 6));
        selection.setYear(2026);
        selection.setMonth(month);
        selection.setUseValueDate(valueDate);
        ChartOptions options;
        options.kind = kind;
        options.style = style;
        options.category = utf8ToAnsi(category);
        options.hideNull = hideNull;
        // "Casa" is here the account's name, which ends up in the first title; it has nothing to
        // do with the category of the same name.
        return ComputeChart(AccountReportSource(document, "Casa"),
                            {categories, document.Terceros, document.Tipos},
                            selection,
                            options,
                            today);
    }

    // "label=value/drawn" for each point.
    static std::vector<std::string> points(const Chart &chart)
    {
        std::vector<std::string> texts;
        for (const ChartPoint &point : chart.points) {
            // The two amounts part ways when a style cannot show a value: a pie has no negative
            // slices, so a balance of -97,00 is kept as the value and drawn as 0,00.
            texts.push_back(ansiToUtf8(point.label + "=" + ChartValueText(point.value) + "/"
                                       + ChartValueText(point.drawn)));
        }
        return texts;
    }
};

TEST_F(ChartTest, PointsOfEachKind)
{
    using K = ChartKind;
    struct Case
    {
        K kind;
        const char *category;
        bool hideNull;
        ChartStyle style;
        const char *title2;
        std::vector<std::string> points;
    };
    // The title repeats the period except for the evolution, which names the category as it was
    // typed. With no category chosen a subcategory chart has no points. Entries without a type or
    // payee are left out of those charts: types add up to 130,00 while the whole expense is
    // 142,00.
    const Case cases[] = {
        {K::ExpenseByCategory,
         "",
         false,
         ChartStyle::HorizontalBars,
         "Gastos por categoría - Marzo 2026",
         {"Casa=97,00/97,00", "Ocio=45,00/45,00", "Nómina=0,00/0,00"}},
        {K::IncomeByCategory,
         "",
         true,
         ChartStyle::VerticalBars,
         "Ingresos por categoría - Marzo 2026",
         {"Ocio=20,00/20,00", "Nómina=1000,00/1000,00"}},
        {K::BalanceByCategory,
         "",
         false,
         ChartStyle::Lines,
         "Saldo por categoría - Marzo 2026",
         {"Casa=-97,00/-97,00", "Ocio=-25,00/-25,00", "Nómina=1000,00/1000,00"}},
        {K::BalanceByCategory,
         "",
         false,
         ChartStyle::Pie,
         "Saldo por categoría - Marzo 2026",
         {"Casa=-97,00/0,00", "Ocio=-25,00/0,00", "Nómina=1000,00/1000,00"}},
        {K::ExpenseBySubcategory,
         "casa",
         false,
         ChartStyle::HorizontalBars,
         "Gastos por subcategoría - Marzo 2026",
         {"Luz=60,00/60,00", "Agua=30,00/30,00"}},
        {K::BalanceBySubcategory,
         "Casa",
         false,
         ChartStyle::HorizontalBars,
         "Saldo por subcategoría - Marzo 2026",
         {"Luz=-60,00/-60,00", "Agua=-30,00/-30,00"}},
        {K::ExpenseBySubcategory,
         "",
         false,
         ChartStyle::HorizontalBars,
         "Gastos por subcategoría - Marzo 2026",
         {}},
        {K::ExpenseByPayee,
         "",
         false,
         ChartStyle::Points,
         "Gastos por tercero - Marzo 2026",
         {"Iberdrola=30,00/30,00", "Empresa=0,00/0,00"}},
        {K::BalanceByPayee,
         "",
         true,
         ChartStyle::Area,
         "Saldo por tercero - Marzo 2026",
         {"Iberdrola=-30,00/-30,00", "Empresa=1000,00/1000,00"}},
        {K::ExpenseByType,
         "",
         false,
         ChartStyle::HorizontalBars,
         "Gastos por tipo - Marzo 2026",
         {"Cheque=30,00/30,00", "Tarjeta=100,00/100,00"}},
        {K::IncomeAndExpense,
         "",
         true,
         ChartStyle::HorizontalBars,
         "Ingresos y Gastos - Marzo 2026",
         {"Ingresos=1020,00/1020,00", "Gastos=142,00/142,00"}},
        {K::ExpenseEvolution,
         "CASA",
         true,
         ChartStyle::Lines,
         "Evolución de : CASA",
         {"1/3/2026 - 31/3/2026=97,00/97,00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(ChartKindOf(c.kind).title);
        // The month is 3 for each case, so the figures can be checked against the March entries of
        // SetUp alone.
        const Chart result = chart(c.kind, 3, c.style, c.category, c.hideNull);
        EXPECT_EQ(ansiToUtf8(result.title1), "Cuenta: Casa");
        EXPECT_EQ(ansiToUtf8(result.title2), c.title2);
        EXPECT_EQ(points(result), c.points);
        // A pie has no axis to read amounts from; its legend carries them, and no other style's
        // does.
        EXPECT_EQ(result.legendShowsValues, c.style == ChartStyle::Pie);
    }
}

TEST_F(ChartTest, PeriodsValueDatesAndTitles)
{
    // The 7,00 valued on 2 April leaves Casa, 97 - 7 = 90. Nómina has income but no expense, so
    // hiding empty points removes it.
    EXPECT_EQ(points(chart(ChartKind::ExpenseByCategory, 3, ChartStyle::Lines, "", true, true)),
              (std::vector<std::string>{"Casa=90,00/90,00", "Ocio=45,00/45,00"}))
        << "by value date the expense of 31 March is April's";
    EXPECT_EQ(ansiToUtf8(chart(ChartKind::ExpenseByCategory, 0).title2),
              "Gastos por categoría - Año 2026");
    EXPECT_EQ(ansiToUtf8(chart(ChartKind::ExpenseByCategory, 13).title2),
              "Gastos por categoría - 1er Trimestre 2026");

    // Entry 13 spans January to March, which gives three points, one for each month, with the
    // 11,00 of 20 February in the middle one.
    const Chart evolution = chart(ChartKind::ExpenseEvolution, 13, ChartStyle::Lines, "Casa");
    EXPECT_EQ(points(evolution),
              (std::vector<std::string>{"1/1/2026 - 31/1/2026=0,00/0,00",
                                        "1/2/2026 - 28/2/2026=11,00/11,00",
                                        "1/3/2026 - 31/3/2026=97,00/97,00"}))
        << "empty months are shown whatever the option";
}

TEST_F(ChartTest, MonthComparisonTakesTodaysMonthAndTheOneBefore)
{
    // Today, 18 March, decides both months, although July is selected. Ocio keeps its February
    // point of 0,00 with empty points hidden, because its March one is not empty; Nómina, with no
    // expense in either month, loses both.
    const Chart march = chart(ChartKind::MonthComparisonByCategory,
                              7, // the period controls do not apply
                              ChartStyle::VerticalBars,
                              "",
                              true,
                              false,
                              d(18, 3));
    EXPECT_FALSE(march.usesPeriod);
    EXPECT_EQ(ansiToUtf8(march.title2), "Comparación < marzo, 2026 > / < febrero, 2026 >");
    EXPECT_EQ(points(march),
              (std::vector<std::string>{"Casa (03, 2026)=97,00/97,00",
                                        "Casa (02, 2026)=11,00/11,00",
                                        "Ocio (03, 2026)=45,00/45,00",
                                        "Ocio (02, 2026)=0,00/0,00"}));
    // The two months of one category share a colour and the next category takes another, which is
    // what lets the reader see the pairs.
    EXPECT_EQ(march.points[0].colour, march.points[1].colour);
    EXPECT_NE(march.points[1].colour, march.points[2].colour);

    // An expense in the month compared, but in another category: the chart of Casa's subcategories
    // below must not pick it up.
    Entry(d(10, 12, 2026)).debit("3,00").category("Ocio").addTo(document);
    document.SortEntries();
    // From January the month before lies in the previous year, so the year has to step back along
    // with the month: 5 January 2027 is compared with December 2026. Empty points are not hidden
    // here, so all four appear.
    const Chart january = chart(ChartKind::MonthComparisonBySubcategory,
                                3,
                                ChartStyle::VerticalBars,
                                "Casa",
                                false,
                                false,
                                d(5, 1, 2027));
    EXPECT_EQ(ansiToUtf8(january.title2), "Comparación < enero, 2027 > / < diciembre, 2026 >");
    EXPECT_EQ(points(january),
              (std::vector<std::string>{"Luz (01, 2027)=0,00/0,00",
                                        "Luz (12, 2026)=0,00/0,00",
                                        "Agua (01, 2027)=0,00/0,00",
                                        "Agua (12, 2026)=0,00/0,00"}));
}

TEST_F(ChartTest, PaletteTakenInTurnByTheAddedPointsOnly)
{
    // Sixteen more categories on top of the fixture's three make nineteen points, enough to go
    // past the end of the sixteen colours.
    for (int i = 1; i <= 16; ++i)
        categories.addCategory(Format("Extra %d", {i}));
    const Chart all = chart(ChartKind::ExpenseByCategory);
    ASSERT_EQ(all.points.size(), 19u);
    const auto &palette = ChartPalette();
    EXPECT_EQ(all.points[0].colour, 0xF2C56Fu);
    EXPECT_EQ(all.points[15].colour, palette[15]);
    EXPECT_EQ(all.points[16].colour, palette[0]) << "the seventeenth starts again";

    // Hiding empty points leaves Casa and Ocio, the two categories with expenses in March, out of
    // the nineteen.
    const Chart shown = chart(ChartKind::ExpenseByCategory, 3, ChartStyle::Lines, "", true);
    ASSERT_EQ(shown.points.size(), 2u);
    EXPECT_EQ(shown.points[1].colour, palette[1]);

    // Two points with colours of their own, checked as literal values so that a change in either
    // is noticed.
    const Chart both = chart(ChartKind::IncomeAndExpense);
    EXPECT_EQ(both.points[0].colour, 0x9FA8CEu);
    EXPECT_EQ(both.points[1].colour, 0xCA6500u);
    EXPECT_EQ(ChartPalette(false)[0], 0xFF0000u);
}

TEST_F(ChartTest, AxisFixedOnlyWhenEveryValueIsTheSame)
{
    // Casa, Ocio and Nómina have different values, so no range is set and the optional stays
    // empty.
    EXPECT_FALSE(chart(ChartKind::ExpenseByCategory).axis);
    // Nothing is dated in September, so both payees stand at 0,00. A range from lowest to highest
    // value would have no height; one unit is added on each side, giving -1 to 1.
    const Chart empty = chart(ChartKind::ExpenseByPayee, 9);
    ASSERT_TRUE(empty.axis);
    EXPECT_EQ(*empty.axis, std::make_pair(-1.0, 1.0));
    // With empty points hidden there is no point at all, and the range is the same as for zeros.
    const Chart none = chart(ChartKind::ExpenseByPayee, 9, ChartStyle::Lines, "", true);
    EXPECT_TRUE(none.points.empty());
    EXPECT_EQ(*none.axis, std::make_pair(-1.0, 1.0));
    // A single point is the plainest case of equal values: 30 gives 29 to 31.
    const Chart one = chart(ChartKind::ExpenseByPayee, 3, ChartStyle::Lines, "", true);
    ASSERT_EQ(one.points.size(), 1u);
    EXPECT_EQ(*one.axis, std::make_pair(29.0, 31.0));
}

TEST_F(ChartTest, SmallSlicesOfAPieGatheredIntoOtros)
{
    // No setter is called here: startingAt on its own selects the month of the date it is given.
    PeriodSelection march = PeriodSelection::startingAt(d(15, 3));
    ChartOptions options;
    options.kind = ChartKind::IncomeAndExpense;
    options.style = ChartStyle::Pie;
    options.groupSmallSlices = true;
    // The limit is a share of the whole pie. At 20 the expense, about 12 %, falls below it and
    // even a lone small slice loses its name to Otros.
    options.smallSlicePercent = 20;
    const ReportLists lists{categories, document.Terceros, document.Tipos};
    const Chart pie
        = ComputeChart(AccountReportSource(document, "Casa"), lists, march, options, d(18, 3));
    // 142 of 1162 is about 12 %.
    EXPECT_EQ(points(pie),
              (std::vector<std::string>{"Ingresos=1020,00/1020,00", "Otros=142,00/142,00"}));

    options.kind = ChartKind::ExpenseByCategory;
    // At 5 both expenses stay, Casa with about 68 % and Ocio with about 32 %. Nómina has no
    // expense, a share of zero, so it becomes an Otros of 0,00 rather than disappearing.
    options.smallSlicePercent = 5;
    const Chart large
        = ComputeChart(AccountReportSource(document, "Casa"), lists, march, options, d(18, 3));
    EXPECT_EQ(
        points(large),
        (std::vector<std::string>{"Casa=97,00/97,00", "Ocio=45,00/45,00", "Otros=0,00/0,00"}));

    // All slices empty: nothing is gathered (no share of nothing).
    PeriodSelection september = PeriodSelection::startingAt(d(15, 9));
    const Chart empty
        = ComputeChart(AccountReportSource(document, "Casa"), lists, september, options, d(18, 3));
    EXPECT_EQ(empty.points.size(), 3u);
}

} // namespace
