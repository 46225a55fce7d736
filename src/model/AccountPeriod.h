// The period the analysis pages (charts, reports, budget) work on: a month,
// a quarter, a half-year or a whole year of a chosen year, or any two dates.
#pragma once

#include "model/Dates.h"

#include <array>

namespace balanzo {

struct DateRange
{
    TDateTime from = NoDate;
    TDateTime to = NoDate;

    bool contains(TDateTime date) const { return date >= from && date <= to; }
    bool operator==(const DateRange &) const = default;
};

// The entries of the "Mes" list, in order: 0 "-Todos-", 1..12 the months,
// 13..16 the quarters, 17..18 the half-years.
inline constexpr int kPeriodEntryCount = 19;
const std::array<const char *, kPeriodEntryCount> &PeriodEntryTexts(); // UTF-8

// The state of the period controls ("Mes", "Año", "Fecha valor", "Otro
// periodo", "Inicio", "Fin") and the rules that tie them together.
class PeriodSelection
{
public:
    static constexpr int kFirstYear = 1990;
    static constexpr int kLastYear = 2050;

    // The current month of the current year; both checks off; "Inicio" on
    // the first day of the current month, "Fin" on its last.
    static PeriodSelection startingAt(TDateTime today);

    int month() const { return m_month; }
    int year() const { return m_year; }
    bool useValueDate() const { return m_useValueDate; }
    bool otherPeriod() const { return m_otherPeriod; }
    TDateTime start() const { return m_start; }
    TDateTime end() const { return m_end; }

    // Changing "Mes" or "Año" clears "Otro periodo". Values out of range
    // are brought to the nearest allowed one.
    void setMonth(int entry);
    void setYear(int year);
    void setUseValueDate(bool on) { m_useValueDate = on; }
    void setOtherPeriod(bool on) { m_otherPeriod = on; }
    void setStart(TDateTime date) { m_start = date; }
    void setEnd(TDateTime date) { m_end = date; }

    // "Mes" and "Año" are enabled exactly while "Otro periodo" is off;
    // "Inicio" and "Fin" the other way round.
    bool monthAndYearEnabled() const { return !m_otherPeriod; }

    // From and to, both included.
    DateRange AccountPeriod() const;

private:
    int m_month = 0;
    int m_year = 2000;
    bool m_useValueDate = false;
    bool m_otherPeriod = false;
    TDateTime m_start = NoDate;
    TDateTime m_end = NoDate;
};

} // namespace balanzo
