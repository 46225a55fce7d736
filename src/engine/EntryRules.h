// What the main window's entry commands and the entry form do to the open
// account: delete, duplicate, point and unpoint the focused entry, ask before
// touching a reconciled one, store the form's values as a new or a changed
// entry (the creation entry carrying the initial balance), and turn bare
// numbers in the type column into cheques. The form keeps its controls; these
// keep the rules.
//
// Every command that changed something says how the caller must refresh the
// balances (RefreshBalances, sorting first or not); the caller also plays the
// confirmation sound when asked and focuses the returned entry.
#pragma once

#include "engine/OperationValues.h"

#include "engine/Transfers.h"
#include "model/DataObject.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace balanzo {

class UserMessages;

enum class BalanceRefresh { None, Unsorted, Sorted };

struct EntryChange
{
    // None when nothing changed (a question answered No, nothing to do).
    BalanceRefresh refresh = BalanceRefresh::None;
    // The new, duplicated or stored entry, to focus; null otherwise.
    TApunte *entry = nullptr;
    // "003.wav", when the program's sounds are on.
    bool confirmationSound = false;

    bool changed() const { return refresh != BalanceRefresh::None; }
};

// What the commands need besides the document.
struct EntryCommandContext
{
    UserMessages &messages;
    // "Ok_ModifAlert": ask before changing an entry marked reconciled ("R").
    bool warnReconciled = true;
    // The work folder, where a transfer's other account lives.
    QString workFolder;
    // The open account's name and the busy cursor, for the other account's file.
    const TransferContext *transfer = nullptr;
    // The reconciliation window's date: DATEP of an entry marked now.
    TDateTime reconciliationDate = NoDate;
};

// Before an entry is changed or deleted: when it is reconciled and the
// option is on, asks "Operación conciliada". True to go on.
bool ConfirmReconciledChange(const TApunte &entry, const EntryCommandContext &context);

// "Eliminar": the reconciled question, then "Eliminar apunte"; on Yes, the
// counterpart of a transfer whose account file exists is deleted too when
// the user says so, else only unlinked (failures there do not stop the
// deletion). Then the entry goes. `entry` must belong to the document and is
// freed.
EntryChange DeleteEntry(TDataObject &document, TApunte &entry, const EntryCommandContext &context);

// "Duplicar": a copy appended with the next sequence number, without mark,
// link or attachment.
EntryChange DuplicateEntry(TDataObject &document, const TApunte &entry);

// "Marcar como punteado (P)": "P" on the reconciliation window's date; a
// reconciled entry becomes pointed without question.
EntryChange PointEntry(TDataObject &document, TApunte &entry, const EntryCommandContext &context);

// "Marcar como no punteado": the reconciled question, then no mark, no date.
EntryChange UnpointEntry(TDataObject &document, TApunte &entry, const EntryCommandContext &context);

// "Buscar nº y transformar en: \"Cheque <nº>\"": after the OK/Cancel
// explanation, every TYPE made of digits and spaces only becomes "Cheque "
// and the number with `digits` ("IdPrec") digits; a number beyond 32 bits is
// left alone. Tells how many were replaced.
EntryChange ConvertNumbersToCheques(TDataObject &document, int digits, UserMessages &messages);

// The value date the form shows once the type or the date changed: the
// type's value date when it gives one, else the one it showed.
TDateTime FormValueDate(const TTiposList &types,
                        std::string_view typeText,
                        TDateTime date,
                        TDateTime shownValueDate);

// The entry form's values, as its fields hold them.
struct EntryFormValues : OperationValues
{
    TDateTime date = NoDate;
    TDateTime valueDate = NoDate; // NoDate: the date itself
    bool income = false;          // "Ingreso"; otherwise "Gasto"
    // False while a transfer account is chosen: the type is "Traspasos".
    bool typeEnabled = true;
    bool chequeEnabled = false;
    AnsiString chequeNumber; // the cheque field's text
    // The split lines, kept only with the split category. The form runs
    // CheckSplits first, which may have emptied the category.
    std::vector<TDesglose> splits;
    AnsiString mark; // "", "P" or "R"
};

// The "Marcar" list: "Ninguno", "Punteado [P] ", "Conciliado [C]", and the
// marks they store ("", "P", "R"). Any other mark shows as "Ninguno".
QStringList MarkChoices();
AnsiString MarkForChoice(int choice);
int ChoiceForMark(std::string_view mark);

// "Conciliado [C]" chosen by hand: asks "Conciliación". False puts the
// choice back to "Ninguno".
bool ConfirmReconciledMark(UserMessages &messages);

// "Aceptar" with an amount of 0: asks "Importe vacío". False keeps the form
// open with nothing saved.
bool ConfirmZeroAmount(double amount, UserMessages &messages);

// The form's values for modifying an entry: the side of its amount
// ("Seleccione ingreso o gasto" when it has none), a cheque's type and
// number apart, the account of a transfer whose file is in the work folder.
EntryFormValues FormValuesOf(const TApunte &entry, const EntryCommandContext &context);

// Adds the form's entry ("Aceptar" in add mode), with the counterpart in the
// chosen account's file when it exists there. The amount is stored as
// "%.2f" on its side ("Gasto" 12,5 gives DEBIT "12,50"), the texts cleaned
// of reserved characters. ATTACHMENT is left to the caller.
EntryChange AddEntry(TDataObject &document,
                     const EntryFormValues &values,
                     int chequeDigits,
                     const EntryCommandContext &context);

// Stores the form's values into `entry` ("Aceptar" in modify mode). For the
// creation entry a new initial balance or date is asked about first
// ("Modificar"); No leaves everything unchanged. A linked entry updates its
// counterpart, loses its link when the other file is gone, and unlinks it
// when the form's account was emptied. ATTACHMENT is left to the caller.
EntryChange SaveEntry(TDataObject &document,
                      TApunte &entry,
                      const EntryFormValues &values,
                      int chequeDigits,
                      const EntryCommandContext &context);

} // namespace balanzo
