// "budget": the budget page's state of a period, as the clipboard takes it,
// and the budget's alert.
#include "analysis/Budget.h"
#include "cli/CliAccount.h"
#include "cli/CliMessages.h"
#include "session/AccountFiles.h"

#include <QRegularExpression>

#include <cstdio>

namespace balanzo {
namespace {

// "AAAA" (the year), "AAAA-MM", "AAAA-T1" to "AAAA-T4", "AAAA-S1", "AAAA-S2",
// or "AAAA-MM-DD:AAAA-MM-DD" for any two dates.
bool parsePeriod(const QString &text, PeriodSelection &selection)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})(?:-(?:(\\d{2})|T([1-4])|S([12])))?$"));
    const QStringList dates = text.split(QLatin1Char(':'));
    if (dates.size() == 2) {
        TDateTime start = NoDate;
        TDateTime end = NoDate;
        if (!tryParseIsoDate(qstringToAnsi(dates[0]), start)
            || !tryParseIsoDate(qstringToAnsi(dates[1]), end))
            return false;
        selection.setOtherPeriod(true);
        selection.setStart(start);
        selection.setEnd(end);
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
        if (entry < 1 || entry > 12)
            return false;
    } else if (match.hasCaptured(3)) {
        entry = 12 + match.captured(3).toInt();
    } else if (match.hasCaptured(4)) {
        entry = 16 + match.captured(4).toInt();
    }
    selection.setYear(year);
    selection.setMonth(entry);
    return true;
}

} // namespace

int budgetCommand(const Options &options)
{
    if (options.positional.size() != 2)
        return usage();
    if (!applyToday(options))
        return 2;
    PeriodSelection selection = PeriodSelection::startingAt(today());
    if (options.period && !parsePeriod(*options.period, selection)) {
        printError(QString::fromUtf8("Periodo no válido para --period: ") + *options.period);
        return 2;
    }
    const QString path = options.positional[1];
    TDataObject document;
    CliMessages messages(options.acceptOld);
    if (!readAccount(path, options, document, messages))
        return 1;

    const BudgetView view = ComputeBudgetStatus(
        document, selection, qstringToAnsi(AccountName(path)), false, messages);
    // Only a refused period or a failed computation leave less than the
    // headings and the totals.
    if (view.rows.size() < 2)
        return 1;
    AnsiString rows = BudgetClipboardText(view);
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == '\r' && i + 1 < rows.size() && rows[i + 1] == '\n')
            continue;
        text += rows[i];
    }
    std::fputs(alertLines(text).c_str(), stdout);
    std::printf(
        "Alertas:\n%s",
        alertLines(BuildBudgetAlertText(document, selection, document.Cuenta.ALERTEBUDGETDETAIL))
            .c_str());
    return 0;
}

} // namespace balanzo
