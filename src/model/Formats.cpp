// Format and the plain number texts of Formats.h.
#include "model/Formats.h"

#include "model/DecimalDigits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace balanzo {
namespace {

// ---------------------------------------------------------------------------
// Money

// "$" stands for the currency symbol and "1" for the digits.
constexpr std::array<std::string_view, 4> kPositiveMoney = {"$1", "1$", "$ 1", "1 $"};
// NegCurrFormat is the index into this table, so the order must not change. With the Spanish
// settings, 8 picks "-1 $" and -1234.5 is written as "-1.234,50 €".
constexpr std::array<std::string_view, 16> kNegativeMoney = {"($1)",
                                                             "-$1",
                                                             "$-1",
                                                             "$1-",
                                                             "(1$)",
                                                             "-1$",
                                                             "1-$",
                                                             "1$-",
                                                             "-1 $",
                                                             "-$ 1",
                                                             "1 $-",
                                                             "$ 1-",
                                                             "$ -1",
                                                             "1- $",
                                                             "($ 1)",
                                                             "(1 $)"};

std::string_view moneyLayout(bool negative, const TFormatSettings &settings)
{
    // A layout number from a damaged settings source falls back to the first.
    if (negative) {
        const int index = settings.NegCurrFormat;
        return kNegativeMoney[index >= 0 && index < 16 ? size_t(index) : 0];
    }
    const int index = settings.CurrencyFormat;
    return kPositiveMoney[index >= 0 && index < 4 ? size_t(index) : 0];
}

// Rounds first and then walks the layout, replacing "$" and "1" and copying other characters. The
// layout is chosen by the sign of the rounded digits, not by that of value.
void appendMoney(AnsiString &out, double value, int decimals)
{
    // A value that is not finite has no digits to lay out, so it gets neither symbol nor sign
    // pattern.
    if (appendNonFinite(out, value))
        return;
    const TFormatSettings &settings = formatSettings();
    const DecimalDigits d = roundedToDecimals(value, decimals);
    for (const char c : moneyLayout(d.showsMinus(), settings)) {
        if (c == '$')
            out += settings.CurrencyString;
        else if (c == '1')
            appendUnsignedFixed(out, d, decimals, settings.ThousandSeparator);
        else
            out += c;
    }
}

// ---------------------------------------------------------------------------
// Format

// Widths and precisions past this are typing mistakes, not layouts.
constexpr int kMaxCount = 1 << 20;
// The classic's digit limits.
constexpr int kMaxDecimals = 18;
constexpr int kDefaultSignificant = 15;

[[noreturn]] void throwFormatError(std::string_view pattern)
{
    throw std::invalid_argument("Format '" + std::string(pattern)
                                + "' invalid or incompatible with argument");
}

// A cursor over the arguments of one Format call, with the conversions that check their types. It
// holds only views of the pattern and the list, so it must not outlive that call.
class FormatArguments
{
public:
    FormatArguments(std::string_view pattern, std::initializer_list<FormatArg> args)
        : m_pattern(pattern)
        , m_args(args)
    {
    }

    // Hands out the next argument and moves on. An index set too high by moveTo is caught here, at
    // the next take, and not when it is set.
    const FormatArg &take()
    {
        if (m_next >= m_args.size())
            fail();
        return m_args.begin()[m_next++];
    }
    std::int64_t takeInteger() { return integer(take()); }
    [[noreturn]] void fail() const { throwFormatError(m_pattern); }
    // Later directives go on from the new place: "%1:s %s" writes argument 1 and then argument 2,
    // counted from 0.
    void moveTo(int index) { m_next = size_t(index); }

