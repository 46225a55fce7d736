// Number, money and date texts in the program's classic forms. Every text the
// program shows or stores with a number goes through these helpers, under the
// process-wide format settings.
#pragma once

#include "model/Dates.h"
#include "model/FormatSettings.h"

#include <cstdint>
#include <initializer_list>
#include <variant>

namespace balanzo {

// Fixed-point money with four decimals (value × 10000).
using Currency = std::int64_t;
inline double currencyToDouble(Currency value)
{
    return static_cast<double>(value) / 10000.0;
}
// Rounds to the nearest ten-thousandth, halves away from zero.
Currency doubleToCurrency(double value);

// One argument of Format.
class FormatArg
{
public:
    FormatArg(int value)
        : m_value(std::int64_t(value))
    {
    }
    FormatArg(long value)
        : m_value(std::int64_t(value))
    {
    }
    FormatArg(long long value)
        : m_value(std::int64_t(value))
    {
    }
    FormatArg(unsigned value)
        : m_value(std::int64_t(value))
    {
    }
    FormatArg(double value)
        : m_value(value)
    {
    }
    FormatArg(const char *value)
        : m_value(std::string_view(value))
    {
    }
    FormatArg(std::string_view value)
        : m_value(value)
    {
    }
    FormatArg(const AnsiString &value)
        : m_value(std::string_view(value))
    {
    }

    const std::variant<std::int64_t, double, std::string_view> &value() const { return m_value; }

private:
    std::variant<std::int64_t, double, std::string_view> m_value;
};

// The classic Format: "%" [index ":"] ["-"] [width] ["." precision] type, with
// the types d (integer), u, x, s (text), f (fixed), e, g, n (fixed with
// thousands separators), m (money: currency layout and symbol, thousands
// separators, currency decimals unless a precision is given) and "%%".
// "*" takes a width or precision from the arguments. Halves round away from
// zero. A type that does not match its argument throws std::invalid_argument.
AnsiString Format(std::string_view pattern, std::initializer_list<FormatArg> args);

// Picture formats: "0" digit, "#" optional digit, "." decimal separator, ","
// thousands grouping anywhere before the decimal point, "E+"/"E-" exponents,
// quoted literal text, other characters as they stand; up to three sections
// separated by ";" for positive, negative and zero values.
AnsiString FormatFloat(std::string_view pattern, double value);

// Date pictures: d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh n nn s ss z zzz,
// "/" (date separator), ":" (time separator), ddddd (short date format),
// dddddd (long date format), quoted literal text. An "m" right after an "h"
// means minutes.
AnsiString FormatDateTime(std::string_view pattern, TDateTime value);
AnsiString FormatDateTime(
    std::string_view pattern, TDateTime value, int hour, int minute, int second, int millisecond);

// The shortest general form with up to 15 significant digits and the
// decimal separator ("166,386", "6,55957", "0,1", "1E20").
AnsiString FloatToStr(double value);

// A decimal number written with the user's decimal separator, optional sign,
// optional exponent, no thousands separators; spaces at both ends allowed.
bool TryStrToFloat(std::string_view text, double &value);

// The largest amount, either sign, an entry, a split line or a limit can
// hold: every sum over an account stays exact in cents far below the range
// of the fixed-point values that keep it.
inline constexpr double kMaxAmount = 999999999999.99;

// The amount texts of the document ("%.2f" texts). An empty text, one that
// does not convert and one beyond kMaxAmount count as 0.
double AmountValue(std::string_view text);
// The same in whole cents (halves away from zero).
std::int64_t AmountCents(std::string_view text);
// False for a text AmountValue counts as 0 although it is not empty: what a
// reader reports as an unreadable amount.
bool AmountReadable(std::string_view text);
AnsiString AmountText(double value); // Format("%.2f")

// Only the digits, "-" and the decimal separator of an amount text: how a
// money text ("-1.234,56 €") is read back as a number.
AnsiString KeepAmountChars(std::string_view text);

// DATE in the user's short date format; empty for NoDate.
AnsiString ShortDateText(TDateTime date);

} // namespace balanzo
