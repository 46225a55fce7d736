// What the command line's bank imports (import-csv, import-aeb43) share: the
// shared lists their new types and payees join, and the warnings a file read
// leaves, which never stop an import.
#pragma once

#include "cli/CliOptions.h"
#include "exchange/ImportedEntries.h"
#include "model/DataObject.h"
#include "storage/AccountLoad.h"

#include <QStringList>

namespace balanzo {

class TCategoryTree;
class UserMessages;

// One line on stderr each.
void printWarnings(const QStringList &warnings);

// The shared lists the new types and payees join: the file given with
// --shared, else "Balanzo.xmf" beside the account, else the program's
// defaults. False, after printing why, when the file cannot be read.
bool loadShared(const Options &options,
                const QString &accountPath,
                TDataObject &document,
                TCategoryTree &categories);

// After an import with --out: the entries sorted and their balances, the
// shared lists written to --shared-out when given, the account to --out, then
// one line per type ("tipo: NOMBRE | Ingreso|Gasto") and payee ("tercero:
// NOMBRE") added and "importados: N". 0 when written, else 1 after printing
// why.
int writeImported(const Options &options,
                  const QString &accountPath,
                  TDataObject &document,
                  const TCategoryTree &categories,
                  UserMessages &messages,
                  const LoadResult &loaded,
                  const ImportOutcome &outcome);

} // namespace balanzo
