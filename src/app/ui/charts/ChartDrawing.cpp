/*
 * Turns a chart's points and a look into a Qt Charts chart, and paints that chart into a raster
 * image or an SVG, or draws small icons of the styles and bar shapes. BuildChart sets the
 * background, titles and legend, then lets one builder per family (bars, points with lines and
 * areas, pie) add the series and axes. The series returned by that builder goes to an overlay
 * item, which maps the point values through it at each paint and draws the shapes and depth. The
 * order matters: the overlay needs a series that already sits in the chart with its axes. Image
 * and SVG output share one painting routine, so both show the same layout for the same size.
 */
#include "app/ui/charts/ChartDrawing.h"

#include "app/ui/common/UiText.h"
#include "config/ProgramOptions.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QCursor>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QPixmap>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace balanzo {
namespace {

using ui::qs;

// The share of the bar's category slot a bar takes.
constexpr double kBarWidth = 0.6;
// A long label is cut on the category axis; the legend keeps it whole.
constexpr int kAxisLabelLength = 22;

// The stored colour is read as 0xRRGGBB; the mask drops whatever lies above those 24 bits, and the
// result is opaque.
QColor pointColour(const ChartPoint &point)
{
    return QColor::fromRgb(QRgb(point.colour & 0xFFFFFF));
}

// The colour with its three components scaled (a face turned from the light
// is darker).
QColor shaded(const QColor &colour, double factor)
{
    // Factors above 1 lighten, so the clamp is needed: at 1.25 a component of 200 gives 250, while
    // 240 would give 300 and stays at 255. QColor takes components from 0 to 255 only.
    auto scale = [factor](int component) {
        return std::clamp(int(std::lround(component * factor)), 0, 255);
    };
    return QColor(scale(colour.red()), scale(colour.green()), scale(colour.blue()));
}

QString axisLabel(const ChartPoint &point)
{
    const QString label = qs(point.label);
    // The ellipsis counts towards the limit: a label of 22 characters stays whole, one of 23 keeps
    // its first 21 and gets the ellipsis, 22 in all.
    return label.size() <= kAxisLabelLength ? label
                                            : label.left(kAxisLabelLength - 1) + QChar(0x2026);
}

bool isBars(ChartStyle style)
{
    return style == ChartStyle::HorizontalBars || style == ChartStyle::VerticalBars;
}

// The category slot of a point: horizontal bars read from the top, as the
// legend does, and Qt Charts counts its slots from the bottom.
size_t barSlot(ChartStyle style, size_t count, size_t index)
{
    // With 5 points, point 0 goes to slot 4 and point 4 to slot 0. The mapping is its own inverse,
    // so categoryAxis uses the same call to get from a slot back to its point. The index must be
    // below the count, because the subtraction is unsigned.
    return style == ChartStyle::HorizontalBars ? count - 1 - index : index;
}

// Shared by the hover handlers of bars, markers and slices. The tip opens at the mouse position,
// so the caller needs no coordinates of its own.
void showToolTip(const Chart &chart, size_t index, bool shown)
{
    if (shown)
        QToolTip::showText(QCursor::pos(), ChartToolTipText(chart, index));
    else
        QToolTip::hideText();
}

// One bar drawn in its own frame: `base` is the middle of its foot, `along`
// the unit vector it grows in on the screen, `across` the one across it.
struct BarFrame
{
    // Screen coordinates in pixels. The two directions must have length 1 and stand at right
    // angles, or every shape built with at() comes out skewed or scaled.
    QPointF base;
    QPointF along;
    QPointF across;
    double length = 0;
    double width = 0;