    // A double is not converted, so "%d" with 2.0 throws.
    std::int64_t integer(const FormatArg &arg) const
    {
        if (const auto *value = std::get_if<std::int64_t>(&arg.value()))
            return *value;
        fail();
    }
    // Integers are accepted where a floating value is expected, so "%f" with 3 works; a text ends
    // in the exception thrown by integer().
    double number(const FormatArg &arg) const
    {
        if (const auto *value = std::get_if<double>(&arg.value()))
            return *value;
        return double(integer(arg));
    }
    std::string_view text(const FormatArg &arg) const
    {
        if (const auto *value = std::get_if<std::string_view>(&arg.value()))
            return *value;
        fail();
    }

private:
    std::string_view m_pattern;
    std::initializer_list<FormatArg> m_args;
    size_t m_next = 0;
};

struct FormatDirective
{
    bool leftAlign = false;
    int width = -1;
    int precision = -1;
    char type = 0;
};

// A count written as digits or "*" (taken from the arguments); -1 when there
// is none or "*" gives a negative one.
int readCount(std::string_view pattern, size_t &pos, FormatArguments &args)
{
    if (pos < pattern.size() && pattern[pos] == '*') {
        ++pos;
        const std::int64_t value = args.takeInteger();
        // The limit is applied in 64 bits, before the narrowing to int could change the value.
        return value < 0 ? -1 : int(std::min<std::int64_t>(value, kMaxCount));
    }
    if (pos >= pattern.size() || pattern[pos] < '0' || pattern[pos] > '9')
        return -1;
    int value = 0;
    // Limiting at every digit keeps the product far inside int: the largest step is 1048576 * 10 +
    // 9. Excess digits are still consumed.
    for (; pos < pattern.size() && pattern[pos] >= '0' && pattern[pos] <= '9'; ++pos)
        value = std::min(value * 10 + (pattern[pos] - '0'), kMaxCount);
    return value;
}

// Reads [index ":"] ["-"] [width] ["." precision] type after a "%".
FormatDirective readDirective(std::string_view pattern, size_t &pos, FormatArguments &args)
{
    FormatDirective directive;
    // The first number may be an index or a width; only the ":" after it tells. In "%2:-8s" the 2
    // becomes the index, and "-" and 8 are read below; in "%8d" the 8 is already the width.
    int count = readCount(pattern, pos, args);
    if (pos < pattern.size() && pattern[pos] == ':') {
        ++pos;
        // "%:d" has no number before the colon and goes back to argument 0.
        args.moveTo(std::max(count, 0));
        count = -1;
    }
    if (count < 0) {
        if (pos < pattern.size() && pattern[pos] == '-') {
            directive.leftAlign = true;
            ++pos;
        }
        count = readCount(pattern, pos, args);
    }
    directive.width = count;
    if (pos < pattern.size() && pattern[pos] == '.') {
        ++pos;
        const bool star = pos < pattern.size() && pattern[pos] == '*';
        directive.precision = readCount(pattern, pos, args);
        // A negative "*" stays at -1 instead, which gives the type its default precision.
        if (directive.precision < 0 && !star)
            directive.precision = 0; // "%.f"
    }
    // A pattern that ends inside a directive, such as "5 %", throws.
    if (pos >= pattern.size())
        throwFormatError(pattern);
    directive.type = char(ansiLowerChar(static_cast<unsigned char>(pattern[pos++])));
    return directive;
}

// "%u" and "%x" show a negative as the classic's 32-bit word when it fits one
// (the usual int argument), as a 64-bit word otherwise.
std::uint64_t unsignedWord(std::int64_t value)
{
    // -1 becomes 4294967295, while -3000000000 does not fit 32 bits and becomes
    // 18446744070709551616.
    if (value < 0 && value >= std::numeric_limits<std::int32_t>::min())
        return std::uint32_t(value);
    return std::uint64_t(value);
}

// Takes the value after readDirective has taken the "*" counts, so the arguments must come in the
// order width, precision, value. Padding is left to Format.
void appendArgument(AnsiString &out, const FormatDirective &directive, FormatArguments &args)
{
    const FormatArg &arg = args.take();
    const int precision = directive.precision;
    switch (directive.type) {
    case 'd': {
        const std::int64_t value = args.integer(arg);
        if (value < 0)
            out += '-';
        // Negating as unsigned keeps the lowest 64-bit value valid; negating it as signed would
        // overflow.
        const std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
        appendUnsigned(out, magnitude, precision);
        break;
    }
    case 'u':
        appendUnsigned(out, unsignedWord(args.integer(arg)), precision);
        break;
    case 'x':
        appendUnsigned(out, unsignedWord(args.integer(arg)), precision, 16);
        break;
    case 's': {
        const std::string_view text = args.text(arg);
        // For a text the precision is a maximum length: "%.3s" of "enero" gives "ene".
        out += precision < 0 ? text : text.substr(0, size_t(precision));
        break;
    }
    case 'f':
    case 'n': {
        const int decimals = precision < 0 ? 2 : std::min(precision, kMaxDecimals);
        appendFixed(out,
                    args.number(arg),
                    decimals,
                    directive.type == 'n' ? formatSettings().ThousandSeparator : char(0));
        break;
    }
    case 'm': {
        // The decimals may come from the settings, which can hold any int, so they are clamped at
        // both ends.
        const int decimals = precision < 0 ? formatSettings().CurrencyDecimals : precision;
        appendMoney(out, args.number(arg), std::clamp(decimals, 0, kMaxDecimals));
        break;
    }
    case 'e':
    case 'g': {
        // Here the precision counts significant digits, and there must be at least one: "%.0g"
        // works with 1.
        const int significant
            = precision < 0 ? kDefaultSignificant : std::clamp(precision, 1, kMaxDecimals);
        if (directive.type == 'e')
            appendScientific(out, args.number(arg), significant);
        else
            appendGeneral(out, args.number(arg), significant);
        break;
    }
    default:
        args.fail();
    }
}

} // namespace

