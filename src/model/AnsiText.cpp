/*
 * Converts text between Windows-1252 bytes and Unicode and gives the byte strings their case
 * folding, comparison and trimming. The string conversions are loops over two single-character
 * mappings, ansiCharToUnicode and unicodeToAnsiChar, so the byte table at the top is the one place
 * that decides what 0x80 to 0x9F mean. What has no counterpart becomes '?' instead of an error.
 * Case changes go byte by byte and never alter a length, while only ansiCompareText converts to
 * Unicode, to order by Spanish collation.
 */
#include "model/AnsiText.h"

#include <QCollator>

#include <array>

namespace balanzo {
namespace {

// 0x80..0x9F; the undefined five map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHighControls
    = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
       0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
       0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Lead byte first, then six bits in each following byte: the euro sign, 0x20AC, is written as E2
// 82 AC. Its caller passes mapped bytes, none above 0x2122, so three bytes are the longest form
// ansiToUtf8 produces.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

char toAnsiOrQuestionMark(char32_t cp)
{
    // The sign is tested before narrowing: -1 cast straight to char would be 0xFF, a legitimate
    // 'ÿ'.
    const int byte = unicodeToAnsiChar(cp);
    return byte < 0 ? '?' : char(byte);
}

} // namespace

char32_t ansiCharToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

int unicodeToAnsiChar(char32_t cp)
{
    // Code points 0x80 to 0x9F are left out here because most of those bytes mean something else.
    // The table search below still finds the undefined five, so U+0081 gives 0x81 but U+0080 gives
    // -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == cp)
            return 0x80 + i;
    }
    return -1;
}

QString ansiToQString(std::string_view text)
{
    // Every mapped code point fits one UTF-16 unit, so the size is exact and the loop overwrites
    // all of the uninitialized buffer.
    QString result(qsizetype(text.size()), Qt::Uninitialized);
    QChar *out = result.data();
    for (unsigned char byte : text)
        *out++ = QChar(char16_t(ansiCharToUnicode(byte)));
    return result;
}

AnsiString qstringToAnsi(QStringView text)
{
    AnsiString result;
    result.reserve(size_t(text.size()));
    // Going through whole code points turns a surrogate pair, such as an emoji, into one '?' and
    // not two.
    const auto ucs4 = text.toUcs4();
    for (uint cp : ucs4)
        result += toAnsiOrQuestionMark(cp);
    return result;
}

std::string ansiToUtf8(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (unsigned char byte : text)
        appendUtf8(result, ansiCharToUnicode(byte));
    return result;
}

AnsiString utf8ToAnsi(std::string_view text)
{
    AnsiString result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = text[i];
        int length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
        }
        // A length still 0 means a stray continuation byte or a lead of 0xF8 and above. The size
        // test comes before the loop, so a sequence cut off by the end of the text is never read
        // past it.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = text[i + k];
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // An overlong form ("\xC0\xBC" for '<') is not UTF-8 either.
        static constexpr char32_t kShortestFrom[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && cp < kShortestFrom[length])
            valid = false;
        if (!valid) {
            result += '?';
            ++i;
            continue;
        }
        result += toAnsiOrQuestionMark(cp);
        i += size_t(length);
    }
    return result;
}

unsigned char ansiUpperChar(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return c - 32;
    // Accented letters also lie 32 apart. 0xF7 (÷) is excluded because it would turn into 0xD7
    // (×), and 0xDF (ß) falls outside the range and stays as it is.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    switch (c) {
    case 0x9A:
        return 0x8A; // š
    case 0x9C:
        return 0x8C; // œ
    case 0x9E:
        return 0x8E; // ž
    case 0xFF:
        return 0x9F; // ÿ
    default:
        return c;
    }
}

namespace {

// Must remain the exact inverse of ansiUpperChar, pair by pair, or the lower-case table and the
// comparisons by upper case would disagree on which letters match.
constexpr unsigned char lowerOf(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    switch (c) {
    case 0x8A:
        return 0x9A;
    case 0x8C:
        return 0x9C;
    case 0x8E:
        return 0x9E;
    case 0x9F:
        return 0xFF;
    default:
        return c;
    }
}

} // namespace

// Computed at compile time, so it is already filled when static objects elsewhere are constructed.
// The extern declaration in the header gives it external linkage, which a constexpr variable would
// not have by itself.
constexpr std::array<unsigned char, 256> kAnsiLowerBytes = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[size_t(c)] = lowerOf(static_cast<unsigned char>(c));
    return table;
}();

AnsiString ansiUpperCase(std::string_view text)
{
    AnsiString result(text);
    for (char &c : result)
        c = char(ansiUpperChar(static_cast<unsigned char>(c)));
    return result;
}

AnsiString ansiLowerCase(std::string_view text)
{
    AnsiString result(text);
    for (char &c : result)
        c = char(ansiLowerChar(static_cast<unsigned char>(c)));
    return result;
}

int ansiCompareText(std::string_view a, std::string_view b)
{
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Spanish, QLocale::Spain)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int result = collator.compare(ansiToQString(a), ansiToQString(b));
    if (result != 0)
        return result;
    // Texts the collation takes as equal but that differ other than in case
    // still need a stable order.
    const AnsiString upperA = ansiUpperCase(a);
    const AnsiString upperB = ansiUpperCase(b);
    // Zero is returned only when the upper-cased bytes match as well, so a tie in the collation
    // alone does not make two texts equal.
    return upperA.compare(upperB);
}

bool ansiSameText(std::string_view a, std::string_view b)
{
    // Valid as a shortcut because case folding is byte for byte. Accents still count: "Á" equals
    // "á" but not "a".
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ansiUpperChar(static_cast<unsigned char>(a[i]))
            != ansiUpperChar(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view trimmed(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    // Without the unsigned cast, accented bytes would be negative where char is signed and would
    // be trimmed as blanks. The result is a view into the caller's text and must not outlive it; a
    // text of blanks only gives an empty view.
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(begin, end - begin);
}

} // namespace balanzo
