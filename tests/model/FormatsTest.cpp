// Number, money and date texts under the Spanish settings the test main sets,
// plus a few under a dot-decimal convention.
#include "model/Formats.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace balanzo {
namespace {

// One Format call and the text it must give; the pattern names the case.
struct FormatCase
{
    // Held as a copy of its own, so the case does not depend on how long the caller's text lives.
    std::string pattern;
    AnsiString actual;
    AnsiString expected;
};

FormatCase formatCase(std::string_view pattern,
                      std::initializer_list<FormatArg> args,
                      const AnsiString &expected)
{
    // Format runs here, while the list of cases is being built. Other settings must therefore be
    // in force before expectAll is called, and a pattern that throws ends the whole test, not just
    // its own case.
    return {std::string(pattern), Format(pattern, args), expected};
}

void expectAll(const std::vector<FormatCase> &cases)
{
    for (const FormatCase &c : cases)
        EXPECT_EQ(c.actual, c.expected) << "pattern: " << c.pattern;
}

TFormatSettings dotDecimalSettings()
{
    // Starts from the Spanish settings, so what is not changed below, such as the date formats,
    // stays Spanish. Layouts 0 and 0 put the sign in front and negative amounts in brackets:
    // $1,234.50 and ($1,234.50).
    TFormatSettings s = TFormatSettings::spanish();
    s.DecimalSeparator = '.';
    s.ThousandSeparator = ',';
    s.CurrencyString = "$";
    s.CurrencyFormat = 0;
    s.NegCurrFormat = 0;
    return s;
}

// Covers the general grammar of a pattern: width, precision, left alignment, a * that takes its
// value from the arguments, and a number before a colon that picks an argument.
TEST(FormatTest, IntegersAndTexts)
{
    // Precision means a minimum number of digits for %d, without counting the minus (-7 gives
    // -007), but a maximum length for %s. Width never cuts: "%2s" leaves "abcd" whole. After
    // "%1:s" a plain %s goes on with the next argument, hence "b c". Negative numbers appear in %x
    // and %u as 32-bit values, so -1 is FFFFFFFF, yet 3000000000 is printed in full. A text
    // argument containing "%d" is not read as a pattern.
    expectAll({
        formatCase("%d apuntes", {3}, "3 apuntes"),
        formatCase("%d (%d) apuntes", {3, 10}, "3 (10) apuntes"),
        formatCase(ansi("¡Contraseña incorrecta! (%dº intento)"),
                   {2},
                   ansi("¡Contraseña incorrecta! (2º intento)")),
        formatCase("%D", {-42}, "-42"),
        formatCase("%.3d", {7}, "007"),
        formatCase("%.3d", {-7}, "-007"),
        formatCase("%.1d", {1234}, "1234"),
        formatCase("%d", {std::numeric_limits<long long>::min()}, "-9223372036854775808"),
        formatCase("%x", {255}, "FF"),
        formatCase("%.4x", {255}, "00FF"),
        formatCase("%x", {-1}, "FFFFFFFF"),
        formatCase("%u", {-1}, "4294967295"),
        formatCase("%u", {3000000000LL}, "3000000000"),
        formatCase("%5s|%-5s|", {"ab", "cd"}, "   ab|cd   |"),
        formatCase("%2s", {"abcd"}, "abcd"),
        formatCase("%.3s", {"abcdef"}, "abc"),
        formatCase("%s", {"50%d"}, "50%d"),
        formatCase("%s", {AnsiString("\x80 uno")}, "\x80 uno"),
        formatCase("100%%", {}, "100%"),
        formatCase("sin argumentos", {}, "sin argumentos"),
        formatCase("%5d|%-5d|", {42, 42}, "   42|42   |"),
        formatCase("%*d", {5, 42}, "   42"),
        formatCase("%-*d|", {4, 7}, "7   |"),
        formatCase("%.*f", {3, 1.5}, "1,500"),
        formatCase("%*.*f", {8, 1, 2.25}, "     2,3"),
        formatCase("%1:s %0:s", {"a", "b"}, "b a"),
        formatCase("%1:s %s", {"a", "b", "c"}, "b c"),
        formatCase("%0:s-%0:s", {"x"}, "x-x"),
    });
}

TEST(FormatTest, FixedAndThousands)
{
    // Without a precision, %f and %n use two decimals. Rounding may lengthen the number and add a
    // group: 999.999 becomes 1.000,00. Halves go away from zero, so "%.0f" of 0.5 is 1 and of -2.5
    // is -3, where printf would commonly give 0 and -2. The width counts the finished text:
    // "1.234,50" has 8 characters and gets two spaces to reach 10.
    expectAll({
        formatCase("%.2f", {1234.5}, "1234,50"),
        formatCase("%f", {3.14159}, "3,14"),
        formatCase("%.2f", {-0.5}, "-0,50"),
        formatCase("%.0f", {0.5}, "1"),
        formatCase("%.0f", {-2.5}, "-3"),
        formatCase("%.2f", {9.999}, "10,00"),
        formatCase("%.3f", {0.0005}, "0,001"),
        formatCase("%.2f", {0.004}, "0,00"),
        formatCase("%.2f", {3}, "3,00"),
        formatCase("%.2f", {1e15}, "1000000000000000,00"),
        formatCase("%.0f", {1e18}, "1000000000000000000"),
        formatCase("%.2n", {1234.5}, "1.234,50"),
        formatCase("%n", {1234567.891}, "1.234.567,89"),
        formatCase("%.2n", {-1234.5}, "-1.234,50"),
        formatCase("%.2n", {999.999}, "1.000,00"),
        formatCase("%.2n", {123}, "123,00"),
        formatCase("%.0n", {1e18}, "1.000.000.000.000.000.000"),
        formatCase(" / %.2n ", {25000.0}, " / 25.000,00 "),
        formatCase("%10.2n|", {1234.5}, "  1.234,50|"),
    });
}

// Rounding works on the value's 18 significant decimal digits, halves away
// from zero: exact halves round up, binary values just below a half do not.
TEST(FormatTest, RoundsTheDecimalDigitsHalfAwayFromZero)
{
    // 0.125 is exact in binary and rounds up to 0,13. The double nearest to 2.675 is
    // 2.67499999999999982 in 18 digits, so it gives 2,67; that for 12.345 is 12.3450000000000006
    // and gives 12,35. A result of zero carries no minus, whether it comes from -0.001 or from
    // -0.0.
    expectAll({
        formatCase("%.2f", {0.125}, "0,13"),
        formatCase("%.2f", {-0.125}, "-0,13"),
        formatCase("%.2f", {2.675}, "2,67"),
        formatCase("%.2f", {1.005}, "1,00"),
        formatCase("%.2f", {0.005}, "0,01"),
        formatCase("%.2f", {12.345}, "12,35"),
        formatCase("%.2f", {-0.001}, "0,00"),
        formatCase("%.2f", {-0.0}, "0,00"),
        formatCase("%.2m", {-0.001}, "0,00 \x80"),
        formatCase("%.1e", {0.25}, "3E-001"),
    });
}

TEST(FormatTest, Money)
{
    // The number of decimals defaults to the one in the settings, and a precision in the pattern
    // replaces it. The width includes the currency sign: "1.200,00" with its space and one-byte
    // euro makes 10 characters, so "%14m" puts four spaces before it.
    expectAll({
        formatCase("%m", {1200.0}, "1.200,00 \x80"),
        formatCase("%m", {1200}, "1.200,00 \x80"),
        formatCase("%.2m", {-1234567.5}, "-1.234.567,50 \x80"),
        formatCase("%.0m", {5.5}, "6 \x80"),
        formatCase("%m", {0.0}, "0,00 \x80"),
        formatCase("%m", {1e15}, "1.000.000.000.000.000,00 \x80"),
        formatCase("%14m|", {1200.0}, "    1.200,00 \x80|"),
    });
}

TEST(FormatTest, ScientificAndGeneral)
{
    // Here the precision counts significant digits, not decimals: "%.3e" of 0.000123456 is
    // 1,23E-004. The default of 15 gives one digit before the comma and 14 after it. With %g the
    // plain form is used as long as the digits before the comma fit the precision: 123.45 in three
    // digits is 123, but 1234.5 needs four and becomes 1,23E3.
    expectAll({
        formatCase("%e", {1000.0}, "1,00000000000000E+003"),
        formatCase("%e", {0.0}, "0,00000000000000E+000"),
        formatCase("%.3e", {0.000123456}, "1,23E-004"),
        formatCase("%.2e", {-1.5}, "-1,5E+000"),
        formatCase("%.2e", {9.99}, "1,0E+001"),
        formatCase("%e", {5}, "5,00000000000000E+000"),
        formatCase("%g", {0.1}, "0,1"),
        formatCase("%g", {1e20}, "1E20"),
        formatCase("%g", {-2.5}, "-2,5"),
        formatCase("%.3g", {1234.5}, "1,23E3"),
        formatCase("%.3g", {123.45}, "123"),
    });
}

TEST(FormatTest, ValuesWithoutDigits)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Infinity and NaN have no digits to group or round, so they come out as bare words. Even %m
    // adds no currency sign to them, and the minus is kept for negative infinity.
    expectAll({
        formatCase("%.2f", {inf}, "INF"),
        formatCase("%.2n", {-inf}, "-INF"),
        formatCase("%m", {nan}, "NAN"),
        formatCase("%e", {inf}, "INF"),
        formatCase("%g", {nan}, "NAN"),
    });
}

