#include "model/ExportText.h"

namespace balanzo {

AnsiString HtmlEscaped(std::string_view text)
{
    AnsiString result;
    result.reserve(text.size());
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
            field += ' ';
        } else {
            field += c;
        }
    }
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

} // namespace balanzo
