// The charts ("Gráficos"): one chart at a time of the open account or of
// the pooled accounts, as plain data for the chart page and the command
// line to draw: its two title lines, its points (label, true value, the
// value drawn, colour), the value axis and whether the period applies.
//
// Sums are kept in whole cents. An entry with both amounts counts its
// income minus its expense in the balance charts.
#pragma once

#include "analysis/Report.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace balanzo {

// The chart kinds in the order of their registry (the command line's
// numbers 1 to 17 are this order plus one).
enum class ChartKind {
    ExpenseByCategory,
    IncomeByCategory,
    BalanceByCategory,
    ExpenseEvolution,
    IncomeEvolution,
    MonthComparisonByCategory,
    ExpenseBySubcategory,
    IncomeBySubcategory,
    BalanceBySubcategory,
    MonthComparisonBySubcategory,
    ExpenseByPayee,
    IncomeByPayee,
    BalanceByPayee,
    ExpenseByType,
    IncomeByType,
    BalanceByType,
    IncomeAndExpense,
};
inline constexpr int kChartKindCount = 17;

struct ChartKindInfo
{
    ChartKind kind;
    int group;             // 0 none, 1 category, 2 subcategory, 3 payee, 4 type
    const char *title;     // UTF-8
    bool usesCategoryList; // "Categoría" applies
    bool usesPeriod;       // the period controls apply
};
const std::array<ChartKindInfo, kChartKindCount> &ChartKinds();
const ChartKindInfo &ChartKindOf(ChartKind kind);

// The "Agrupar" list: "Por categoría", "Por terceros", "Por tipo", "Sin
// agrupación" (UTF-8), and the kinds each offers in "Tipo", in registry
// order.
inline constexpr int kChartGroupingCount = 4;
const std::array<const char *, kChartGroupingCount> &ChartGroupingCaptions();
std::vector<ChartKind> ChartKindsOfGrouping(int grouping);

// The chart styles ("Style_Graph").
enum class ChartStyle {
    HorizontalBars = 0,
    VerticalBars = 1,
    Points = 2,
    Lines = 3,
    Area = 4,
    Pie = 5,
};
// Any stored number out of range is horizontal bars.
ChartStyle ChartStyleOf(int stored);

// The 16 colours points take in turn (0xRRGGBB): the full-colour palette,
// or the one of displays of 256 colours.
const std::array<std::uint32_t, 16> &ChartPalette(bool fullColour = true);

struct ChartOptions
{
    ChartKind kind = ChartKind::ExpenseByCategory;
    AnsiString category; // "Categoría"
    ChartStyle style = ChartStyle::HorizontalBars;
    // "Ocultar los datos nulos en los gráficos, estados y presupuestos".
    bool hideNull = false;
    // "GraphiquesGroupData" and "GraphiquesGroupDataPercent": a pie's
    // slices under that share of the whole gathered into "Otros".
    bool groupSmallSlices = false;
    double smallSlicePercent = 5;
    bool fullColour = true;
};

struct ChartPoint
{
    AnsiString label;
    double value = 0;         // the true value
    double drawn = 0;         // what the series draws: a balance pie draws no negative slice
    std::uint32_t colour = 0; // 0xRRGGBB
};

struct Chart
{
    AnsiString title1; // "Cuenta: Casa" or "Cuentas: Casa, Ahorro"
    AnsiString title2;
    std::vector<ChartPoint> points;
    // The value axis fixed to these bounds when every drawn value is the
    // same (or there is none); automatic otherwise.
    std::optional<std::pair<double, double>> axis;
    // A balance pie: the legend shows each point's true value.
    bool legendShowsValues = false;
    // The month comparisons ignore the period controls.
    bool usesPeriod = true;
};

// The months of an evolution chart: the first starts on the period's
// start, each ends a month's days minus one later (on the period's end at
// the latest), the next starts the day after. None for a reversed period.
std::vector<DateRange> EvolutionBuckets(const DateRange &period);

// The chart of the period chosen, `today` giving the month comparisons'
// months.
Chart ComputeChart(const ReportSource &source,
                   const ReportLists &lists,
                   const PeriodSelection &selection,
                   const ChartOptions &options,
                   TDateTime today);

// A value as the series shows it ("###0.00": two decimals, no grouping).
AnsiString ChartValueText(double value);

} // namespace balanzo
