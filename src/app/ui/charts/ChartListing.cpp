#include "app/ui/charts/ChartListing.h"

#include <cmath>

namespace balanzo {

namespace {

// The chart's texts and lines are drawn for a screen of about a hundred
// dots per inch; drawing it at four dots a millimetre keeps them the size
// they have on screen.
constexpr double kChartDotsPerMm = 4;

} // namespace

PrintJob PrintChart(const Chart &chart, ChartLook look, const PaperSize &paper)
{
    PrintJob job;
    job.title = ansi("Impresión del gráfico");
    job.orientation = PageOrientation::Landscape;
    const PrintBox box{kChartPrintMarginMm,
                       kChartPrintMarginMm,
                       paper.height - 2 * kChartPrintMarginMm,
                       paper.width - 2 * kChartPrintMarginMm};
    look.gradient = false;
    const QSize size(int(std::lround(box.width * kChartDotsPerMm)),
                     int(std::lround(box.height * kChartDotsPerMm)));
    job.pages.emplace_back().addPicture(box, ChartSvg(chart, look, size).toStdString());
    return job;
}

} // namespace balanzo
