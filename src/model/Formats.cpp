#include "model/Formats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace balanzo {
namespace {

// ---------------------------------------------------------------------------
// Decimal digits of a double
//
// Every number text starts from the value's first 18 significant decimal
// digits (correctly rounded), and that decimal text is then rounded, halves
// away from zero. This is how the texts have always come out: 0.125 is exact
// and shows "0,13", while 2.675 is stored as 2.67499999999999982 and shows
// "2,67". Rounding the binary value instead would change amounts in old files.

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

void trimTrailingZeros(DecimalDigits &d)
{
    while (d.count > 0 && d.digits[size_t(d.count - 1)] == '0')
        --d.count;
    if (d.count == 0)
        d.pointPos = 0;
}

// Finite values only.
DecimalDigits decimalDigits(double value)
{
    DecimalDigits d;
    d.negative = std::signbit(value);
    if (value == 0)
        return d;
    // to_chars, unlike printf, does not depend on the C locale Qt sets up.
    char text[40];
    const auto end = std::to_chars(text,
                                   text + sizeof text,
                                   std::fabs(value),
                                   std::chars_format::scientific,
                                   DecimalDigits::kSignificant - 1)
                         .ptr;
    const char *p = text;
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            d.digits[size_t(d.count++)] = *p;
    }
    int exponent = 0;
    if (p + 1 < end && p[1] == '+')
        ++p;
    std::from_chars(p + 1, end, exponent);
    d.pointPos = exponent + 1;
    trimTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits; the rest rounds the last kept one half away
// from zero. A negative `keep` leaves nothing that could round up.
void roundDigits(DecimalDigits &d, int keep)
{
    if (keep >= d.count)
        return;
    if (keep < 0) {
        d.count = 0;
        d.pointPos = 0;
        return;
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9')
            --i;
        if (i < 0) {
            d.digits[0] = '1';
            d.count = 1;
            ++d.pointPos;
        } else {
            ++d.digits[size_t(i)];
            d.count = i + 1;
        }
    }
    trimTrailingZeros(d);
}

DecimalDigits roundedToDecimals(double value, int decimals)
{
    DecimalDigits d = decimalDigits(value);
    roundDigits(d, d.pointPos + decimals);
    return d;
}

DecimalDigits roundedToSignificant(double value, int significant)
{
    DecimalDigits d = decimalDigits(value);
    roundDigits(d, significant);
    return d;
}

// ---------------------------------------------------------------------------
// Plain number texts

// The classic's words for the values that have no digits.
bool appendNonFinite(AnsiString &out, double value)
{
    if (std::isnan(value))
        out += "NAN";
    else if (std::isinf(value))
        out += value < 0 ? "-INF" : "INF";
    else
        return false;
    return true;
}

void appendUnsigned(AnsiString &out, std::uint64_t value, int minDigits = 1, int base = 10)
{
    char text[24];
    int length = 0;
    do {
        text[length++] = "0123456789ABCDEF"[value % unsigned(base)];
        value /= unsigned(base);
    } while (value != 0);
    if (minDigits > length)
        out.append(size_t(minDigits - length), '0');
    while (length > 0)
        out += text[--length];
}

// The integer part, "0" when there is none; grouped when thousands is set.
void appendIntegerPart(AnsiString &out, const DecimalDigits &d, char thousands)
{
    const int length = std::max(d.pointPos, 1);
    for (int i = 0; i < length; ++i) {
        out += d.pointPos > 0 ? d.at(i) : '0';
        const int left = length - 1 - i;
        if (thousands != 0 && left > 0 && left % 3 == 0)
            out += thousands;
    }
}

// The digits of a rounded value without its sign: "1.234,50".
void appendUnsignedFixed(AnsiString &out, const DecimalDigits &d, int decimals, char thousands)
{
    appendIntegerPart(out, d, thousands);
    if (decimals > 0) {
        out += formatSettings().DecimalSeparator;
        for (int i = 0; i < decimals; ++i)
            out += d.at(d.pointPos + i);
    }
}

// "%f" and "%n": a minus only when something other than zero is left.
void appendFixed(AnsiString &out, double value, int decimals, char thousands)
{
    if (appendNonFinite(out, value))
        return;
    const DecimalDigits d = roundedToDecimals(value, decimals);
    if (d.showsMinus())
        out += '-';
    appendUnsignedFixed(out, d, decimals, thousands);
}

// "%e": d,ddddE+ddd with `significant` digits.
void appendScientific(AnsiString &out, double value, int significant)
{
    if (appendNonFinite(out, value))
        return;
    const DecimalDigits d = roundedToSignificant(value, significant);
    if (d.showsMinus())
        out += '-';
    out += d.at(0);
    if (significant > 1) {
        out += formatSettings().DecimalSeparator;
        for (int i = 1; i < significant; ++i)
            out += d.at(i);
    }
    const int exponent = d.isZero() ? 0 : d.pointPos - 1;
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    appendUnsigned(out, unsigned(std::abs(exponent)), 3);
}

// FloatToStr and "%g": the shortest text with up to `significant` digits;
// exponent form ("1E20", "1,5E-7") for large values and those below 0.00001.
void appendGeneral(AnsiString &out, double value, int significant)
{
    if (appendNonFinite(out, value))
        return;
    const DecimalDigits d = roundedToSignificant(value, significant);
    if (d.isZero()) {
        out += '0';
        return;
    }
    if (d.negative)
        out += '-';
    const char separator = formatSettings().DecimalSeparator;
    const int exponent = d.pointPos - 1;
    if (exponent >= significant || exponent < -5) {
        out += d.digits[0];
        if (d.count > 1) {
            out += separator;
            out.append(d.digits.data() + 1, size_t(d.count - 1));
        }
        out += 'E';
        if (exponent < 0)
            out += '-';
        appendUnsigned(out, unsigned(std::abs(exponent)));
        return;
    }
    appendIntegerPart(out, d, 0);
    if (d.count > d.pointPos) {
        out += separator;
        for (int i = d.pointPos; i < d.count; ++i)
            out += d.at(i);
    }
}

// ---------------------------------------------------------------------------
// Money

// "$" stands for the currency symbol and "1" for the digits.
constexpr std::array<std::string_view, 4> kPositiveMoney = {"$1", "1$", "$ 1", "1 $"};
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

void appendMoney(AnsiString &out, double value, int decimals)
{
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

class FormatArguments
{
public:
    FormatArguments(std::string_view pattern, std::initializer_list<FormatArg> args)
        : m_pattern(pattern)
        , m_args(args)
    {
    }

    const FormatArg &take()
    {
        if (m_next >= m_args.size())
            fail();
        return m_args.begin()[m_next++];
    }
    std::int64_t takeInteger() { return integer(take()); }
    [[noreturn]] void fail() const { throwFormatError(m_pattern); }
    void moveTo(int index) { m_next = size_t(index); }

    std::int64_t integer(const FormatArg &arg) const
    {
        if (const auto *value = std::get_if<std::int64_t>(&arg.value()))
            return *value;
        fail();
    }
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

struct FormatSpec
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
        return value < 0 ? -1 : int(std::min<std::int64_t>(value, kMaxCount));
    }
    if (pos >= pattern.size() || pattern[pos] < '0' || pattern[pos] > '9')
        return -1;
    int value = 0;
    for (; pos < pattern.size() && pattern[pos] >= '0' && pattern[pos] <= '9'; ++pos)
        value = std::min(value * 10 + (pattern[pos] - '0'), kMaxCount);
    return value;
}

// Reads [index ":"] ["-"] [width] ["." precision] type after a "%".
FormatSpec readSpec(std::string_view pattern, size_t &pos, FormatArguments &args)
{
    FormatSpec spec;
    int count = readCount(pattern, pos, args);
    if (pos < pattern.size() && pattern[pos] == ':') {
        ++pos;
        args.moveTo(std::max(count, 0));
        count = -1;
    }
    if (count < 0) {
        if (pos < pattern.size() && pattern[pos] == '-') {
            spec.leftAlign = true;
            ++pos;
        }
        count = readCount(pattern, pos, args);
    }
    spec.width = count;
    if (pos < pattern.size() && pattern[pos] == '.') {
        ++pos;
        const bool star = pos < pattern.size() && pattern[pos] == '*';
        spec.precision = readCount(pattern, pos, args);
        if (spec.precision < 0 && !star)
            spec.precision = 0; // "%.f"
    }
    if (pos >= pattern.size())
        throwFormatError(pattern);
    spec.type = char(ansiLowerChar(static_cast<unsigned char>(pattern[pos++])));
    return spec;
}

// "%u" and "%x" show a negative as the classic's 32-bit word when it fits one
// (the usual int argument), as a 64-bit word otherwise.
std::uint64_t unsignedWord(std::int64_t value)
{
    if (value < 0 && value >= std::numeric_limits<std::int32_t>::min())
        return std::uint32_t(value);
    return std::uint64_t(value);
}

void appendArgument(AnsiString &out, const FormatSpec &spec, FormatArguments &args)
{
    const FormatArg &arg = args.take();
    const int precision = spec.precision;
    switch (spec.type) {
    case 'd': {
        const std::int64_t value = args.integer(arg);
        if (value < 0)
            out += '-';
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
        out += precision < 0 ? text : text.substr(0, size_t(precision));
        break;
    }
    case 'f':
    case 'n': {
        const int decimals = precision < 0 ? 2 : std::min(precision, kMaxDecimals);
        appendFixed(out,
                    args.number(arg),
                    decimals,
                    spec.type == 'n' ? formatSettings().ThousandSeparator : char(0));
        break;
    }
    case 'm': {
        const int decimals = precision < 0 ? formatSettings().CurrencyDecimals : precision;
        appendMoney(out, args.number(arg), std::clamp(decimals, 0, kMaxDecimals));
        break;
    }
    case 'e':
    case 'g': {
        const int significant
            = precision < 0 ? kDefaultSignificant : std::clamp(precision, 1, kMaxDecimals);
        if (spec.type == 'e')
            appendScientific(out, args.number(arg), significant);
        else
            appendGeneral(out, args.number(arg), significant);
        break;
    }
    default:
        args.fail();
    }
}

// ---------------------------------------------------------------------------
// Picture formats

// Up to three sections (positive; negative; zero), split at ";" outside quotes.
struct PictureSections
{
    std::array<std::string_view, 3> parts;
    size_t count = 0;

