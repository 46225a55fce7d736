// The kept rows of a delimited import written into the account.
#pragma once

#include "exchange/ImportComparison.h"
#include "exchange/ImportedEntries.h"

#include <QStringList>

namespace balanzo {

// "Opciones de importación".
enum class ImportMark {
    None,       // "No puntear las operaciones importadas"
    Pointed,    // "Marcar como punteadas las operaciones importadas"
    Reconciled, // "Marcar como conciliadas las operaciones importadas"
};

// Why "&Importar a la cuenta" cannot go on (shown under "El archivo no puede
// importarse"), or nothing. `selectedOnly` is "Las operaciones
// seleccionadas".
QStringList ImportListErrors(int finalRowCount, bool selectedOnly, int selectedCount);
inline constexpr const char *kImportErrorsHeading = "El archivo no puede importarse";

// Appends one entry per dated row, in order (ImportedEntries); the value date
// is the date when the row has none; the mark and its date (`today`) by
// `mark`.
ImportOutcome ImportIntoAccount(TDataObject &document,
                                const std::vector<ImportRow> &rows,
                                ImportMark mark,
                                TDateTime today);

} // namespace balanzo