    // Takes a point of the bar's own frame to the screen: `a` is counted from the bar's middle
    // line, negative on one side, and `l` from the foot. The corners of the foot are at(-width /
    // 2, 0) and at(width / 2, 0).
    QPointF at(double a, double l) const { return base + across * a + along * l; }
};

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// A flat face extruded backwards by `depth` (up and to the right): the side
// faces that look towards the viewer, shaded by where they face, then the
// front. The sides farther along the depth are drawn last, which is what
// hides the right ones at an arrow's head.
void drawExtruded(QPainter &painter,
                  const QPolygonF &front,
                  QPointF depth,
                  const QColor &colour,
                  const QBrush &frontBrush)
{
    // Without depth only the front is drawn, which is how the flat charts use this function.
    if (!depth.isNull()) {
        // Twice the signed area of the polygon. Only its sign is used: it tells which way round
        // the corners run, and so which of the two normals of an edge points outwards. Callers may
        // therefore list the corners in either direction.
        double area = 0;
        for (qsizetype i = 0; i < front.size(); ++i) {
            const QPointF a = front[i];
            const QPointF b = front[(i + 1) % front.size()];
            area += a.x() * b.y() - b.x() * a.y();
        }
        struct Side
        {
            QPolygonF quad;
            QColor colour;
            double order;
        };
        std::vector<Side> sides;
        for (qsizetype i = 0; i < front.size(); ++i) {
            const QPointF a = front[i];
            const QPointF b = front[(i + 1) % front.size()];
            const QPointF edge = b - a;
            const double length = std::hypot(edge.x(), edge.y());
            // Two equal corners make an edge without direction; dividing by its length below would
            // give an unusable normal.
            if (length < 1e-9)
                continue;
            const QPointF outward
                = (area > 0 ? QPointF(edge.y(), -edge.x()) : QPointF(-edge.y(), edge.x())) / length;
            // An edge that faces against the depth, or runs along it, has its side face hidden
            // behind the front. With the depth going up and to the right, only faces turned
            // towards the top or the right remain.
            if (dot(outward, depth) <= 0)
                continue;
            // Lit from the upper left: a top face a little lighter, a right
            // face darker.
            const double light = 1.0 + 0.12 * -outward.y() - 0.32 * std::max(0.0, outward.x());
            // A face turned straight up has the normal (0, -1) and gets light 1.12; one turned
            // straight right has (1, 0) and gets 0.68. The quad joins the edge to its copy moved
            // by the depth, and the order is how far the edge's middle lies along the depth.
            sides.push_back({QPolygonF({a, b, b + depth, a + depth}),
                             shaded(colour, light),
                             dot((a + b) / 2, depth)});
        }
        std::sort(sides.begin(), sides.end(), [](const Side &x, const Side &y) {
            return x.order < y.order;
        });
        for (const Side &side : sides) {
            painter.setPen(QPen(shaded(side.colour, 0.8), 0.6));
            painter.setBrush(side.colour);
            painter.drawPolygon(side.quad);
        }
    }
    // The front comes last so that it covers the inner borders of the side faces.
    painter.setPen(QPen(shaded(colour, 0.7), 0.8));
    painter.setBrush(frontBrush);
    painter.drawPolygon(front);
}

void drawCylinder(QPainter &painter, const BarFrame &bar, bool threeD, const QColor &colour)
{
    // The gradient runs across the bar, with its brightest band at 35 % of the width, which makes
    // the flat outline look round. For an upright bar that band lies left of the middle, for a
    // horizontal one above it.
    QLinearGradient body(bar.at(-bar.width / 2, 0), bar.at(bar.width / 2, 0));
    body.setColorAt(0, shaded(colour, 0.7));
    body.setColorAt(0.35, shaded(colour, 1.25));
    body.setColorAt(1, shaded(colour, 0.6));
    const QPolygonF side({bar.at(-bar.width / 2, 0),
                          bar.at(bar.width / 2, 0),
                          bar.at(bar.width / 2, bar.length),
                          bar.at(-bar.width / 2, bar.length)});
    // The flat version keeps the rounded shading but has straight ends.
    if (!threeD) {
        painter.setPen(QPen(shaded(colour, 0.7), 0.8));
        painter.setBrush(body);
        painter.drawPolygon(side);
        return;
    }
    // The ends seen from a little above: ellipses across the bar.
    const double cap = std::min(bar.width * 0.18, bar.length / 2 + 1);
    // The ellipse is built around the origin and then carried by the frame: its x axis goes across
    // the bar, its y axis along it, and its centre to height `l`. So one function serves bars in
    // any direction. The half height `cap` is 18 % of the width, 3.6 for a bar 20 wide, but a bar
    // only 2 long limits it to 2, so that the ends do not outgrow a short bar.
    auto capPath = [&](double l) {
        QPainterPath path;
        QTransform frame(bar.across.x(),
                         bar.across.y(),
                         bar.along.x(),
                         bar.along.y(),
                         bar.at(0, l).x(),
                         bar.at(0, l).y());
        path.addEllipse(QPointF(0, 0), bar.width / 2, cap);
        return frame.map(path);
    };
    // Side and foot are merged into one path so that no border line crosses the body where the
    // foot's ellipse begins. The far end is painted afterwards, whole and lighter, over the top of
    // the body.
    QPainterPath whole;
    whole.addPolygon(side);
    whole = whole.united(capPath(0));
    painter.setPen(QPen(shaded(colour, 0.7), 0.8));
    painter.setBrush(body);
    painter.drawPath(whole);
    painter.setBrush(shaded(colour, 1.15));
    painter.drawPath(capPath(bar.length));
}

// A polygon rather than an ellipse path, because drawExtruded works edge by edge. The 48 corners
// lie 7.5 degrees apart in angle; the centre is half way along the bar, so the outline touches the
// foot and the far end.
QPolygonF ellipseOutline(const BarFrame &bar)
{
    QPolygonF outline;
    constexpr int kSteps = 48;
    for (int i = 0; i < kSteps; ++i) {
        const double angle = 2 * M_PI * i / kSteps;
        outline << bar.at(bar.width / 2 * std::cos(angle),
                          bar.length / 2 + bar.length / 2 * std::sin(angle));
    }
    return outline;
}

void drawBar(QPainter &painter, const BarFrame &bar, BarShape shape, bool threeD, QColor colour)
{
    // The depth follows the width within limits: a bar 20 wide gets 7, one 5 wide gets 3 instead
    // of 1.75, and one 60 wide gets 14 instead of 21. Flat bars get 0, which drawExtruded takes as
    // no side faces.
    const double depthSize = threeD ? std::clamp(bar.width * 0.35, 3.0, 14.0) : 0.0;
    const QPointF depth(depthSize, -depthSize);
    const double w = bar.width / 2;
    const double l = bar.length;
    switch (shape) {
    case BarShape::Rectangles:
        drawExtruded(painter,
                     QPolygonF({bar.at(-w, 0), bar.at(w, 0), bar.at(w, l), bar.at(-w, l)}),
                     depth,
                     colour,
                     colour);
        break;
    // The gradient goes from a darker foot to a lighter end and fills the front only; the side
    // faces are shaded from the plain colour.
    case BarShape::GradientRectangles: {
        QLinearGradient gradient(bar.at(0, 0), bar.at(0, l));
        gradient.setColorAt(0, shaded(colour, 0.8));
        gradient.setColorAt(1, QColor(colour).lighter(175));
        drawExtruded(painter,
                     QPolygonF({bar.at(-w, 0), bar.at(w, 0), bar.at(w, l), bar.at(-w, l)}),
                     depth,
                     colour,
                     gradient);
        break;
    }
    case BarShape::Pyramids:
        drawExtruded(
            painter, QPolygonF({bar.at(-w, 0), bar.at(w, 0), bar.at(0, l)}), depth, colour, colour);
        break;
    // The point is on the base line and the wide edge at the value, so the height still shows the
    // value.
    case BarShape::InvertedPyramids:
        drawExtruded(
            painter, QPolygonF({bar.at(-w, l), bar.at(0, 0), bar.at(w, l)}), depth, colour, colour);
        break;
    case BarShape::Cylinders:
        drawCylinder(painter, bar, threeD, colour);
        break;
    case BarShape::Ellipses: {
        QRadialGradient gradient(bar.at(-w / 3, l * 0.62), std::max(bar.width, l) * 0.7);
        gradient.setColorAt(0, QColor(colour).lighter(threeD ? 160 : 110));
        gradient.setColorAt(1, shaded(colour, threeD ? 0.75 : 0.95));
        drawExtruded(painter, ellipseOutline(bar), depth, colour, gradient);
        break;
    }
    case BarShape::Arrows: {
        // The head takes 90 % of the width but never more than half the length: a bar 20 wide and
        // 100 long has a head of 18, one only 10 long a head of 5. `shaft` is half the shaft's
        // width, so the shaft is half as wide as the bar.
        const double head = std::min(bar.width * 0.9, l * 0.5);
        const double shaft = w / 2;
        // The shaft and the head apart, each a convex body: the one farther
        // along the depth drawn last covers the other where they meet.
        const QPolygonF body({bar.at(-shaft, 0),
                              bar.at(shaft, 0),
                              bar.at(shaft, l - head),
                              bar.at(-shaft, l - head)});
        const QPolygonF tip({bar.at(-w, l - head), bar.at(w, l - head), bar.at(0, l)});
        // An upward or rightward bar has its tip farther along the depth, so the body goes first.
        // For a negative value the bar grows down or to the left, the product is negative and the
        // tip goes first. In the flat case it is 0 and the body goes first.
        const bool tipFirst = dot(bar.along, depth) < 0;
        for (const QPolygonF *part : tipFirst ? std::array{&tip, &body} : std::array{&body, &tip})
            drawExtruded(painter, *part, depth, colour, colour);
        break;
    }
    }
}

// What Qt Charts does not draw: the bar shapes, the 3D depth of the bars,
// lines, areas and pies. It paints over (bars) or under (the others) the
// series from their positions on the chart at each paint, so it follows
// every resize; it takes no mouse or hover event, which go to the series.
class ChartOverlay final : public QGraphicsItem
{
public:
    // Passing the chart as parent item puts the overlay in the chart's coordinates and hands it to
    // the chart, which deletes it. The values and colours are copied here, so `data` is not needed
    // after the constructor; the series is only pointed to and must stay in the chart.
    ChartOverlay(QChart &chart, const Chart &data, const ChartLook &look, QAbstractSeries *series)
        : QGraphicsItem(&chart)
        , m_chart(chart)
        , m_look(look)
        , m_series(series)
    {
        for (const ChartPoint &point : data.points) {
            m_values.push_back(point.drawn);
            m_colours.push_back(pointColour(point));
        }
        setAcceptedMouseButtons(Qt::NoButton);
        setAcceptHoverEvents(false);
        // Above the transparent bars; beneath the other series.
        setZValue(isBars(look.style) ? 50 : 0.5);
        // The bounding rectangle depends on the chart's size, and the scene must be told before it
        // is read anew. A change of the plot area also moves each mapped position, hence the
        // repaint.
        QObject::connect(&chart, &QChart::plotAreaChanged, &chart, [this] {
            prepareGeometryChange();
            update();
        });
    }

