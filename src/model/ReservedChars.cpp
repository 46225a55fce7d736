#include "model/ReservedChars.h"

namespace balanzo {

AnsiString ReplaceReservedChars(std::string_view text)
{
    AnsiString result(text);
    for (char &c : result) {
        if (c == '&' || c == ';' || c == '<' || c == '>' || c == '|')
            c = ' ';
    }
    if (trimmed(result).empty())
        return AnsiString(text);
    return result;
}

} // namespace balanzo
