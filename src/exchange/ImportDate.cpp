/*
 * Converts date cells to dates by the index of a layout. ConvertImportDate sends indexes 0 to 11
 * to fixed positions taken from a table and index 12 to a search for three runs of digits ordered
 * by the user's short date format. Both ways widen short years with WindowedYear and end in
 * dateOf, and a failure at any step gives NoDate instead of an error. The caller passes the
 * current year, except in ConvertDateText, which takes it from the clock.
 */
#include "exchange/ImportDate.h"

#include "model/Formats.h"

#include <algorithm>
#include <vector>

namespace balanzo {

// The position is the format index, which the import settings also save as a number. Reordering
// the list would change the meaning of saved settings and break the match with kLayouts.
const std::array<const char *, kImportDateFormatCount> kImportDateFormats = {
    "dd/mm/aaaa",
    "dd/mm/aa",
    "ddmmaaaa",
    "ddmmaa",
    "aaaa/mm/dd",
    "aa/mm/dd",
    "aaaammdd",
    "aammdd",
    "mm/dd/aaaa",
    "mm/dd/aa",
    "mmddaaaa",
    "mmddaa",
    "Otro",
};

namespace {

struct FixedLayout
{
    int day;   // 0-based start of two digits
    int month; // 0-based start of two digits
    int year;  // 0-based start
    int yearLength;
};

// In the order of the captions above: "aaaa/mm/dd" is {8, 5, 0, 4}, the day at 8, the month at 5
// and a four-digit year at 0.
constexpr FixedLayout kLayouts[12] = {
    {0, 3, 6, 4},
    {0, 3, 6, 2},
    {0, 2, 4, 4},
    {0, 2, 4, 2},
    {8, 5, 0, 4},
    {6, 3, 0, 2},
    {6, 4, 0, 4},
    {4, 2, 0, 2},
    {3, 0, 6, 4},
    {3, 0, 6, 2},
    {2, 0, 4, 4},
    {2, 0, 4, 2},
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits at [start, start + length), or -1. No part of a date has more
// than four digits: a longer run is no date part (and would not fit an int).
int digitsAt(std::string_view text, size_t start, size_t length)
{
    if (start + length > text.size() || length > 4)
        return -1;
    int value = 0;
    for (size_t i = start; i < start + length; ++i) {
        if (!isDigit(text[i]))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

TDateTime dateOf(int year, int month, int day)
{
    TDateTime date = NoDate;
    return tryEncodeDate(year, month, day, date) ? date : NoDate;
}

TDateTime fixedLayoutDate(std::string_view text, const FixedLayout &layout, int currentYear)
{
    // One past the last part. With "dd/mm/aa" this is 8, where "01/02/2024" still has a digit, so
    // it is refused and not read as year 20. Other text may follow, such as a blank and a time.
    const size_t end
        = size_t(std::max({layout.day + 2, layout.month + 2, layout.year + layout.yearLength}));
    if (end < text.size() && isDigit(text[end]))
        return NoDate;
    const int day = digitsAt(text, size_t(layout.day), 2);
    const int month = digitsAt(text, size_t(layout.month), 2);
    int year = digitsAt(text, size_t(layout.year), size_t(layout.yearLength));
    if (day < 0 || month < 0 || year < 0)
        return NoDate;
    if (layout.yearLength == 2)
        year = WindowedYear(year, currentYear);
    return dateOf(year, month, day);
}

TDateTime freeFormDate(std::string_view text, int currentYear)
{
    std::vector<std::string_view> parts;
    size_t p = 0;
    while (p < text.size()) {
        if (!isDigit(text[p])) {
            ++p;
            continue;
        }
        const size_t start = p;
        while (p < text.size() && isDigit(text[p]))
            ++p;
        parts.push_back(text.substr(start, p - start));
    }
    // A time after the date adds runs, so "05/01/2024 10:30" has five and is refused.
    if (parts.size() != 3)
        return NoDate;
    // The order of the day, the month and the year in the short date format.
    const AnsiString &format = formatSettings().ShortDateFormat;
    const auto placeOf = [&format](char letter) {
        const size_t at = format.find_first_of(std::string{letter, char(letter - 'a' + 'A')});
        // A letter that the format lacks is placed after those it has.
        return at == AnsiString::npos ? format.size() : at;
    };
    std::array<std::pair<size_t, char>, 3> order = {
        std::pair{placeOf('d'), 'd'}, std::pair{placeOf('m'), 'm'}, std::pair{placeOf('y'), 'y'}};
    // Pairs sort by place: "dd/mm/yyyy" gives 0, 3 and 6, so day, month, year; "yyyy-mm-dd" puts
    // the year first. Equal places fall back on the letter.
    std::stable_sort(order.begin(), order.end());
    int day = -1, month = -1, year = -1;
    for (size_t i = 0; i < 3; ++i) {
        const std::string_view part = parts[i];
        const int value = digitsAt(part, 0, part.size());
        switch (order[i].second) {
        case 'd':
            day = part.size() <= 2 ? value : -1;
            break;
        case 'm':
            month = part.size() <= 2 ? value : -1;
            break;
        default:
            // A year of three digits, or of more than four, matches neither branch and stays -1,
            // which refuses the cell below.
            if (part.size() <= 2)
                year = WindowedYear(value, currentYear);
            else if (part.size() == 4)
                year = value;
            break;
        }
    }
    if (day < 0 || month < 0 || year < 0)
        return NoDate;
    return dateOf(year, month, day);
}

} // namespace

int WindowedYear(int twoDigitYear, int currentYear)
{
    // With 2024 the window starts at 1974 and its century at 1900: 80 gives 1980, while 24 gives
    // 1924, which lies before the window and becomes 2024. 73 becomes 2073, the last year covered.
    const int first = currentYear - 50;
    int year = first - first % 100 + twoDigitYear;
    if (year < first)
        year += 100;
    return year;
}

TDateTime ConvertImportDate(std::string_view cell, int formatIndex, int currentYear)
{
    // The cell is not trimmed. Each fixed layout has a part at position 0, so a leading blank
    // gives NoDate.
    if (formatIndex >= 0 && formatIndex < 12)
        return fixedLayoutDate(cell, kLayouts[formatIndex], currentYear);
    if (formatIndex == 12)
        return freeFormDate(cell, currentYear);
    return NoDate;
}

AnsiString ConvertDateText(std::string_view cell, int formatIndex)
{
    const TDateTime date = ConvertImportDate(cell, formatIndex, decodeDate(today()).year);
    return hasDate(date) ? FormatDateTime("dd/mm/yyyy", date) : AnsiString();
}

QString InvalidDateMessage(std::string_view cell)
{
    return QString::fromUtf8("Fecha no válida \"") + ansiToQString(cell)
           + QString::fromUtf8("\"\rImportación abandonada");
}

} // namespace balanzo
