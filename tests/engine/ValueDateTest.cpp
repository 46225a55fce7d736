/*
 * Checks how the date of an entry and the rule of its type give the value date. The type is looked
 * up by name in the list, then its mode decides: a fixed day of the month with a closing day, a
 * number of days before or after, or the date unchanged. An unknown type, a missing date or a day
 * text the rule can't use gives no date.
 */
#include "engine/ValueDate.h"

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

// One row holds the rule of a single type and the call made against it.
struct Case
{
    const char *label;
    const char *mode; // UTF-8
    // A day of the month under "El", but a count of days under the before and after modes.
    const char *day;
    // Needed under "El" only; the before and after rows leave it empty and still get a date.
    const char *closing;
    const char *typed; // the type name given, UTF-8
    DateParts date;
    DateParts expected; // year 0: no date
};

// Year 0 is mapped to NoDate here, so encodeDate never receives the zero parts.
TDateTime dateOf(const DateParts &d)
{
    return d.year == 0 ? NoDate : encodeDate(d.year, d.month, d.day);
}

TEST(ValueDateForTypeTest, EveryModeOnItsDates)
{
    // Under "El", a date past the closing day belongs to next month's closing, and the charge
    // falls a further month on if its day comes before the closing day. With 5 and 25, 26 March
    // closes in April and is charged on 5 May; 25 March still closes in March and is charged on 5
    // April. With 10 and 10 the charge can fall on the entry's own date. Day 31 is cut to the
    // length of the month only once that month is chosen, so 20 March gives 30 April.
    const Case cases[] = {
        // The default card type: charged on the 5th, statement closed on the 25th.
        {"card before closing", "El", "5", "25", "Tarjeta", {2013, 3, 10}, {2013, 4, 5}},
        {"card after closing", "El", "5", "25", "Tarjeta", {2013, 3, 26}, {2013, 5, 5}},
        {"card on closing day", "El", "5", "25", "Tarjeta", {2013, 3, 25}, {2013, 4, 5}},
        {"card across the year", "El", "5", "25", "Tarjeta", {2013, 12, 28}, {2014, 2, 5}},
        {"day 31 after closing", "El", "31", "15", "Tarjeta", {2013, 2, 20}, {2013, 3, 31}},
        {"day 31 clamped to February", "El", "31", "15", "Tarjeta", {2013, 2, 10}, {2013, 2, 28}},
        {"day 31 clamped to leap February",
         "El",
         "31",
         "15",
         "Tarjeta",
         {2012, 2, 1},
         {2012, 2, 29}},
        {"day 31 clamped to April", "El", "31", "15", "Tarjeta", {2013, 3, 20}, {2013, 4, 30}},
        {"day equal to closing", "El", "10", "10", "Tarjeta", {2013, 1, 10}, {2013, 1, 10}},
        {"day equal to closing, later", "El", "10", "10", "Tarjeta", {2013, 1, 11}, {2013, 2, 10}},
        {"before", "Antes del", "3", "", "Tarjeta", {2013, 3, 2}, {2013, 2, 27}},
        {"before, short form", "Antes", "3", "", "Tarjeta", {2013, 3, 2}, {2013, 2, 27}},
        {"after", "Después del", "2", "", "Tarjeta", {2013, 12, 31}, {2014, 1, 2}},
        {"after, short form", "Después", "2", "", "Tarjeta", {2013, 12, 31}, {2014, 1, 2}},
        {"no rule is the date itself",
         "Ninguno",
         "5",
         "25",
         "Tarjeta",
         {2013, 3, 10},
         {2013, 3, 10}},
        {"an unknown mode is no rule",
         "Mensual",
         "5",
         "25",
         "Tarjeta",
         {2013, 3, 10},
         {2013, 3, 10}},
        {"an empty mode is no rule", "", "", "", "Tarjeta", {2013, 3, 10}, {2013, 3, 10}},
        {"the name ignores case", "El", "5", "25", "TARJETA", {2013, 3, 10}, {2013, 4, 5}},
        {"an unknown type", "El", "5", "25", "Efectivo", {2013, 3, 10}, {0, 0, 0}},
        {"an empty name", "El", "5", "25", "", {2013, 3, 10}, {0, 0, 0}},
        {"no date", "El", "5", "25", "Tarjeta", {0, 0, 0}, {0, 0, 0}},
        {"day not a number", "El", "x", "25", "Tarjeta", {2013, 3, 10}, {0, 0, 0}},
        {"closing day missing", "El", "5", "", "Tarjeta", {2013, 3, 10}, {0, 0, 0}},
        {"day zero", "El", "0", "25", "Tarjeta", {2013, 3, 10}, {0, 0, 0}},
        {"days before not a number", "Antes del", "1,5", "", "Tarjeta", {2013, 3, 10}, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        TTiposList types;
        // A different type stands first, so taking the first element instead of searching by name
        // would show: its mode returns the date unchanged, 10 March where the first row expects 5
        // April.
        TTipo &other = types.add();
        other.NAME = "Cheque";
        other.MODEVALUE = "Ninguno";
        TTipo &type = types.add();
        type.NAME = "Tarjeta";
        type.MODEVALUE = ansi(c.mode);
        type.JOURVALUE = c.day;
        type.ARRETEVALUE = c.closing;

        const TDateTime result = ValueDateForType(types, ansi(c.typed), dateOf(c.date));
        // The result is turned into text only when it holds a date, so a failing row can also
        // report "no date".
        EXPECT_EQ(result, dateOf(c.expected))
            << c.label << ": got " << (hasDate(result) ? isoDateText(result) : "no date");
    }
}

// Both names match when case is ignored, and position in the list wins over exact spelling. The
// first type adds one day and gives 11 March; the second would give 5 April.
TEST(ValueDateForTypeTest, TheFirstTypeOfThatNameDecides)
{
    TTiposList types;
    TTipo &first = types.add();
    first.NAME = "tarjeta";
    first.MODEVALUE = ansi("Después del");
    first.JOURVALUE = "1";
    TTipo &second = types.add();
    second.NAME = "Tarjeta";
    second.MODEVALUE = "El";
    second.JOURVALUE = "5";
    second.ARRETEVALUE = "25";

    EXPECT_EQ(ValueDateForType(types, "Tarjeta", encodeDate(2013, 3, 10)), encodeDate(2013, 3, 11));
}

} // namespace
