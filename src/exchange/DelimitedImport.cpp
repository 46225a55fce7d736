#include "exchange/DelimitedImport.h"

#include "model/ReservedChars.h"

#include <memory>
#include <unordered_set>

namespace balanzo {

QStringList ImportListErrors(int finalRowCount, bool selectedOnly, int selectedCount)
{
    if (finalRowCount == 0)
        return {QString::fromUtf8("La lista no contiene ningún registro para importar")};
    if (selectedOnly && selectedCount == 0)
        return {QString::fromUtf8("No ha seleccionado ningún registro para importar")};
    return {};
}

namespace {

// The names of a shared list as they compare, ignoring case. A bank's
// concept mapped to the payee may be new on every line: looking each one up
// along the whole list would make a long file's import quadratic.
template<class List, class Name>
std::unordered_set<AnsiString> knownNames(const List &list, Name name)
{
    std::unordered_set<AnsiString> names;
    for (int i = 0; i < list.count(); ++i)
        names.insert(ansiUpperCase(name(list[i])));
    return names;
}

// Whether `name` (or its stored form) is not yet among `known`; it is from
// now on.
bool addIfMissing(std::unordered_set<AnsiString> &known, std::string_view name)
{
    if (name.empty())
        return false;
    const AnsiString stored = ReplaceReservedChars(name);
    if (known.count(ansiUpperCase(name)) > 0 || known.count(ansiUpperCase(stored)) > 0)
        return false;
    known.insert(ansiUpperCase(stored));
    return true;
}

} // namespace

ImportOutcome ImportIntoAccount(TDataObject &document,
                                const std::vector<ImportRow> &rows,
                                ImportMark mark,
                                TDateTime today)
{
    ImportOutcome outcome;
    std::unordered_set<AnsiString> types
        = knownNames(document.Tipos, [](const TTipo &type) { return type.NAME; });
    std::unordered_set<AnsiString> payees
        = knownNames(document.Terceros, [](const TTercero &payee) { return payee.NAMETIERS; });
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

        // As TDataObject::AddTypeIfMissing and AddPayeeIfMissing add them.
        const bool expense = !added.DEBIT.empty();
        if (addIfMissing(types, added.TYPE)) {
            TTipo &type = document.Tipos.add();
            type.NAME = ReplaceReservedChars(added.TYPE);
            type.OPERATIONTYPE = expense ? 0 : 1;
            outcome.addedTypes.push_back({type.NAME, expense});
        }
        if (addIfMissing(payees, added.TIERS)) {
            TTercero &payee = document.Terceros.add();
            payee.NAMETIERS = ReplaceReservedChars(added.TIERS);
            outcome.addedPayees.push_back(payee.NAMETIERS);
        }
    }
    if (outcome.imported > 0)
        document.AccountModified = true;
    return outcome;
}

} // namespace balanzo
