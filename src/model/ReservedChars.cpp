/*
 * Blanks reserved characters one for one, keeping the length; a text like ";;", which would become
 * all spaces, comes back as typed.
 */
#include "model/ReservedChars.h"

namespace balanzo {

bool IsReservedChar(char c)
{
    return c == '&' || c == ';' || c == '<' || c == '>' || c == '|';
}

AnsiString ReplaceReservedChars(std::string_view text)
{
    AnsiString result(text);
    for (char &c : result) {
        if (IsReservedChar(c))
            c = ' ';
    }
    if (trimmed(result).empty())
        return AnsiString(text);
    return result;
}

} // namespace balanzo