    std::string_view negative() const { return count > 1 ? parts[1] : std::string_view(); }
    // An empty or missing zero section falls back to the positive one.
    std::string_view zero() const { return count > 2 && !parts[2].empty() ? parts[2] : parts[0]; }
};

PictureSections splitPicture(std::string_view pattern)
{
    PictureSections sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i <= pattern.size() && sections.count < 3; ++i) {
        const char c = i < pattern.size() ? pattern[i] : ';';
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            else if (i == pattern.size())
                sections.parts[sections.count++] = pattern.substr(start);
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.parts[sections.count++] = pattern.substr(start, i - start);
            start = i + 1;
        }
    }
    return sections;
}

enum class PictureToken { End, Literal, Digit, Point, Comma, Exponent };

// Walks one section. The measuring pass and the writing pass both read the
// section through this, so they always agree on what is a placeholder.
class PictureReader
{
public:
    explicit PictureReader(std::string_view section)
        : m_text(section)
    {
    }

    PictureToken next();
    std::string_view literal() const { return m_literal; }
    // '0' or '#' for a digit; 'E' or 'e' for an exponent.
    char symbol() const { return m_symbol; }
    char exponentSign() const { return m_sign; }
    int exponentDigits() const { return m_exponentDigits; }

private:
    std::string_view m_text;
    size_t m_pos = 0;
    std::string_view m_literal;
    char m_symbol = 0;
    char m_sign = 0;
    int m_exponentDigits = 0;
    bool m_pointSeen = false;
    bool m_exponentSeen = false;
};

