// Dates are day numbers counted from 1899-12-30, whole days, no time part.
// NoDate marks "no date" everywhere: it is shown as an empty text and written
// as "0000-00-00" in the account file.
#pragma once

#include "model/AnsiText.h"

#include <QDate>

namespace balanzo {

struct TFormatSettings;

using TDateTime = double;
inline constexpr TDateTime NoDate = -700000.0;

inline bool hasDate(TDateTime date)
{
    return date != NoDate;
}

struct DateParts
{
    int year = 0;
    int month = 0;
    int day = 0;
};

bool isValidDate(int year, int month, int day);
// The day number of a valid calendar date (years 1 to 9999).
TDateTime encodeDate(int year, int month, int day);
bool tryEncodeDate(int year, int month, int day, TDateTime &date);
DateParts decodeDate(TDateTime date);
// 1 = Sunday ... 7 = Saturday, as the program's day-name tables count.
int dayOfWeek(TDateTime date);
int daysInMonth(int year, int month);

QDate toQDate(TDateTime date);          // invalid QDate for NoDate
TDateTime fromQDate(const QDate &date); // NoDate for an invalid QDate

// The current date. A fixed date can be set for reproducible runs (the
// command line's --today, tests); NoDate goes back to the clock.
TDateTime today();
void setFixedToday(TDateTime date);

// "yyyy-mm-dd" as the account file writes dates; false for anything else.
bool tryParseIsoDate(std::string_view text, TDateTime &date);
// "yyyy-mm-dd", or "0000-00-00" for NoDate.
AnsiString isoDateText(TDateTime date);

// A date typed in the user's short date format: day, month and year in the
// order of the format, separated by the date separator; a year of one or two
// digits falls within fifty years of the current year.
bool tryParseShortDate(std::string_view text, const TFormatSettings &settings, TDateTime &date);

} // namespace balanzo
