// Day numbers, calendar checks, ISO texts and dates typed in the user's short
// date format.
#include "model/Dates.h"
#include "model/FormatSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace balanzo {
namespace {

// Day number n stands for this date plus n days. Qt's calendar thus serves as a second,
// independent calculation to compare with.
const QDate kDayZero(1899, 12, 30);

TEST(DayNumberTest, KnownDates)
{
    struct Case
    {
        int year, month, day;
        TDateTime number;
    };
    // The table joins the ends of the range with the points where a formula tends to slip. For
    // example 1900-01-01 is 2, so February starts at 33, and with 28 days in it March 1 is 61;
    // treating 1900 as a leap year would give 62.
    const Case cases[] = {
        {1899, 12, 30, 0},
        {1899, 12, 31, 1},
        {1899, 12, 29, -1},
        {1900, 1, 1, 2},
        {1900, 3, 1, 61}, // 1900 is not a leap year
        {2000, 2, 29, 36585},
        {2012, 11, 12, 41225},
        {1, 1, 1, -693593},
        {9999, 12, 31, 2958465},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day);
        EXPECT_EQ(encodeDate(c.year, c.month, c.day), c.number);
        // Begins as NoDate, so a call that returns true without writing the date is caught by the
        // comparison.
        TDateTime date = NoDate;
        EXPECT_TRUE(tryEncodeDate(c.year, c.month, c.day, date));
        EXPECT_EQ(date, c.number);
        // Decoding the expected number, not the result of encodeDate, keeps the two directions
        // independent: equal errors in both cannot cancel out.
        const DateParts parts = decodeDate(c.number);
        EXPECT_EQ(parts.year, c.year);
        EXPECT_EQ(parts.month, c.month);
        EXPECT_EQ(parts.day, c.day);
    }
}

TEST(DayNumberTest, AgreesWithQDateAcrossTheCalendar)
{
    // Every day from before day zero to past 2100, against Qt's calendar.
    for (int n = -800; n <= 75000; ++n) {
        // The range takes in 1900 and 2100, which are not leap years, and 2000, which is. The
        // checks use ASSERT so that a wrong formula stops at the first bad day and does not report
        // tens of thousands.
        const QDate expected = kDayZero.addDays(n);
        const TDateTime date = n;
        const QDate actual = toQDate(date);
        ASSERT_EQ(actual, expected) << "day " << n;
        ASSERT_EQ(fromQDate(expected), date) << "day " << n;
        // QDate counts Monday = 1 ... Sunday = 7; the program Sunday = 1.
        ASSERT_EQ(dayOfWeek(date), expected.dayOfWeek() % 7 + 1) << "day " << n;
    }
}

// Day zero is a Saturday, number 7. The day before it must give 6, which a bare remainder would
// not, because in C++ the remainder of a negative number is negative or zero.
TEST(DayNumberTest, DayOfWeekStartsOnSunday)
{
    EXPECT_EQ(dayOfWeek(0), 7);                        // 1899-12-30, a Saturday
    EXPECT_EQ(dayOfWeek(1), 1);                        // Sunday
    EXPECT_EQ(dayOfWeek(-1), 6);                       // Friday
    EXPECT_EQ(dayOfWeek(encodeDate(2012, 11, 12)), 2); // Monday
    // A time of day does not change the day.
    EXPECT_EQ(dayOfWeek(41225.75), 2);
    // The fraction .75 is 18:00 on the same day. The day must come from the whole part, since
    // rounding to the nearest number would give the 13th.
    EXPECT_EQ(decodeDate(41225.75).day, 12);
}

TEST(DayNumberTest, NoDateHasNoQDate)
{
    EXPECT_FALSE(hasDate(NoDate));
    // Zero is a real date, 1899-12-30, so it cannot serve as the mark for "no date". Code that
    // tests a date against 0 in place of hasDate would lose that day.
    EXPECT_TRUE(hasDate(0));
    EXPECT_FALSE(toQDate(NoDate).isValid());
    // The empty state survives both directions: NoDate becomes an invalid QDate, and an invalid
    // QDate becomes NoDate again.
    EXPECT_EQ(fromQDate(QDate()), NoDate);
}

