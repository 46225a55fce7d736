/*
 * Works out an entry's value date from the day settings of its operation type. ValueDateForType
 * finds the type and picks the rule by its mode: a fixed day of a month through onDay, or a shift
 * by a number of days. The type's numbers are stored as texts, and one that cannot be read gives
 * NoDate instead of a guess.
 */
#include "engine/ValueDate.h"

#include <charconv>

namespace balanzo {
namespace {

bool wholeNumber(std::string_view text, int &value)
{
    text = trimmed(text);
    // std::from_chars takes no plus sign, so one is skipped first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Day `day` of the month `monthsAhead` after the date's month, moved back to
// the month's last day when the month is shorter.
TDateTime dayOfLaterMonth(const DateParts &date, int monthsAhead, int day)
{
    // Counting months from year 0 carries the year over: December 2024 plus 2 is 24301, which
    // gives 2025 and month 2. Day 31 then becomes 28.
    const int months = date.year * 12 + (date.month - 1) + monthsAhead;
    const int year = months / 12;
    const int month = months % 12 + 1;
    TDateTime result = NoDate;
    if (!tryEncodeDate(year, month, std::min(day, daysInMonth(year, month)), result))
        return NoDate;
    return result;
}

TDateTime onDay(TDateTime date, const TTipo &type)
{
    int day = 0;
    int closingDay = 0;
    if (!wholeNumber(type.JOURVALUE, day) || !wholeNumber(type.ARRETEVALUE, closingDay) || day < 1)
        return NoDate;
    const DateParts parts = decodeDate(date);
    // An operation after the closing day falls into the next statement.
    int monthsAhead = day >= closingDay ? 0 : 1;
    // With day 5 and closing day 20, an operation on 10 March is charged on 5 April, and one on 25
    // March on 5 May.
    if (parts.day > closingDay)
        ++monthsAhead;
    return dayOfLaterMonth(parts, monthsAhead, day);
}

} // namespace

TDateTime ValueDateForType(const TTiposList &types, std::string_view typeName, TDateTime date)
{
    if (typeName.empty() || !hasDate(date))
        return NoDate;
    const int index = types.FindType(typeName);
    if (index < 0)
        return NoDate;
    const TTipo &type = types.at(index);
    const std::string_view mode = type.MODEVALUE;

    if (mode == "El")
        return onDay(date, type);

    const bool before = mode == "Antes" || mode == ansi("Antes del");
    const bool after = mode == ansi("Después") || mode == ansi("Después del");
    if (!before && !after)
        return date;
    int days = 0;
    if (!wholeNumber(type.JOURVALUE, days))
        return NoDate;
    return before ? date - days : date + days;
}

} // namespace balanzo
