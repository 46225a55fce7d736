/*
 * Builds the two functions an account session calls while opening a file. The first keeps
 * references to the session, the messages and the busy indicator, so these must outlive it; the
 * callbacks are held as copies.
 */
#include "session/OpeningHooks.h"

#include "analysis/Budget.h"
#include "session/AccountFiles.h"
#include "session/AccountSession.h"

namespace balanzo {

std::function<AnsiString(TDataObject &)>
ScheduleGenerationOnOpen(const AccountSession &session,
                         UserMessages &messages,
                         BusyIndicator &busy,
                         std::function<void(std::vector<PendingOccurrence>)> showPending)
{
    return [&session, &messages, &busy, showPending](TDataObject &document) {
        // The path is read when the hook runs, since it differs for each account opened.
        const TransferContext transfer{
            qstringToAnsi(AccountName(session.openingPath())), messages, busy};
        GenerationResult result
            = GenerateDueEntries(document, {messages, session.workFolder, &transfer});
        // Called with an empty list too, so the receiver also learns that nothing is pending.
        if (showPending)
            showPending(std::move(result.pending));
        return result.alertText;
    };
}

std::function<AnsiString(TDataObject &)>
BudgetAlertOnOpen(std::function<PeriodSelection()> selectedPeriod)
{
    return [selectedPeriod](TDataObject &document) {
        if (!document.Cuenta.ALERTEBUDGET || !selectedPeriod)
            return AnsiString();
        return BuildBudgetAlertText(document, selectedPeriod(), document.Cuenta.ALERTEBUDGETDETAIL);
    };
}

} // namespace balanzo
