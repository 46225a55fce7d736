/*
 * Turns the state of the period controls into one pair of dates. AccountPeriod() reads either the
 * month entry with the year or the two free dates, and m_otherPeriod alone decides which. Setting
 * the month or the year switches back to the list but leaves the free dates as they were, so they
 * return when the other period is turned on again.
 */
#include "model/AccountPeriod.h"

#include <algorithm>

namespace balanzo {

const std::array<const char *, kPeriodEntryCount> &PeriodEntryTexts()
{
    // The position of a text is the number setMonth() takes, so this order must match the ranges
    // tested in AccountPeriod().
    static const std::array<const char *, kPeriodEntryCount> texts = {"-Todos-",
                                                                      "Enero",
                                                                      "Febrero",
                                                                      "Marzo",
                                                                      "Abril",
                                                                      "Mayo",
                                                                      "Junio",
                                                                      "Julio",
                                                                      "Agosto",
                                                                      "Septiembre",
                                                                      "Octubre",
                                                                      "Noviembre",
                                                                      "Diciembre",
                                                                      "1er Trimestre",
                                                                      "2º Trimestre",
                                                                      "3er Trimestre",
                                                                      "4º Trimestre",
                                                                      "1er Semestre",
                                                                      "2º Semestre"};
    return texts;
}

PeriodSelection PeriodSelection::startingAt(TDateTime today)
{
    const DateParts parts = decodeDate(today);
    PeriodSelection selection;
    selection.m_month = parts.month;
    selection.m_year = std::clamp(parts.year, kFirstYear, kLastYear);
    selection.m_start = encodeDate(parts.year, parts.month, 1);
    // The year matters too, as February ends on the 28th or the 29th.
    selection.m_end = encodeDate(parts.year, parts.month, daysInMonth(parts.year, parts.month));
    return selection;
}

void PeriodSelection::setMonth(int entry)
{
    m_month = std::clamp(entry, 0, kPeriodEntryCount - 1);
    m_otherPeriod = false;
}

void PeriodSelection::setYear(int year)
{
    m_year = std::clamp(year, kFirstYear, kLastYear);
    m_otherPeriod = false;
}

DateRange PeriodSelection::AccountPeriod() const
{
    // The free dates go out as they were set, without ordering them: a start after the end gives a
    // range that contains no date.
    if (m_otherPeriod)
        return {m_start, m_end};
    const auto months = [this](int first, int last) {
        return DateRange{encodeDate(m_year, first, 1),
                         encodeDate(m_year, last, daysInMonth(m_year, last))};
    };
    if (m_month == 0)
        return months(1, 12);
    if (m_month <= 12)
        return months(m_month, m_month);
    if (m_month <= 16) {
        // Entries 13 to 16 become quarters 0 to 3: entry 14 is quarter 1, so months 4 to 6.
        const int quarter = m_month - 13;
        return months(quarter * 3 + 1, quarter * 3 + 3);
    }
    // setMonth() stops at 18, so what is not 17 here is the second half-year.
    return m_month == 17 ? months(1, 6) : months(7, 12);
}

} // namespace balanzo