    // The whole chart rather than the plot area, since the depth reaches past the plot; paint()
    // narrows the drawing with its clip.
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_chart.size()); }
    // Never under the mouse: the series beneath keep their hover.
    QPainterPath shape() const override { return {}; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF plot = m_chart.plotArea();
        // The clip opens 16 pixels at the top and right, because the depth of a bar, at most 14,
        // leans that way past the plot area. Left and bottom stay at the plot's edge, so a bar
        // that begins outside the axis range is cut there.
        painter->setClipRect(plot.adjusted(0, -16, 16, 0));
        switch (m_look.style) {
        case ChartStyle::HorizontalBars:
        case ChartStyle::VerticalBars:
            paintBars(*painter);
            break;
        case ChartStyle::Lines:
        case ChartStyle::Area:
            if (m_look.threeD)
                paintDepth(*painter);
            break;
        case ChartStyle::Pie:
            if (m_look.threeD)
                paintPieEdge(*painter, plot);
            break;
        case ChartStyle::Points:
            break;
        }
        painter->restore();
    }

private:
    // Everything is measured on the screen through the series' axes: the foot at value 0, the top
    // at the value, and a point half a bar's width to the side. A category's centre lies at its
    // whole slot number, so slot 2 with a width of 0.6 reaches from 1.7 to 2.3.
    void paintBars(QPainter &painter) const
    {
        const bool vertical = m_look.style == ChartStyle::VerticalBars;
        for (size_t i = 0; i < m_values.size(); ++i) {
            const double value = m_values[i];
            const double slot = double(barSlot(m_look.style, m_values.size(), i));
            const QPointF foot = vertical ? m_chart.mapToPosition(QPointF(slot, 0), m_series)
                                          : m_chart.mapToPosition(QPointF(0, slot), m_series);
            const QPointF top = vertical ? m_chart.mapToPosition(QPointF(slot, value), m_series)
                                         : m_chart.mapToPosition(QPointF(value, slot), m_series);
            const QPointF side
                = vertical ? m_chart.mapToPosition(QPointF(slot + kBarWidth / 2, 0), m_series)
                           : m_chart.mapToPosition(QPointF(0, slot + kBarWidth / 2), m_series);
            BarFrame bar;
            bar.base = foot;
            const QPointF along = top - foot;
            bar.length = std::hypot(along.x(), along.y());
            bar.width = 2 * std::hypot(side.x() - foot.x(), side.y() - foot.y());
            // A bar for the value 0 has no length and thus no direction; the division below needs
            // one. Bars under half a pixel would not be visible anyway.
            if (bar.length < 0.5 || bar.width < 0.5)
                continue;
            bar.along = along / bar.length;
            // A quarter turn of the growing direction: an upward bar (0, -1) gets (1, 0) across. A
            // negative value turns both vectors round, so the shape is drawn from the zero line
            // the other way.
            bar.across = QPointF(-bar.along.y(), bar.along.x());
            drawBar(painter, bar, m_look.barShape, m_look.threeD, m_colours[i]);
        }
    }

    // The line or the area's top edge repeated behind itself, up and to the
    // right: a band of depth under the series.
    void paintDepth(QPainter &painter) const
    {
        if (m_values.empty())
            return;
        const QPointF depth(6, -6);
        // The points take x = 0, 1, 2 and so on, the same places addXY gives them. A single point
        // yields no band, since a band needs two neighbours.
        QPolygonF line;
        for (size_t i = 0; i < m_values.size(); ++i)
            line << m_chart.mapToPosition(QPointF(double(i), m_values[i]), m_series);
        // The area's colour comes from the first point, as in addXY, so the depth matches the
        // fill; lines use a fixed colour because their points each have their own.
        const QColor colour
            = m_look.style == ChartStyle::Area ? m_colours.front() : QColor(150, 165, 200);
        for (qsizetype i = 0; i + 1 < line.size(); ++i) {
            const QPolygonF band({line[i], line[i + 1], line[i + 1] + depth, line[i] + depth});
            painter.setPen(Qt::NoPen);
            painter.setBrush(shaded(colour, 0.7));
            painter.drawPolygon(band);
        }
        if (m_look.style == ChartStyle::Area) {
            const QPointF left = m_chart.mapToPosition(QPointF(0, 0), m_series);
            const QPointF right
                = m_chart.mapToPosition(QPointF(double(m_values.size() - 1), 0), m_series);
            // The area's outline moved by the depth and closed along the zero line. The series
            // lies above the overlay, so of this back face only what sticks out at the top and
            // right stays visible.
            QPolygonF back = line.translated(depth);
            back << right + depth << left + depth;
            painter.setBrush(shaded(colour, 0.55));
            painter.drawPolygon(back);
        }
    }

    // The pie's edge: each slice repeated downwards, darker, under the pie.
    void paintPieEdge(QPainter &painter, const QRectF &plot) const
    {
        // A pie without slices, which addPie leaves when there is nothing to share out, has no
        // edge either.
        auto *pie = qobject_cast<QPieSeries *>(m_series);
        if (!pie || pie->slices().isEmpty())
            return;
        // The circle is worked out from the plot area and the pie's relative position and size.
        // For a plot of 300 by 200 and a size of 0.62, the radius is 100 * 0.62 = 62 and the
        // thickness 6. If it differed from the circle of the series, the edge would show beside
        // the pie.
        const QPointF centre(plot.left() + plot.width() * pie->horizontalPosition(),
                             plot.top() + plot.height() * pie->verticalPosition());
        const double radius = std::min(plot.width(), plot.height()) / 2 * pie->pieSize();
        const int thickness = std::clamp(int(radius / 9), 4, 16);
        const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        painter.setPen(Qt::NoPen);
        // From the lowest copy upwards, so that each covers the one below except for a strip one
        // pixel high. The lowest is darker and gives the edge a border at its foot.
        for (int step = thickness; step >= 1; --step) {
            for (QPieSlice *slice : pie->slices()) {
                if (slice->angleSpan() <= 0)
                    continue;
                QPainterPath wedge;
                const QRectF shifted = circle.translated(0, step);
                // QPainterPath counts anticlockwise from three o'clock. A slice that starts at 90
                // and spans 120 in the chart's count becomes a start of 0 and a sweep of -120.
                wedge.moveTo(shifted.center());
                // Qt Charts counts clockwise from twelve o'clock.
                wedge.arcTo(shifted, 90 - slice->startAngle(), -slice->angleSpan());
                wedge.closeSubpath();
                painter.setBrush(shaded(slice->color(), step == thickness ? 0.5 : 0.68));
                painter.drawPath(wedge);
            }
        }
    }

    QChart &m_chart;
    // A copy, so later changes to the caller's look do not reach a chart already built.
    ChartLook m_look;
    // Its axes are what turn values into positions; for lines and areas it is the main series, not
    // the markers.
    QAbstractSeries *m_series;
    // One entry per point, in the points' order and at the same index as m_colours. These are the
    // `drawn` values, not the `value` shown in texts.
    std::vector<double> m_values;
    std::vector<QColor> m_colours;
};

