// What an account's opening computes besides reading it: the scheduled
// entries due (inserted, or listed as pending when automatic insertion is
// off) and the budget's part of the alerts. The main window assigns these to
// AccountSession::generateSchedule and AccountSession::budgetAlert.
#pragma once

#include "engine/Schedule.h"
#include "model/AccountPeriod.h"

#include <functional>

namespace balanzo {

class AccountSession;
class BusyIndicator;
class UserMessages;

// Generation for the account being opened: its transfers' counterparts go
// to the accounts of the session's work folder under its name. The pending
// occurrences it found are handed to `showPending` (the scheduled page's
// list); the hook returns the alert of the entries inserted. The session
// opens the account unmodified afterwards, so generation on the way in does
// not move "Modificada el".
std::function<AnsiString(TDataObject &)>
ScheduleGenerationOnOpen(const AccountSession &session,
                         UserMessages &messages,
                         BusyIndicator &busy,
                         std::function<void(std::vector<PendingOccurrence>)> showPending = {});

// The budget alert of the period the selector shows, by categories when the
// account's ALERTEBUDGETDETAIL is on; nothing while ALERTEBUDGET is off.
std::function<AnsiString(TDataObject &)>
BudgetAlertOnOpen(std::function<PeriodSelection()> selectedPeriod);

} // namespace balanzo
