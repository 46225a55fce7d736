/*
 * Turns the rows of the import list into account entries, after a separate check, left to the
 * caller, that there is something to import.
 */
#include "exchange/DelimitedImport.h"

#include <memory>

namespace balanzo {

QStringList ImportListErrors(int finalRowCount, bool selectedOnly, int selectedCount)
{
    // Tested first, so an empty list is reported as such even when nothing is selected either.
    if (finalRowCount == 0)
        return {QString::fromUtf8("La lista no contiene ningún registro para importar")};
    if (selectedOnly && selectedCount == 0)
        return {QString::fromUtf8("No ha seleccionado ningún registro para importar")};
    return {};
}

ImportOutcome ImportIntoAccount(TDataObject &document,
                                const std::vector<ImportRow> &rows,
                                ImportMark mark,
                                TDateTime today)
{
    ImportedEntries imported(document);
    for (const ImportRow &row : rows) {
        // A row without a date is skipped and the rest still go in, unlike the AEB 43 import,
        // which refuses everything.
        if (!hasDate(row.date))
            continue;
        auto entry = std::make_unique<TApunte>();
        entry->DATE = row.date;
        entry->DATEVALUE = hasDate(row.valueDate) ? row.valueDate : row.date;
        entry->TYPE = row.type;
        entry->TIERS = row.payee;
        entry->CAT = row.category;
        entry->SCAT = row.subcategory;
        entry->NOTES = row.note;
        entry->DEBIT = row.expense;
        entry->CREDIT = row.income;
        // Any mark other than None and Pointed gives "R"; DATEP is filled only together with a
        // mark.
        if (mark != ImportMark::None) {
            entry->P = mark == ImportMark::Pointed ? "P" : "R";
            entry->DATEP = today;
        }
        imported.append(std::move(entry));
    }
    return imported.outcome();
}

} // namespace balanzo
