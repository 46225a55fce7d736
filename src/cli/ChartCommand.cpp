// "chart": the chart page's data for an account, or for several pooled as
// the page's account ticks pool them: the two title lines, one line per
// point and the value axis.
#include "analysis/Chart.h"
#include "cli/CliAccount.h"
#include "cli/CliAnalysis.h"
#include "cli/CliOptions.h"
#include "model/Formats.h"

#include <cstdio>

namespace balanzo {
namespace {

// A whole number from first to last, or nothing.
std::optional<int> numberIn(const std::optional<QString> &text, int first, int last)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int number = text->toInt(&ok);
    if (!ok || number < first || number > last)
        return std::nullopt;
    return number;
}

std::string valueText(double value)
{
    return Format("%.2f", {value});
}

} // namespace

int chartCommand(const Options &options)
{
    if (options.positional.size() < 2)
        return usage();
    const std::optional<int> kind = numberIn(options.kind, 1, kChartKindCount);
    if (!kind)
        return usage();
    ChartOptions chartOptions;
    chartOptions.kind = ChartKind(*kind - 1);
    if (options.style) {
        const std::optional<int> style = numberIn(options.style, 0, 5);
        if (!style)
            return usage();
        chartOptions.style = ChartStyleOf(*style);
    }
    chartOptions.category = qstringToAnsi(options.category.value_or(QString()));
    chartOptions.hideNull = options.hideNull;
    PeriodSelection selection;
    if (!commandPeriod(options, selection))
        return 2;
    selection.setUseValueDate(options.valueDate);

    AnalysisAccounts accounts(options);
    if (!openAnalysisAccounts(options, accounts))
        return 1;
    const Chart chart
        = ComputeChart(accounts.source(), accounts.lists(), selection, chartOptions, today());
    std::printf("%s\n%s\n", ansiToUtf8(chart.title1).c_str(), ansiToUtf8(chart.title2).c_str());
    for (const ChartPoint &point : chart.points) {
        std::printf("%s\t%s\t%s\t#%06X\n",
                    ansiToUtf8(point.label).c_str(),
                    valueText(point.value).c_str(),
                    valueText(point.drawn).c_str(),
                    unsigned(point.colour));
    }
    if (chart.axis)
        std::printf("Eje: %s %s\n",
                    valueText(chart.axis->first).c_str(),
                    valueText(chart.axis->second).c_str());
    else
        std::printf("Eje: auto\n");
    return 0;
}

} // namespace balanzo
