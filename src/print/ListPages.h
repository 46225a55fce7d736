// What the listings share: their fonts, the header of the portrait
// listings, the layouts' vertical steps and the paging of rows.
#pragma once

#include "print/PageModel.h"

#include <functional>

namespace balanzo {

PrintFont ArialFont(int pointSize, bool bold = false, bool italic = false, bool underline = false);

// A listing in portrait, under that print job's title, with no page yet.
PrintJob PortraitJob(std::string_view title);

// The layouts give their vertical steps as a printer position, which loses
// the 3 mm of the top margin on the way: a step of s moves s - 3 mm down.
constexpr double LayoutStep(double step)
{
    return step - 3;
}

// "Página N° n" at (5, 7) in 8-point italic and the title in 12-point bold,
// at (80, 21) unless the listing places it elsewhere.
void AddPortraitHeader(PrintPage &page,
                       int pageNumber,
                       std::string_view title,
                       double titleX = 80,
                       double titleY = 21);

struct RowPaging
{
    int rowCount = 0;
    int firstPageRows = 1; // rows on the first page
    int nextPageRows = 1;  // rows on each following page
    double firstY = 0;     // the first row's top on the first page
    double nextFirstY = 0; // and on the following pages
    double pitch = 0;
};

// Lays the rows out: startPage(page, number) on each new page (numbered
// from 1), then drawRow(page, index, y) for each row. A new page is started
// only for a row that does not fit, so a full last page is not followed by
// an empty one; a listing without rows is one page with its header.
void PageRows(PrintJob &job,
              const RowPaging &paging,
              const std::function<void(PrintPage &, int)> &startPage,
              const std::function<void(PrintPage &, int, double)> &drawRow);

// Paging of a listing whose rows are a single line of text of `pointSize`,
// with the same count and start on every page.
RowPaging TextRowPaging(int rowCount,
                        int layoutRows,
                        double firstY,
                        double pitch,
                        int pointSize,
                        const PaperSize &paper,
                        PageOrientation orientation);

} // namespace balanzo
