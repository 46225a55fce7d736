// What the command line's bank imports (import-csv, import-aeb43) share: the
// account and shared lists they add to, the warnings a file read leaves
// (which never stop an import), and what is written and said at the end.
#pragma once

#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "exchange/ImportedEntries.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "storage/AccountLoad.h"

#include <QStringList>

namespace balanzo {

// One line on stderr each.
void printWarnings(const QStringList &warnings);

// The account an import adds to, with the shared lists its new types and
// payees join.
struct ImportTarget
{
    explicit ImportTarget(const Options &options);

    QString accountPath; // the first file of the command line
    TDataObject document;
    TCategoryTree categories;
    CliMessages messages;
    LoadResult loaded;
};

// Reads the account as `balances` does, its entries sorted, and the shared
// lists: the file given with --shared, else "Balanzo.xmf" beside the
// account, else the program's defaults. False, after printing why, when
// either cannot be read.
bool openImportTarget(const Options &options, ImportTarget &target);

// After an import with --out: the entries sorted and their balances, the
// shared lists written to --shared-out when given, the account to --out, then
// one line per type ("tipo: NOMBRE | Ingreso|Gasto") and payee ("tercero:
// NOMBRE") added and "importados: N". 0 when written, else 1 after printing
// why.
int writeImported(const Options &options, ImportTarget &target, const ImportOutcome &outcome);

} // namespace balanzo
