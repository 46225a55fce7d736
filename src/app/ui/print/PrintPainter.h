// The printed listings on a device: a PrintJob's millimetres turned into the
// device's own units, on a printer, the preview or a PDF file. One drawing
// code for all of them, so the preview shows what the printer prints.
//
// A text's position is the top-left corner of its line (top-right for a
// right-aligned one); a painter draws text at its baseline, so the font's
// ascent is added. "Arial" is drawn with Liberation Sans, which has Arial's
// metrics, at the text's point size in the device's resolution.
#pragma once

#include "print/PageModel.h"

#include <QPointF>
#include <QString>

class QFont;
class QPageLayout;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPrinter;

namespace balanzo {

// Where the paper lies on a device: its resolution in device units per
// millimetre on each axis, and the paper's top-left corner in the
// painter's coordinates (a printer that paints only its printable area
// puts the paper's corner above and left of the painter's origin).
struct PageGeometry
{
    double unitsPerMmX = 1;
    double unitsPerMmY = 1;
    QPointF paperCorner;

    QPointF toDevice(double xMm, double yMm) const
    {
        return {paperCorner.x() + xMm * unitsPerMmX, paperCorner.y() + yMm * unitsPerMmY};
    }
};

// The device's exact resolution (its logical dots per inch), the paper's
// corner at the painter's origin.
PageGeometry GeometryOf(const QPaintDevice &device);
// A paged device: its resolution, and the paper's corner from its page
// layout (at the origin in full-page mode).
PageGeometry GeometryOf(const QPagedPaintDevice &device);

// The font a printed text is drawn with: "Arial" as Liberation Sans.
QFont ScreenFontOf(const PrintFont &font);

// How many pages a formatted text (UTF-8 HTML) takes laid out in boxes of
// that size, as PaintPage draws its slices: at least one.
int RichTextPageCount(const std::string &html, const PrintBox &box);

// The margin a formatted text keeps on every side of the paper.
inline constexpr double kFormattedTextMarginMm = 20;

// A formatted text (UTF-8 HTML) on as many portrait pages as it takes,
// inside those margins, under that job title.
PrintJob FormattedTextJob(const AnsiString &title, const std::string &html, const PaperSize &paper);

// Draws one page with the painter, whose device the geometry describes.
void PaintPage(QPainter &painter, const PrintPage &page, const PageGeometry &geometry);

// The paper of a device's page layout, in portrait millimetres.
PaperSize PaperOf(const QPageLayout &layout);

// Sets the device up for the job: the paper (A4 and Letter by their names),
// the job's orientation, and no margins, so that the painter's origin is
// the paper's corner.
void PreparePaper(QPagedPaintDevice &device, const PaperSize &paper, PageOrientation orientation);

// Paints pages first to last (numbered from 1, clamped to the job) on a
// painter already begun on the device, a new page between pages.
void PaintPages(
    QPainter &painter, QPagedPaintDevice &device, const PrintJob &job, int first, int last);

// Prints pages first to last of the job on the printer, under the job's
// title; false with the reason when the printer could not start.
bool PrintJobPages(QPrinter &printer, const PrintJob &job, int first, int last, QString *error);

// Writes the job as a PDF on that paper, through a temporary file: the file
// is written whole or left as it was. False with the reason in `error`.
bool WriteJobPdf(const PrintJob &job, const PaperSize &paper, const QString &path, QString *error);

} // namespace balanzo
