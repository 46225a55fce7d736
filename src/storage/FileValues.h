// How the program's XML files write plain values, and how tolerantly they
// are read back: one place for every file that uses them.
#pragma once

#include "model/Dates.h"

#include <cstdint>

namespace balanzo {

// "True" or "False".
const char *BooleanText(bool value);

// A whole number, spaces around it allowed.
bool ParseFileInteger(std::string_view text, std::int64_t &value);

// "True"/"False" in any letter case, or a number (0 false, any other true).
bool ParseFileBoolean(std::string_view text, bool &value);

// A whole number kept in a byte; 0 when it does not convert.
std::uint8_t FileByteValue(std::string_view text);

// A date as a file of that version writes it (2: "yyyy-mm-dd"; 0 and 1: the
// user's short date format); "0000-00-00" and anything that does not parse
// is NoDate.
TDateTime ParseFileDate(std::string_view text, std::int32_t version);

} // namespace balanzo
