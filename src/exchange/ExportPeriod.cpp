/*
 * Turns the choice made for an export into a date range or a list of messages. Typed dates win
 * over the month and year lists, which go through PeriodSelection; with nothing chosen the result
 * keeps wanted at false. The current day is a parameter, so nothing here reads the clock.
 */
#include "exchange/ExportPeriod.h"

#include "model/FormatSettings.h"

#include <algorithm>

namespace balanzo {
namespace {

int yearOf(TDateTime day)
{
    return decodeDate(day).year;
}

} // namespace

void ExportPeriodChoice::chooseMonth(int entry, TDateTime today)
{
    month = std::clamp(entry, 0, kPeriodEntryCount - 1);
    const int current = yearOf(today);
    if (month >= 1 && year == 0 && current >= PeriodSelection::kFirstYear
        && current <= PeriodSelection::kLastYear)
        year = current;
}

ExportPeriod ResolveExportPeriod(const ExportPeriodChoice &choice, TDateTime today)
{
    ExportPeriod period;
    if (!choice.otherPeriod && choice.month == 0 && choice.year == 0)
        return period;
    period.wanted = true;
    if (choice.otherPeriod) {
        const auto read = [](const QString &text, TDateTime &date) {
            return tryParseShortDate(qstringToAnsi(text.trimmed()), formatSettings(), date);
        };
        TDateTime start = NoDate;
        TDateTime end = NoDate;
        const bool noStart = choice.startText.trimmed().isEmpty();
        const bool noEnd = choice.endText.trimmed().isEmpty();
        if (noStart)
            period.errors << QStringLiteral("La fecha de inicio no ha sido indicada");
        if (noEnd)
            period.errors << QStringLiteral("La fecha de fin no ha sido indicada");
        if (!noStart && !read(choice.startText, start))
            period.errors << QString::fromUtf8("La fecha de inicio no es válida");
        if (!noEnd && !read(choice.endText, end))
            period.errors << QString::fromUtf8("La fecha de fin no es válida");
        // Compared once both texts were read, so a bad date gets its own message and not this one
        // too; equal dates pass as one day.
        if (period.errors.isEmpty() && end < start)
            period.errors << QStringLiteral(
                "La fecha de fin no es superior o igual a la de inicio");
        // The range is filled even when there are errors, so look at errors first.
        period.range = {start, end};
        return period;
    }
    PeriodSelection selection;
    // A year of 0 here means a month was chosen, as both at 0 returned above.
    selection.setYear(choice.year == 0 ? yearOf(today) : choice.year);
    selection.setMonth(choice.month);
    period.range = selection.AccountPeriod();
    return period;
}

} // namespace balanzo
