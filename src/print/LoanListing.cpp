#include "print/LoanListing.h"

#include "print/ListPages.h"

namespace balanzo {
namespace {

constexpr int kRowsPerPage = 45;
constexpr double kFirstRowY = 48;
constexpr double kRowPitch = LayoutStep(8);
constexpr double kHeadingsY = 40;
// The table's rules are drawn heavier than the other listings' rules.
constexpr double kTablePenMm = 0.3;
constexpr double kFramePenMm = 0.4;

struct Column
{
    double x;
    bool right; // the text ends at x
};
// "N°", "Fecha", "Vencimiento", "Intereses", "Seguro", "Amortización",
// "Capital debido": where each cell goes.
constexpr Column kCells[LoanColumns]
    = {{5, false}, {20, false}, {60, true}, {87, true}, {120, true}, {155, true}, {185, true}};
constexpr double kHeadingX[LoanColumns] = {5, 20, 45, 75, 105, 135, 165};

void startPage(PrintPage &page, int number)
{
    AddPortraitHeader(page, number, ansi("TABLA DE AMORTIZACIÓN"), 75, 20);
    // The layout gives the corners as a position, (10, 10), which the
    // printer's margin shifts as any position: an ellipse 6 mm by 7 mm.
    page.addFrame({15, 17, 195, 30, 10 - 4, LayoutStep(10), kFramePenMm});
    const PrintFont headings = ArialFont(number == 1 ? 10 : 9, true);
    const LoanRow &names = LoanHeadings();
    for (size_t c = 0; c < LoanColumns; ++c)
        page.addText(kHeadingX[c], kHeadingsY, headings, names[c]);
    page.addRule(5, 205, 44, kTablePenMm);
}

// The totals strip, on the row position `y`, under its rule.
void addTotals(PrintPage &page,
               double y,
               const std::array<AnsiString, 5> &totals,
               std::string_view rateText)
{
    page.addRule(5, 205, y - 1, kTablePenMm);
    const PrintFont bold = ArialFont(9, true);
    page.addText(5, y, bold, totals[0]);
    page.addText(55, y, bold, totals[1]);
    page.addText(100, y, bold, totals[2]);
    page.addText(145, y, bold, totals[3]);
    page.addText(5, y + kRowPitch, bold, totals[4]);
    page.addText(55, y + kRowPitch, bold, ansi("Tasa (%) : ") + AnsiString(rateText));
}

} // namespace

PrintJob PrintLoanTable(const LoanTable &table, std::string_view rateText, const PaperSize &paper)
{
    PrintJob job = PortraitJob(ansi("Impresión de la tabla de amortización"));
    const RowPaging paging = TextRowPaging(
        int(table.rows.size()), kRowsPerPage, kFirstRowY, kRowPitch, 9, paper, job.orientation);
    double lastY = kFirstRowY - kRowPitch;
    PageRows(job, paging, startPage, [&](PrintPage &page, int index, double y) {
        const LoanRow &row = table.rows[size_t(index)];
        const PrintFont font = ArialFont(9);
        for (size_t c = 0; c < LoanColumns; ++c) {
            if (kCells[c].right)
                page.addRightText(kCells[c].x, y, font, row[c]);
            else
                page.addText(kCells[c].x, y, font, row[c]);
        }
        lastY = y;
    });
    double totalsY = lastY + kRowPitch;
    const double foot = paper.pageHeight(job.orientation) - kFootMarginMm;
    if (totalsY + kRowPitch + TextDepthMm(9) > foot) {
        job.pages.emplace_back();
        startPage(job.pages.back(), int(job.pages.size()));
        totalsY = kFirstRowY;
    }
    addTotals(job.pages.back(), totalsY, table.totals, rateText);
    return job;
}

} // namespace balanzo
