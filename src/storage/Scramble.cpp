/*
 * Shifts each byte up by kScrambleKey and back down, wrapping modulo 256: 'A' (0x41) becomes 0x9B
 * and returns as 0x41.
 */
#include "storage/Scramble.h"

namespace balanzo {

AnsiString ScrambleText(std::string_view text)
{
    AnsiString result(text);
    for (char &c : result)
        c = char(static_cast<unsigned char>(c) + kScrambleKey);
    return result;
}

AnsiString UnscrambleText(std::string_view text)
{
    AnsiString result(text);
    for (char &c : result)
        c = char(static_cast<unsigned char>(c) - kScrambleKey);
    return result;
}

} // namespace balanzo
