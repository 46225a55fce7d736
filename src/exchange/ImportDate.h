// The date cells of a bank file in the thirteen layouts of "Formato de las
// fechas".
#pragma once

#include "model/Dates.h"

#include <QString>

#include <array>

namespace balanzo {

inline constexpr int kImportDateFormatCount = 13;
// The list's captions, index 0 to 12 (the last one, "Otro", is free form).
extern const std::array<const char *, kImportDateFormatCount> kImportDateFormats;

// A two-digit year in the hundred years from `currentYear` − 50 to
// `currentYear` + 49.
int WindowedYear(int twoDigitYear, int currentYear);

// Formats 0 to 11 cut the day, the month and the year at fixed places,
// whatever characters stand between them; each must be digits, and no digit
// may follow the last one, so that a two-digit-year layout never reads a
// four-digit year. "Otro" wants exactly three runs of digits, in the order
// of the user's short date format, the year of one, two or four digits.
// NoDate when the cell is not a date of that layout, or the index is not one
// of the list.
TDateTime ConvertImportDate(std::string_view cell, int formatIndex, int currentYear);

// The date written as the lists show it, dd/mm/yyyy with the user's date
// separator, or empty when the cell is not a date; two-digit years by
// today's year.
AnsiString ConvertDateText(std::string_view cell, int formatIndex);

// "Fecha no válida", the cell between double quotes, and
// "Importación abandonada" on the next line.
QString InvalidDateMessage(std::string_view cell);

} // namespace balanzo