TEST(FormatTest, MismatchedOrMissingArgumentsThrow)
{
    // Takes the arguments as a list so that an empty one can be passed like the others. The exact
    // exception type is part of the contract: an exception of an unrelated type fails the check.
    const auto throws = [](std::string_view pattern, std::initializer_list<FormatArg> args) {
        EXPECT_THROW(Format(pattern, args), std::invalid_argument) << pattern;
    };
    // The type of the argument must suit the letter. An integer is welcome where a real number is
    // expected, as "%.2f" with 3 shows above, but a real number for %d is refused and not cut.
    throws("%d", {"texto"});
    throws("%d", {1.5});
    throws("%x", {1.0});
    throws("%u", {"1"});
    throws("%s", {3});
    throws("%s", {3.0});
    throws("%f", {"1,5"});
    throws("%d %d", {1});
    throws("%d", {});
    throws("%5:d", {1});
    // The * takes an argument of its own, which must be an integer. In the next case the 5 is used
    // up as the width and nothing is left to print.
    throws("%*d", {"x", 1});
    throws("%*d", {5});
    throws("%k", {1});
    // This pattern and "%5" end before the letter that names the type; the unfinished part is an
    // error and is not copied as text.
    throws("abc %", {1});
    throws("%5", {1});
}

TEST(FormatTest, MoneyLayouts)
{
    TFormatSettings settings = TFormatSettings::spanish();
    settings.CurrencyString = "EUR";

    // The position in the array is the value of CurrencyFormat, so the order of these texts must
    // not change.
    const char *positive[] = {"EUR1.234,50", "1.234,50EUR", "EUR 1.234,50", "1.234,50 EUR"};
    for (int layout = 0; layout < 4; ++layout) {
        // Has to be set before scoped is built from the settings. scoped ends with each turn of
        // the loop, so the layouts do not pile up.
        settings.CurrencyFormat = layout;
        ScopedFormatSettings scoped(settings);
        EXPECT_EQ(Format("%m", {1234.5}), positive[layout]) << "CurrencyFormat " << layout;
    }

    // Indexed by NegCurrFormat. CurrencyFormat still has its last value from the loop above, 3,
    // which puts the sign last; the entries with EUR in front show that negative amounts follow
    // their own layout and take nothing from the positive one.
    const char *negative[] = {"(EUR1.234,50)",
                              "-EUR1.234,50",
                              "EUR-1.234,50",
                              "EUR1.234,50-",
                              "(1.234,50EUR)",
                              "-1.234,50EUR",
                              "1.234,50-EUR",
                              "1.234,50EUR-",
                              "-1.234,50 EUR",
                              "-EUR 1.234,50",
                              "1.234,50 EUR-",
                              "EUR 1.234,50-",
                              "EUR -1.234,50",
                              "1.234,50- EUR",
                              "(EUR 1.234,50)",
                              "(1.234,50 EUR)"};
    for (int layout = 0; layout < 16; ++layout) {
        settings.NegCurrFormat = layout;
        ScopedFormatSettings scoped(settings);
        EXPECT_EQ(Format("%m", {-1234.5}), negative[layout]) << "NegCurrFormat " << layout;
    }
}

