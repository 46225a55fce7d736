// The program's 8-bit text: Windows-1252 bytes held in a std::string.
// Every conversion to and from Unicode goes through this file, so each of the
// 256 byte values maps one to one: the five values Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters of
// the same number.
#pragma once

#include <QString>

#include <array>
#include <string>
#include <string_view>

namespace balanzo {

using AnsiString = std::string;

// Unicode code point of one Windows-1252 byte.
char32_t ansiCharToUnicode(unsigned char byte);

// Windows-1252 byte of a code point, or -1 when the code page has none.
int unicodeToAnsiChar(char32_t codePoint);

QString ansiToQString(std::string_view text);
// Characters outside the code page become '?'.
AnsiString qstringToAnsi(QStringView text);

std::string ansiToUtf8(std::string_view text);
// Invalid UTF-8 sequences and characters outside the code page become '?'.
AnsiString utf8ToAnsi(std::string_view text);

// A Spanish literal written in UTF-8 source, as program text.
inline AnsiString ansi(std::string_view utf8Literal)
{
    return utf8ToAnsi(utf8Literal);
}

// Upper and lower case of the code page's letters (accented ones included).
unsigned char ansiUpperChar(unsigned char byte);
// A table look-up: the filter row and the search lower every byte of
// every row they try.
extern const std::array<unsigned char, 256> kAnsiLowerBytes;
inline unsigned char ansiLowerChar(unsigned char byte)
{
    return kAnsiLowerBytes[byte];
}
AnsiString ansiUpperCase(std::string_view text);
AnsiString ansiLowerCase(std::string_view text);

// Locale comparison ignoring case: negative, zero or positive.
int ansiCompareText(std::string_view a, std::string_view b);
bool ansiSameText(std::string_view a, std::string_view b);

// Spaces and control characters removed at both ends.
std::string_view trimmed(std::string_view text);

} // namespace balanzo