PictureToken PictureReader::next()
{
    if (m_pos >= m_text.size())
        return PictureToken::End;
    const char c = m_text[m_pos];
    if (c == '"' || c == '\'') {
        const size_t close = m_text.find(c, m_pos + 1);
        const size_t end = close == std::string_view::npos ? m_text.size() : close;
        m_literal = m_text.substr(m_pos + 1, end - m_pos - 1);
        m_pos = std::min(end + 1, m_text.size());
        return PictureToken::Literal;
    }
    ++m_pos;
    // After the exponent only literal text can follow.
    if (!m_exponentSeen) {
        if (c == '0' || c == '#') {
            m_symbol = c;
            return PictureToken::Digit;
        }
        if (c == '.' && !m_pointSeen) {
            m_pointSeen = true;
            return PictureToken::Point;
        }
        if (c == ',')
            return PictureToken::Comma;
        if ((c == 'E' || c == 'e') && m_pos < m_text.size()
            && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) {
            m_symbol = c;
            m_sign = m_text[m_pos++];
            m_exponentDigits = 0;
            while (m_exponentDigits < 4 && m_pos < m_text.size() && m_text[m_pos] == '0') {
                ++m_exponentDigits;
                ++m_pos;
            }
            m_exponentSeen = true;
            return PictureToken::Exponent;
        }
    }
    m_literal = m_text.substr(m_pos - 1, 1);
    return PictureToken::Literal;
}

