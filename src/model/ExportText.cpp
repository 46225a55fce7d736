/*
 * Builds the pieces of exported HTML pages and of delimited text. A page is a list of lines: the
 * head, the caller's own lines and the foot, joined at the end by HtmlPageText. The head leaves
 * the body open and the foot closes a table, so the caller has to open that table in between.
 */
#include "model/ExportText.h"

#include "model/Formats.h"

namespace balanzo {

AnsiString HtmlEscaped(std::string_view text)
{
    AnsiString result;
    result.reserve(text.size());
    // Works on the source characters one by one, so the "&" of an entity just added is not escaped
    // again.
    for (const char c : text) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

AnsiString DelimitedField(std::string_view text, char separator)
{
    AnsiString field;
    field.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF is one line break.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            // A line break becomes one space, so a field never splits its record over two lines.
            field += ' ';
        } else {
            field += c;
        }
    }
    // Quotes are added only when needed: with ';' as separator, a;b becomes "a;b", and a quote
    // inside the text is doubled.
    if (field.find(separator) == AnsiString::npos && field.find('"') == AnsiString::npos)
        return field;
    AnsiString quoted = "\"";
    for (const char c : field) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    quoted += '"';
    return quoted;
}

std::vector<AnsiString> HtmlPageHead(std::string_view title)
{
    return {
        "<html>",
        "<head>",
        "  <title>" + HtmlEscaped(title) + "</title>",
        "  <meta name=\"GENERATOR\" content=\"Balanzo\">",
        "</head>",
        "<body bgcolor=\"#FFFFFF\" text=\"#000000\">",
    };
}

AnsiString HtmlSmallCell(bool left, bool bold, std::string_view text)
{
    AnsiString cell = left ? "   <td align=\"left\">" : "   <td align=\"right\">";
    cell += bold ? "<font size=\"-1\"><b>" : "<font size=\"-1\">";
    // Escaped here, so callers pass plain text; text escaped beforehand would show its entities.
    cell += HtmlEscaped(text);
    cell += bold ? "</b></font></td>" : "</font></td>";
    return cell;
}

std::vector<AnsiString> HtmlTableFoot(TDateTime day)
{
    // Day and month names come from the format settings; NoDate leaves the date blank.
    return {
        "</table>",
        "<br>",
        "<p align=\"left\"><font size=\"-1\">Generado por Balanzo el "
            + FormatDateTime("dddd, d mmmm, yyyy", day) + "</font></p>",
        "</body>",
        "</html>",
    };
}

AnsiString HtmlPageText(const std::vector<AnsiString> &lines)
{
    AnsiString text;
    // The last line gets its CR LF too.
    for (const AnsiString &line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace balanzo
