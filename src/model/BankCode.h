// Check digits of the Spanish bank account code (CCC).
#pragma once

#include "model/AnsiText.h"

namespace balanzo {

// The program's language code: "ES" (a Mexican build says "MX").
AnsiString LanguageCode();

// The two check digits of bank + branch and of the account number.
AnsiString
ComputeCCCDigits(std::string_view bank, std::string_view branch, std::string_view account);

// True when all four are empty, when the language is "MX", or when all four
// are filled and the check digits are right.
bool ValidateCCC(std::string_view bank,
                 std::string_view branch,
                 std::string_view checkDigits,
                 std::string_view account);

} // namespace balanzo
