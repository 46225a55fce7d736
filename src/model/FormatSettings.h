// The user's number, money and date conventions, one object for the whole
// process. Defaults are Spanish (Spain): "1.200,00 €", "dd/mm/yyyy".
#pragma once

#include "model/AnsiText.h"

#include <array>

namespace balanzo {

struct TFormatSettings
{
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    AnsiString ShortDateFormat = "dd/mm/yyyy";
    AnsiString LongDateFormat; // "dddd, d' de 'mmmm' de 'yyyy"
    AnsiString CurrencyString; // the euro sign by default
    // Position of the symbol: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    int CurrencyFormat = 3;
    // Negative money layout, the sixteen classic patterns 0..15:
    // 0 ($1) 1 -$1 2 $-1 3 $1- 4 (1$) 5 -1$ 6 1-$ 7 1$- 8 -1 $ 9 -$ 1
    // 10 1 $- 11 $ 1- 12 $ -1 13 1- $ 14 ($ 1) 15 (1 $)
    int NegCurrFormat = 8;
    int CurrencyDecimals = 2;
    std::array<AnsiString, 12> ShortMonthNames;
    std::array<AnsiString, 12> LongMonthNames;
    std::array<AnsiString, 7> ShortDayNames; // [0] is Sunday
    std::array<AnsiString, 7> LongDayNames;  // [0] is Sunday

    static TFormatSettings spanish();
};

// The process-wide settings every format helper reads.
TFormatSettings &formatSettings();

// Sets the settings for the lifetime of the object and restores the previous
// ones afterwards (tests, and code that formats for another convention).
class ScopedFormatSettings final
{
public:
    explicit ScopedFormatSettings(const TFormatSettings &settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings &) = delete;
    ScopedFormatSettings &operator=(const ScopedFormatSettings &) = delete;

private:
    TFormatSettings m_saved;
};

} // namespace balanzo
