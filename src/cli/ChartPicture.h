// Drawing a chart as a picture needs the graphical part of Qt, which the
// command line's library does not link: the program's main sets the
// drawer, from the chart page's own drawing code.
#pragma once

#include "analysis/Chart.h"

#include <QByteArray>
#include <QSize>

#include <functional>

namespace balanzo {

// The chart as PNG bytes, or as an SVG document when `svg`.
using ChartPictureDrawer
    = std::function<QByteArray(const Chart &chart, ChartStyle style, QSize size, bool svg)>;

// Without one, --png and --svg are refused with a message.
void SetChartPictureDrawer(ChartPictureDrawer drawer);

} // namespace balanzo
