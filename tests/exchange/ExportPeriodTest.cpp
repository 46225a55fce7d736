/*
 * Checks how an export's period comes out of either a month and a year taken from lists or two
 * typed dates. The table test sends each choice through ResolveExportPeriod with a fixed current
 * day, so the results don't depend on the clock. It compares the wanted flag and the messages in
 * each row, then the range where a usable one is expected. The second test covers the step before
 * that, where chooseMonth may fill in the year of the choice itself.
 */
#include "exchange/ExportPeriod.h"

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

ExportPeriodChoice lists(int month, int year)
{
    ExportPeriodChoice choice;
    choice.month = month;
    choice.year = year;
    return choice;
}

// Month 3 with year 0 has to resolve to March 2026 because of this day.
const TDateTime kToday = encodeDate(2026, 12, 16);

struct PeriodCase
{
    const char *name;
    ExportPeriodChoice choice;
    bool wanted;
    // Compared only in rows that want a period and expect no errors.
    TDateTime from, to;
    QStringList errors;
};

} // namespace

TEST(ExportPeriod, FromTheListsOrTwoDates)
{
    // Both texts are read as UTF-8, which the "ñ" of "mañana" needs.
    const auto other = [](const char *start, const char *end) {
        ExportPeriodChoice choice;
        choice.otherPeriod = true;
        choice.startText = QString::fromUtf8(start);
        choice.endText = QString::fromUtf8(end);
        return choice;
    };
    // Rows with errors still expect wanted to be true: a period was asked for, but it can't be
    // used. Only month 0 with year 0 means no period. The order of the messages counts, start
    // before end, and a lone space is treated as a missing date, not as a wrong one.
    const PeriodCase cases[] = {
        {"both -Todos-: no period", lists(0, 0), false, NoDate, NoDate, {}},
        {"a year", lists(0, 2020), true, encodeDate(2020, 1, 1), encodeDate(2020, 12, 31), {}},
        {"a month of the current year",
         lists(3, 0),
         true,
         encodeDate(2026, 3, 1),
         encodeDate(2026, 3, 31),
         {}},
        {"February of a leap year",
         lists(2, 2024),
         true,
         encodeDate(2024, 2, 1),
         encodeDate(2024, 2, 29),
         {}},
        {"February of another",
         lists(2, 2023),
         true,
         encodeDate(2023, 2, 1),
         encodeDate(2023, 2, 28),
         {}},
        {"second quarter",
         lists(14, 2025),
         true,
         encodeDate(2025, 4, 1),
         encodeDate(2025, 6, 30),
         {}},
        {"fourth quarter",
         lists(16, 2025),
         true,
         encodeDate(2025, 10, 1),
         encodeDate(2025, 12, 31),
         {}},
        {"second half",
         lists(18, 2025),
         true,
         encodeDate(2025, 7, 1),
         encodeDate(2025, 12, 31),
         {}},
        {"other period",
         other("01/05/2024", "10/05/2024"),
         true,
         encodeDate(2024, 5, 1),
         encodeDate(2024, 5, 10),
         {}},
        {"one day",
         other("01/05/2024", "01/05/2024"),
         true,
         encodeDate(2024, 5, 1),
         encodeDate(2024, 5, 1),
         {}},
        {"end before start",
         other("10/05/2024", "01/05/2024"),
         true,
         encodeDate(2024, 5, 10),
         encodeDate(2024, 5, 1),
         {QStringLiteral("La fecha de fin no es superior o igual a la de inicio")}},
        {"both empty: both messages together",
         other("", " "),
         true,
         NoDate,
         NoDate,
         {QStringLiteral("La fecha de inicio no ha sido indicada"),
          QStringLiteral("La fecha de fin no ha sido indicada")}},
        {"not dates",
         other("31/02/2024", "mañana"),
         true,
         NoDate,
         NoDate,
         {QString::fromUtf8("La fecha de inicio no es válida"),
          QString::fromUtf8("La fecha de fin no es válida")}},
    };
    for (const PeriodCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ExportPeriod period = ResolveExportPeriod(c.choice, kToday);
        EXPECT_EQ(period.wanted, c.wanted);
        EXPECT_EQ(period.errors, c.errors);
        if (c.wanted && c.errors.isEmpty()) {
            EXPECT_EQ(period.range.from, c.from);
            EXPECT_EQ(period.range.to, c.to);
        }
    }
}

TEST(ExportPeriod, ChoosingAMonthWithoutAYearTakesTheCurrentOne)
{
    ExportPeriodChoice choice;
    choice.chooseMonth(3, kToday);
    EXPECT_EQ(choice.year, 2026);
    // A year already set must survive a later choice of month.
    choice.year = 2020;
    choice.chooseMonth(5, kToday);
    EXPECT_EQ(choice.year, 2020) << "a chosen year stays";
    ExportPeriodChoice whole;
    whole.chooseMonth(0, kToday);
    EXPECT_EQ(whole.year, 0) << "-Todos- leaves the year alone";
    ExportPeriodChoice outside;
    // Month 3 would normally bring in the current year, but 2060 is outside the list, so year
    // stays 0.
    outside.chooseMonth(3, encodeDate(2060, 1, 1));
    EXPECT_EQ(outside.year, 0) << "a year the list does not hold";
}
