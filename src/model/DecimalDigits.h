// The decimal digits behind every number text of the model: Format, FloatToStr,
// AmountText and FormatFloat all start from these, so they round alike.
//
// Every number text starts from the value's first 18 significant decimal
// digits (correctly rounded), and that decimal text is then rounded, halves
// away from zero. This is how the texts have always come out: 0.125 is exact
// and shows "0,13", while 2.675 is stored as 2.67499999999999982 and shows
// "2,67". Rounding the binary value instead would change amounts in old files.
//
// Internal to src/model; the texts go out through Formats.h.
#pragma once

#include "model/AnsiText.h"

#include <array>
#include <cstdint>

namespace balanzo {

// A value as its significant digits and where the decimal point falls among
// them: 1234.5 is "12345" with pointPos 4, 0.05 is "5" with pointPos -1.
struct DecimalDigits
{
    static constexpr int kSignificant = 18;

    std::array<char, kSignificant> digits{}; // '0'..'9', no trailing zeros
    int count = 0;                           // 0 when the value is zero
    int pointPos = 0; // digits before the decimal point; may be negative or beyond count
    bool negative = false;

    bool isZero() const { return count == 0; }
    // The digit at position index, the first significant one being 0; the
    // zeros before and after the significant digits are returned too.
    char at(int index) const { return index >= 0 && index < count ? digits[size_t(index)] : '0'; }
    bool showsMinus() const { return negative && !isZero(); }
};

// The digits of a finite value rounded to `decimals` places after the point.
// A negative `decimals` rounds to tens, hundreds and so on.
DecimalDigits roundedToDecimals(double value, int decimals);
// The digits of a finite value rounded to `significant` digits (at least 1);
// asking for more than 18 leaves the 18 as they are.
DecimalDigits roundedToSignificant(double value, int significant);

// The appenders below write with the process-wide format settings. The ones
// taking a double cope with NaN and infinities themselves.

// The classic's words for the values that have no digits: appends "NAN",
// "INF" or "-INF" and returns true, or appends nothing and returns false.
bool appendNonFinite(AnsiString &out, double value);
// `value` in `base` (10 or 16, upper case), zero-padded to `minDigits`.
void appendUnsigned(AnsiString &out, std::uint64_t value, int minDigits = 1, int base = 10);
// The digits of a value already rounded to `decimals`, without its sign:
// "1.234,50". A `thousands` of 0 leaves the integer part ungrouped.
void appendUnsignedFixed(AnsiString &out, const DecimalDigits &d, int decimals, char thousands);
// "%f" and "%n": `decimals` places; a minus only when something other than
// zero is left after rounding.
void appendFixed(AnsiString &out, double value, int decimals, char thousands);
// "%e": d,ddddE+ddd with `significant` digits (at least 1).
void appendScientific(AnsiString &out, double value, int significant);
// FloatToStr and "%g": the shortest text with up to `significant` digits;
// exponent form ("1E20", "1,5E-7") for large values and those below 0.00001.
void appendGeneral(AnsiString &out, double value, int significant);

} // namespace balanzo
