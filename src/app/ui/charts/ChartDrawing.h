// A chart of the core (analysis/Chart.h) drawn with Qt Charts: the series
// of its style, one colour per point, the two title lines, the legend with
// each point's value, the value axis, the grid, the background gradient
// and the tooltips. The bar shapes and the 3D look, which Qt Charts lacks,
// are painted by an item of our own over the plot area.
//
// Nothing here knows the main window: the command line draws the same
// charts offscreen through ChartImage and ChartSvg.
#pragma once

#include "analysis/Chart.h"

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace balanzo {

struct ProgramOptions;

// The bar shapes of the "Vertical" and "Horizontal" galleries
// ("BarStyle_Graph"), in their order.
enum class BarShape {
    Rectangles = 0,
    GradientRectangles,
    Pyramids,
    InvertedPyramids,
    Cylinders,
    Ellipses,
    Arrows,
};
inline constexpr int kBarShapeCount = 7;
const std::array<const char *, kBarShapeCount> &BarShapeCaptions(); // UTF-8
// Any stored number out of range is rectangles.
BarShape BarShapeOf(int stored);

// How a chart is drawn: the page's switches and the program's colours.
struct ChartLook
{
    ChartStyle style = ChartStyle::HorizontalBars;
    BarShape barShape = BarShape::Rectangles;
    bool threeD = true;
    bool grid = false; // never for a pie
    bool gradient = true;
    QColor gradientStart{166, 202, 240};
    QColor gradientEnd{234, 237, 244};
};

// The background of the program's options ("GradianGraph", "ColorDegraDeb",
// "ColorDegraFin") taken into a look.
void TakeChartColours(ChartLook &look, const ProgramOptions &options);

// A point as the legend shows it: its label, a blank and its true value.
QString ChartLegendText(const ChartPoint &point);
// A point as its tooltip shows it: the label, the true value and its share
// of the whole (the sum of the true values without their signs); no share
// when that sum is 0.
QString ChartToolTipText(const Chart &chart, size_t index);

// A new chart of that look, owned by the caller (a QChartView takes it).
// Bars are one stacked set per point (each its colour and legend line);
// points, lines and areas one scatter series per point for the markers and
// the legend, after the line or area itself; a pie one slice per point,
// none when nothing is drawn. Hovering a point shows its tooltip.
QChart *BuildChart(const Chart &chart, const ChartLook &look);

// The ribbon's pictures of a style and of a bar shape.
QIcon ChartStyleIcon(ChartStyle style);
QIcon BarShapeIcon(BarShape shape, bool vertical);

// The chart drawn at that size, offscreen.
QImage ChartImage(const Chart &chart, const ChartLook &look, QSize size);
// The same as an SVG document.
QByteArray ChartSvg(const Chart &chart, const ChartLook &look, QSize size);

} // namespace balanzo
