// How an entry's fields read in grids, reports, listings and exports.
#pragma once

#include "model/Records.h"

namespace balanzo {

AnsiString EntryDateText(const TApunte &entry); // short date; empty for NoDate
// Money texts ("%m"); an empty or invalid amount shows as a formatted zero.
AnsiString MoneyText(std::string_view amount);
AnsiString EntryDebitText(const TApunte &entry);
AnsiString EntryCreditText(const TApunte &entry);
AnsiString EntryBalanceText(const TApunte &entry);
AnsiString SplitAmountText(const TDesglose &split);
// "C" for a reconciled entry, otherwise the mark itself ("P" or empty).
AnsiString EntryMarkLetter(const TApunte &entry);

} // namespace balanzo
