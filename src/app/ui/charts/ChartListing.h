// The chart page's listing: the chart on one landscape page, as a picture
// that stays vector on the printer, the preview and a PDF.
#pragma once

#include "app/ui/charts/ChartDrawing.h"
#include "print/PageModel.h"

namespace balanzo {

// The margin kept around the chart on every side.
inline constexpr double kChartPrintMarginMm = 15;

// The chart drawn to fill the page inside its margins, with the chart's
// proportions those of that space. The background gradient is left out:
// on paper it only spends ink.
PrintJob PrintChart(const Chart &chart, ChartLook look, const PaperSize &paper);

} // namespace balanzo
