#include "print/AnalysisListings.h"

#include "print/ListPages.h"

namespace balanzo {
namespace {

// The caption's lines, split at each carriage return, three at most.
std::vector<AnsiString> captionLines(std::string_view caption)
{
    std::vector<AnsiString> lines;
    while (lines.size() < 3) {
        const size_t end = caption.find('\r');
        lines.emplace_back(caption.substr(0, end));
        if (end == std::string_view::npos)
            break;
        caption.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace

// The layout leaves the title's text and the amounts' places open: the
// title is the job's, and the amounts end at the right of their columns.
// The difference's heading would overlap "Presupuestado" ending at 180, so
// it ends with its column at the rules' end, 195.
PrintJob PrintBudget(const BudgetView &view, const PaperSize &paper)
{
    std::vector<const BudgetGridRow *> rows;
    for (const BudgetGridRow &row : view.rows)
        if (row.kind != BudgetGridRow::Kind::Heading)
            rows.push_back(&row);
    const AnsiString title = ansi("Impresión del Presupuesto");
    PrintJob job = PortraitJob(title);
    const std::vector<AnsiString> caption = captionLines(view.caption);
    PageRows(
        job,
        TextRowPaging(int(rows.size()), 40, 58, LayoutStep(8), 9, paper, PageOrientation::Portrait),
        [&](PrintPage &page, int number) {
            AddPortraitHeader(page, number, title, 80, 20);
            page.addRule(10, 195, 28);
            page.addRule(10, 195, 29);
            for (size_t i = 0; i < caption.size(); ++i)
                page.addText(10, 32 + 5 * double(i), ArialFont(10), caption[i]);
            const PrintFont heading = ArialFont(9);
            page.addText(10, 50, heading, ansi("Categorías"));
            page.addText(60, 50, heading, ansi("Subcategorías"));
            page.addText(115, 50, heading, "Real");
            page.addText(150, 50, heading, "Presupuestado");
            page.addRightText(195, 50, heading, "Diferencia");
            page.addRule(10, 195, 54);
        },
        [&](PrintPage &page, int index, double y) {
            const BudgetGridRow &row = *rows[size_t(index)];
            const PrintFont font = ArialFont(9, row.highlighted());
            page.addText(10, y, font, row.cells[0]);
            page.addText(60, y, font, row.cells[1]);
            page.addRightText(145, y, font, row.cells[2]);
            page.addRightText(175, y, font, row.cells[3]);
            page.addRightText(195, y, font, row.cells[4]);
        });
    return job;
}

// Places the layout leaves open: the rules run from 20 to 190 as the
// payees' do (the report's texts start at 20); the detail heading is at x
// 20, in bold like the column headings; the rows are in 10 point like the
// totals. Every page carries the portrait listings' page number; the
// following pages have no other header, their rows start at y 20.
PrintJob
PrintAccountState(const Report &report, std::string_view accountFileName, const PaperSize &paper)
{
    PrintJob job = PortraitJob(ansi("Impresión :") + AnsiString(accountFileName));
    const int pointSize = 10;
    const double pitch = LayoutStep(9);
    const double depth = TextDepthMm(pointSize);
    RowPaging paging;
    paging.rowCount = int(report.rows.size());
    paging.firstY = 85;
    paging.nextFirstY = 20;
    paging.pitch = pitch;
    paging.firstPageRows
        = RowsPerPage(29, paging.firstY, pitch, depth, paper, PageOrientation::Portrait);
    paging.nextPageRows
        = RowsPerPage(29, paging.nextFirstY, pitch, depth, paper, PageOrientation::Portrait);
    PageRows(
        job,
        paging,
        [&](PrintPage &page, int number) {
            page.addText(
                5, 7, ArialFont(8, false, true), ansi("Página N° ") + std::to_string(number));
            if (number > 1)
                return;
            page.addText(20, 18, ArialFont(11), report.accountLine);
            page.addText(20, 25, ArialFont(11), report.periodLine);
            page.addRule(20, 190, 32);
            page.addRule(20, 190, 33);
            const PrintFont font = ArialFont(pointSize);
            page.addText(20, 45, font, "Total ingresos");
            page.addRightText(130, 45, font, report.totalIncome);
            page.addText(20, 50, font, "Total gastos");
            page.addRightText(130, 50, font, report.totalExpense);
            page.addRule(20, 190, 60);
            const PrintFont heading = ArialFont(pointSize, true);
            page.addText(20, 65, heading, report.detailHeading);
            page.addRightText(95, 75, heading, "Ingresos");
            page.addRightText(130, 75, heading, "Gastos");
        },
        [&](PrintPage &page, int index, double y) {
            const ReportRow &row = report.rows[size_t(index)];
            const bool bold = row.kind == ReportRow::Kind::Subtotal
                              || row.kind == ReportRow::Kind::Total
                              || row.kind == ReportRow::Kind::Transfers;
            const PrintFont font = ArialFont(pointSize, bold);
            page.addText(25, y, font, row.name);
            page.addRightText(95, y, font, row.income);
            page.addRightText(130, y, font, row.expense);
        });
    return job;
}

// The headings' font and the rules' ends are left open by the layout: the
// headings in 10-point bold, the rules from 10 to 195 as the other portrait
// listings'.
PrintJob PrintBalances(const std::vector<BalanceRow> &rows, const PaperSize &paper)
{
    PrintJob job = PortraitJob(ansi("Impresión de saldos"));
    PageRows(
        job,
        TextRowPaging(int(rows.size()), 42, 48, LayoutStep(8), 9, paper, PageOrientation::Portrait),
        [&](PrintPage &page, int number) {
            AddPortraitHeader(page, number, "IMPRESION  DE SALDOS", 75, 20);
            page.addText(10, 41, ArialFont(10, true), "Cuentas");
            page.addText(140, 41, ArialFont(10, true), "Saldos");
            page.addRule(10, 195, 46);
            page.addRule(10, 195, 47);
        },
        [&](PrintPage &page, int index, double y) {
            const BalanceRow &row = rows[size_t(index)];
            const bool bold
                = row.kind == BalanceRowKind::Subtotal || row.kind == BalanceRowKind::Total;
            page.addText(10, y, ArialFont(9, bold), row.text);
            page.addRightText(154, y, ArialFont(9, bold), row.balance);
        });
    return job;
}

} // namespace balanzo
