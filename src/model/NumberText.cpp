// Reading numbers back: TryStrToFloat, AmountValue, AmountCents and KeepAmountChars.
#include "model/Formats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace balanzo {
namespace {

// ---------------------------------------------------------------------------
// Reading numbers
//
// Balances read every amount of the file, so this path allocates nothing and
// asks no locale: the text is checked by hand and from_chars, which rounds
// correctly, does the conversion.

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "[sign] digits [separator digits] [E [sign] digits]", spaces trimmed.
struct NumberText
{
    bool negative = false;
    std::string_view integer;
    std::string_view fraction;
    bool negativeExponent = false;
    std::string_view exponent; // empty when there is none
};

bool scanNumber(std::string_view text, char separator, NumberText &number)
{
    size_t pos = 0;
    size_t end = text.size();
    while (pos < end && text[pos] == ' ')
        ++pos;
    while (end > pos && text[end - 1] == ' ')
        --end;
    const auto sign = [&](bool &negative) {
        negative = pos < end && text[pos] == '-';
        if (pos < end && (text[pos] == '-' || text[pos] == '+'))
            ++pos;
    };
    const auto digits = [&] {
        const size_t first = pos;
        while (pos < end && isDigit(text[pos]))
            ++pos;
        return text.substr(first, pos - first);
    };

    sign(number.negative);
    number.integer = digits();
    if (pos < end && text[pos] == separator) {
        ++pos;
        number.fraction = digits();
    }
    if (number.integer.empty() && number.fraction.empty())
        return false;
    if (pos < end && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        sign(number.negativeExponent);
        number.exponent = digits();
        if (number.exponent.empty())
            return false;
    }
    return pos == end;
}

// Roughly where the first significant digit sits: positive for values of 1
// and above. Tells an overflow from an underflow.
long long decimalMagnitude(const NumberText &number)
{
    long long magnitude = 0;
    const size_t firstInteger = number.integer.find_first_not_of('0');
    if (firstInteger != std::string_view::npos) {
        magnitude = (long long)(number.integer.size() - firstInteger);
    } else {
        const size_t firstFraction = number.fraction.find_first_not_of('0');
        magnitude = -(long long)(firstFraction == std::string_view::npos ? number.fraction.size()
                                                                         : firstFraction);
    }
    long long power = 0;
    for (const char c : number.exponent)
        power = std::min(power * 10 + (c - '0'), 1'000'000'000LL);
    return magnitude + (number.negativeExponent ? -power : power);
}

// An amount as files and forms hold it ("1234,56"): at most 15 digits and
// no exponent. The digits as a whole number are exact in a double, and so is
// a power of ten up to 10^22, so their quotient is the correctly rounded
// value, the same from_chars gives, at a fraction of its cost.
bool shortToDouble(const NumberText &number, double &value)
{
    if (!number.exponent.empty() || number.integer.size() + number.fraction.size() > 15)
        return false;
    static constexpr double kPowers[]
        = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::int64_t digits = 0;
    for (const char c : number.integer)
        digits = digits * 10 + (c - '0');
    for (const char c : number.fraction)
        digits = digits * 10 + (c - '0');
    const double result = double(digits) / kPowers[number.fraction.size()];
    value = number.negative ? -result : result;
    return true;
}

bool toDouble(const NumberText &number, double &value)
{
    if (shortToDouble(number, value))
        return true;
    // from_chars reads "[-]digits[.digits][e[-]digits]" with a '.' point.
    char local[64];
    std::string longNumber; // only for absurdly long texts
    const size_t needed
        = number.integer.size() + number.fraction.size() + number.exponent.size() + 5;
    char *buffer = local;
    if (needed > sizeof local) {
        longNumber.resize(needed);
        buffer = longNumber.data();
    }
    char *out = buffer;
    if (number.negative)
        *out++ = '-';
    if (number.integer.empty())
        *out++ = '0';
    out = std::copy(number.integer.begin(), number.integer.end(), out);
    if (!number.fraction.empty()) {
        *out++ = '.';
        out = std::copy(number.fraction.begin(), number.fraction.end(), out);
    }
    if (!number.exponent.empty()) {
        *out++ = 'e';
        if (number.negativeExponent)
            *out++ = '-';
        out = std::copy(number.exponent.begin(), number.exponent.end(), out);
    }

    double result = 0;
    const auto [last, error] = std::from_chars(buffer, out, result);
    if (error == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is no number at all.
        if (decimalMagnitude(number) > 0)
            return false;
        result = number.negative ? -0.0 : 0.0;
    } else if (error != std::errc() || last != out) {
        return false;
    }
    value = result;
    return true;
}

} // namespace

bool TryStrToFloat(std::string_view text, double &value)
{
    NumberText number;
    return scanNumber(text, formatSettings().DecimalSeparator, number) && toDouble(number, value);
}

namespace {

bool amountInRange(std::string_view text, double &value)
{
    return TryStrToFloat(text, value) && std::fabs(value) <= kMaxAmount;
}

} // namespace

double AmountValue(std::string_view text)
{
    double value = 0;
    return amountInRange(text, value) ? value : 0.0;
}

std::int64_t AmountCents(std::string_view text)
{
    double value = 0;
    return amountInRange(text, value) ? std::llround(value * 100.0) : 0;
}

bool AmountReadable(std::string_view text)
{
    double value = 0;
    return text.empty() || amountInRange(text, value);
}

AnsiString KeepAmountChars(std::string_view text)
{
    const char separator = formatSettings().DecimalSeparator;
    AnsiString kept;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || c == '-' || c == separator)
            kept += c;
    }
    return kept;
}

} // namespace balanzo
