/*
 * Lays out one entry on a portrait page: title and rules, two columns of labelled fields, a table
 * of split lines, then a closing block with the transfer and the balance. From the first split
 * line on, a single y runs down the page; when the next text would pass the foot, a page is added
 * and y starts again at 30. All drawing goes through one page pointer, which has to follow the
 * newest page.
 */
#include "print/EntryDetailListing.h"

#include "engine/AccountStatus.h"
#include "model/EntryText.h"
#include "model/Formats.h"
#include "print/ListPages.h"

namespace balanzo {

PrintJob PrintEntryDetail(const TApunte &entry, const PaperSize &paper)
{
    PrintJob job = PortraitJob(ansi("Impresión del detalle de un registro"));
    job.pages.emplace_back();
    PrintPage *page = &job.pages.back();
    const PrintFont text = ArialFont(10);
    page->addText(60, 15, ArialFont(12, true), ansi(kEntryDetailCaption));
    page->addRule(10, 195, 22);
    page->addRule(10, 195, 23);

    // The page pointer is captured by reference, so after a page break a field lands on the new
    // page. A label at 110 has its value at 150.
    const auto field = [&](double labelX, double y, const char *label, const AnsiString &value) {
        page->addText(labelX, y, text, ansi(label));
        page->addText(labelX + 40, y, text, value);
    };
    field(10, 30, "Fecha:", EntryDateText(entry));
    field(10, 38, "Fecha valor:", ShortDateText(entry.DATEVALUE));
    field(10, 46, "Tipo:", entry.TYPE);
    field(10, 54, "Tercero:", entry.TIERS);
    field(10, 62, "Categoría:", entry.CAT);
    field(10, 70, "Subcategoría:", entry.SCAT);
    field(10, 78, "Nota:", entry.NOTES);
    field(110, 30, "Gasto:", EntryDebitText(entry));
    field(110, 38, "Ingreso:", EntryCreditText(entry));
    field(110, 46, "Punteo:", MarkText(entry.P));
    field(110, 54, "Fecha de punteo:", ShortDateText(entry.DATEP));
    page->addRule(10, 195, 88);
    page->addText(10, 93, text, "Desglose");
    page->addText(15, 101, text, ansi("Categorías"));
    page->addText(90, 101, text, ansi("Subcategorías"));
    page->addText(165, 101, text, "Importes");

    // A line's top must leave its text above the foot of the paper.
    const double lastTop
        = paper.pageHeight(PageOrientation::Portrait) - kFootMarginMm - TextDepthMm(text.pointSize);
    double y = 108;
    for (const TDesglose &split : entry.Splits) {
        if (y > lastTop) {
            // The rest of the lines on a following page, below the title's
            // place, which stays empty.
            job.pages.emplace_back();
            // Without this the remaining lines would go to the previous page, through a pointer
            // that adding a page may have invalidated.
            page = &job.pages.back();
            y = 30;
        }
        page->addText(15, y, text, split.Category.str());
        page->addText(90, y, text, split.Subcategory.str());
        page->addText(165, y, text, SplitAmountText(split));
        y += LayoutStep(8);
    }
    // The closing lines stay together.
    if (y + LayoutStep(5) + 3 * LayoutStep(8) > lastTop) {
        // The test above takes the top of the last closing line, the balance: one step of 5 and
        // three of 8 below y.
        job.pages.emplace_back();
        page = &job.pages.back();
        y = 30;
    }
    y += LayoutStep(5);
    page->addRule(10, 195, y);
    y += LayoutStep(8);
    field(10, y, "Cuenta relacionada:", entry.LIAISON);
    y += LayoutStep(8);
    field(10, y, "Identificador de la relación:", entry.ID_LIEN);
    y += LayoutStep(8);
    field(10, y, "Saldo:", EntryBalanceText(entry));
    return job;
}

} // namespace balanzo
