// Scheduled entries: recurring operations that become entries when they fall
// due. Whether an occurrence has been entered already is never stored: it is
// looked up each time among the entries by its date, type, payee, category
// and subcategory, so editing or deleting a generated entry makes its
// occurrence due again while it is inside the window.
//
// The main window keeps the scheduled grid, the pending list and the form's
// controls; these keep the rules.
#pragma once

#include "engine/OperationValues.h"

#include "engine/EntryRules.h"
#include "model/DataObject.h"
#include "ports/AppErrors.h"

#include <QString>

#include <array>
#include <vector>

class QObject;

namespace balanzo {

class UserMessages;

// The periodicity lists of the scheduled-entry and budget forms, in order.
inline constexpr std::array<const char *, 8> kPeriodicityTexts = {
    "Semanal", "Quincenal", "Mensual", "Bimensual", "Trimestral", "Semestral", "Anual", "Una vez"};
inline constexpr const char *kMonthlyPeriodicity = "Mensual";
inline constexpr const char *kOnceOnlyPeriodicity = "Una vez";

// Months between two dates of a month-based periodicity: 1 "Mensual" ... 12
// "Anual"; 0 for "Semanal", "Quincenal" and any text that means a single
// occurrence.
int PeriodicityMonths(std::string_view periodicity);
// Any text but the first seven periodicities means a single occurrence.
bool IsSingleOccurrence(std::string_view periodicity);

// The date `months` months after `date` on day `day`, brought back to the
// target month's last day when it is shorter (31 January + 1 → 29 February
// in a leap year). Throws std::out_of_range past the year 9999.
TDateTime AddMonthsKeepingDay(TDateTime date, int months, int day);

// The dates of a scheduled entry from `start` up to `end`. A single
// occurrence gives the start alone; any other periodicity with no end, or no
// start, gives none. False when the end is before the start. The day of the
// month of a month-based periodicity is the start's, clamped in shorter
// months, so a schedule from 31 January keeps coming back to the 31st.
// Throws std::out_of_range when the dates run past the year 9999.
bool OccurrenceDates(std::string_view periodicity,
                     TDateTime end,
                     TDateTime start,
                     std::vector<TDateTime> &dates);

// One due occurrence that is not an entry yet (automatic insertion off).
struct PendingOccurrence
{
    TDateTime date = NoDate;
    AnsiString type;
    AnsiString payee;
    AnsiString expense; // MONTECH for an expense, else empty
    AnsiString income;  // MONTECH for an income, else empty
    AnsiString category;
    AnsiString subcategory;
    AnsiString note;
    AnsiString account; // LIAISONECH

    bool operator==(const PendingOccurrence &) const = default;
};

// What generation needs besides the document.
struct ScheduleContext
{
    UserMessages &messages;
    // Where a scheduled transfer's other account lives.
    QString workFolder;
    // The open account's name and the busy cursor; without it no transfer's
    // counterpart is written and the entries are generated unlinked.
    const TransferContext *transfer = nullptr;
};

struct GenerationResult
{
    // The alert of the entries inserted; empty when none was.
    AnsiString alertText;
    // The due occurrences left for the user (automatic insertion off).
    std::vector<PendingOccurrence> pending;
    int inserted = 0;
};

// Goes through every scheduled entry and inserts the occurrences that are
// due and missing (ECHEANCEINSERT on) or lists them as pending (off). Due
// means: not before today minus ECHEANCEDAYMIN days, and not after the
// schedule's end date with PREVECH, else the end of the current month with
// ECHEANCED, else today. A scheduled transfer writes its counterpart into the
// other account's file when that file exists. Inserting marks the account
// modified (the opening of an account clears the flag afterwards). A date the
// arithmetic cannot handle stops the pass with "Ha ocurrido un error,
// verifique las fechas de vencimientos."; what was inserted stays. The caller
// refreshes the balances with sorting when something was inserted.
GenerationResult GenerateDueEntries(TDataObject &document, const ScheduleContext &context);

// The pending occurrences of one scheduled entry ("Ver solo la selección").
std::vector<PendingOccurrence> ListPendingForSelected(const TDataObject &document,
                                                      const TVencimiento &scheduled,
                                                      UserMessages &messages);

// "&Introducir vencimiento": the pending occurrence `index` becomes an entry
// (with its counterpart for a transfer) and leaves the list. Refresh sorted.
EntryChange EnterPendingOccurrence(TDataObject &document,
                                   std::vector<PendingOccurrence> &pending,
                                   int index,
                                   const ScheduleContext &context);

// The alert line of one generated entry, as the alerts window shows it in
// its fixed-pitch font, and the block around the lines.
AnsiString ScheduleAlertLine(const TApunte &entry);
AnsiString ScheduleAlertText(const AnsiString &lines);

// "Eliminar" on a scheduled entry: "¿Eliminar el vencimiento?"; on Yes it
// goes (the entries generated from it stay) and the account is modified.
// With automatic insertion off the caller then generates again to rebuild
// the pending list.
bool DeleteScheduledEntry(TDataObject &document, int index, UserMessages &messages);

// The scheduled-entry form's values (TVencimientoForm).
struct ScheduledFormValues : OperationValues
{
    TDateTime start = NoDate;
    TDateTime end = NoDate;
    AnsiString periodicity = kMonthlyPeriodicity;
    // Neither "Ingreso" nor "Gasto" chosen counts as an expense.
    bool income = false;
    bool upToEnd = false; // "Insertar este vencimiento hasta la fecha limite"
};

// The controls that hold the values, focused on an error.
struct ScheduledFormControls
{
    QObject *start = nullptr;
    QObject *end = nullptr;
    QObject *type = nullptr;
    QObject *payee = nullptr;
    QObject *category = nullptr;
};

// The heading of the form's error box.
QString ScheduledFormErrorHeading();

// "&Aceptar": every wrong value, in the form's order. Empty when it can be
// stored. A zero amount is accepted.
TAppErrors ValidateScheduledForm(const ScheduledFormValues &values,
                                 const ScheduledFormControls &controls = {});

// "Modificar": the form loaded from a scheduled entry; the transfer account
// only when its file is in the work folder.
ScheduledFormValues ScheduledFormValuesOf(const TVencimiento &scheduled, const QString &workFolder);

// "Añadir como vencimiento" on an entry: refused for a split entry with
// "Una operación desglosada no puede añadirse como vencimiento" (false);
// otherwise the add form's values: starting on the entry's date, no end, its
// type, payee, category, subcategory, note and amount on its side.
bool ScheduledFormValuesFromEntry(const TApunte &entry,
                                  UserMessages &messages,
                                  ScheduledFormValues &values);

// After "&Aceptar": the values stored into a scheduled entry (texts cleaned
// of reserved characters, the amount as "%.2f").
void StoreScheduledForm(TVencimiento &scheduled, const ScheduledFormValues &values);
// Add mode appends, modify mode stores in place; both sort the list and mark
// the account modified.
TVencimiento &AddScheduledEntry(TDataObject &document, const ScheduledFormValues &values);
void SaveScheduledEntry(TDataObject &document,
                        TVencimiento &scheduled,
                        const ScheduledFormValues &values);

// The amount a grid shows of MONTECH or MONTBUD: the text read as money (its
// thousands separators and a trailing currency symbol dropped), 0 when it
// does not read.
double GridAmountValue(std::string_view amountText);

} // namespace balanzo
