/*
 * Turns the text of --period into either a year with an entry of the month list, or a pair of
 * dates, and puts the result into a selection. The text is fully read before the selection is
 * touched, so a refused period leaves it as it was.
 */
#include "cli/PeriodArgument.h"

#include "model/AccountPeriod.h"

#include <QRegularExpression>
#include <QStringList>

namespace balanzo {

bool ParsePeriodArgument(const QString &text, PeriodArgument &period)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})(?:-(?:(\\d{2})|T([1-4])|S([12])))?$"));
    const QStringList dates = text.split(QLatin1Char(':'));
    // Text with two or more colons falls through to the pattern, which has no colon and refuses
    // it.
    if (dates.size() == 2) {
        TDateTime start = NoDate;
        TDateTime end = NoDate;
        if (!tryParseIsoDate(qstringToAnsi(dates[0]), start)
            || !tryParseIsoDate(qstringToAnsi(dates[1]), end))
            return false;
        period = PeriodArgument{true, 0, 0, start, end};
        return true;
    }
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int year = match.captured(1).toInt();
    if (year < PeriodSelection::kFirstYear || year > PeriodSelection::kLastYear)
        return false;
    int entry = 0;
    if (match.hasCaptured(2)) {
        entry = match.captured(2).toInt();
        // The pattern asks just for two digits, so "2024-00" and "2024-13" get this far.
        if (entry < 1 || entry > 12)
            return false;
    } else if (match.hasCaptured(3)) {
        // T3 gives 12 + 3 = 15.
        entry = 12 + match.captured(3).toInt();
    } else if (match.hasCaptured(4)) {
        // S2 gives 16 + 2 = 18, the last entry.
        entry = 16 + match.captured(4).toInt();
    }
    period = PeriodArgument{false, year, entry, NoDate, NoDate};
    return true;
}

bool ApplyPeriodArgument(const QString &text, PeriodSelection &selection)
{
    PeriodArgument period;
    if (!ParsePeriodArgument(text, period))
        return false;
    if (period.otherPeriod) {
        selection.setOtherPeriod(true);
        selection.setStart(period.start);
        selection.setEnd(period.end);
    } else {
        selection.setYear(period.year);
        selection.setMonth(period.entry);
    }
    return true;
}

} // namespace balanzo