// The new axis belongs to nobody until the caller adds it to the chart, which then owns it.
QValueAxis *valueAxis(const Chart &chart, const ChartLook &look)
{
    auto *axis = new QValueAxis;
    // A range given with the chart is taken exactly, without margin or rounding.
    if (chart.axis) {
        axis->setRange(chart.axis->first, chart.axis->second);
    } else {
        // Bars and areas stand on 0.
        const bool fromZero = isBars(look.style) || look.style == ChartStyle::Area;
        // Starting from 0 keeps the zero line within the range for bars and areas. The others
        // start from reversed limits, so the first point sets both ends.
        double low = fromZero ? 0 : std::numeric_limits<double>::max();
        double high = fromZero ? 0 : std::numeric_limits<double>::lowest();
        for (const ChartPoint &point : chart.points) {
            low = std::min(low, point.drawn);
            high = std::max(high, point.drawn);
        }
        // A range without height cannot be shown, so it is opened by 1 on both sides: equal values
        // of 5 give 4 to 6, and an empty chart or bars that are all 0 give -1 to 1.
        if (chart.points.empty() || low >= high) {
            low = (chart.points.empty() ? 0 : low) - 1;
            high = low + 2;
        } else if (!isBars(look.style)) {
            // Room for the markers on the first and last values.
            const double margin = (high - low) * 0.04;
            low -= margin;
            high += margin;
        }
        // The range must be set first, because applyNiceNumbers starts from it and widens it to
        // round tick values.
        axis->setRange(low, high);
        axis->applyNiceNumbers();
    }
    // Over a short range whole numbers would repeat or mislead, so up to 20 the labels carry two
    // decimals. The test uses the range after rounding.
    const bool small = axis->max() - axis->min() <= 20;
    axis->setLabelFormat(small ? QStringLiteral("%.2f") : QStringLiteral("%.0f"));
    axis->setGridLineVisible(look.grid);
    axis->setMinorGridLineVisible(false);
    return axis;
}

