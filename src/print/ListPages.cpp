/*
 * Shared building blocks of the row listings. A listing takes its job from PortraitJob and its row
 * counts from TextRowPaging, then hands both to PageRows, which creates the pages. PageRows
 * decides only the page and height of a row; the drawing is left to the caller's two callbacks.
 */
#include "print/ListPages.h"

namespace balanzo {

PrintJob PortraitJob(std::string_view title)
{
    PrintJob job;
    job.title = AnsiString(title);
    job.orientation = PageOrientation::Portrait;
    return job;
}

PrintFont ArialFont(int pointSize, bool bold, bool italic, bool underline)
{
    PrintFont font;
    font.pointSize = pointSize;
    font.bold = bold;
    font.italic = italic;
    font.underline = underline;
    return font;
}

void AddPortraitHeader(
    PrintPage &page, int pageNumber, std::string_view title, double titleX, double titleY)
{
    page.addText(5, 7, ArialFont(8, false, true), ansi("Página N° ") + std::to_string(pageNumber));
    page.addText(titleX, titleY, ArialFont(12, true), title);
}

void PageRows(PrintJob &job,
              const RowPaging &paging,
              const std::function<void(PrintPage &, int)> &startPage,
              const std::function<void(PrintPage &, int, double)> &drawRow)
{
    // The page joins the job before startPage runs, so the job's size is already the new page's
    // number.
    const auto newPage = [&] {
        job.pages.emplace_back();
        startPage(job.pages.back(), int(job.pages.size()));
    };
    newPage();
    int onPage = 0;
    for (int index = 0; index < paging.rowCount; ++index) {
        const bool first = job.pages.size() == 1;
        // Checked before drawing: with 48 rows a page, index 48 opens page 2.
        if (onPage == (first ? paging.firstPageRows : paging.nextPageRows)) {
            newPage();
            onPage = 0;
        }
        const double top = job.pages.size() == 1 ? paging.firstY : paging.nextFirstY;
        // The page is looked up again for each row, since adding a page can move the earlier ones
        // in memory.
        drawRow(job.pages.back(), index, top + onPage * paging.pitch);
        ++onPage;
    }
}

RowPaging TextRowPaging(int rowCount,
                        int layoutRows,
                        double firstY,
                        double pitch,
                        int pointSize,
                        const PaperSize &paper,
                        PageOrientation orientation)
{
    const int rows
        = RowsPerPage(layoutRows, firstY, pitch, TextDepthMm(pointSize), paper, orientation);
    return {rowCount, rows, rows, firstY, firstY, pitch};
}

} // namespace balanzo
