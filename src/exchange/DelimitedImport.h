// The kept rows of a delimited import written into the account.
#pragma once

#include "exchange/ImportComparison.h"

#include <QStringList>

namespace balanzo {

// "Opciones de importación".
enum class ImportMark {
    None,       // "No puntear las operaciones importadas"
    Pointed,    // "Marcar como punteadas las operaciones importadas"
    Reconciled, // "Marcar como conciliadas las operaciones importadas"
};

struct ImportedType
{
    AnsiString name;
    bool expense = false;
};

struct ImportOutcome
{
    int imported = 0;
    // What the shared lists gained, in the order added.
    std::vector<ImportedType> addedTypes;
    std::vector<AnsiString> addedPayees;
};

// Why "&Importar a la cuenta" cannot go on (shown under "El archivo no puede
// importarse"), or nothing. `selectedOnly` is "Las operaciones
// seleccionadas".
QStringList ImportListErrors(int finalRowCount, bool selectedOnly, int selectedCount);
inline constexpr const char *kImportErrorsHeading = "El archivo no puede importarse";

// Appends one entry per dated row, in order, each with the next sequence
// number so that it follows the entries of its date after the next sort; the
// value date is the date when the row has none; the mark and its date
// (`today`) by `mark`. A type or payee that the shared lists lack, ignoring
// case, is added (a type as an expense when the entry has an expense amount,
// else as an income); categories are not. Sets AccountModified; sorting and
// the balances are the caller's refresh.
ImportOutcome ImportIntoAccount(TDataObject &document,
                                const std::vector<ImportRow> &rows,
                                ImportMark mark,
                                TDateTime today);

} // namespace balanzo