// Labels are collected by slot, not by point, so that each stands beside the bar addBars puts in
// that slot.
QBarCategoryAxis *categoryAxis(const Chart &chart, const ChartLook &look)
{
    auto *axis = new QBarCategoryAxis;
    QStringList labels;
    for (size_t i = 0; i < chart.points.size(); ++i) {
        const ChartPoint &point = chart.points[barSlot(look.style, chart.points.size(), i)];
        // Two long labels that differ only after the cut become equal here, so the repeat check
        // has to run on the cut text.
        QString label = axisLabel(point);
        // The categories must differ: a repeated label gets blanks after it.
        while (labels.contains(label))
            label += u' ';
        labels << label;
    }
    // An empty chart still gets one blank category, which leaves the axis with something to span.
    if (labels.isEmpty())
        labels << QString();
    axis->append(labels);
    axis->setGridLineVisible(look.grid);
    // Many labels stand upright, each within its own slot; they are already
    // cut to a readable length, so they show whole.
    if (look.style != ChartStyle::HorizontalBars && chart.points.size() > 6)
        axis->setLabelsAngle(-90);
    axis->setTruncateLabels(false);
    return axis;
}

// The legend shows each point with its own colour and text.
void markLegend(QChart &qchart, QAbstractSeries *series, const Chart &chart)
{
    // Relies on the legend listing one marker per bar set or slice in the order they were added,
    // which is the points' order. Call it once the series is in the chart, as there are no markers
    // before. It also replaces a slice's label, a share, with the point's value in the legend.
    const QList<QLegendMarker *> markers = qchart.legend()->markers(series);
    for (qsizetype i = 0; i < markers.size() && size_t(i) < chart.points.size(); ++i) {
        const QColor colour = pointColour(chart.points[size_t(i)]);
        markers[i]->setBrush(colour);
        markers[i]->setPen(QPen(shaded(colour, 0.6)));
        markers[i]->setLabel(ChartLegendText(chart.points[size_t(i)]));
    }
}

QAbstractSeries *addBars(QChart &qchart, const Chart &chart, const ChartLook &look)
{
    const bool vertical = look.style == ChartStyle::VerticalBars;
    // Stacked series give each set the full bar width in a slot. Side by side, the sets would
    // divide the slot among them, and with one set per point each bar would shrink to a sliver.
    QAbstractBarSeries *series = vertical ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries)
                                          : new QHorizontalStackedBarSeries;
    series->setBarWidth(kBarWidth);
    // One set per point, its value in its own slot only: each bar its
    // colour and its legend line. The bars themselves stay transparent
    // (they still take the hover): the overlay paints their shapes.
    for (size_t i = 0; i < chart.points.size(); ++i) {
        auto *set = new QBarSet(ChartLegendText(chart.points[i]));
        // With three points in vertical bars, the second set holds 0, its value, 0. Stacked on
        // zeros, the value starts from the zero line.
        const size_t own = barSlot(look.style, chart.points.size(), i);
        for (size_t slot = 0; slot < chart.points.size(); ++slot)
            set->append(slot == own ? chart.points[i].drawn : 0.0);
        set->setBrush(Qt::transparent);
        set->setPen(Qt::NoPen);
        // The handler keeps its own copy of the chart data, since hovering happens long after this
        // function returns. The slot index sent with the signal is ignored: `i` is already the
        // point.
        QObject::connect(set, &QBarSet::hovered, &qchart, [chart, i](bool shown, int) {
            showToolTip(chart, i, shown);
        });
        series->append(set);
    }
    // Series and axes go into the chart before they are attached to each other; attaching needs
    // both to be there. Without it the overlay's mapping would not follow these axes.
    qchart.addSeries(series);
    QValueAxis *values = valueAxis(chart, look);
    QBarCategoryAxis *categories = categoryAxis(chart, look);
    qchart.addAxis(categories, vertical ? Qt::AlignBottom : Qt::AlignLeft);
    qchart.addAxis(values, vertical ? Qt::AlignLeft : Qt::AlignBottom);
    series->attachAxis(categories);
    series->attachAxis(values);
    markLegend(qchart, series, chart);
    return series;
}

