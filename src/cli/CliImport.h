// What the command line's bank imports (import-csv, import-aeb43) share: the
// shared lists their new types and payees join, and the warnings a file read
// leaves, which never stop an import.
#pragma once

#include "cli/CliOptions.h"
#include "model/DataObject.h"

#include <QStringList>

namespace balanzo {

class TCategoryTree;

// One line on stderr each.
void printWarnings(const QStringList &warnings);

// The shared lists the new types and payees join: the file given with
// --shared, else "Balanzo.xmf" beside the account, else the program's
// defaults. False, after printing why, when the file cannot be read.
bool loadShared(const Options &options,
                const QString &accountPath,
                TDataObject &document,
                TCategoryTree &categories);

} // namespace balanzo