TEST(CalendarTest, DaysInMonthAndValidDates)
{
    struct Case
    {
        int year, month, days;
    };
    // A century year is a leap year only if it divides by 400, hence 28 days in February 1900 and
    // 29 in 2000. A month outside 1 to 12 gives 0 days, so no day can be valid in it.
    const Case cases[] = {
        {2012, 2, 29},
        {2013, 2, 28},
        {1900, 2, 28},
        {2000, 2, 29},
        {2013, 1, 31},
        {2013, 4, 30},
        {2013, 12, 31},
        {2013, 0, 0},
        {2013, 13, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(daysInMonth(c.year, c.month), c.days) << c.year << '-' << c.month;

    struct Validity
    {
        int year, month, day;
        bool valid;
    };
    // Years run from 1 to 9999, the span that four digits can write without the year 0.
    const Validity dates[] = {
        {2012, 2, 29, true},
        {2013, 2, 29, false},
        {2013, 13, 1, false},
        {2013, 0, 1, false},
        {2013, 1, 0, false},
        {2013, 4, 31, false},
        {0, 1, 1, false},
        {1, 1, 1, true},
        {9999, 12, 31, true},
        {10000, 1, 1, false},
    };
    for (const Validity &d : dates) {
        SCOPED_TRACE(testing::Message() << d.year << '-' << d.month << '-' << d.day);
        EXPECT_EQ(isValidDate(d.year, d.month, d.day), d.valid);
        // An arbitrary value that none of the valid dates gives; it shows whether a failed call
        // has touched the output.
        TDateTime date = 123;
        EXPECT_EQ(tryEncodeDate(d.year, d.month, d.day, date), d.valid);
        if (!d.valid) {
            EXPECT_EQ(date, 123) << "a failed encode leaves the date alone";
        }
    }
}

TEST(IsoDateTest, ParsesValidDates)
{
    struct Case
    {
        std::string_view text;
        TDateTime date;
    };
    // Covers both ends of the range and a day before zero, where the number is negative.
    const Case cases[] = {
        {"2012-11-12", 41225},
        {"1899-12-30", 0},
        {"1899-12-29", -1},
        {"2000-02-29", 36585},
        {"0001-01-01", -693593},
        {"9999-12-31", 2958465},
    };
    for (const Case &c : cases) {
        TDateTime date = NoDate;
        EXPECT_TRUE(tryParseIsoDate(c.text, date)) << c.text;
        EXPECT_EQ(date, c.date) << c.text;
    }
}

TEST(IsoDateTest, RejectsAnythingElse)
{
    // The form is strict: ten characters, hyphens in their places, digits elsewhere and no
    // surrounding spaces. "+012-11-12" and "2012-+1-12" have the right length and hyphens but a
    // sign where a digit belongs, which common number readers would accept. "2012-11-31" has the
    // right form and fails on the calendar.
    for (std::string_view text : {"2013-02-29",
                                  "2012-13-01",
                                  "2012-00-10",
                                  "2012-11-00",
                                  "2012-11-31",
                                  "2012-1-05",
                                  "2012-01-5",
                                  "12-11-2012",
                                  "2012/11/12",
                                  "20121112",
                                  "2012-11-12 ",
                                  " 2012-11-12",
                                  "2012-11-1x",
                                  "+012-11-12",
                                  "2012-+1-12",
                                  "abc",
                                  ""}) {
        TDateTime date = 5;
        EXPECT_FALSE(tryParseIsoDate(text, date)) << '"' << text << '"';
    }
}

TEST(IsoDateTest, NoDateTextDoesNotReadAsARealDate)
{
    TDateTime date = 5;
    // Both answers are allowed here: refusing the text, or accepting it as NoDate. What must not
    // happen is that the text isoDateText writes for "no date" comes back as a real day.
    if (tryParseIsoDate("0000-00-00", date)) {
        EXPECT_EQ(date, NoDate);
    }
}

TEST(IsoDateTest, FormatsAndRoundTrips)
{
    // Month and day 0 exist in no calendar date, so this text cannot be confused with that of a
    // real day.
    EXPECT_EQ(isoDateText(NoDate), "0000-00-00");
    EXPECT_EQ(isoDateText(0), "1899-12-30");
    EXPECT_EQ(isoDateText(41225), "2012-11-12");
    EXPECT_EQ(isoDateText(-693593), "0001-01-01");
    EXPECT_EQ(isoDateText(2958465), "9999-12-31");

    // Goes through the range in steps of a week, there and back. Comparing with Qt's own text as
    // well matters because a reader and a writer with the same mistake would still agree with each
    // other.
    for (int n = -1000; n <= 80000; n += 7) {
        TDateTime back = NoDate;
        ASSERT_TRUE(tryParseIsoDate(isoDateText(n), back)) << isoDateText(n);
        ASSERT_EQ(back, n);
        ASSERT_EQ(isoDateText(n),
                  AnsiString(kDayZero.addDays(n).toString(u"yyyy-MM-dd").toStdString()));
    }
}

// Short dates: a fixed "today" so two-digit years have a known century.
class ShortDateTest : public testing::Test
{
protected:
    // The fixed date is shared by the whole program. NoDate gives the clock back, and TearDown
    // runs even when a test ends early on a failed ASSERT, so later tests do not inherit a false
    // today.
    void TearDown() override { setFixedToday(NoDate); }

    static void
    expectDate(std::string_view text, const TFormatSettings &settings, int year, int month, int day)
    {
        TDateTime date = NoDate;
        EXPECT_TRUE(tryParseShortDate(text, settings, date)) << '"' << text << '"';
        // Compares the dates as texts, so that a failure prints two readable dates and not two day
        // numbers.
        EXPECT_EQ(isoDateText(date), isoDateText(encodeDate(year, month, day)))
            << '"' << text << '"';
    }
};

TEST_F(ShortDateTest, ReadsDayMonthYear)
{
    setFixedToday(encodeDate(2024, 6, 15));
    const TFormatSettings &s = formatSettings();
    // The cases below are meaningful under this format alone: "12/11/2012" is 12 November here and
    // would be 11 December with the month first. If the default format changes, the test stops at
    // this line with a clear reason.
    ASSERT_EQ(s.ShortDateFormat, "dd/mm/yyyy");
    expectDate("12/11/2012", s, 2012, 11, 12);
    expectDate("1/2/2013", s, 2013, 2, 1);
    expectDate(" 12/11/2012 ", s, 2012, 11, 12);
    expectDate("29/02/2012", s, 2012, 2, 29);
    expectDate("31/12/1899", s, 1899, 12, 31);
}

TEST_F(ShortDateTest, TwoDigitYearsFallWithinFiftyYearsOfThisYear)
{
    const TFormatSettings &s = formatSettings();
    struct Case
    {
        int thisYear;
        const char *text;
        int year, month, day;
    };
    // Of the candidate centuries, the one that puts the year nearest to this year wins. In 1990,
    // "45" is 1945, 45 years back rather than 55 ahead, while "30" is 2030, 40 ahead rather than
    // 60 back. A one-digit year follows the same rule.
    const Case cases[] = {
        {2024, "12/11/12", 2012, 11, 12},
        {2024, "1/1/00", 2000, 1, 1},
        {2024, "1/1/5", 2005, 1, 1},
        {2024, "1/1/60", 2060, 1, 1}, // 36 years ahead rather than 64 back
        {2024, "1/1/80", 1980, 1, 1}, // 44 back rather than 56 ahead
        {2024, "1/1/99", 1999, 1, 1},
        {2070, "1/1/30", 2030, 1, 1},
        {2070, "1/1/25", 2025, 1, 1},
        {2070, "1/1/99", 2099, 1, 1},
        {2099, "1/1/01", 2101, 1, 1}, // 2 ahead rather than 98 back
        {1990, "1/1/45", 1945, 1, 1},
        {1990, "1/1/30", 2030, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "this year " << c.thisYear);
        // Has to come before the reading, which takes this year from the fixed date.
        setFixedToday(encodeDate(c.thisYear, 3, 1));
        expectDate(c.text, s, c.year, c.month, c.day);
    }
}

TEST_F(ShortDateTest, FollowsTheOrderAndSeparatorOfTheFormat)
{
    setFixedToday(encodeDate(2024, 6, 15));
    TFormatSettings iso = TFormatSettings::spanish();
    iso.ShortDateFormat = "yyyy-mm-dd";
    iso.DateSeparator = '-';
    expectDate("2012-11-12", iso, 2012, 11, 12);

    // Keeps the Spanish separator and changes just the order, so the same kind of text is now read
    // with the month first.
    TFormatSettings american = TFormatSettings::spanish();
    american.ShortDateFormat = "M/d/yyyy";
    expectDate("11/12/2012", american, 2012, 11, 12);

    TDateTime date = NoDate;
    EXPECT_FALSE(tryParseShortDate("12/11/2012", iso, date)) << "wrong separator";
    // A 13 in the month's place is refused. The reader does not swap day and month to rescue the
    // date.
    EXPECT_FALSE(tryParseShortDate("13/12/2012", american, date)) << "month 13";
}

TEST_F(ShortDateTest, RejectsInvalidOrIncompleteDates)
{
    setFixedToday(encodeDate(2024, 6, 15));
    // Beside dates that do not exist, the list has texts with a missing, empty or surplus part.
    // "12/11" is not completed with the current year, and "-1/11/2012" shows that a sign is not
    // taken as part of the day.
    for (std::string_view text : {"29/02/2013",
                                  "12/13/2012",
                                  "0/11/2012",
                                  "32/01/2012",
                                  "12-11-2012",
                                  "12/11",
                                  "12/11/2012/1",
                                  "12//2012",
                                  "aa/bb/cccc",
                                  "12/11/20x2",
                                  "-1/11/2012",
                                  "",
                                  "   "}) {
        TDateTime date = 7;
        EXPECT_FALSE(tryParseShortDate(text, formatSettings(), date)) << '"' << text << '"';
    }
}

TEST(TodayTest, FixedDateAndBackToTheClock)
{
    setFixedToday(41225);
    EXPECT_EQ(today(), 41225);
    // The fixed date stays in force until NoDate is set. After that, today() must follow the
    // system's date again.
    setFixedToday(NoDate);
    EXPECT_EQ(today(), fromQDate(QDate::currentDate()));
}

} // namespace
} // namespace balanzo