// The gradient is relative to the marker's box, so it fits any marker size; the light spot lies up
// and left of the middle, as on a lit ball.
QBrush markerBrush(const QColor &colour, bool threeD)
{
    if (!threeD)
        return colour;
    QRadialGradient sphere(0.35, 0.35, 0.75);
    sphere.setCoordinateMode(QGradient::ObjectBoundingMode);
    sphere.setColorAt(0, QColor(colour).lighter(170));
    sphere.setColorAt(1, shaded(colour, 0.6));
    return sphere;
}

// Points, lines and areas: the line or area (without a legend line of its
// own), then one marker per point in its colour with its legend line.
QAbstractSeries *addXY(QChart &qchart, const Chart &chart, const ChartLook &look)
{
    QValueAxis *values = valueAxis(chart, look);
    QBarCategoryAxis *categories = categoryAxis(chart, look);
    qchart.addAxis(categories, Qt::AlignBottom);
    qchart.addAxis(values, Qt::AlignLeft);

    // Stays null for the Points style, which has only its markers.
    QAbstractSeries *main = nullptr;
    if (look.style == ChartStyle::Lines || look.style == ChartStyle::Area) {
        // x is the point's index and so falls on the centre of its category.
        auto *line = new QLineSeries;
        for (size_t i = 0; i < chart.points.size(); ++i)
            line->append(double(i), chart.points[i].drawn);
        if (look.style == ChartStyle::Lines) {
            line->setPen(QPen(QColor(40, 60, 110), look.threeD ? 3 : 2));
            main = line;
        } else {
            // The lower edge lies at 0 for each point, which makes the fill hang between the
            // values and the zero line, on either side of it.
            auto *ground = new QLineSeries;
            for (size_t i = 0; i < chart.points.size(); ++i)
                ground->append(double(i), 0);
            auto *area = new QAreaSeries(line, ground);
            // The area does not own its edges.
            line->setParent(area);
            ground->setParent(area);
            const QColor colour
                = chart.points.empty() ? QColor(159, 168, 206) : pointColour(chart.points.front());
            QLinearGradient fill(0, 0, 0, 1);
            fill.setCoordinateMode(QGradient::ObjectBoundingMode);
            fill.setColorAt(0, colour);
            fill.setColorAt(1, QColor(colour).lighter(140));
            area->setBrush(fill);
            area->setPen(QPen(shaded(colour, 0.6), 1.5));
            main = area;
        }
        qchart.addSeries(main);
        main->attachAxis(categories);
        main->attachAxis(values);
        // The markers below bring one legend line per point; a line for the whole series would be
        // one too many.
        for (QLegendMarker *marker : qchart.legend()->markers(main))
            marker->setVisible(false);
    }
    QAbstractSeries *first = nullptr;
    for (size_t i = 0; i < chart.points.size(); ++i) {
        const ChartPoint &point = chart.points[i];
        // A series of its own for each point, because a series has a single brush and name, and
        // here both differ from point to point.
        auto *marker = new QScatterSeries;
        marker->setName(ChartLegendText(point));
        marker->append(double(i), point.drawn);
        marker->setMarkerSize(look.style == ChartStyle::Points ? 15 : 11);
        marker->setBrush(markerBrush(pointColour(point), look.threeD));
        marker->setPen(QPen(shaded(pointColour(point), 0.55), 1));
        QObject::connect(marker,
                         &QScatterSeries::hovered,
                         &qchart,
                         [chart, i](QPointF, bool shown) { showToolTip(chart, i, shown); });
        qchart.addSeries(marker);
        marker->attachAxis(categories);
        marker->attachAxis(values);
        for (QLegendMarker *legend : qchart.legend()->markers(marker)) {
            legend->setBrush(pointColour(point));
            legend->setPen(QPen(shaded(pointColour(point), 0.6)));
        }
        if (!first)
            first = marker;
    }
    // With the Points style and no points this is null, and BuildChart then adds no overlay.
    return main ? main : first;
}

