/*
 * Checks how a PeriodSelection turns a month-list entry and a year, or two dates set by hand, into
 * a DateRange. The selection starts from a given day, and its setters then decide which of the two
 * sources AccountPeriod() uses. Setting a month or a year goes back to the list, so a test that
 * wants its own dates again must call setOtherPeriod(true) once more.
 */
#include "model/AccountPeriod.h"

#include <gtest/gtest.h>

using namespace balanzo;

TEST(AccountPeriod, EachEntryOfTheMonthList)
{
    struct Case
    {
        int entry;
        int year;
        DateRange expected;
    };
    // Entry 0 is the whole year, 1 to 12 the months, 13 to 16 the quarters, 17 and 18 the half
    // years. February is tried in 2012 and 2013 for its 29 and 28 days.
    const Case cases[] = {
        {0, 2012, {encodeDate(2012, 1, 1), encodeDate(2012, 12, 31)}},
        {2, 2012, {encodeDate(2012, 2, 1), encodeDate(2012, 2, 29)}},
        {2, 2013, {encodeDate(2013, 2, 1), encodeDate(2013, 2, 28)}},
        {12, 2012, {encodeDate(2012, 12, 1), encodeDate(2012, 12, 31)}},
        {13, 2012, {encodeDate(2012, 1, 1), encodeDate(2012, 3, 31)}},
        {14, 2012, {encodeDate(2012, 4, 1), encodeDate(2012, 6, 30)}},
        {15, 2012, {encodeDate(2012, 7, 1), encodeDate(2012, 9, 30)}},
        {16, 2012, {encodeDate(2012, 10, 1), encodeDate(2012, 12, 31)}},
        {17, 2012, {encodeDate(2012, 1, 1), encodeDate(2012, 6, 30)}},
        {18, 2012, {encodeDate(2012, 7, 1), encodeDate(2012, 12, 31)}},
    };
    for (const Case &c : cases) {
        // A new selection for each case, so that no entry depends on the one before it.
        PeriodSelection selection = PeriodSelection::startingAt(encodeDate(2026, 12, 16));
        selection.setYear(c.year);
        selection.setMonth(c.entry);
        EXPECT_EQ(selection.AccountPeriod(), c.expected)
            << PeriodEntryTexts()[size_t(c.entry)] << " " << c.year;
    }
    EXPECT_STREQ(PeriodEntryTexts()[18], "2º Semestre");
}

TEST(AccountPeriod, StartsOnTheCurrentMonthAndOtherPeriodFollowsItsDates)
{
    PeriodSelection selection = PeriodSelection::startingAt(encodeDate(2026, 12, 16));
    EXPECT_EQ(selection.month(), 12);
    EXPECT_EQ(selection.year(), 2026);
    EXPECT_FALSE(selection.otherPeriod());
    EXPECT_FALSE(selection.useValueDate());
    // The 16th given above is widened to its whole month, which starts on the 1st.
    EXPECT_EQ(selection.start(), encodeDate(2026, 12, 1));
    EXPECT_TRUE(selection.monthAndYearEnabled());

    selection.setOtherPeriod(true);
    selection.setStart(encodeDate(2025, 5, 3));
    selection.setEnd(encodeDate(2025, 6, 1));
    EXPECT_FALSE(selection.monthAndYearEnabled());
    EXPECT_EQ(selection.AccountPeriod(),
              (DateRange{encodeDate(2025, 5, 3), encodeDate(2025, 6, 1)}));
    // The end date belongs to the period: 1 June is inside, 2 June is not.
    EXPECT_TRUE(selection.AccountPeriod().contains(encodeDate(2025, 6, 1)));
    EXPECT_FALSE(selection.AccountPeriod().contains(encodeDate(2025, 6, 2)));

    selection.setMonth(3);
    EXPECT_FALSE(selection.otherPeriod()) << "changing the month clears the other period";
    selection.setOtherPeriod(true);
    selection.setYear(2024);
    EXPECT_FALSE(selection.otherPeriod()) << "and so does changing the year";
}

TEST(AccountPeriod, YearsStayWithinTheList)
{
    PeriodSelection selection = PeriodSelection::startingAt(encodeDate(2026, 12, 16));
    // Values beyond the list are moved to its nearest end, not refused: 1900 becomes 1990, 2100
    // becomes 2050 and entry 40 becomes 18.
    selection.setYear(1900);
    EXPECT_EQ(selection.year(), 1990);
    selection.setYear(2100);
    EXPECT_EQ(selection.year(), 2050);
    selection.setMonth(40);
    EXPECT_EQ(selection.month(), 18);
}
