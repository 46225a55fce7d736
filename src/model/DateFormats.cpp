// The date half of Formats.h: FormatDateTime and the short date text.
#include "model/Formats.h"

#include <algorithm>

namespace balanzo {
namespace {

// FormatDateTime fills this once, and each level of expansion reads the same parts.
struct DateTimeParts
{
    DateParts date;
    int weekDay = 1; // 1 = Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// ddddd and dddddd expand to the settings' own pictures; a picture that
// names itself must not loop, so only this many levels are expanded.
constexpr int kMaxExpansion = 2;

// Changes A to Z only; bytes above 127 come back as they are, so accented letters in a pattern
// count as plain text.
char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool isAsciiLetter(char c)
{
    const char lower = asciiLower(c);
    return lower >= 'a' && lower <= 'z';
}

// Collects the digits last first, pads, then writes them backwards: 7 with minDigits 2 gives "07".
// minDigits never cuts, so 123 stays "123". A negative value is written as 0.
void appendNumber(AnsiString &out, int value, int minDigits)
{
    char text[12];
    int length = 0;
    unsigned rest = unsigned(value < 0 ? 0 : value);
    do {
        text[length++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    for (int i = length; i < minDigits; ++i)
        out += '0';
    while (length > 0)
        out += text[--length];
}

// Walks the pattern once, taking a quoted text, a single other character or a run of one letter at
// a time, and appends what it stands for. Each expanded picture is a nested call with its own
// lastLetter, so an "h" outside it does not turn its "m" into minutes.
void appendDateTime(AnsiString &out,
                    std::string_view pattern,
                    const DateTimeParts &parts,
                    int level)
{
    const TFormatSettings &settings = formatSettings();
    // An "m" right after an "h" is minutes ("hh:mm"); literals in between do
    // not count, any other letter does.
    char lastLetter = 0;
    size_t pos = 0;
    while (pos < pattern.size()) {
        const char c = pattern[pos];
        if (c == '"' || c == '\'') {
            // Only the same kind of quote closes the text, so "'" can stand inside double quotes.
            // Without a closing quote the rest of the pattern is literal, and the min below keeps
            // pos from passing the end.
            const size_t close = pattern.find(c, pos + 1);
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            out += pattern.substr(pos + 1, end - pos - 1);
            pos = std::min(end + 1, pattern.size());
            continue;
        }
        if (!isAsciiLetter(c)) {
            // lastLetter is left alone here, which is what lets "hh:mm" see the "h" across the
            // colon.
            out += c == '/' ? settings.DateSeparator : c == ':' ? settings.TimeSeparator : c;
            ++pos;
            continue;
        }
        const char letter = asciiLower(c);
        size_t count = 1;
        // Case is ignored, so "MM" and "mm" are the same run.
        while (pos + count < pattern.size() && asciiLower(pattern[pos + count]) == letter)
            ++count;
        const std::string_view run = pattern.substr(pos, count);
        pos += count;
        const char previous = lastLetter;
        lastLetter = letter;

        switch (letter) {
        case 'd':
            // One or two letters give the number, three or four the day name; weekDay starts at 1,
            // the name tables at 0. Five stand for the short date picture, six or more for the
            // long one. Once the level limit is reached such a run writes nothing.
            if (count <= 2)
                appendNumber(out, parts.date.day, int(count));
            else if (count == 3)
                out += settings.ShortDayNames[size_t(parts.weekDay - 1)];
            else if (count == 4)
                out += settings.LongDayNames[size_t(parts.weekDay - 1)];
            else if (level < kMaxExpansion)
                appendDateTime(out,
                               count == 5 ? settings.ShortDateFormat : settings.LongDateFormat,
                               parts,
                               level + 1);
            break;
        case 'm':
            // In "hh:mm dd/mm" the first "mm" is minutes, and the second is the month because a
            // "d" came in between. Three or more letters are a month name even after an "h".
            if (previous == 'h' && count <= 2) {
                appendNumber(out, parts.minute, int(count));
                lastLetter = 'n';
            } else if (count <= 2) {
                appendNumber(out, parts.date.month, int(count));
            } else {
                const auto &names = count == 3 ? settings.ShortMonthNames : settings.LongMonthNames;
                out += names[size_t(parts.date.month - 1)];
            }
            break;
        case 'y':
            // 2007 gives "07" for "y" or "yy" and "2007" for longer runs.
            if (count <= 2)
                appendNumber(out, parts.date.year % 100, 2);
            else
                appendNumber(out, parts.date.year, 4);
            break;
        case 'h':
            appendNumber(out, parts.hour, count == 1 ? 1 : 2);
            break;
        case 'n':
            appendNumber(out, parts.minute, count == 1 ? 1 : 2);
            break;
        case 's':
            appendNumber(out, parts.second, count == 1 ? 1 : 2);
            break;
        case 'z':
            // Milliseconds are padded to three places only from "zzz" on: 7 gives "7" for "z" and
            // "007" for "zzz".
            appendNumber(out, parts.millisecond, count < 3 ? 1 : 3);
            break;
        default:
            // Letters without a meaning here are copied in the case they were typed.
            out += run;
            break;
        }
    }
}

} // namespace

AnsiString FormatDateTime(std::string_view pattern, TDateTime value)
{
    return FormatDateTime(pattern, value, 0, 0, 0, 0);
}

AnsiString FormatDateTime(
    std::string_view pattern, TDateTime value, int hour, int minute, int second, int millisecond)
{
    AnsiString out;
    // NoDate gives an empty text whatever the pattern, literals included, and never reaches
    // decodeDate.
    if (!hasDate(value))
        return out;
    // The time comes from the arguments alone; a fraction in value is not read as a time of day.
    const DateTimeParts parts{
        decodeDate(value), dayOfWeek(value), hour, minute, second, millisecond};
    appendDateTime(out, pattern, parts, 0);
    return out;
}

AnsiString ShortDateText(TDateTime date)
{
    return FormatDateTime("ddddd", date);
}

} // namespace balanzo