QAbstractSeries *addPie(QChart &qchart, const Chart &chart, const ChartLook &look)
{
    auto *pie = new QPieSeries;
    // The pie takes 62 % of the space, which leaves room around it for the labels outside; in 3D
    // it also moves up a little for the edge painted below.
    pie->setPieSize(0.62);
    if (look.threeD)
        pie->setVerticalPosition(0.47);
    // Negative values count as 0, as a slice cannot be negative: 30, -10 and 70 make a total of
    // 100 and shares of 30,0 %, 0,0 % and 70,0 %.
    double total = 0;
    for (const ChartPoint &point : chart.points)
        total += std::max(0.0, point.drawn);
    // Nothing to share out: no slice (no share of 0 to show), the titles
    // alone.
    if (total > 0) {
        // A point of 0 gets a slice too, with its label hidden. Leaving it out would shift the
        // legend markers against the points in markLegend.
        for (size_t i = 0; i < chart.points.size(); ++i) {
            const ChartPoint &point = chart.points[i];
            const double drawn = std::max(0.0, point.drawn);
            auto *slice = pie->append(qs(point.label), drawn);
            slice->setColor(pointColour(point));
            slice->setBorderColor(shaded(pointColour(point), 0.6));
            const QString share
                = QLocale(QLocale::Spanish, QLocale::Spain).toString(100 * drawn / total, 'f', 1);
            slice->setLabel(qs(point.label) + u' ' + share + QStringLiteral(" %"));
            slice->setLabelVisible(drawn != 0);
            slice->setLabelPosition(QPieSlice::LabelOutside);
            slice->setLabelArmLengthFactor(0.12);
            QObject::connect(slice, &QPieSlice::hovered, &qchart, [chart, i](bool shown) {
                showToolTip(chart, i, shown);
            });
        }
    }
    qchart.addSeries(pie);
    markLegend(qchart, pie, chart);
    return pie;
}

} // namespace

// The list is built on the first call and lives as long as the program, so the reference can be
// kept. A missing caption would compile and leave a null pointer at the end, so keep it as long as
// kBarShapeCount.
const std::array<const char *, kBarShapeCount> &BarShapeCaptions()
{
    static const std::array<const char *, kBarShapeCount> captions{
        "Rectángulos",
        "Rectángulos con degradado",
        "Pirámides",
        "Pirámides invertidas",
        "Cilindros",
        "Elipses",
        "Flechas",
    };
    return captions;
}

// The number is checked before the conversion; negative or too large ones fall back to rectangles.
BarShape BarShapeOf(int stored)
{
    return stored >= 0 && stored < kBarShapeCount ? BarShape(stored) : BarShape::Rectangles;
}

// Changes only the gradient switch and its two colours; the style, bar shape, grid and 3D settings
// of the look stay as the caller set them.
void TakeChartColours(ChartLook &look, const ProgramOptions &options)
{
    look.gradient = options.chartGradient;
    look.gradientStart = QColor(options.chartGradientStart.red(),
                                options.chartGradientStart.green(),
                                options.chartGradientStart.blue());
    look.gradientEnd = QColor(options.chartGradientEnd.red(),
                              options.chartGradientEnd.green(),
                              options.chartGradientEnd.blue());
}

// Uses the point's `value`, not the `drawn` number that sets its size in the chart.
QString ChartLegendText(const ChartPoint &point)
{
    return qs(point.label) + u' ' + qs(ChartValueText(point.value));
}

// An index outside the points gives an empty text.
QString ChartToolTipText(const Chart &chart, size_t index)
{
    if (index >= chart.points.size())
        return {};
    const ChartPoint &point = chart.points[index];
    // The share is taken of the sum of absolute values: for 30, -10 and 60 the sum is 100 and the
    // second point shows 10,0 %. It can differ from a pie label, which counts `drawn` and takes
    // negatives as 0. If all values are 0 the share is left out, which avoids a division by 0.
    double whole = 0;
    for (const ChartPoint &each : chart.points)
        whole += std::abs(each.value);
    QString text = qs(point.label) + u'\n' + qs(ChartValueText(point.value));
    if (whole > 0) {
        text += QStringLiteral(" (")
                + QLocale(QLocale::Spanish, QLocale::Spain)
                      .toString(100 * std::abs(point.value) / whole, 'f', 1)
                + QStringLiteral(" %)");
    }
    return text;
}

// The returned chart has no parent: the caller owns it until it goes into a scene or a view.
QChart *BuildChart(const Chart &chart, const ChartLook &given)
{
    ChartLook look = given;
    if (look.style == ChartStyle::Pie)
        look.grid = false;
    auto *qchart = new QChart;
    qchart->setAnimationOptions(QChart::NoAnimation);
    // The locale below reaches the axis labels only with this switched on; it gives them the
    // Spanish decimal comma.
    qchart->setLocalizeNumbers(true);
    qchart->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    qchart->setBackgroundRoundness(0);
    qchart->setDropShadowEnabled(false);
    qchart->setPlotAreaBackgroundVisible(false);
    if (look.gradient) {
        QLinearGradient background(0, 0, 0, 1);
        background.setCoordinateMode(QGradient::ObjectBoundingMode);
        background.setColorAt(0, look.gradientStart);
        background.setColorAt(1, look.gradientEnd);
        qchart->setBackgroundBrush(background);
    } else {
        qchart->setBackgroundBrush(Qt::white);
    }
    qchart->setBackgroundPen(Qt::NoPen);
    // The background to the view's edges.
    qchart->layout()->setContentsMargins(0, 0, 0, 0);
    QFont titleFont = qchart->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    qchart->setTitleFont(titleFont);
    // The title is shown as rich text, which the line break needs. The titles are therefore
    // escaped, or a "<" in one of them would be read as the start of a tag.
    qchart->setTitle(qs(chart.title1).toHtmlEscaped() + QStringLiteral("<br>")
                     + qs(chart.title2).toHtmlEscaped());
    qchart->legend()->setAlignment(Qt::AlignRight);
    qchart->legend()->setShowToolTips(true);

    QAbstractSeries *series = nullptr;
    switch (look.style) {
    case ChartStyle::HorizontalBars:
    case ChartStyle::VerticalBars:
        series = addBars(*qchart, chart, look);
        break;
    case ChartStyle::Points:
    case ChartStyle::Lines:
    case ChartStyle::Area:
        series = addXY(*qchart, chart, look);
        break;
    case ChartStyle::Pie:
        series = addPie(*qchart, chart, look);
        break;
    }
    // The overlay is created last, once the axes are attached, and needs no variable because the
    // chart owns it as its child item.
    if (series)
        new ChartOverlay(*qchart, chart, look, series);
    return qchart;
}