TEST(FormatTest, DotDecimalConvention)
{
    // Must stand before the cases, because their texts are made while the list is being built.
    ScopedFormatSettings scoped(dotDecimalSettings());
    expectAll({
        formatCase("%m", {1234.5}, "$1,234.50"),
        formatCase("%m", {-1234.5}, "($1,234.50)"),
        formatCase("%.2n", {1234567.5}, "1,234,567.50"),
        formatCase("%.2f", {1234.5}, "1234.50"),
        formatCase("%e", {1000.0}, "1.00000000000000E+003"),
    });
    // In a picture the comma and the point are fixed symbols for grouping and decimals. The same
    // picture gives 1.234,50 under the Spanish settings and 1,234.50 here.
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1,234.50");
    EXPECT_EQ(FloatToStr(0.1), "0.1");
    EXPECT_EQ(AmountText(-2.5), "-2.50");

    TFormatSettings noDecimals = dotDecimalSettings();
    noDecimals.CurrencyDecimals = 0;
    // Lies on top of the first scope and ends before it, as locals are destroyed in reverse order.
    ScopedFormatSettings whole(noDecimals);
    // With no decimals in the settings, 1234.5 is rounded to 1,235. The next line shows that a
    // precision written in the pattern still wins over the setting.
    EXPECT_EQ(Format("%m", {1234.5}), "$1,235");
    EXPECT_EQ(Format("%.2m", {1234.5}), "$1,234.50");
}

