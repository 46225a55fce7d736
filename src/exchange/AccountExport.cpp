/*
 * Turns an account's entries into export text, either as separated fields or as an HTML page.
 * EntriesToExport comes first: it picks the entries of the period and gives each its running
 * balance, and both text functions print that list in the order they receive it. The texts are
 * returned in the program's 8-bit encoding with CR LF line ends, and writing them to a file is
 * left to the caller. SeparatorRefusal is the check to make on a separator before it is used for
 * the delimited form.
 */
#include "exchange/AccountExport.h"

#include "model/Cents.h"
#include "model/EntryText.h"
#include "model/ExportText.h"
#include "model/Formats.h"
#include "ports/UserMessages.h"
#include "storage/SafeFile.h"

namespace balanzo {
namespace {

const char *const kCrLf = "\r\n";

AnsiString balanceText(double balance)
{
    return AmountText(balance);
}

} // namespace

std::vector<ExportedEntry> EntriesToExport(const TDataObject &document, const ExportPeriod &period)
{
    std::vector<ExportedEntry> entries;
    std::int64_t cents = 0;
    for (const TApunte &entry : document.Apuntes) {
        // The same sum as the balances: whole cents, amounts beyond the
        // range counting nothing.
        cents += AmountCents(entry.CREDIT) - AmountCents(entry.DEBIT);
        // The skip comes after the sum, so entries outside the period still count: with 100 earned
        // before it and 30 spent inside it, the first exported balance is 70. When a period is
        // wanted, an entry without a date is left out, though its amount is in the balance.
        if (period.wanted && !(hasDate(entry.DATE) && period.range.contains(entry.DATE)))
            continue;
        // Holds a pointer to the document's own entry, so the document must outlive the result and
        // its entries must not be changed or removed meanwhile.
        entries.push_back({&entry, CentsValue(cents)});
    }
    return entries;
}

AnsiString DelimitedExportText(const std::vector<ExportedEntry> &entries,
                               const DelimitedExportSettings &settings)
{
    AnsiString text;
    // The separator goes between fields and not after the last. The fields are views, some of them
    // on temporary texts that live only until the call ends, so they are copied into the text at
    // once.
    const auto addLine = [&](std::initializer_list<std::string_view> fields) {
        bool first = true;
        for (const std::string_view field : fields) {
            if (!first)
                text += settings.separator;
            first = false;
            // The field is encoded with the same separator that divides the line; the two must not
            // differ.
            text += DelimitedField(field, settings.separator);
        }
        text += kCrLf;
    };
    // The ten titles stand in the same order as the ten values of each row below, so a column
    // added to one must be added to the other.
    if (settings.heading)
        addLine({"Fecha",
                 "Tipo",
                 "Tercero",
                 ansi("Categoría"),
                 ansi("Subcategoría"),
                 "Notas",
                 "Gasto",
                 "Ingreso",
                 "P/C",
                 "Saldo"});
    for (const ExportedEntry &exported : entries) {
        const TApunte &e = *exported.entry;
        addLine({EntryDateText(e),
                 e.TYPE,
                 e.TIERS,
                 e.CAT,
                 e.SCAT,
                 e.NOTES,
                 e.DEBIT,
                 e.CREDIT,
                 EntryMarkLetter(e),
                 balanceText(exported.balance)});
    }
    return text;
}

namespace {

// Only the title is escaped. Width and alignment go into the tag as they are, so they must be
// plain attribute values.
AnsiString headingCell(const char *width, const char *align, std::string_view title)
{
    return AnsiString("  <th width=\"") + width + "\" align=\"" + align
           + "\" bgcolor=\"#000000\"><font color=\"#FFFFFF\">" + HtmlEscaped(title)
           + "</font></th>";
}

// A cell whose trimmed text is empty is a blank cell.
AnsiString entryCell(const char *prefix, std::string_view text)
{
    if (trimmed(text).empty())
        return "   <td>&nbsp;</td>";
    // The prefix must open both the cell and one font tag, because the closing tags are fixed
    // here.
    return prefix + HtmlEscaped(text) + "</font></td>";
}

} // namespace

AnsiString HtmlExportText(const std::vector<ExportedEntry> &entries,
                          std::string_view accountName,
                          TDateTime today)
{
    // Escaped once, for both the page title and the heading.
    const AnsiString name = HtmlEscaped(accountName);
    // The table has eight columns against ten in the delimited text: subcategory and notes are not
    // shown. The heading cells must keep the order of the row cells below.
    std::vector<AnsiString> lines = {
        "<html>",
        "<head>",
        "  <title>" + name + "</title>",
        "  <meta name=\"GENERATOR\" content=\"Balanzo\">",
        // The page is 8-bit: without this browsers take it for UTF-8.
        "  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
        "</head>",
        "<body bgcolor=\"#FFFFFF\" text=\"#000000\">",
        "<h2 align=\"left\"><font color=\"#000080\">" + name + "</font></h2>",
        "<hr width =\"100%\" size=\"1\"><br>",
        "<div align=\"center\">",
        "<table BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"2\" WIDTH=\"100%\" "
        "BGCOLOR=\"#FFFFDF\">",
        " <tr>",
        headingCell("10%", "left", "Fecha"),
        headingCell("16%", "left", "Tipo"),
        headingCell("20%", "left", "Tercero"),
        headingCell("20%", "left", ansi("Categoría")),
        headingCell("10%", "right", "Gasto"),
        headingCell("10%", "right", "Ingreso"),
        headingCell("3%", "center", "P/C"),
        headingCell("14%", "right", "Saldo"),
        " </tr>",
    };
    const char *const plain = "   <td><font size=\"-1\">";
    const char *const right = "   <td align=\"right\"><font size=\"-1\">";
    for (const ExportedEntry &exported : entries) {
        const TApunte &e = *exported.entry;
        lines.push_back("  <tr>");
        lines.push_back(entryCell(plain, EntryDateText(e)));
        lines.push_back(entryCell(plain, e.TYPE));
        lines.push_back(entryCell(plain, e.TIERS));
        lines.push_back(entryCell(plain, e.CAT));
        lines.push_back(entryCell(right, e.DEBIT));
        lines.push_back(entryCell(right, e.CREDIT));
        lines.push_back(
            entryCell("   <td align=\"center\"><font size=\"-1\">", EntryMarkLetter(e)));
        lines.push_back(entryCell("   <td align=\"right\"><font color=\"#0000FF\" size =\"-1\">",
                                  balanceText(exported.balance)));
        lines.push_back("  </tr>");
    }
    lines.push_back("</table>");
    lines.push_back("</Div>");
    // The whole sentence is escaped after formatting, so the date text is covered too.
    lines.push_back("<p align=\"right\"><font size=\"-1\">"
                    + HtmlEscaped(Format("Generado por %s el %s",
                                         {"Balanzo", FormatDateTime("dddd, d mmmm, yyyy", today)}))
                    + "</font></p>");
    lines.push_back("</body>");
    lines.push_back("</html>");
    // Line ends are added only here, which is why the lines above carry none.
    AnsiString text;
    for (const AnsiString &line : lines)
        text += line + kCrLf;
    return text;
}

QString SeparatorRefusal(char separator)
{
    // An empty text means the separator is accepted. The decimal separator comes from the format
    // settings, so the refused character follows them.
    if (separator != formatSettings().DecimalSeparator)
        return {};
    return QString::fromUtf8("El separador de campos no puede ser el separador decimal (%1): "
                             "cada importe quedaría partido en dos")
        .arg(QLatin1Char(separator));
}

} // namespace balanzo
