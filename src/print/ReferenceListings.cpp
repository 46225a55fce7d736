/*
 * Prints payees, categories, types and scheduled entries as rows of a single text line. Each
 * listing makes a portrait job, lets TextRowPaging work out the rows per page, and gives PageRows
 * one callback for a page's header and one for a row at a given height. The callbacks capture
 * local variables by reference, which holds because PageRows has finished with them when it
 * returns.
 */
#include "print/ReferenceListings.h"

#include "model/Formats.h"
#include "print/ListPages.h"

namespace balanzo {
namespace {

// An upper limit, reached on A4. With rows 5 mm apart, Letter takes 47 when they start at y 38 and
// 45 when they start at y 48.
constexpr int kListRows = 48;

// Types and scheduled entries: the header, the column headings in 10 point
// at y 38 and a rule under them.
void addTableHeader(PrintPage &page,
                    int number,
                    std::string_view title,
                    std::initializer_list<std::pair<double, const char *>> headings)
{
    AddPortraitHeader(page, number, title);
    page.addRule(10, 195, 28);
    page.addRule(10, 195, 29);
    for (const auto &[x, heading] : headings)
        page.addText(x, 38, ArialFont(10), ansi(heading));
    page.addRule(10, 195, 44);
}

// The title of the lists that say they go on.
AnsiString continuedTitle(std::string_view title, int number)
{
    // Page 1 keeps the bare title; the suffix starts with page 2.
    return AnsiString(title) + (number > 1 ? " (sigue)" : "");
}

} // namespace

PrintJob PrintPayees(const TTercerosList &payees, const PaperSize &paper)
{
    const AnsiString title = ansi("Impresión de terceros");
    PrintJob job = PortraitJob(title);
    const PrintFont font = ArialFont(9);
    PageRows(
        job,
        TextRowPaging(
            payees.count(), kListRows, 38, LayoutStep(8), 9, paper, PageOrientation::Portrait),
        [&](PrintPage &page, int number) {
            // Only the printed header gets the suffix; the job keeps the plain title as its
            // document name.
            AddPortraitHeader(page, number, continuedTitle(title, number));
            page.addRule(20, 190, 30);
            page.addRule(20, 190, 31);
        },
        [&](PrintPage &page, int index, double y) {
            const TTercero &payee = payees[index];
            page.addText(20, y, font, payee.NAMETIERS);
            page.addText(75, y, font, payee.TELTIERS);
            page.addText(110, y, font, payee.BANCOTIERS);
            page.addText(150, y, font, payee.COMMENTTIERS);
        });
    return job;
}

PrintJob PrintCategories(const TCategoryTree &categories, const PaperSize &paper)
{
    // The tree walked in order: a row for each category and each of its
    // subcategories (-1 for the category's own row).
    std::vector<std::pair<int, int>> rows;
    // PageRows works with a plain row index, so the tree is flattened first: category 0 with two
    // subcategories becomes (0, -1), (0, 0), (0, 1), three rows.
    for (int c = 0; c < categories.count(); ++c) {
        rows.emplace_back(c, -1);
        for (size_t s = 0; s < categories.at(c).subcategories.size(); ++s)
            rows.emplace_back(c, int(s));
    }
    const AnsiString title = ansi("Impresión de categorías");
    PrintJob job = PortraitJob(title);
    PageRows(
        job,
        TextRowPaging(
            int(rows.size()), kListRows, 38, LayoutStep(8), 9, paper, PageOrientation::Portrait),
        [&](PrintPage &page, int number) {
            AddPortraitHeader(page, number, continuedTitle(title, number));
            // The payees' pair of rules, one millimetre higher.
            page.addRule(20, 190, 29);
            page.addRule(20, 190, 30);
        },
        [&](PrintPage &page, int index, double y) {
            // Pages are cut by row count alone, so a category can be the last row of one page with
            // its subcategories on the next, where its name is not repeated.
            const auto [c, s] = rows[size_t(index)];
            const TCategoryTree::Category &category = categories.at(c);
            if (s < 0)
                page.addText(20, y, ArialFont(9, true, false, true), category.name);
            else
                page.addText(30, y, ArialFont(9), category.subcategories[size_t(s)]);
        });
    return job;
}

PrintJob PrintTypes(const TTiposList &types, const PaperSize &paper)
{
    const AnsiString title = ansi("Impresión de tipos");
    PrintJob job = PortraitJob(title);
    const PrintFont font = ArialFont(9);
    // The rows start at 48, ten millimetres lower than the payees', to clear the column headings
    // and the rule at 44.
    PageRows(
        job,
        TextRowPaging(
            types.count(), kListRows, 48, LayoutStep(8), 9, paper, PageOrientation::Portrait),
        [&](PrintPage &page, int number) {
            addTableHeader(page,
                           number,
                           title,
                           {{10, "Tipo"}, {70, "Descripción"}, {165, "Tipo de operación"}});
        },
        [&](PrintPage &page, int index, double y) {
            const TTipo &type = types[index];
            page.addText(10, y, font, type.NAME);
            page.addText(70, y, font, type.COMMENT);
            // A value above 1 leaves this column blank; the row is still printed and counted.
            if (type.OPERATIONTYPE <= 1)
                page.addText(170, y, font, TypeKindText(type.OPERATIONTYPE));
        });
    return job;
}

PrintJob PrintSchedule(const TVencList &schedule, const PaperSize &paper)
{
    const AnsiString title = ansi("Impresión de vencimientos");
    PrintJob job = PortraitJob(title);
    const PrintFont font = ArialFont(9);
    PageRows(
        job,
        TextRowPaging(
            schedule.count(), kListRows, 48, LayoutStep(8), 9, paper, PageOrientation::Portrait),
        [&](PrintPage &page, int number) {
            // The columns' positions are repeated in the row callback below, so a column has to be
            // moved in both places. The amount differs on purpose of alignment: its heading starts
            // at 180, while the figures end at 192.
            addTableHeader(page,
                           number,
                           title,
                           {{10, "Fecha inicio"},
                            {35, "Fecha fin"},
                            {60, "Tipo"},
                            {110, "Tercero"},
                            {180, "Importe"}});
        },
        [&](PrintPage &page, int index, double y) {
            const TVencimiento &scheduled = schedule[index];
            page.addText(10, y, font, ShortDateText(scheduled.DATEDEB));
            page.addText(35, y, font, ShortDateText(scheduled.DATEFIN));
            page.addText(60, y, font, scheduled.TYPEECH);
            page.addText(110, y, font, scheduled.TIERSECH);
            page.addRightText(192, y, font, scheduled.MONTECH);
        });
    return job;
}

} // namespace balanzo
