// FormatFloat: number texts laid out by a picture such as "#,##0.00;(#,##0.00)".
#include "model/Formats.h"

#include "model/DecimalDigits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace balanzo {
namespace {

// ---------------------------------------------------------------------------
// Picture formats

// Up to three sections (positive; negative; zero), split at ";" outside quotes.
struct PictureSections
{
    // The views point into the caller's pattern, so they hold good only while that text lives.
    std::array<std::string_view, 3> parts;
    size_t count = 0;

    // Empty for a missing section and for a blank one alike ("0.00;;0"); FormatFloat then puts "-"
    // before the positive section instead.
    std::string_view negative() const { return count > 1 ? parts[1] : std::string_view(); }
    // An empty or missing zero section falls back to the positive one.
    std::string_view zero() const { return count > 2 && !parts[2].empty() ? parts[2] : parts[0]; }
};

// Stops after three sections, so whatever follows a third ";" is ignored. Quotes are matched as in
// PictureReader, which keeps a quoted ";" inside its section.
PictureSections splitPicture(std::string_view pattern)
{
    PictureSections sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i <= pattern.size() && sections.count < 3; ++i) {
        // The step past the end acts as a closing ";", so the last section is stored like the
        // others. An open quote would swallow that ";", which is why the quoted branch stores the
        // remainder itself.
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

// Reads one token and moves past it. The accessors keep what the latest token of their kind left,
// so read them before asking for the next token: symbol() is shared by digits and exponents.
PictureToken PictureReader::next()
{
    if (m_pos >= m_text.size())
        return PictureToken::End;
    const char c = m_text[m_pos];
    if (c == '"' || c == '\'') {
        const size_t close = m_text.find(c, m_pos + 1);
        // An unclosed quote runs to the end of the section; the min below then keeps m_pos from
        // passing the end.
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
        // Only the first point is a placeholder; a second one falls through and is written as
        // plain text.
        if (c == '.' && !m_pointSeen) {
            m_pointSeen = true;
            return PictureToken::Point;
        }
        if (c == ',')
            return PictureToken::Comma;
        // Without a sign right after it, the letter is text: "0 Eur" writes its "E" as it stands.
        if ((c == 'E' || c == 'e') && m_pos < m_text.size()
            && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) {
            m_symbol = c;
            m_sign = m_text[m_pos++];
            m_exponentDigits = 0;
            // At most four zeros belong to the exponent; a fifth comes out as literal text.
            while (m_exponentDigits < 4 && m_pos < m_text.size() && m_text[m_pos] == '0') {
                ++m_exponentDigits;
                ++m_pos;
            }
            m_exponentSeen = true;
            return PictureToken::Exponent;
        }
    }
    // m_pos is already past this character, hence the step back.
    m_literal = m_text.substr(m_pos - 1, 1);
    return PictureToken::Literal;
}

// "#,##0.00" measures as four integer places with one zero, two decimal places with two zeros, and
// thousands on.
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
    // Index of the first '0' among the integer places. In "#,##0" it is 3 of 4, leaving one digit
    // always shown; in "0##" it is 0 of 3, so all three are.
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
            // One comma anywhere before the point switches grouping on; its place in the picture
            // does not matter, and one after the point has no effect.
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

    // k below the padding gives a negative index, as do the first decimals of a value like 0.05,
    // so at() has to answer '0' outside the stored digits.
    char integerDigit(int k) const { return digits.at(k - integerPadding); }
    char fractionDigit(int i) const { return digits.at(fractionStart + i); }
};

// Rounds the value to what the section can show, then works out which digits go on each side of
// the point. The sign is left to FormatFloat.
PictureNumber placeDigits(double value, const PictureShape &shape)
{
    PictureNumber number;
    int integerDigits = 0;
    if (shape.scientific) {
        // A picture with an exponent but no digit places still asks for one digit, as rounding
        // needs at least that.
        const int significant = std::max(shape.integerPlaces + shape.decimalPlaces, 1);
        number.digits = roundedToSignificant(value, significant);
        // The exponent makes up for the integer places: 12346 in "##0.0E+0" rounds to four digits
        // with the point after five, so 5 - 3 = 2 gives 123.5E+2. Zero keeps exponent 0.
        if (!number.digits.isZero())
            number.exponent = number.digits.pointPos - shape.integerPlaces;
        integerDigits = shape.integerPlaces;
        number.fractionStart = shape.integerPlaces;
    } else {
        number.digits = roundedToDecimals(value, shape.decimalPlaces);
        // pointPos is zero or negative for values below one, which have no integer digits of their
        // own: 0.5 gives ".50" in "#.00" and "0.50" in "0.00".
        integerDigits = std::max(number.digits.pointPos, 0);
        number.fractionStart = number.digits.pointPos;
    }
    // 5 in "000" has one digit but three zeros asked for: length 3, padding 2, shown as "005".
    number.integerLength = std::max(integerDigits, shape.integerZeros);
    number.integerPadding = number.integerLength - integerDigits;
    number.fractionLength = shape.decimalPlaces;
    // Drops trailing zeros that only '#' places hold: 1.5 in "0.0##" starts with decimals "500"
    // and stops at "5", the one place marked '0'.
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

    // Call once per writer, since the placeholder counts and the point flag are not reset.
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
                // With no integer place, as in ".00", the whole integer part of 12.5 is still due
                // and must come before the separator. The separator itself goes when no decimals
                // are left: 5 in "0.##" is "5".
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
        // Aligns the digits to the right. 12 in "#,##0" gives k = -2, -1, 0, 1, so the first two
        // places write nothing. 1234567 starts at k = 3, so the first place writes digits 0 to 2
        // ahead of its own.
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
            // Grouping counts the digits still to come, not the places in the picture, so overflow
            // digits and padding zeros are grouped too: 1234567 gets separators with 6 and 3 left.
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
        // A negative exponent shows its sign under either picture; "E-" only leaves out the plus,
        // so 1230 is "1.23E+3" in "0.00E+0" and "1.23E3" in "0.00E-0".
        if (exponent < 0)
            m_out += '-';
        else if (reader.exponentSign() == '+')
            m_out += '+';
        appendUnsigned(m_out, unsigned(std::abs(exponent)), reader.exponentDigits());
    }

    // The references must outlive the writer; FormatFloat uses it as a temporary over its own
    // locals.
    AnsiString &m_out;
    const PictureShape &m_shape;
    const PictureNumber &m_number;
    const TFormatSettings &m_settings;
    int m_placeholder = 0;
    int m_decimalsWritten = 0;
    bool m_afterPoint = false;
    bool m_integerFlushed = false;
};

} // namespace

AnsiString FormatFloat(std::string_view pattern, double value)
{
    if (pattern.empty())
        return FloatToStr(value);
    AnsiString out;
    // Infinities and NaN have no digits to place, so they leave before any section is chosen.
    if (appendNonFinite(out, value))
        return out;
    const PictureSections sections = splitPicture(pattern);
    std::string_view section = sections.parts[0];
    bool minus = false;
    // Negative zero compares equal to 0 as well, so it takes the zero section and gets no minus.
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

} // namespace balanzo
