/*
 * Turns a budget view into delimited text or an HTML page, both held in memory as one string, and
 * hands such a string to the file writer. The two builders start at row 1 of the view, because row
 * 0 holds the grid's headings and each format writes its own titles. Nothing is kept between
 * calls; the small dialog functions only supply fixed Spanish texts and the proposed file name.
 */
#include "analysis/BudgetExport.h"

#include "model/ExportText.h"
#include "ports/UserMessages.h"
#include "storage/SafeFile.h"

namespace balanzo {
namespace {

const char *const kCrLf = "\r\n";

AnsiString titleCell(const char *align, int width, std::string_view title)
{
    // The title goes into the markup as it is, so pass fixed text here and not user data. The
    // doubled %% yields one percent sign: width 30 becomes "30%".
    return Format("  <td align=\"%s\" width=\"%d%%\" bgcolor=\"#000000\"><font color=\"#FFFFFF\" "
                  "size=\"-1\">%s</font></td>",
                  {align, width, ansi(title)});
}

} // namespace

AnsiString BudgetDelimitedText(const BudgetView &view, std::string_view separator, bool titles)
{
    AnsiString text;
    const auto addLine = [&](const std::array<AnsiString, 5> &fields) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += separator;
            // An empty separator has no front(), so the field is then formatted as for ';'
            // although nothing is put between the fields.
            text += DelimitedField(fields[i], separator.empty() ? ';' : separator.front());
        }
        text += kCrLf;
    };
    if (titles)
        addLine({ansi("Categorías"), ansi("Subcategorías"), "Real", "Presupuestado", "Diferencia"});
    // With no rows, or the headings alone, the loop does not run and the text is empty or just the
    // titles.
    for (size_t i = 1; i < view.rows.size(); ++i)
        addLine(view.rows[i].cells);
    return text;
}

AnsiString BudgetHtmlText(const BudgetView &view, std::string_view accountName, TDateTime day)
{
    const AnsiString name = HtmlEscaped(accountName);
    std::vector<AnsiString> lines = HtmlPageHead("Presupuesto - " + AnsiString(accountName));
    lines.insert(
        lines.end(),
        {
            "<h2 align=\"left\"><font color=\"#000080\"> Presupuesto de la cuenta: " + name
                + "</font></h2>",
            "<font color=\"#000080\">" + HtmlEscaped(view.caption) + "</font>",
            "<hr align=\"left\" width =\"100%\" size=\"1\">",
            "<br>",
            "<br>",
            "<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\" bgcolor=\"#FFFFDF\" width "
            "=\"100%\">",
            " <tr>",
            titleCell("left", 30, "Categoría"),
            titleCell("left", 30, "Subcategoría"),
            titleCell("right", 13, "Real"),
            titleCell("right", 13, "Presupuestado"),
            titleCell("right", 13, "Diferencia"),
            " </tr>",
        });
    for (size_t i = 1; i < view.rows.size(); ++i) {
        const BudgetGridRow &row = view.rows[i];
        lines.push_back("  <tr>");
        // Cells 0 and 1 are the names, under left-aligned titles; cells 2 to 4 are the amounts,
        // under right-aligned ones.
        for (size_t c = 0; c < row.cells.size(); ++c)
            lines.push_back(HtmlSmallCell(c < 2, row.highlighted(), row.cells[c]));
        lines.push_back("  </tr>");
    }
    // The returned list lives until the loop ends, so its lines can be moved out instead of
    // copied.
    for (AnsiString &line : HtmlTableFoot(day))
        lines.push_back(std::move(line));
    return HtmlPageText(lines);
}

QString BudgetHtmlDialogTitle()
{
    return QStringLiteral("Guardar el presupuesto en formato HTML");
}

QString BudgetHtmlFilter()
{
    return QStringLiteral("Archivo HTML(*.htm)|*.htm");
}

QString BudgetHtmlFileName(const QString &accountName)
{
    return QStringLiteral("Presupuesto - ") + accountName + QStringLiteral(".htm");
}

bool WriteBudgetFile(const QString &path, const AnsiString &text, UserMessages &messages)
{
    return WriteFileOrSay(path, text, messages);
}

} // namespace balanzo
