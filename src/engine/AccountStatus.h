// What the main window shows of the open account: balance captions, the
// countervalue, the status captions and the alert text.
#pragma once

#include "engine/Balances.h"
#include "ports/AccountView.h"

namespace balanzo {

// The opening-balance entry ("Creación de la cuenta").
bool IsCreationEntry(const TApunte &entry);

// "Punteado" for "P", "Conciliado" for "R", otherwise empty.
AnsiString MarkText(std::string_view mark);

// The texts of one refresh. `filtered` holds the balances of the entries the
// grid shows when it has a filter.
BalanceCaptions MakeBalanceCaptions(const TCuenta &header,
                                    const Balances &all,
                                    const Balances *filtered,
                                    int entryCount,
                                    int shownCount);

// Recomputes every balance and every entry's running balance (sorting the
// entries first when asked), stores the total in the header, and shows it
// all: captions, status bar, grid, pool. The difference with the statement
// balance (the reconciliation's "Saldo del extracto", as typed) goes with
// the captions. Every change of the entries ends here.
void RefreshBalances(TDataObject &document,
                     std::string_view statementBalance,
                     AccountView &view,
                     BusyIndicator &busy,
                     bool sortFirst);

// The countervalue of the focused entry in the second currency ("0,00" when
// it has no amount); empty when the countervalue is off or nothing is
// focused.
AnsiString EntryCountervalueText(const TCuenta &header, const TApunte *focused);

// "Conciliada el <date>" or "No conciliada", and "Modificada el <date>".
std::pair<AnsiString, AnsiString> StatusCaptions(const TCuenta &header);

// The account's alerts: overdraft and maximum balance exceeded, and the
// budget alert text given by the budget. Empty when no alert kind is on (or
// the overdraft or maximum is not a number); "- No existe ninguna alerta."
// when kinds are on but none fires.
AnsiString BuildAlertText(TDataObject &document,
                          std::string_view statementText,
                          std::string_view budgetAlertText = {});

inline constexpr const char *kNoAlert = "- No existe ninguna alerta.";

// The alert text shown when an account opens: nothing for kNoAlert, and the
// scheduled entries generated on the way in when that alert is on.
AnsiString OpeningAlertText(const TCuenta &header,
                            const AnsiString &alertText,
                            const AnsiString &scheduleAlertText);

// Empties the account part of the document and what the window shows of it.
void ClearAccountView(TDataObject &document, AccountView &view);

} // namespace balanzo
