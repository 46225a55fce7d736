/*
 * Lays the calculator's lines out on a single portrait page, moving one y position down as it
 * goes.
 */
#include "print/FinancialCalcListing.h"

#include "print/ListPages.h"

namespace balanzo {

PrintJob PrintFinancialCalc(const std::vector<AnsiString> &lines)
{
    PrintJob job = PortraitJob(ansi("Impresión del cálculo financiero"));
    job.pages.emplace_back();
    PrintPage &page = job.pages.back();
    page.addText(10, 21, ArialFont(12, true, false, true), job.title);
    if (lines.empty())
        return job;
    // The first line sits at 48 and the rule at 58, so the second line starts at 73.
    double y = 48;
    page.addText(10, y, ArialFont(12, true), lines.front());
    y += 10;
    page.addRule(10, 190, y);
    y += 15;
    for (size_t i = 1; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        page.addText(20, y, ArialFont(11, last), lines[i]);
        y += 15;
    }
    return job;
}

} // namespace balanzo