// Three sample bars drawn by the same drawBar as the charts, so an icon changes along with its
// shape. Upright bars stand at x = 6, 15 and 24 on y = 30; the longest ends at y = 5, and its
// depth of 3 still fits in the 32 pixels.
QIcon BarShapeIcon(BarShape shape, bool vertical)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(0xCA6500), QColor(0x9FA8CE), QColor(0xF2C56F)};
    const double lengths[] = {16, 25, 20};
    for (int i = 0; i < 3; ++i) {
        BarFrame bar;
        bar.width = 7;
        bar.length = lengths[i];
        if (vertical) {
            bar.base = QPointF(6 + 9 * i, 30);
            bar.along = QPointF(0, -1);
        } else {
            bar.base = QPointF(2, 6 + 9 * i);
            bar.along = QPointF(1, 0);
        }
        // The same quarter turn as in paintBars, so shading and depth fall on the same sides as in
        // a chart.
        bar.across = QPointF(-bar.along.y(), bar.along.x());
        drawBar(painter, bar, shape, true, colours[i]);
    }
    painter.end();
    return QIcon(picture);
}

// Bars are passed on to BarShapeIcon with plain rectangles; the other styles are drawn here.
QIcon ChartStyleIcon(ChartStyle style)
{
    if (isBars(style))
        return BarShapeIcon(BarShape::Rectangles, style == ChartStyle::VerticalBars);
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF line({QPointF(3, 24), QPointF(11, 12), QPointF(19, 18), QPointF(29, 5)});
    switch (style) {
    case ChartStyle::Points:
        for (const QPointF &at : line) {
            painter.setPen(QPen(QColor(0x996666), 1));
            painter.setBrush(markerBrush(QColor(0xCA6500), true));
            painter.drawEllipse(at, 3.5, 3.5);
        }
        break;
    case ChartStyle::Lines:
        painter.setPen(QPen(QColor(40, 60, 110), 2.5));
        painter.drawPolyline(line);
        break;
    case ChartStyle::Area: {
        // The line's polygon is closed with two corners on y = 30, below its last and first
        // points.
        QPolygonF area = line;
        area << QPointF(29, 30) << QPointF(3, 30);
        painter.setPen(QPen(QColor(0x5A6490), 1.5));
        painter.setBrush(QColor(0x9FA8CE));
        painter.drawPolygon(area);
        break;
    }
    case ChartStyle::Pie: {
        const QRectF circle(3, 3, 26, 26);
        const int spans[] = {150, 120, 90};
        const QColor colours[] = {QColor(0xF2C56F), QColor(0xCA6500), QColor(0x9FA8CE)};
        // drawPie takes sixteenths of a degree, anticlockwise from three o'clock. Starting at 90
        // with negative spans goes clockwise from the top, at 90, -60 and -180; the spans add up
        // to 360.
        int start = 90;
        painter.setPen(QPen(Qt::white, 1));
        for (int i = 0; i < 3; ++i) {
            painter.setBrush(colours[i]);
            painter.drawPie(circle, start * 16, -spans[i] * 16);
            start -= spans[i];
        }
        break;
    }
    // Already answered at the top of the function; the cases are listed so that the switch names
    // these styles as well.
    case ChartStyle::HorizontalBars:
    case ChartStyle::VerticalBars:
        break;
    }
    painter.end();
    return QIcon(picture);
}

namespace {

// The chart laid out at that size in a scene of its own, painted.
void paintChart(QPainter &painter, const Chart &chart, const ChartLook &look, QSize size)
{
    // The scene takes ownership of the chart with addItem and deletes it, overlay included, on
    // return.
    QGraphicsScene scene;
    QChart *qchart = BuildChart(chart, look);
    scene.addItem(qchart);
    // Outside a view no event loop pass lays the chart out, so the size is set and the layout run
    // by hand. Otherwise the plot area, and with it the overlay's positions, would not yet fit the
    // requested size.
    qchart->setGeometry(QRectF(QPointF(0, 0), size));
    if (qchart->layout())
        qchart->layout()->activate();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Source and target are the same rectangle, so the scene is painted at scale 1.
    const QRectF area(QPointF(0, 0), size);
    scene.render(&painter, area, area);
}

} // namespace

// Each side is raised to at least 1, since an image without pixels cannot be painted on: 0 by 300
// becomes 1 by 300. The chart is laid out at that corrected size. A new image's pixels are
// undefined, hence the white fill.
QImage ChartImage(const Chart &chart, const ChartLook &look, QSize size)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintChart(painter, chart, look, image.size());
    painter.end();
    return image;
}

QByteArray ChartSvg(const Chart &chart, const ChartLook &look, QSize size)
{
    size = size.expandedTo(QSize(1, 1));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // Size and view box agree, so one unit of the drawing is one unit of the chart's layout. Both
    // have to be set before the painter starts on the generator.
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(qs(chart.title1));
    svg.setDescription(qs(chart.title2));
    QPainter painter(&svg);
    paintChart(painter, chart, look, size);
    // Ending the painter completes the SVG document in the buffer; the data must not be read
    // before that.
    painter.end();
    return buffer.data();
}

} // namespace balanzo
