// The movements of an AEB 43 statement written into the account.
#pragma once

#include "exchange/Aeb43File.h"
#include "exchange/ImportedEntries.h"

namespace balanzo {

// Appends every movement, in order (ImportedEntries): the dates read with
// their two-digit year in the hundred years around `currentYear` (a value
// date that does not read is the operation date), the concept as the type,
// the amount as an expense for "Debe" and an income for "Haber", the
// reference as the note, and the category and subcategory kept with the
// payee when the payee list has it (ignoring case). An operation date that
// does not read refuses the whole import: false, `error` set, nothing added.
bool ImportN43Entries(TDataObject &document,
                      const std::vector<N43Movement> &movements,
                      int currentYear,
                      ImportOutcome &outcome,
                      QString &error);

} // namespace balanzo
