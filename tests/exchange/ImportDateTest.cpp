/*
 * Checks how date cells of a bank file become dates under a numbered layout. ConvertImportDate
 * takes the cell, the layout and the current year, which it needs to place two-digit years, and
 * gives no date when the text doesn't fit. The free layout, number 12, takes the order of day,
 * month and year from the short date format in force. ConvertDateText does the same with today's
 * year and returns text with the user's separator.
 */
#include "exchange/ImportDate.h"

#include "model/FormatSettings.h"

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

struct DateCase
{
    // Position in kImportDateFormats, from 0 to 12. The table also tries -1 and 13, which must be
    // refused.
    int format;
    const char *cell;
    int year, month, day; // year 0: refused
};

} // namespace

TEST(ImportDate, EveryLayoutByItsPlaces)
{
    // Fixed layouts read digits by position, so "5/3/2020" fails under 0 but is fine under 12.
    // Layout 0 also accepts a time after the date. Extra digits are refused where the year has
    // two: under layout 7, "20120315" cut to six digits would pass for 3 December 2020 instead of
    // 15 March 2012.
    const DateCase cases[] = {
        {0, "05/03/2020", 2020, 3, 5},
        {0, "05-03-2020", 2020, 3, 5},
        {0, "05/03/2020 10:30", 2020, 3, 5},
        {1, "05/03/20", 2020, 3, 5},
        {1, "05/03/99", 1999, 3, 5},
        {2, "05032020", 2020, 3, 5},
        {3, "050320", 2020, 3, 5},
        {3, "311299", 1999, 12, 31},
        {4, "2020/03/05", 2020, 3, 5},
        {4, "2020-03-05", 2020, 3, 5},
        {5, "20/03/05", 2020, 3, 5},
        {6, "20200305", 2020, 3, 5},
        {7, "200305", 2020, 3, 5},
        {8, "03/05/2020", 2020, 3, 5},
        {9, "03/05/20", 2020, 3, 5},
        {10, "03052020", 2020, 3, 5},
        {11, "030520", 2020, 3, 5},
        {12, "5/3/2020", 2020, 3, 5},
        {12, "05.03.20", 2020, 3, 5},
        {12, "05 - 03 - 2020", 2020, 3, 5},
        {12, "5 de 3 de 2020", 2020, 3, 5},
        {0, "29/02/2024", 2024, 2, 29},
        // Refused.
        {0, "29/02/2023", 0, 0, 0},
        {0, "32/01/2020", 0, 0, 0},
        {0, "05/13/2020", 0, 0, 0},
        {0, "5/3/2020", 0, 0, 0},
        {0, "05/03/20", 0, 0, 0},
        {0, "05/03/20200", 0, 0, 0},
        {0, "", 0, 0, 0},
        {0, "Fecha", 0, 0, 0},
        {0, "05/03/0000", 0, 0, 0},
        {1, "01/02/2024", 0, 0, 0},
        {3, "01022024", 0, 0, 0},
        {5, "2024/02/01", 0, 0, 0},
        {7, "20240201", 0, 0, 0},
        {7, "20120315", 0, 0, 0},
        {9, "02/01/2024", 0, 0, 0},
        {11, "02012024", 0, 0, 0},
        {2, "05/03/2020", 0, 0, 0},
        {12, "05/03", 0, 0, 0},
        {12, "05/03/2020 10:30", 0, 0, 0},
        {12, "05/03/202", 0, 0, 0},
        {12, "005/03/2020", 0, 0, 0},
        {13, "05/03/2020", 0, 0, 0},
        {-1, "05/03/2020", 0, 0, 0},
    };
    for (const DateCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.cell);
        const TDateTime date = ConvertImportDate(c.cell, c.format, 2026);
        // Refused rows have no real expected date, so they are checked with hasDate and year 0
        // isn't encoded.
        if (c.year == 0) {
            EXPECT_FALSE(hasDate(date));
        } else {
            EXPECT_EQ(date, encodeDate(c.year, c.month, c.day));
        }
    }
}

// The window runs from fifty years before the current one to forty-nine after it. For 2026 that is
// 1976 to 2075, so 76 gives 1976 and 75 gives 2075.
TEST(ImportDate, TwoDigitYearsFallInTheHundredYearsAroundToday)
{
    struct Case
    {
        int twoDigits, currentYear, year;
    };
    const Case cases[] = {
        {99, 2000, 1999},
        {99, 2049, 1999},
        {99, 2050, 2099},
        {76, 2026, 1976},
        {75, 2026, 2075},
        {0, 2026, 2000},
        {49, 2000, 2049},
        {50, 2000, 1950},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.twoDigits << " in " << c.currentYear);
        EXPECT_EQ(WindowedYear(c.twoDigits, c.currentYear), c.year);
    }
    // Shows that the year passed in reaches the window: with 2050 the same cell would be 2099.
    EXPECT_EQ(ConvertImportDate("311299", 3, 2049), encodeDate(1999, 12, 31));
}

TEST(ImportDate, FreeFormFollowsTheShortDateFormat)
{
    TFormatSettings american = TFormatSettings::spanish();
    american.ShortDateFormat = "M/d/yyyy";
    ScopedFormatSettings scoped(american);
    // Month first here, so this is 5 March and not 3 May.
    EXPECT_EQ(ConvertImportDate("3/5/2020", 12, 2026), encodeDate(2020, 3, 5));
    TFormatSettings iso = TFormatSettings::spanish();
    iso.ShortDateFormat = "yyyy-mm-dd";
    // Placed over the American settings, and undone before them, as locals are destroyed in
    // reverse order.
    ScopedFormatSettings scopedIso(iso);
    EXPECT_EQ(ConvertImportDate("2020-03-05", 12, 2026), encodeDate(2020, 3, 5));
    // Found by fuzzing: a run of digits longer than any date part is no
    // date, not an overflowing number.
    EXPECT_EQ(ConvertImportDate("33333333333333333333-03-05", 12, 2026), NoDate);
    // The value is just 5, so it is the number of digits that counts here.
    EXPECT_EQ(ConvertImportDate("2020-03-0000000000000000005", 12, 2026), NoDate);
}

TEST(ImportDate, TextWithTheUsersSeparator)
{
    // ConvertDateText receives no year, so the day is fixed to make 99 fall in 1999 whenever the
    // test runs.
    setFixedToday(encodeDate(2026, 12, 16));
    EXPECT_EQ(ConvertDateText("311299", 3), "31/12/1999");
    EXPECT_EQ(ConvertDateText("2020-03-05", 4), "05/03/2020");
    // A refused cell gives an empty text, with no error.
    EXPECT_EQ(ConvertDateText("x", 0), "");
    TFormatSettings dashes = TFormatSettings::spanish();
    dashes.DateSeparator = '-';
    ScopedFormatSettings scoped(dashes);
    EXPECT_EQ(ConvertDateText("05/03/2020", 0), "05-03-2020");
    // No scoped object restores the day, so it has to be handed back here or later tests would run
    // with it. The checks above use EXPECT, which doesn't leave the test early.
    setFixedToday(NoDate);
}

TEST(ImportDate, Messages)
{
    EXPECT_EQ(InvalidDateMessage("Fecha"),
              QString::fromUtf8("Fecha no válida \"Fecha\"\rImportación abandonada"));
    // Settings files store the layout as its position, so moving a name in this list would change
    // the meaning of files already saved.
    EXPECT_STREQ(kImportDateFormats[0], "dd/mm/aaaa");
    EXPECT_STREQ(kImportDateFormats[7], "aammdd");
    EXPECT_STREQ(kImportDateFormats[12], "Otro");
}
