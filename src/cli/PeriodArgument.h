// The --period of the commands that take one: "AAAA" (the year), "AAAA-MM",
// "AAAA-T1" to "AAAA-T4", "AAAA-S1", "AAAA-S2", or "AAAA-MM-DD:AAAA-MM-DD"
// for any two dates ("Otro periodo").
#pragma once

#include "model/AccountPeriod.h"
#include "model/Dates.h"

#include <QString>

namespace balanzo {

struct PeriodArgument
{
    bool otherPeriod = false;
    int year = 0;
    int entry = 0; // of the "Mes" list: 0 the whole year, 1..12, 13..16, 17..18
    TDateTime start = NoDate;
    TDateTime end = NoDate;
};

// False for a text of none of those forms, or a year outside 1990–2050.
bool ParsePeriodArgument(const QString &text, PeriodArgument &period);

// The argument set into the period controls of the analysis pages ("Mes"
// and "Año", or "Otro periodo" with its dates). False when it is not a
// period.
bool ApplyPeriodArgument(const QString &text, PeriodSelection &selection);

} // namespace balanzo