// Scales by 10000 and rounds: 1.23456 gives 12345.6 and is kept as 12346. Not-a-number becomes 0,
// and values out of range stop at the largest or smallest Currency.
Currency doubleToCurrency(double value)
{
    if (std::isnan(value))
        return 0;
    const double scaled = value * 10000.0;
    // 2^63 as a double; everything at or beyond it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    // The range is tested before llround, whose result is unspecified for a value that does not
    // fit.
    if (scaled >= kLimit)
        return std::numeric_limits<Currency>::max();
    if (scaled <= -kLimit)
        return std::numeric_limits<Currency>::min();
    return Currency(std::llround(scaled));
}

// Copies the plain text up to each "%", then appends the argument and pads it in place. Arguments
// left over at the end are ignored.
AnsiString Format(std::string_view pattern, std::initializer_list<FormatArg> args)
{
    AnsiString out;
    out.reserve(pattern.size() + 16);
    FormatArguments arguments(pattern, args);
    size_t pos = 0;
    while (pos < pattern.size()) {
        const size_t percent = pattern.find('%', pos);
        // Without another "%", percent is npos and the huge count is cut by substr to the rest of
        // the pattern.
        out += pattern.substr(pos, percent - pos);
        if (percent == std::string_view::npos)
            break;
        pos = percent + 1;
        // "%%" is handled before readDirective, so it uses up no argument.
        if (pos < pattern.size() && pattern[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        const FormatDirective directive = readDirective(pattern, pos, arguments);
        // Marks where this argument begins, so that the width counts its characters alone and the
        // left padding goes before it: "%5d" with 42 gives three spaces and "42". A longer text is
        // not cut.
        const size_t start = out.size();
        appendArgument(out, directive, arguments);
        const size_t length = out.size() - start;
        if (directive.width > 0 && size_t(directive.width) > length) {
            const size_t padding = size_t(directive.width) - length;
            if (directive.leftAlign)
                out.append(padding, ' ');
            else
                out.insert(start, padding, ' ');
        }
    }
    return out;
}

AnsiString FloatToStr(double value)
{
    AnsiString out;
    appendGeneral(out, value, kDefaultSignificant);
    return out;
}

// No thousands separator is written, because TryStrToFloat, which reads amounts back, does not
// accept grouped digits.
AnsiString AmountText(double value)
{
    AnsiString out;
    appendFixed(out, value, 2, 0);
    return out;
}

} // namespace balanzo
