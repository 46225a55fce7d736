// Reconciling the account with a bank statement ("Conciliar la cuenta"):
// once the pointed balance equals the statement's final balance, every
// pointed entry becomes reconciled on the statement date and the header
// records that date. When they differ the user keeps pointing or lets an
// adjustment entry make up the difference.
//
// The account session keeps the statement (StatementInputs) and the window
// edits it; every balance refresh reads its balance even while the window
// is hidden.
#pragma once

#include "engine/EntryRules.h"
#include "model/DataObject.h"

#include <QString>

namespace balanzo {

class UserMessages;

// "Fecha del extracto" and "Saldo del extracto" as the window holds them.
struct StatementInputs
{
    TDateTime date = NoDate; // NoDate when the date field is empty
    AnsiString balanceText;  // as typed

    // Today and "0": the window's values when it is made and whenever an
    // account is opened or closed.
    static StatementInputs initial();
    // The date reconciling stamps: the statement date, today when empty.
    TDateTime effectiveDate() const;
};

// True for an empty statement balance or a lone "-", which reconciling
// refuses (a balance refresh counts them as 0).
bool IsStatementBalanceMissing(std::string_view balanceText);

// The pointed balance minus the statement balance as "%.2f", rounded to the
// cent: "0,00" exactly when the two agree, never "-0,00".
AnsiString StatementDifferenceText(TDataObject &document, std::string_view balanceText);

enum class ReconcileStep {
    BalanceMissing, // warned; nothing changed
    Unbalanced,     // the window shows its full height: keep pointing or adjust
    Reconciled,     // the window closes
};

struct ReconcileResult
{
    ReconcileStep step = ReconcileStep::BalanceMissing;
    // Sorted once the entries changed; `entry` is the adjustment when one
    // was added.
    EntryChange change;
    // "Conciliada el <date>" for the main window once reconciled.
    QString reconciledCaption;
};

// "&Conciliar": with the statement balance given and no difference, every
// "P" entry becomes "R" on the effective date (earlier "R" entries keep
// their date), RAPP takes that date and "La conciliación se ha realizado con
// éxito" is shown. Marks the account modified.
ReconcileResult
Reconcile(TDataObject &document, const StatementInputs &statement, UserMessages &messages);

// "&Siguiente" with "Ajustar el saldo automáticamente": a pointed entry of
// the difference ("Gasto" when the pointed balance is higher, "Ingreso"
// otherwise) on the statement date, then Reconcile, which now balances.
ReconcileResult
AdjustAndReconcile(TDataObject &document, const StatementInputs &statement, UserMessages &messages);

} // namespace balanzo
