/*
 * Draws print jobs, whose items are placed in millimetres, on a printer or into a PDF, and splits
 * formatted text into pages. PrintJobPages and WriteJobPdf prepare their device before starting a
 * painter, then share PaintPages, which takes the geometry from the device and hands each page to
 * PaintPage. Formatted text is laid out by the same function when its pages are counted and when
 * they are drawn, so the slices of a job match what is painted.
 */
#include "app/ui/print/PrintPainter.h"

#include "model/AnsiText.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace balanzo {

namespace {

constexpr double kMmPerInch = 25.4;

// Sizes within 0.05 mm of A4 or Letter get the named page size, so rounding in a printer's figures
// does not turn them into custom paper. Width and height are compared as given: a swapped pair
// does not match and becomes a custom size.
QPageSize pageSizeOf(const PaperSize &paper)
{
    const auto near = [](double a, double b) {
        return std::abs(a - b) < 0.05;
    };
    if (near(paper.width, kPaperA4.width) && near(paper.height, kPaperA4.height))
        return QPageSize(QPageSize::A4);
    if (near(paper.width, kPaperLetter.width) && near(paper.height, kPaperLetter.height))
        return QPageSize(QPageSize::Letter);
    return QPageSize(QSizeF(paper.width, paper.height), QPageSize::Millimeter);
}

QPageLayout::Orientation layoutOrientation(PageOrientation orientation)
{
    return orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait;
}

// The corner is a position and goes through toDevice; width and height are lengths and are just
// scaled.
QRectF deviceRect(const PrintBox &box, const PageGeometry &geometry)
{
    return {geometry.toDevice(box.x, box.y),
            QSizeF(box.width * geometry.unitsPerMmX, box.height * geometry.unitsPerMmY)};
}

// Formatted text is laid out in points on a device of 72 dots per inch:
// with the fonts' design metrics its lines break the same on the screen,
// the preview, a printer and a PDF.
constexpr double kPointsPerMm = 72.0 / kMmPerInch;

QPaintDevice &pointDevice()
{
    // Built once and shared, because document layouts keep a pointer to it. 72 dots per inch is
    // 2834.6 dots per metre, rounded to 2835, which reads back as 72.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = int(std::lround(72.0 / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

// The margin is zero because the box already excludes the page's margins. The page size makes the
// document break into pages: a box 180 mm wide gives lines of about 510 points. Changing anything
// here moves the breaks for both counting and drawing.
void layOut(QTextDocument &document, const QString &html, const PrintBox &box)
{
    document.documentLayout()->setPaintDevice(&pointDevice());
    document.setUseDesignMetrics(true);
    document.setDocumentMargin(0);
    document.setHtml(html);
    document.setPageSize(QSizeF(box.width * kPointsPerMm, box.height * kPointsPerMm));
}

void paintRichText(QPainter &painter, const PrintRichText &text, const PageGeometry &geometry)
{
    QTextDocument document;
    layOut(document, QString::fromStdString(text.html), text.box);
    const QSizeF page = document.pageSize();
    const QRectF target = deviceRect(text.box, geometry);
    painter.save();
    // The corner is in device units, so this move comes before the scaling to points. At 600 dpi
    // the scale is 23.62 / 2.835, about 8.33 units per point.
    painter.translate(target.topLeft());
    painter.scale(geometry.unitsPerMmX / kPointsPerMm, geometry.unitsPerMmY / kPointsPerMm);
    // The whole document is shifted up and all but one page clipped away. With pages 700 points
    // high, slice 2 covers 1400 to 2100 and the shift is -1400.
    const QRectF slice(QPointF(0, text.slice * page.height()), page);
    painter.translate(0, -slice.top());
    painter.setClipRect(slice);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = slice;
    // Text without a colour of its own takes this palette entry; black keeps it independent of the
    // desktop's theme.
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

int RichTextPageCount(const std::string &html, const PrintBox &box)
{
    QTextDocument document;
    layOut(document, QString::fromStdString(html), box);
    // Even an empty text counts as one page.
    return std::max(1, document.pageCount());
}

PrintJob FormattedTextJob(const AnsiString &title, const std::string &html, const PaperSize &paper)
{
    PrintJob job;
    job.title = title;
    job.orientation = PageOrientation::Portrait;
    const PrintBox box{kFormattedTextMarginMm,
                       kFormattedTextMarginMm,
                       paper.width - 2 * kFormattedTextMarginMm,
                       paper.height - 2 * kFormattedTextMarginMm};
    const int pages = RichTextPageCount(html, box);
    // Each page carries the full text and its own slice number from 0; three pages hold slices 0,
    // 1 and 2, and the drawing picks the part to show.
    for (int slice = 0; slice < pages; ++slice)
        job.pages.emplace_back().addRichText(box, html, slice);
    return job;
}

// Units per millimetre come from the logical resolution: 600 dpi gives about 23.62.
PageGeometry GeometryOf(const QPaintDevice &device)
{
    PageGeometry geometry;
    geometry.unitsPerMmX = device.logicalDpiX() / kMmPerInch;
    geometry.unitsPerMmY = device.logicalDpiY() / kMmPerInch;
    return geometry;
}

PageGeometry GeometryOf(const QPagedPaintDevice &device)
{
    // The cast selects the overload above; without it this function would call itself without end.
    PageGeometry geometry = GeometryOf(static_cast<const QPaintDevice &>(device));
    // Outside full-page mode the painter's origin is the printable area's
    // corner; the layouts measure from the paper's.
    const QPageLayout layout = device.pageLayout();
    if (layout.mode() != QPageLayout::FullPageMode) {
        // With a printable area starting 5 mm in at 600 dpi, the paper's corner lies at about -118
        // units.
        const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
        geometry.paperCorner
            = QPointF(-paint.left() * geometry.unitsPerMmX, -paint.top() * geometry.unitsPerMmY);
    }
    return geometry;
}

QFont ScreenFontOf(const PrintFont &font)
{
    // Liberation Sans is drawn to Arial's metrics: the layouts' columns were
    // measured with Arial.
    const QString family = font.family == "Arial" ? QStringLiteral("Liberation Sans")
                                                  : QString::fromStdString(font.family);
    QFont drawn(family);
    drawn.setPointSizeF(font.pointSize);
    drawn.setBold(font.bold);
    drawn.setItalic(font.italic);
    drawn.setUnderline(font.underline);
    // Unhinted, so that widths scale with the resolution and a right-aligned
    // text ends where the layout says at every resolution.
    drawn.setHintingPreference(QFont::PreferNoHinting);
    drawn.setStyleStrategy(QFont::PreferOutline);
    return drawn;
}

void PaintPage(QPainter &painter, const PrintPage &page, const PageGeometry &geometry)
{
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    // Widths follow the vertical resolution: 0.25 mm at 600 dpi is about 5.9 units. Flat caps end
    // a rule exactly at its x2 instead of half a pen width beyond.
    const auto penOf = [&](double widthMm) {
        QPen pen(Qt::black);
        pen.setWidthF(widthMm * geometry.unitsPerMmY);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    };
    for (const PrintItem &item : page.items) {
        if (const auto *text = std::get_if<PrintText>(&item)) {
            const QFont font = ScreenFontOf(text->font);
            painter.setFont(font);
            painter.setPen(Qt::black);
            // Measured for the painter's device, so that the ascent and text widths are in the
            // units being drawn in.
            const QFontMetricsF metrics(painter.font(), painter.device());
            const QString shown = ansiToQString(text->text);
            QPointF at = geometry.toDevice(text->x, text->y);
            // The layout gives the top of the text while drawText wants the baseline, hence the
            // ascent.
            at.ry() += metrics.ascent();
            // For right-aligned text x is the right edge: a text 300 units wide at 2000 starts at
            // 1700.
            if (text->align == TextAlign::Right)
                at.rx() -= metrics.horizontalAdvance(shown);
            painter.drawText(at, shown);
        } else if (const auto *rule = std::get_if<PrintRule>(&item)) {
            painter.setPen(penOf(rule->penWidth));
            painter.drawLine(geometry.toDevice(rule->x1, rule->y),
                             geometry.toDevice(rule->x2, rule->y));
        } else if (const auto *frame = std::get_if<PrintFrame>(&item)) {
            QPen pen = penOf(frame->penWidth);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // Qt takes the corners' radii, half the ellipse's size.
            painter.drawRoundedRect(QRectF(geometry.toDevice(frame->x1, frame->y1),
                                           geometry.toDevice(frame->x2, frame->y2)),
                                    frame->cornerWidth / 2 * geometry.unitsPerMmX,
                                    frame->cornerHeight / 2 * geometry.unitsPerMmY,
                                    Qt::AbsoluteSize);
        } else if (const auto *picture = std::get_if<PrintPicture>(&item)) {
            // A picture that does not parse leaves its box empty and the page goes on.
            QSvgRenderer svg(QByteArray::fromStdString(picture->svg));
            if (svg.isValid())
                svg.render(&painter, deviceRect(picture->box, geometry));
        } else {
            // The last alternative is taken for granted: a new item type needs its own branch
            // above, or std::get throws here.
            paintRichText(painter, std::get<PrintRichText>(item), geometry);
        }
    }
    painter.restore();
}

// The short side always comes first, whatever the orientation: 279.4 x 215.9 becomes 215.9 x
// 279.4. Orientation travels separately.
PaperSize PaperOf(const QPageLayout &layout)
{
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    return {std::min(size.width(), size.height()), std::max(size.width(), size.height())};
}

void PreparePaper(QPagedPaintDevice &device, const PaperSize &paper, PageOrientation orientation)
{
    device.setPageLayout(
        QPageLayout(pageSizeOf(paper), layoutOrientation(orientation), QMarginsF(0, 0, 0, 0)));
}

void PaintPages(
    QPainter &painter, QPagedPaintDevice &device, const PrintJob &job, int first, int last)
{
    // Pages count from 1 and the range is trimmed to the job: 0 to 99 of three pages paints 1 to
    // 3. An empty range paints nothing.
    first = std::max(first, 1);
    last = std::min(last, int(job.pages.size()));
    for (int number = first; number <= last; ++number) {
        // Starting the painter has already opened the first sheet, so a new one is needed just
        // between pages.
        if (number > first)
            device.newPage();
        PaintPage(painter, job.pages[size_t(number - 1)], GeometryOf(device));
    }
}

bool PrintJobPages(QPrinter &printer, const PrintJob &job, int first, int last, QString *error)
{
    printer.setDocName(ansiToQString(job.title));
    // Set before the painter begins, so that its origin is the paper's corner, where the layouts
    // measure from. The paper size stays the printer's own.
    printer.setFullPage(true);
    printer.setPageOrientation(layoutOrientation(job.orientation));
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Imposible comenzar la impresión");
        return false;
    }
    PaintPages(painter, printer, job, first, last);
    painter.end();
    return true;
}

bool WriteJobPdf(const PrintJob &job, const PaperSize &paper, const QString &path, QString *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // QSaveFile writes beside the target and replaces it on commit, so a failure before then
    // leaves an existing PDF as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    {
        // The inner block ends the painter and the writer before the commit, when the file has to
        // be complete.
        QPdfWriter writer(&file);
        writer.setTitle(ansiToQString(job.title));
        writer.setCreator(QStringLiteral("Balanzo"));
        PreparePaper(writer, paper, job.orientation);
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return fail(QStringLiteral("Imposible escribir el PDF"));
        }
        PaintPages(painter, writer, job, 1, int(job.pages.size()));
        painter.end();
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace balanzo
