// Personal data of the account header are kept from being read directly in
// the file by shifting every byte by a fixed amount.
#pragma once

#include "model/AnsiText.h"

namespace balanzo {

inline constexpr unsigned char kScrambleKey = 0x5A;

AnsiString ScrambleText(std::string_view text);
AnsiString UnscrambleText(std::string_view text);

} // namespace balanzo
