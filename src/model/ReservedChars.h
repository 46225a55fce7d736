#pragma once

#include "model/AnsiText.h"

namespace balanzo {

// "&", ";", "<", ">" and "|" become spaces in names the user types, because
// ";" and "|" separate the parts of split and category texts in the files.
// A text that is empty once trimmed is returned unchanged.
AnsiString ReplaceReservedChars(std::string_view text);

// One of "&", ";", "<", ">" and "|".
bool IsReservedChar(char c);

} // namespace balanzo
