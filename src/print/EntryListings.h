// The listings of the open account's entries, landscape: for a period
// ("Imprimir la cuenta"), or the entries the grid shows. Three layouts: one
// line per entry with the category and subcategory, one line with the
// notes, or the ledger's three lines per entry.
#pragma once

#include "model/AccountPeriod.h"
#include "model/DataObject.h"
#include "print/PageModel.h"

#include <vector>

namespace balanzo {

// "Datos a imprimir", in the order of its choices.
enum class EntriesLayout {
    Categories, // "Categorías / Subcategorías"
    Notes,      // "Notas"
    Ledger,     // "Todo en 3 líneas como en el libro de cuentas"
};

// The period chosen in "Imprimir la cuenta".
struct EntriesPeriod
{
    int year = 2000;
    int periodIndex = 0; // the "Mes" list: 0 the year, 1-12, quarters, halves
    bool otherPeriod = false;
    AnsiString startText; // "Inicio" and "Fin" as typed
    AnsiString endText;
};

struct ResolvedPeriod
{
    DateRange range;
    AnsiString caption; // "Marzo  2026", "del 01/03/2026 al 31/03/2026"
};

// With "Otro periodo" and both texts given, the texts read as short dates
// (today for one that is not a date); otherwise the "Mes" entry of the year.
ResolvedPeriod ResolveEntriesPeriod(const EntriesPeriod &period);

// The account's entries dated within the period, in list order, each with
// the running balance of the whole list at that entry (summed in cents),
// whatever the grid's filter made of the balances it shows. The job is
// "Impresión :" followed by the file name ("Casa.lgr"); the title line is
// the account's name (the file name without its extension) and the period.
PrintJob PrintEntries(const TDataObject &document,
                      std::string_view accountFileName,
                      const EntriesPeriod &period,
                      EntriesLayout layout,
                      const PaperSize &paper);

// The entries the grid shows, in the grid's order, each with the running
// balance the grid shows for it (its RunningBalance), whatever their dates.
// The title line is the account's name alone.
PrintJob PrintShownEntries(const std::vector<const TApunte *> &shown,
                           std::string_view accountFileName,
                           EntriesLayout layout,
                           const PaperSize &paper);

// The entries a page holds in a layout on a paper: 36 one-line entries or
// 14 ledger entries, fewer when they would not fit.
int EntriesPerPage(EntriesLayout layout, const PaperSize &paper);

} // namespace balanzo
