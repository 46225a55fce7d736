/*
 * Writes the movements read by N43File::fill() into the account in two passes. The first converts
 * every operation date and can still refuse the import; the second builds the entries and cannot
 * fail on a date, so a refusal leaves the document untouched. `dates` links the passes by index.
 */
#include "exchange/Aeb43Import.h"

#include "exchange/ImportDate.h"

#include <unordered_map>

namespace balanzo {

namespace {

// "aammdd" of the date layouts: the record's YYMMDD.
constexpr int kYearMonthDayFormat = 7;

} // namespace

bool ImportN43Entries(TDataObject &document,
                      const std::vector<N43Movement> &movements,
                      int currentYear,
                      ImportOutcome &outcome,
                      QString &error)
{
    std::vector<TDateTime> dates;
    dates.reserve(movements.size());
    for (const N43Movement &movement : movements) {
        const TDateTime date
            = ConvertImportDate(movement.operationField, kYearMonthDayFormat, currentYear);
        // The message shows the date as the grid does, not the raw YYMMDD field. `outcome` is left
        // unset on this path.
        if (!hasDate(date)) {
            error = InvalidDateMessage(movement.operationDate);
            return false;
        }
        dates.push_back(date);
    }
    // The payees known before the import, by name ignoring case: the
    // first of a name gives the category.
    std::unordered_map<AnsiString, const TTercero *> payees;
    // emplace() does not replace an existing key, so the first payee of a name stays. The map
    // holds pointers into the document's list, whose elements must not move while it is used.
    for (int i = 0; i < document.Terceros.count(); ++i)
        payees.emplace(ansiUpperCase(document.Terceros[i].NAMETIERS), &document.Terceros[i]);

    ImportedEntries imported(document);
    for (size_t i = 0; i < movements.size(); ++i) {
        const N43Movement &movement = movements[i];
        auto entry = std::make_unique<TApunte>();
        entry->DATE = dates[i];
        const TDateTime valueDate
            = ConvertImportDate(movement.valueField, kYearMonthDayFormat, currentYear);
        entry->DATEVALUE = hasDate(valueDate) ? valueDate : dates[i];
        entry->TYPE = movement.conceptText;
        entry->TIERS = movement.payee;
        (movement.debit ? entry->DEBIT : entry->CREDIT) = movement.amount;
        // An empty payee is excluded so that a listed payee with an empty name cannot lend its
        // category to movements without one.
        if (const auto known = payees.find(ansiUpperCase(movement.payee));
            !movement.payee.empty() && known != payees.end()) {
            entry->CAT = known->second->CATTIERS;
            entry->SCAT = known->second->SCATTIERS;
        }
        entry->NOTES = movement.reference;
        imported.append(std::move(entry));
    }
    outcome = imported.outcome();
    return true;
}

} // namespace balanzo