struct PictureShape
{
    int integerPlaces = 0; // '0' and '#' before the decimal point
    int integerZeros = 0;  // from the first '0' to the point: always shown
    int decimalPlaces = 0; // '0' and '#' after the point
    int decimalZeros = 0;  // up to the last '0' after the point: always shown
    bool thousands = false;
    bool scientific = false;
};

PictureShape measurePicture(std::string_view section)
{
    PictureShape shape;
    PictureReader reader(section);
    bool afterPoint = false;
    int firstZero = -1;
    for (PictureToken token; (token = reader.next()) != PictureToken::End;) {
        switch (token) {
        case PictureToken::Digit:
            if (afterPoint) {
                ++shape.decimalPlaces;
                if (reader.symbol() == '0')
                    shape.decimalZeros = shape.decimalPlaces;
            } else {
                if (reader.symbol() == '0' && firstZero < 0)
                    firstZero = shape.integerPlaces;
                ++shape.integerPlaces;
            }
            break;
        case PictureToken::Point:
            afterPoint = true;
            break;
        case PictureToken::Comma:
            shape.thousands = shape.thousands || !afterPoint;
            break;
        case PictureToken::Exponent:
            shape.scientific = true;
            break;
        default:
            break;
        }
    }
    if (firstZero >= 0)
        shape.integerZeros = shape.integerPlaces - firstZero;
    return shape;
}

// A value's digits placed for one section.
struct PictureNumber
{
    DecimalDigits digits;
    int integerLength = 0;  // integer digits shown, leading zeros included
    int integerPadding = 0; // leading zeros the picture asks for
    int fractionStart = 0;  // index in digits of the first decimal
    int fractionLength = 0; // decimals shown
    int exponent = 0;

    char integerDigit(int k) const { return digits.at(k - integerPadding); }
    char fractionDigit(int i) const { return digits.at(fractionStart + i); }
};

PictureNumber placeDigits(double value, const PictureShape &shape)
{
    PictureNumber number;
    int integerDigits = 0;
    if (shape.scientific) {
        const int significant = std::max(shape.integerPlaces + shape.decimalPlaces, 1);
        number.digits = roundedToSignificant(value, significant);
        if (!number.digits.isZero())
            number.exponent = number.digits.pointPos - shape.integerPlaces;
        integerDigits = shape.integerPlaces;
        number.fractionStart = shape.integerPlaces;
    } else {
        number.digits = roundedToDecimals(value, shape.decimalPlaces);
        integerDigits = std::max(number.digits.pointPos, 0);
        number.fractionStart = number.digits.pointPos;
    }
    number.integerLength = std::max(integerDigits, shape.integerZeros);
    number.integerPadding = number.integerLength - integerDigits;
    number.fractionLength = shape.decimalPlaces;
    while (number.fractionLength > shape.decimalZeros
           && number.fractionDigit(number.fractionLength - 1) == '0')
        --number.fractionLength;
    return number;
}

// Integer digits run right-aligned over the placeholders before the point;
// digits beyond them come out at the first placeholder, or at the point
// (or exponent) when the picture has none before it.
class PictureWriter
{
public:
    PictureWriter(AnsiString &out, const PictureShape &shape, const PictureNumber &number)
        : m_out(out)
        , m_shape(shape)
        , m_number(number)
        , m_settings(formatSettings())
    {
    }

    void write(std::string_view section)
    {
        PictureReader reader(section);
        for (PictureToken token; (token = reader.next()) != PictureToken::End;) {
            switch (token) {
            case PictureToken::Literal:
                m_out += reader.literal();
                break;
            case PictureToken::Digit:
                writeDigit();
                break;
            case PictureToken::Point:
                flushInteger();
                m_afterPoint = true;
                if (m_number.fractionLength > 0)
                    m_out += m_settings.DecimalSeparator;
                break;
            case PictureToken::Comma:
                break;
            case PictureToken::Exponent:
                writeExponent(reader);
                break;
            case PictureToken::End:
                break;
            }
        }
    }

private:
    void writeDigit()
    {
        if (m_afterPoint) {
            if (m_decimalsWritten < m_number.fractionLength)
                m_out += m_number.fractionDigit(m_decimalsWritten);
            ++m_decimalsWritten;
            return;
        }
        const int placeholder = m_placeholder++;
        const int k = placeholder + m_number.integerLength - m_shape.integerPlaces;
        if (placeholder == 0)
            writeIntegerDigits(0, k);
        if (k >= 0)
            writeIntegerDigits(k, k + 1);
    }