TEST(FormatFloatTest, Pictures)
{
    struct Case
    {
        const char *pattern;
        double value;
        AnsiString expected;
    };
    // A 0 in the picture forces a digit, a # shows one only if it is needed: "#.##" gives an empty
    // text for 0 and ",5" for 0.5. Literals may stand among the digits, so 1234 in "00-00" is
    // 12-34. The % sign is plain text and does not multiply. In the exponent, E+ writes a plus
    // sign and E- does not. With "00.0e+0" two digits stand before the comma, so 12345 becomes
    // 12,3e+3. An empty picture gives the general form.
    const Case cases[] = {
        {",0.00 \x80", 1200, "1.200,00 \x80"},
        {"###0.00", 1234.5, "1234,50"},
        {"0.00%", 12.345, "12,35%"},
        {"0000", 42, "0042"},
        {",0.00", -1234.5, "-1.234,50"},
        {"#,##0", 999999.5, "1.000.000"},
        {",0", 1e15, "1.000.000.000.000.000"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.00", 9.999, "10,00"},
        {"0.00", 2.675, "2,67"},
        {"#.##", 0, ""},
        {"#.##", 0.5, ",5"},
        {"0.##", 1, "1"},
        {"0.0#", 1.25, "1,25"},
        {"0.0#", 1.2, "1,2"},
        {"0.0#", 1, "1,0"},
        {".00", 12.5, "12,50"},
        {"00-00", 1234, "12-34"},
        {"0';'0", 12, "1;2"},
        {"\"Total: \"0.00", 5, "Total: 5,00"},
        {"0.00 'h'", 1.5, "1,50 h"},
        {"0.0E+00", 12345, "1,2E+04"},
        {"0.00E-00", 0.000123, "1,23E-04"},
        {"0.00E-0", 1234, "1,23E3"},
        {"00.0e+0", 12345, "12,3e+3"},
        {"0.0E+00", 0, "0,0E+00"},
        {"0.0E+00", -12345, "-1,2E+04"},
        {"", 166.386, "166,386"},
        {"0.00", std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected)
            << "pattern: " << c.pattern << " value: " << c.value;
}

// Positive; negative (without its minus); zero. Empty sections fall back to
// the positive one, and a value that rounds to zero counts as zero.
TEST(FormatFloatTest, Sections)
{
    struct Case
    {
        const char *pattern;
        double value;
        AnsiString expected;
    };
    // The brackets of the second section take the place of the minus: -5 gives (5,00). When that
    // section is empty the value falls back to the first one and gets its minus again, -5,00. With
    // two sections, -0.001 becomes 0,00 and not (0,00), because the section is chosen after
    // rounding. A semicolon inside quotes does not end a section, and a fourth section has no
    // effect.
    const Case cases[] = {
        {"#,##0.00;(#,##0.00);'cero'", 1234.5, "1.234,50"},
        {"#,##0.00;(#,##0.00);'cero'", -5, "(5,00)"},
        {"#,##0.00;(#,##0.00);'cero'", 0, "cero"},
        {"#,##0.00;(#,##0.00);'cero'", -0.001, "cero"},
        {"#,##0.00;(#,##0.00);'cero'", 0.004, "cero"},
        {"0.00;(0.00)", -0.001, "0,00"},
        {"0.00;;'cero'", -5, "-5,00"},
        {"0.00;(0.00);", 0, "0,00"},
        {"0.00;'--'", -5, "--"},
        {"0.00;(0.00);'cero';'ignored'", 0, "cero"},
        {"'a;b'0;'neg'", -1, "neg"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected)
            << "pattern: " << c.pattern << " value: " << c.value;
}

TEST(FloatToStrTest, ShortestGeneralForm)
{
    struct Case
    {
        double value;
        AnsiString expected;
    };
    // Up to 15 significant digits are written, which hides the binary remainder: 0.1 + 0.2 reads
    // 0,3. 123456789012345 has 15 digits and stays plain, while 1e15 has 16 and switches to an
    // exponent. On the small side 0.00001 is still plain and 0.000001 becomes 1E-6. Negative zero
    // loses its sign.
    const Case cases[] = {
        {166.386, "166,386"},
        {6.55957, "6,55957"},
        {0.1, "0,1"},
        {0.1 + 0.2, "0,3"},
        {100, "100"},
        {-2.5, "-2,5"},
        {0, "0"},
        {-0.0, "0"},
        {1234567.5, "1234567,5"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {-1.5e20, "-1,5E20"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {1.5e-7, "1,5E-7"},
        {std::numeric_limits<double>::infinity(), "INF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.expected) << c.value;
}

TEST(TryStrToFloatTest, AcceptsDecimalNumbersInTheUserConvention)
{
    struct Case
    {
        const char *text;
        double expected;
    };
    // Spaces around the number are allowed, and digits may be missing on one side of the comma.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it must round exactly as the
    // compiler's literal does. A number too small for a double is accepted as 0, in contrast to
    // one that is too large.
    const Case cases[] = {
        {"1234,5", 1234.5},
        {"-0,5", -0.5},
        {"+3", 3},
        {"  12,75  ", 12.75},
        {",5", 0.5},
        {"5,", 5},
        {"0", 0},
        {"007", 7},
        {"1E3", 1000},
        {"1,5e-2", 0.015},
        {"2E+2", 200},
        {"-2,5E1", -25},
        // Correctly rounded, as the compiler reads the same literals.
        {"0,1", 0.1},
        {"2,675", 2.675},
        {"166,386", 166.386},
        {"9007199254740993", 9007199254740993.0},
        {"1,7976931348623157E308", 1.7976931348623157e308},
        {"123456789012345678901234567890123456789012345678901234567890,123456789",
         123456789012345678901234567890123456789012345678901234567890.123456789},
        {"1e-400", 0},
        {"0,000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000001",
         0},
    };
    for (const Case &c : cases) {
        // None of the cases expects -1, so a call that reports success without writing the value
        // fails. The comparison below is exact on purpose: an error in the last bit counts.
        double value = -1;
        EXPECT_TRUE(TryStrToFloat(c.text, value)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

TEST(TryStrToFloatTest, RejectsEverythingElse)
{
    // The thousands point is refused even in the right place, so texts from %n or %m cannot be
    // read back. "inf", "nan" and "0x10" are listed because the C function strtod accepts them.
    // 1e400 exceeds the range of a double and is refused, not turned into infinity.
    const char *texts[] = {"",    "   ", "1.5",  "1.234,5", "abc",   "1,2,3",    "-",   "+",
                           ",",   "1E",  "1E+",  "E5",      "12a",   "1 2",      "--1", "+-1",
                           "inf", "nan", "0x10", "1e5,5",   "1e400", "1,5 \x80", "- 1"};
    for (const char *text : texts) {
        double value = 42;
        EXPECT_FALSE(TryStrToFloat(text, value)) << '"' << text << '"';
        EXPECT_EQ(value, 42) << "a failed read must leave the value alone: " << text;
    }
}

TEST(TryStrToFloatTest, ShortAmountsReadAsTheCorrectlyRoundedValue)
{
    // Up to 15 digits are read without from_chars: every such text must still
    // give the double nearest to it, the one from_chars gives.
    std::uint64_t state = 12345;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
    for (int i = 0; i < 20000; ++i) {
        const int fraction = int(next() % 5);
        const int integer = int(next() % (16 - fraction));
        std::string digits;
        for (int d = 0; d < integer + fraction; ++d)
            digits += char('0' + next() % 10);
        if (digits.empty())
            digits = "0";
        const bool negative = next() % 2 == 0;
        const std::string whole = digits.substr(0, digits.size() - size_t(fraction));
        const std::string part = digits.substr(digits.size() - size_t(fraction));
        const std::string text = (negative ? "-" : "") + whole + (fraction ? "," + part : "");
        const std::string dotted
            = (negative ? "-" : "") + (whole.empty() ? "0" : whole) + (fraction ? "." + part : "");
        double expected = 0;
        std::from_chars(dotted.data(), dotted.data() + dotted.size(), expected);
        double value = 1;
        ASSERT_TRUE(TryStrToFloat(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text;
    }
}

TEST(TryStrToFloatTest, FollowsTheDecimalSeparatorSetting)
{
    ScopedFormatSettings scoped(dotDecimalSettings());
    double value = 0;
    EXPECT_TRUE(TryStrToFloat("1.5", value));
    EXPECT_EQ(value, 1.5);
    // The comma has changed its role to thousands separator, and grouping is refused under this
    // convention too, as the line after this one shows.
    EXPECT_FALSE(TryStrToFloat("1,5", value));
    EXPECT_FALSE(TryStrToFloat("1,234.5", value));
}

TEST(AmountTest, AmountTextIsFormatWithTwoDecimals)
{
    // The list gathers the values where two ways of formatting could drift apart: both zeros,
    // halves that are exact or not in binary, amounts that round to zero, a carry at 999.995, and
    // very large and very small numbers.
    const double values[]
        = {0,     -0.0,    0.125, -0.125,       2.675, 1.005,   -0.001,  1e15, 1e18, 12.345,
           -1e-9, 999.995, 0.5,   -1234567.891, 1e300, 123.456, 4.35e-3, 7,    -7,   1e-300};
    for (const double value : values)
        EXPECT_EQ(AmountText(value), Format("%.2f", {value})) << value;
    // No thousands separators appear here, unlike in money texts. That is what lets AmountValue
    // read the text again.
    EXPECT_EQ(AmountText(-1234.5), "-1234,50");
    EXPECT_EQ(AmountText(std::numeric_limits<double>::infinity()), "INF");
}

TEST(AmountTest, AmountValueReadsAmountTexts)
{
    EXPECT_EQ(AmountValue("12,50"), 12.5);
    EXPECT_EQ(AmountValue("-1234,56"), -1234.56);
    // An empty or unreadable text counts as 0, so the result alone does not tell a zero amount
    // from a bad text. "12.50" is also 0 and is taken neither as 12,50 nor as 1250.
    EXPECT_EQ(AmountValue(""), 0);
    EXPECT_EQ(AmountValue("12.50"), 0);
    EXPECT_EQ(AmountValue("doce"), 0);
    // An amount with two decimals must come back as the very same double, so writing and reading
    // it repeatedly causes no drift.
    for (const double value : {0.01, -0.07, 1234.56, 99999999.99})
        EXPECT_EQ(AmountValue(AmountText(value)), value);
}

TEST(CurrencyTest, DoubleToCurrencyRoundsTenThousandthsHalfAwayFromZero)
{
    struct Case
    {
        double value;
        Currency expected;
    };
    // A Currency is the value times 10000 as an integer: 12.34 is 123400. Multiplying gives 0.5
    // for 0.00005, which rounds to 1, and 0.4 for 0.00004, which rounds to 0. Values beyond the
    // range stop at its ends and NaN becomes 0, since converting such doubles directly to an
    // integer is undefined in C++.
    const Case cases[] = {
        {1.5, 15000},
        {12.34, 123400},
        {-12.34, -123400},
        {0.00005, 1},
        {-0.00005, -1},
        {0.00004, 0},
        {-0.00004, 0},
        {1234567.89, 12345678900},
        {1e20, std::numeric_limits<Currency>::max()},
        {-1e20, std::numeric_limits<Currency>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(doubleToCurrency(c.value), c.expected) << c.value;
    EXPECT_EQ(currencyToDouble(doubleToCurrency(-98.76)), -98.76);
}

TEST(FormatDateTimeTest, DatePictures)
{
    const TDateTime monday = encodeDate(2012, 11, 12);
    // The fifth of March has a one-digit day and month, so the padded and unpadded forms differ;
    // on 12 November they would look the same.
    const TDateTime saturday = encodeDate(2005, 3, 5);
    struct Case
    {
        const char *pattern;
        TDateTime date;
        AnsiString expected;
    };
    // The number of letters chooses the form: d and dd are the day, ddd and dddd the weekday's
    // name, ddddd the short and dddddd the long date format of the settings. Letter case does not
    // matter, and quoted text is copied, so the d in "\"d\" d" is not replaced.
    const Case cases[] = {
        {"dddd, d mmmm yyyy", monday, "lunes, 12 noviembre 2012"},
        {"mm, yyyy", monday, "11, 2012"},
        {"mmmm, yyyy", monday, "noviembre, 2012"},
        {"d/m/yyyy", monday, "12/11/2012"},
        {"ddddd", monday, "12/11/2012"},
        {"dddddd", monday, "lunes, 12 de noviembre de 2012"},
        {"d/m/yy", saturday, "5/3/05"},
        {"dd/mm/yyyy", saturday, "05/03/2005"},
        {"ddd d mmm", saturday, ansi("sáb 5 mar")},
        {"dddd", saturday, ansi("sábado")},
        {"DD/MM/YYYY", saturday, "05/03/2005"},
        {"Dddd", saturday, ansi("sábado")},
        {"'mes' m", monday, "mes 11"},
        {"\"d\" d", monday, "d 12"},
        {"d 'de' mmmm", encodeDate(1, 1, 1), "1 de enero"},
        {"yyyy", encodeDate(1, 1, 1), "0001"},
        {"yy", encodeDate(2000, 6, 30), "00"},
        {"dddd", encodeDate(1899, 12, 30), ansi("sábado")},
        {"ddd", encodeDate(2024, 2, 29), "jue"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDateTime(c.pattern, c.date), c.expected) << c.pattern;
}

TEST(FormatDateTimeTest, TimePicturesAndMinutesAfterHours)
{
    const TDateTime date = encodeDate(2012, 11, 12);
    struct Case
    {
        const char *pattern;
        AnsiString expected;
    };
    // The letters mm mean minutes when the last field before them was the hour, even with quoted
    // text in between; otherwise they mean the month. So "hh:mm" ends in 05, but "hh dd mm" ends
    // in 11 because the day comes between. In "yyyymmdd" no hour precedes, and nn gives minutes
    // without depending on its place.
    const Case cases[] = {
        {"yyyymmddhhnnsszzz", "20121112090507042"},
        {"hh:mm", "09:05"},
        {"h:m", "9:5"},
        {"hh' h 'mm", "09 h 05"},
        {"hh dd mm", "09 12 11"},
        {"mm/dd hh:nn", "11/12 09:05"},
        {"h:n:s.z", "9:5:7.42"},
        {"HH:NN:SS", "09:05:07"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDateTime(c.pattern, date, 9, 5, 7, 42), c.expected) << c.pattern;
    // The milliseconds are padded to three digits, which keeps stamps such as yyyymmddhhnnsszzz at
    // a constant length.
    EXPECT_EQ(FormatDateTime("zzz", date, 0, 0, 0, 7), "007");
}

TEST(FormatDateTimeTest, SeparatorsAndPicturesComeFromTheSettings)
{
    const TDateTime date = encodeDate(2012, 11, 12);
    TFormatSettings settings = TFormatSettings::spanish();
    settings.DateSeparator = '-';
    settings.TimeSeparator = '.';
    // The slash in a picture stands for the date separator, so this format yields 2012-11-12 once
    // the separator is a hyphen. The colon stands for the time separator in the same way.
    settings.ShortDateFormat = "yyyy/mm/dd";
    settings.LongDateFormat = "d mmmm";
    ScopedFormatSettings scoped(settings);
    EXPECT_EQ(FormatDateTime("d/m/yyyy", date), "12-11-2012");
    EXPECT_EQ(FormatDateTime("hh:nn", date, 9, 5, 0, 0), "09.05");
    EXPECT_EQ(FormatDateTime("ddddd", date), "2012-11-12");
    EXPECT_EQ(FormatDateTime("'el' dddddd", date), "el 12 noviembre");
    // ShortDateText must agree with "ddddd", as both follow ShortDateFormat from the current
    // settings.
    EXPECT_EQ(ShortDateText(date), "2012-11-12");
}

TEST(FormatDateTimeTest, SelfReferringShortDateFormatStops)
{
    TFormatSettings settings = TFormatSettings::spanish();
    // The picture ddddd means "insert the short date format", so this setting refers to itself and
    // could be expanded without end. The inner reference must give nothing, which leaves just the
    // two brackets.
    settings.ShortDateFormat = "ddddd";
    ScopedFormatSettings scoped(settings);
    EXPECT_EQ(FormatDateTime("[ddddd]", encodeDate(2012, 11, 12)), "[]");
}

TEST(FormatDateTimeTest, NoDateIsAnEmptyText)
{
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", NoDate), "");
    // A missing date empties the whole text, the time included, even though valid hours and
    // minutes are passed.
    EXPECT_EQ(FormatDateTime("yyyymmddhhnnsszzz", NoDate, 9, 5, 7, 42), "");
    EXPECT_EQ(ShortDateText(NoDate), "");
    EXPECT_EQ(ShortDateText(encodeDate(2012, 11, 12)), "12/11/2012");
}

} // namespace
} // namespace balanzo
