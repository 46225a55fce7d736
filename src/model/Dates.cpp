/*
 * Converts dates between day numbers counted from 1899-12-30, calendar parts, QDate and text. Both
 * directions rest on daysFromCivil and civilFromDays, which count from 1970, with kEpochOffset
 * shifting between the two origins. The parsers split the text into numbers and leave the calendar
 * check to tryEncodeDate, so an impossible day is refused in one place. The only shared state is
 * the fixed today, which also decides the century of two-digit years in tryParseShortDate.
 */
#include "model/Dates.h"

#include "model/FormatSettings.h"

#include <cmath>
#include <vector>

namespace balanzo {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian calendar).
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the March-based year, from 0: 1 March gives 0, 1 January 306 and 29 February 337 + 28
    // = 365. The fraction 153/5 reproduces the run of 31 and 30 day months.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

DateParts civilFromDays(long long z)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // The corrections take out leap days before dividing by 365. The last day of an era, 146096,
    // gives (146096 - 100 + 4 - 1) / 365 = 399 and not a year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = (long long)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {int(y + (m <= 2)), int(m), int(d)};
}

// This is -25569, so 1970-01-01 is day number 25569.
constexpr long long kEpochOffset = daysFromCivil(1899, 12, 30);

TDateTime g_fixedToday = NoDate;

bool parseNumber(std::string_view text, int &value)
{
    // Nine digits at most keep the value within an int. Signs and blanks are refused too, and
    // after a failure the value may hold the digits read so far.
    if (text.empty() || text.size() > 9)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool isValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1
           && day <= daysInMonth(year, month);
}

TDateTime encodeDate(int year, int month, int day)
{
    // Nothing is checked here: 31 April would come out as 1 May. Unchecked input belongs in
    // tryEncodeDate, which leaves its output untouched when it refuses.
    return double(daysFromCivil(year, unsigned(month), unsigned(day)) - kEpochOffset);
}

bool tryEncodeDate(int year, int month, int day, TDateTime &date)
{
    if (!isValidDate(year, month, day))
        return false;
    date = encodeDate(year, month, day);
    return true;
}

DateParts decodeDate(TDateTime date)
{
    // Rounding down drops the time of day before the epoch as well: -0.25 belongs to day -1,
    // 1899-12-29.
    return civilFromDays((long long)std::floor(date) + kEpochOffset);
}

int dayOfWeek(TDateTime date)
{
    // Day 0 (1899-12-30) was a Saturday.
    const long long days = (long long)std::floor(date);
    // 1 is Sunday and 7 Saturday: day 0 gives 6 + 1. The extra + 7 keeps the remainder from being
    // negative for days before the epoch.
    return int(((days + 6) % 7 + 7) % 7) + 1;
}

QDate toQDate(TDateTime date)
{
    if (!hasDate(date))
        return {};
    const DateParts parts = decodeDate(date);
    return QDate(parts.year, parts.month, parts.day);
}

TDateTime fromQDate(const QDate &date)
{
    if (!date.isValid())
        return NoDate;
    return encodeDate(date.year(), date.month(), date.day());
}

TDateTime today()
{
    if (hasDate(g_fixedToday))
        return g_fixedToday;
    return fromQDate(QDate::currentDate());
}

void setFixedToday(TDateTime date)
{
    // Stays in force for each later today() call; a value that hasDate rejects brings the system
    // clock back.
    g_fixedToday = date;
}

bool tryParseIsoDate(std::string_view text, TDateTime &date)
{
    // The length and both dashes are checked first, so the cuts below are always in range.
    // "0000-00-00", the text isoDateText writes for no date, is refused because year 0 is not
    // valid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    int year = 0, month = 0, day = 0;
    if (!parseNumber(text.substr(0, 4), year) || !parseNumber(text.substr(5, 2), month)
        || !parseNumber(text.substr(8, 2), day))
        return false;
    return tryEncodeDate(year, month, day, date);
}

AnsiString isoDateText(TDateTime date)
{
    if (!hasDate(date))
        return "0000-00-00";
    const DateParts p = decodeDate(date);
    if (p.year < 0 || p.year > 9999) {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", p.year, p.month, p.day);
        return buffer;
    }
    // Three dates an entry when saving: the digits by hand, not by printf.
    AnsiString text = "0000-00-00";
    // Writes from the last digit backwards, `end` being its position, and fills with zeros once
    // the value runs out: month 3 gives "03" at positions 5 and 6.
    const auto digits = [&text](size_t end, int value, int count) {
        for (int i = 0; i < count; ++i, value /= 10)
            text[end - size_t(i)] = char('0' + value % 10);
    };
    digits(3, p.year, 4);
    digits(6, p.month, 2);
    digits(9, p.day, 2);
    return text;
}

bool tryParseShortDate(std::string_view text, const TFormatSettings &settings, TDateTime &date)
{
    text = trimmed(text);
    // The order of day, month and year is the order of their first letters
    // in the short date format.
    std::string order;
    // Repeated letters count once, so "dd/mm/yyyy" gives "dmy"; a format lacking one of the three
    // falls back to that order.
    for (char c : settings.ShortDateFormat) {
        const char lower = char(ansiLowerChar(static_cast<unsigned char>(c)));
        if ((lower == 'd' || lower == 'm' || lower == 'y')
            && order.find(lower) == std::string::npos)
            order += lower;
    }
    if (order.size() != 3)
        order = "dmy";

    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the end so that the last part is stored too. Doubled separators leave an
    // empty part, which parseNumber refuses.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == settings.DateSeparator) {
            parts.push_back(trimmed(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    int values[3] = {0, 0, 0};
    if (parts.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (!parseNumber(parts[size_t(i)], values[i]))
            return false;
    }
    int year = 0, month = 0, day = 0;
    size_t yearDigits = 0;
    for (int i = 0; i < 3; ++i) {
        switch (order[size_t(i)]) {
        case 'd':
            day = values[i];
            break;
        case 'm':
            month = values[i];
            break;
        default:
            year = values[i];
            yearDigits = parts[size_t(i)].size();
        }
    }
    // The digits typed decide, not the value: "0024" stays year 24.
    if (yearDigits <= 2) {
        // Within fifty years either side of the current year.
        const int currentYear = decodeDate(today()).year;
        int century = currentYear - currentYear % 100;
        year += century;
        // With 2024 as the current year, 74 stays 2074 and 75 becomes 1975; with 2060, 10 moves up
        // to 2110 and 11 stays 2011.
        if (year > currentYear + 50)
            year -= 100;
        else if (year <= currentYear - 50)
            year += 100;
    }
    return tryEncodeDate(year, month, day, date);
}

} // namespace balanzo