    void flushInteger()
    {
        if (m_shape.integerPlaces == 0 && !m_integerFlushed) {
            m_integerFlushed = true;
            writeIntegerDigits(0, m_number.integerLength);
        }
    }

    void writeIntegerDigits(int from, int to)
    {
        for (int k = from; k < to; ++k) {
            m_out += m_number.integerDigit(k);
            const int left = m_number.integerLength - 1 - k;
            if (m_shape.thousands && left > 0 && left % 3 == 0)
                m_out += m_settings.ThousandSeparator;
        }
    }

    void writeExponent(const PictureReader &reader)
    {
        flushInteger();
        m_out += reader.symbol();
        const int exponent = m_number.exponent;
        if (exponent < 0)
            m_out += '-';
        else if (reader.exponentSign() == '+')
            m_out += '+';
        appendUnsigned(m_out, unsigned(std::abs(exponent)), reader.exponentDigits());
    }

    AnsiString &m_out;
    const PictureShape &m_shape;
    const PictureNumber &m_number;
    const TFormatSettings &m_settings;
    int m_placeholder = 0;
    int m_decimalsWritten = 0;
    bool m_afterPoint = false;
    bool m_integerFlushed = false;
};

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

bool toDouble(const NumberText &number, double &value)
{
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

Currency doubleToCurrency(double value)
{
    if (std::isnan(value))
        return 0;
    const double scaled = value * 10000.0;
    // 2^63 as a double; everything at or beyond it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (scaled >= kLimit)
        return std::numeric_limits<Currency>::max();
    if (scaled <= -kLimit)
        return std::numeric_limits<Currency>::min();
    return Currency(std::llround(scaled));
}

AnsiString Format(std::string_view pattern, std::initializer_list<FormatArg> args)
{
    AnsiString out;
    out.reserve(pattern.size() + 16);
    FormatArguments arguments(pattern, args);
    size_t pos = 0;
    while (pos < pattern.size()) {
        const size_t percent = pattern.find('%', pos);
        out += pattern.substr(pos, percent - pos);
        if (percent == std::string_view::npos)
            break;
        pos = percent + 1;
        if (pos < pattern.size() && pattern[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        const FormatSpec spec = readSpec(pattern, pos, arguments);
        const size_t start = out.size();
        appendArgument(out, spec, arguments);
        const size_t length = out.size() - start;
        if (spec.width > 0 && size_t(spec.width) > length) {
            const size_t padding = size_t(spec.width) - length;
            if (spec.leftAlign)
                out.append(padding, ' ');
            else
                out.insert(start, padding, ' ');
        }
    }
    return out;
}

AnsiString FormatFloat(std::string_view pattern, double value)
{
    if (pattern.empty())
        return FloatToStr(value);
    AnsiString out;
    if (appendNonFinite(out, value))
        return out;
    const PictureSections sections = splitPicture(pattern);
    std::string_view section = sections.parts[0];
    bool minus = false;
    if (value == 0) {
        section = sections.zero();
    } else if (value < 0) {
        // The negative section carries its own sign, if it wants one.
        if (!sections.negative().empty())
            section = sections.negative();
        else
            minus = true;
    }
    const PictureShape shape = measurePicture(section);
    const PictureNumber number = placeDigits(value, shape);
    // What rounds to nothing is shown as zero: no "-0,00", no "(0,00)".
    if (value != 0 && number.digits.isZero())
        return FormatFloat(pattern, 0.0);
    if (minus)
        out += '-';
    PictureWriter(out, shape, number).write(section);
    return out;
}

AnsiString FloatToStr(double value)
{
    AnsiString out;
    appendGeneral(out, value, kDefaultSignificant);
    return out;
}

bool TryStrToFloat(std::string_view text, double &value)
{
    NumberText number;
    return scanNumber(text, formatSettings().DecimalSeparator, number) && toDouble(number, value);
}

double AmountValue(std::string_view text)
{
    double value = 0;
    return TryStrToFloat(text, value) ? value : 0.0;
}

AnsiString AmountText(double value)
{
    AnsiString out;
    appendFixed(out, value, 2, 0);
    return out;
}

} // namespace balanzo
