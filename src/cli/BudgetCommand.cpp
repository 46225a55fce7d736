// "budget": the budget page's state of a period, as the clipboard takes it,
// and the budget's alert.
#include "analysis/Budget.h"
#include "cli/CliAccount.h"
#include "cli/CliMessages.h"
#include "session/AccountFiles.h"

#include <cstdio>

namespace balanzo {
int budgetCommand(const Options &options)
{
    if (options.positional.size() != 2)
        return usage();
    PeriodSelection selection;
    if (!commandPeriod(options, selection))
        return 2;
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
    std::fputs(printedLines(BudgetClipboardText(view)).c_str(), stdout);
    std::printf(
        "Alertas:\n%s",
        alertLines(BuildBudgetAlertText(document, selection, document.Cuenta.ALERTEBUDGETDETAIL))
            .c_str());
    return 0;
}

} // namespace balanzo
