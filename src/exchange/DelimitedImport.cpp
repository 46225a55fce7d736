#include "exchange/DelimitedImport.h"

#include <memory>

namespace balanzo {

QStringList ImportListErrors(int finalRowCount, bool selectedOnly, int selectedCount)
{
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
    ImportOutcome outcome;
    for (const ImportRow &row : rows) {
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
        if (mark != ImportMark::None) {
            entry->P = mark == ImportMark::Pointed ? "P" : "R";
            entry->DATEP = today;
        }
        const TApunte &added = document.AppendEntry(std::move(entry));
        ++outcome.imported;

        const int types = document.Tipos.count();
        const bool expense = !added.DEBIT.empty();
        document.AddTypeIfMissing(added.TYPE, expense);
        if (document.Tipos.count() > types)
            outcome.addedTypes.push_back({document.Tipos[types].NAME, expense});
        const int payees = document.Terceros.count();
        document.AddPayeeIfMissing(added.TIERS);
        if (document.Terceros.count() > payees)
            outcome.addedPayees.push_back(document.Terceros[payees].NAMETIERS);
    }
    if (outcome.imported > 0)
        document.AccountModified = true;
    return outcome;
}

} // namespace balanzo
