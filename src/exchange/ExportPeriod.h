// The period of the account exports: the "Mes" and "Año" lists (each with
// "-Todos-" first) or "Otro periodo" with two typed dates.
#pragma once

#include "model/AccountPeriod.h"

#include <QString>
#include <QStringList>

namespace balanzo {

struct ExportPeriodChoice
{
    int month = 0; // the "Mes" list: 0 "-Todos-", 1..12, 13..16 quarters, 17..18 halves
    int year = 0;  // 0 for "-Todos-", else the year
    bool otherPeriod = false;
    QString startText; // "Inicio" and "Fin" as typed (the short date format)
    QString endText;

    // What choosing a month does while the year shows "-Todos-": the year
    // becomes the current one (when the list holds it).
    void chooseMonth(int entry, TDateTime today);
};

struct ExportPeriod
{
    bool wanted = false; // false: every entry, those without a date included
    DateRange range;     // both ends included
    QStringList errors;  // what the dialog shows under "La exportación no puede comenzar"
};

// Both lists on "-Todos-" without "Otro periodo": no period. A year of
// "-Todos-" with a month chosen is the current year.
ExportPeriod ResolveExportPeriod(const ExportPeriodChoice &choice, TDateTime today);

} // namespace balanzo
