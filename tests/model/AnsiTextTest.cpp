// The program's Windows-1252 text: conversions to and from Unicode, case
// mapping and comparisons.
#include "model/AnsiText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace balanzo {
namespace {

AnsiString allBytes()
{
    AnsiString text;
    for (int b = 0; b < 256; ++b)
        text += char(b);
    return text;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(AnsiConversionTest, EveryByteSurvivesTheRoundTripThroughQString)
{
    const AnsiString bytes = allBytes();
    const QString unicode = ansiToQString(bytes);
    ASSERT_EQ(unicode.size(), 256);
    EXPECT_EQ(qstringToAnsi(unicode), bytes);

    // One to one: no two bytes share a character.
    std::vector<char16_t> units(unicode.utf16(), unicode.utf16() + unicode.size());
    std::sort(units.begin(), units.end());
    EXPECT_EQ(std::adjacent_find(units.begin(), units.end()), units.end());
}

TEST(AnsiConversionTest, EveryByteSurvivesTheRoundTripThroughUtf8)
{
    const AnsiString bytes = allBytes();
    const std::string utf8 = ansiToUtf8(bytes);
    EXPECT_EQ(utf8ToAnsi(utf8), bytes);
    // The UTF-8 is well formed and says the same as the QString conversion.
    EXPECT_EQ(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), ansiToQString(bytes));
}

TEST(AnsiConversionTest, BytesMapToTheirCodePoints)
{
    struct Case
    {
        unsigned char byte;
        char32_t codePoint;
    };
    const Case cases[] = {
        {0x00, 0x0000}, {'A', U'A'},    {0x7F, 0x007F}, {0x80, 0x20AC}, // euro sign
        {0x81, 0x0081}, // the five undefined bytes: C1 controls
        {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D}, {0x8A, 0x0160}, // Š
        {0x92, 0x2019},                 // right single quotation mark
        {0x9F, 0x0178},                 // Ÿ
        {0xA0, 0x00A0}, {0xAA, 0x00AA}, // ª
        {0xBA, 0x00BA},                 // º
        {0xD1, 0x00D1},                 // Ñ
        {0xE1, 0x00E1},                 // á
        {0xF1, 0x00F1},                 // ñ
        {0xFF, 0x00FF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(c.byte));
        EXPECT_EQ(ansiCharToUnicode(c.byte), c.codePoint);
        EXPECT_EQ(unicodeToAnsiChar(c.codePoint), int(c.byte));
        const AnsiString one(1, char(c.byte));
        const QString unicode = ansiToQString(one);
        ASSERT_EQ(unicode.size(), 1);
        EXPECT_EQ(unicode.at(0).unicode(), char16_t(c.codePoint));
    }
}

TEST(AnsiConversionTest, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // U+0080 is not the euro byte's character; Ω, ✓ and an emoji (a surrogate
    // pair in a QString) have no byte at all.
    EXPECT_EQ(unicodeToAnsiChar(0x0080), -1);
    EXPECT_EQ(unicodeToAnsiChar(0x03A9), -1);
    EXPECT_EQ(qstringToAnsi(u"a\u03A9b"), "a?b");
    EXPECT_EQ(qstringToAnsi(u"\u0080"), "?");
    EXPECT_EQ(qstringToAnsi(QString::fromUtf8("x\xF0\x9F\x98\x80y")), "x?y");
    EXPECT_EQ(qstringToAnsi(u"Peña 5 €"),
              "Pe\xF1"
              "a 5 \x80");

    EXPECT_EQ(utf8ToAnsi("a\xCE\xA9"
                         "b"),
              "a?b");
    EXPECT_EQ(utf8ToAnsi("x\xF0\x9F\x98\x80y"), "x?y");
    EXPECT_EQ(utf8ToAnsi("\xE2\x9C\x93"), "?");
    EXPECT_EQ(ansi("¡Señor! 5 €"), "\xA1Se\xF1or! 5 \x80");
}

TEST(AnsiConversionTest, InvalidUtf8BecomesQuestionMarksWithoutSwallowingText)
{
    struct Case
    {
        const char *name;
        std::string utf8;
        AnsiString expected;
    };
    const Case cases[] = {
        {"lone continuation byte", "a\x80z", "a?z"},
        {"truncated at the end", "a\xC3", "a?"},
        {"truncated before ASCII", "\xC3z", "?z"},
        {"byte that never starts a sequence", "\xFFz", "?z"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(utf8ToAnsi(c.utf8), c.expected) << c.name;

    // A sequence cut short in the middle: question marks, then the text.
    const AnsiString cut = utf8ToAnsi("\xE2\x82z");
    ASSERT_GE(cut.size(), 2u);
    EXPECT_EQ(cut.back(), 'z');
    EXPECT_EQ(cut.find_first_not_of('?'), cut.size() - 1);
}

TEST(AnsiConversionTest, OverlongUtf8DoesNotDecodeToACharacter)
{
    // "<" and "A" written with more bytes than needed are not valid UTF-8 and
    // must not sneak in as those characters.
    for (const std::string utf8 : {"\xC0\xBC", "\xC1\x81", "\xE0\x81\x81", "\xF0\x80\x81\x81"}) {
        const AnsiString result = utf8ToAnsi(utf8);
        EXPECT_FALSE(result.empty());
        EXPECT_EQ(result.find_first_not_of('?'), AnsiString::npos)
            << "decoded to \"" << result << "\"";
    }
}

TEST(AnsiCaseTest, AccentedLettersChangeCase)
{
    struct Pair
    {
        unsigned char lower;
        unsigned char upper;
    };
    const Pair pairs[] = {
        {'a', 'A'},
        {'z', 'Z'},
        {0xE1, 0xC1}, // á Á
        {0xE9, 0xC9}, // é É
        {0xED, 0xCD}, // í Í
        {0xF3, 0xD3}, // ó Ó
        {0xFA, 0xDA}, // ú Ú
        {0xF1, 0xD1}, // ñ Ñ
        {0xFC, 0xDC}, // ü Ü
        {0xE7, 0xC7}, // ç Ç
        {0xE0, 0xC0}, // à À
        {0xFE, 0xDE}, // þ Þ
        {0x9A, 0x8A}, // š Š
        {0x9C, 0x8C}, // œ Œ
        {0x9E, 0x8E}, // ž Ž
        {0xFF, 0x9F}, // ÿ Ÿ
    };
    for (const Pair &p : pairs) {
        SCOPED_TRACE(testing::Message() << "lower 0x" << std::hex << int(p.lower));
        EXPECT_EQ(ansiUpperChar(p.lower), p.upper);
        EXPECT_EQ(ansiLowerChar(p.upper), p.lower);
        EXPECT_EQ(ansiUpperChar(p.upper), p.upper);
        EXPECT_EQ(ansiLowerChar(p.lower), p.lower);
    }

    EXPECT_EQ(ansiUpperCase(ansi("Peña Ávila, ñandú")), ansi("PEÑA ÁVILA, ÑANDÚ"));
    EXPECT_EQ(ansiLowerCase(ansi("PEÑA ÁVILA, ÑANDÚ 1€")), ansi("peña ávila, ñandú 1€"));
}

TEST(AnsiCaseTest, NonLettersAndCaselessLettersStayAsTheyAre)
{
    // ß and µ have no single-byte upper case; × and ÷ sit among the accented
    // letters but are signs.
    for (int b : {0x30, 0x40, 0x5B, 0x60, 0x7B, 0x80, 0xB5, 0xD7, 0xDF, 0xF7, 0xAA, 0xBA}) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(b));
        EXPECT_EQ(ansiUpperChar((unsigned char)b), b);
        EXPECT_EQ(ansiLowerChar((unsigned char)b), b);
    }
}

TEST(AnsiCaseTest, AgreesWithUnicodeCaseMappingForEveryByte)
{
    // Wherever Unicode maps a byte's character to one character the code page
    // has, the byte's case mapping must give that character.
    for (int b = 0; b < 256; ++b) {
        const QString ch = ansiToQString(AnsiString(1, char(b)));
        const QString upper = ch.toUpper();
        const QString lower = ch.toLower();
        if (upper.size() == 1 && unicodeToAnsiChar(upper.at(0).unicode()) >= 0) {
            EXPECT_EQ(ansiUpperChar((unsigned char)b), unicodeToAnsiChar(upper.at(0).unicode()))
                << "upper case of byte " << b;
        }
        if (lower.size() == 1 && unicodeToAnsiChar(lower.at(0).unicode()) >= 0) {
            EXPECT_EQ(ansiLowerChar((unsigned char)b), unicodeToAnsiChar(lower.at(0).unicode()))
                << "lower case of byte " << b;
        }
    }
}

TEST(AnsiCompareTest, SameTextIgnoresCaseOnly)
{
    struct Case
    {
        const char *a;
        const char *b;
        bool same;
    };
    const Case cases[] = {
        {"Banco", "banco", true},
        {"PEÑA", "peña", true},
        {"Árbol", "áRBOL", true},
        {"", "", true},
        {"abc", "abd", false},
        {"abc", "abcd", false},
        {"a", "á", false},
        {"n", "ñ", false},
        {"ß", "SS", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ansiSameText(ansi(c.a), ansi(c.b)), c.same) << c.a << " / " << c.b;
}

TEST(AnsiCompareTest, CompareTextSortsTheSpanishWayIgnoringCase)
{
    EXPECT_EQ(ansiCompareText("Banco", "banco"), 0);
    EXPECT_EQ(ansiCompareText(ansi("PEÑA"), ansi("peña")), 0);
    EXPECT_EQ(ansiCompareText("", ""), 0);

    std::vector<AnsiString> words;
    for (const char *w : {"Zeta", "oso", "b", "ñu", "Banco", "árbol", "nube", "a", "", "Ópera"})
        words.push_back(ansi(w));
    std::stable_sort(words.begin(), words.end(), [](const AnsiString &x, const AnsiString &y) {
        return ansiCompareText(x, y) < 0;
    });
    std::vector<AnsiString> expected;
    for (const char *w : {"", "a", "árbol", "b", "Banco", "nube", "ñu", "Ópera", "oso", "Zeta"})
        expected.push_back(ansi(w));
    // Accented letters sort with their plain letter ("Ópera" among the o's),
    // ñ after n.
    EXPECT_EQ(words, expected);
}

TEST(AnsiCompareTest, CompareTextIsAntisymmetric)
{
    const char *words[] = {"a", "A", "árbol", "Árbol", "b", "banco", "BANCO", "ñu", "nu", "", "1"};
    for (const char *x : words) {
        for (const char *y : words) {
            EXPECT_EQ(sign(ansiCompareText(ansi(x), ansi(y))),
                      -sign(ansiCompareText(ansi(y), ansi(x))))
                << x << " / " << y;
        }
    }
}

TEST(AnsiTrimTest, RemovesSpacesAndControlsAtBothEnds)
{
    struct Case
    {
        std::string_view text;
        std::string_view expected;
    };
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"  abc \t\r\n", "abc"},
        {"a b", "a b"},
        {"\x01x\x1F", "x"},
        {" \xF1 ", "\xF1"}, // a high byte is text, not a control
    };
    for (const Case &c : cases)
        EXPECT_EQ(trimmed(c.text), c.expected) << '"' << c.text << '"';
}

} // namespace
} // namespace balanzo
