/*
 * Collects what a listing draws as items on pages and writes a whole job out as text. The add
 * methods append to a page's items, so the order of the calls is the drawing order that DumpText
 * follows. TextDepthMm and RowsPerPage are plain arithmetic that tells a layout how many rows to
 * place before it starts another page. The helpers at the top give numbers, fonts, boxes and texts
 * their written form.
 */
#include "print/PageModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace balanzo {
namespace {

std::string millimetres(double value)
{
    char buffer[32];
    // Rounds to one decimal, so 279.4 gives "279,4". The replacement below has nothing to do if
    // the C locale already writes a comma.
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    std::string text(buffer);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string fontText(const PrintFont &font)
{
    std::string text = font.family + ' ' + std::to_string(font.pointSize);
    std::string styles;
    if (font.bold)
        styles += 'N';
    if (font.italic)
        styles += 'C';
    if (font.underline)
        styles += 'S';
    // The space goes in only with a style, so a regular font reads "Arial 9" with nothing
    // trailing.
    if (!styles.empty())
        text += ' ' + styles;
    return text;
}

std::string escaped(std::string_view utf8)
{
    std::string text;
    text.reserve(utf8.size());
    // Going byte by byte is sound in UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above and never match these ASCII cases.
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            text += "\\\\";
            break;
        case '\t':
            text += "\\t";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        default:
            text += c;
        }
    }
    return text;
}

std::string boxText(const PrintBox &box)
{
    return millimetres(box.x) + '\t' + millimetres(box.y) + '\t' + millimetres(box.width) + '\t'
           + millimetres(box.height);
}

} // namespace

void PrintPage::addText(double x, double y, const PrintFont &font, std::string_view text)
{
    if (!text.empty())
        items.emplace_back(PrintText{x, y, font, TextAlign::Left, AnsiString(text)});
}

void PrintPage::addRightText(double x, double y, const PrintFont &font, std::string_view text)
{
    if (!text.empty())
        items.emplace_back(PrintText{x, y, font, TextAlign::Right, AnsiString(text)});
}

void PrintPage::addRule(double x1, double x2, double y, double penWidth)
{
    items.emplace_back(PrintRule{x1, x2, y, penWidth});
}

void PrintPage::addFrame(const PrintFrame &frame)
{
    items.emplace_back(frame);
}

void PrintPage::addPicture(const PrintBox &box, std::string svg)
{
    items.emplace_back(PrintPicture{box, std::move(svg)});
}

void PrintPage::addRichText(const PrintBox &box, std::string html, int slice)
{
    items.emplace_back(PrintRichText{box, std::move(html), slice});
}

double TextDepthMm(int pointSize)
{
    // For 9 points: 9 * 25.4 / 72 = 3.175 mm, times 1.15 is about 3.65 mm.
    return pointSize * 25.4 / 72.0 * 1.15;
}

int RowsPerPage(int layoutRows,
                double firstY,
                double pitch,
                double rowDepth,
                const PaperSize &paper,
                PageOrientation orientation)
{
    // The lowest top a row may have. With A4 portrait and a depth of 3.65 this is 297 - 5 - 3.65 =
    // 288.35; from a firstY of 48 with a pitch of 5 that leaves 48.07 steps, so 48 whole steps
    // and, with the row at firstY itself, 49 rows.
    const double lastTop = paper.pageHeight(orientation) - kFootMarginMm - rowDepth;
    // A little slack, so that a row ending exactly on the limit is not lost
    // to rounding.
    const int fitting = int(std::floor((lastTop - firstY) / pitch + 1e-6)) + 1;
    // On very short paper `fitting` can be zero or negative; the floor of one keeps a row on the
    // page even then.
    return std::max(1, std::min(layoutRows, fitting));
}

std::string DumpText(const PrintJob &job)
{
    std::string text;
    int number = 0;
    for (const PrintPage &page : job.pages) {
        text += "página " + std::to_string(++number) + '\n';
        for (const PrintItem &item : page.items) {
            if (const auto *t = std::get_if<PrintText>(&item)) {
                text += "texto\t" + millimetres(t->x) + '\t' + millimetres(t->y) + '\t'
                        + fontText(t->font) + '\t' + (t->align == TextAlign::Left ? "izq" : "der")
                        + '\t' + escaped(ansiToUtf8(t->text)) + '\n';
            } else if (const auto *r = std::get_if<PrintRule>(&item)) {
                text += "regla\t" + millimetres(r->x1) + '\t' + millimetres(r->x2) + '\t'
                        + millimetres(r->y);
                // The exact comparison works because a rule added without a width carries this
                // same constant.
                if (r->penWidth != kRulePenWidthMm)
                    text += '\t' + millimetres(r->penWidth);
                text += '\n';
            } else if (const auto *f = std::get_if<PrintFrame>(&item)) {
                text += "marco";
                for (const double value :
                     {f->x1, f->y1, f->x2, f->y2, f->cornerWidth, f->cornerHeight, f->penWidth})
                    text += '\t' + millimetres(value);
                text += '\n';
            } else if (const auto *p = std::get_if<PrintPicture>(&item)) {
                // Only the SVG's size in bytes is written, not its content.
                text += "imagen\t" + boxText(p->box) + '\t' + std::to_string(p->svg.size()) + '\n';
            } else {
                // This branch takes whatever is left, so a new alternative in PrintItem needs its
                // own branch above, or std::get throws here.
                const auto &r = std::get<PrintRichText>(item);
                // Slices count from 0 and the text shows pages from 1.
                text += "texto con formato\t" + boxText(r.box) + '\t' + std::to_string(r.slice + 1)
                        + '\n';
            }
        }
    }
    return text;
}

} // namespace balanzo
