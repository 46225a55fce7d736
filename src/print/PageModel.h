// The printed listings as data: pages of texts and rules at their places in
// millimetres, with their fonts, before any painter sees them. One drawing
// code puts a PrintJob on a printer, the preview or a PDF; the command line
// and the tests read it through DumpText.
//
// Positions are the layouts' millimetres from the paper's left and top
// edges. A text is anchored at the top of its line: at its top-left corner,
// or at its top-right corner when it is right-aligned (it ends at x). A
// rule is a horizontal line from x1 to x2 at y, drawn with a pen of
// kRulePenWidthMm. Texts are black on a transparent background.
#pragma once

#include "model/AnsiText.h"

#include <string>
#include <variant>
#include <vector>

namespace balanzo {

inline constexpr double kRulePenWidthMm = 0.2;

struct PrintFont
{
    std::string family = "Arial";
    int pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const PrintFont &) const = default;
};

enum class TextAlign { Left, Right };

struct PrintText
{
    double x = 0;
    double y = 0;
    PrintFont font;
    TextAlign align = TextAlign::Left;
    AnsiString text; // Windows-1252, as the document keeps it
};

struct PrintRule
{
    double x1 = 0;
    double x2 = 0;
    double y = 0;
    double penWidth = kRulePenWidthMm;
};

// A rectangle from (x1, y1) to (x2, y2) whose corners are quarters of an
// ellipse cornerWidth wide and cornerHeight tall, outlined with a pen of
// penWidth millimetres and not filled.
struct PrintFrame
{
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double cornerWidth = 0;
    double cornerHeight = 0;
    double penWidth = kRulePenWidthMm;
};

// A box on the page, in millimetres from the paper's top-left corner.
struct PrintBox
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// A picture drawn to fill its box: an SVG document (a chart), vector all the
// way to the printer.
struct PrintPicture
{
    PrintBox box;
    std::string svg;
};

// One page of a formatted text (a note). The text is laid out once as pages
// the size of the box, with the fonts' design metrics, so that every device
// breaks its lines and pages alike; the box shows page `slice` of it (from
// 0). Pagination needs the fonts, so the windows' side counts the pages.
struct PrintRichText
{
    PrintBox box;
    std::string html; // UTF-8
    int slice = 0;
};

using PrintItem = std::variant<PrintText, PrintRule, PrintFrame, PrintPicture, PrintRichText>;

struct PrintPage
{
    std::vector<PrintItem> items; // in drawing order

    // An empty text draws nothing and is not kept.
    void addText(double x, double y, const PrintFont &font, std::string_view text);
    void addRightText(double x, double y, const PrintFont &font, std::string_view text);
    void addRule(double x1, double x2, double y, double penWidth = kRulePenWidthMm);
    void addFrame(const PrintFrame &frame);
    void addPicture(const PrintBox &box, std::string svg);
    void addRichText(const PrintBox &box, std::string html, int slice);
};

enum class PageOrientation { Portrait, Landscape };

struct PrintJob
{
    AnsiString title; // the print job's document name
    PageOrientation orientation = PageOrientation::Portrait;
    std::vector<PrintPage> pages; // a listing always has at least one
};

// The paper in portrait, in millimetres.
struct PaperSize
{
    double width = 210;
    double height = 297;

    // How tall a page is once turned to the orientation.
    double pageHeight(PageOrientation orientation) const
    {
        return orientation == PageOrientation::Portrait ? height : width;
    }
};
inline constexpr PaperSize kPaperA4{210, 297};
inline constexpr PaperSize kPaperLetter{215.9, 279.4};

// What a printer cannot print at the foot of a page. The layouts count the
// top margin into their positions (a position y is printed y - 3 mm below
// the printable area's top); the foot has no such allowance, so rows are
// kept this far above the paper's edge.
inline constexpr double kFootMarginMm = 5;

// How far a text line reaches below its top: its point size in millimetres
// times Arial's line height (ascent and descent, 1.15 em rounded up).
double TextDepthMm(int pointSize);

// The rows a listing puts on a page: those its layout allows, but never
// more than fit above the foot margin. The first row's top is at firstY,
// the next ones `pitch` apart, and each reaches `rowDepth` below its top.
// Always at least one.
int RowsPerPage(int layoutRows,
                double firstY,
                double pitch,
                double rowDepth,
                const PaperSize &paper,
                PageOrientation orientation);

// The job as text, UTF-8 with LF line ends, one line per page and item:
//
//     página N
//     texto<TAB>x<TAB>y<TAB>fuente<TAB>izq|der<TAB>texto
//     regla<TAB>x1<TAB>x2<TAB>y[<TAB>pluma]
//     marco<TAB>x1<TAB>y1<TAB>x2<TAB>y2<TAB>ancho<TAB>alto<TAB>pluma
//     imagen<TAB>x<TAB>y<TAB>ancho<TAB>alto<TAB>bytes
//     texto con formato<TAB>x<TAB>y<TAB>ancho<TAB>alto<TAB>página
//
// Millimetres with one decimal and a decimal comma ("22,0", "279,4"), as the
// program writes its numbers. A rule's pen width is written only when it
// is not the usual kRulePenWidthMm; a frame gives its corners' ellipse
// (ancho, alto) and its pen width. The font reads family, point size and then its
// styles as letters, none for a regular font: N bold (negrita), C italic
// (cursiva), S underline (subrayado): "Arial 9", "Arial 12 N", "Arial 9 NS".
// In the text a backslash, tab, line feed and carriage return are written
// "\\", "\t", "\n" and "\r", so that every item stays on its line.
std::string DumpText(const PrintJob &job);

} // namespace balanzo
