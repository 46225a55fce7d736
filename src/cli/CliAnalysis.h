// What the analysis commands (report, chart) share: the first file read as
// the open account with the shared lists beside it, the other files pooled
// with it as the pages' "Seleccionar varias cuentas" pools accounts, and
// the entries and lists an analysis reads.
#pragma once

#include "analysis/AccountPool.h"
#include "analysis/Report.h"
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "storage/AccountLoad.h"

#include <memory>

namespace balanzo {

struct AnalysisAccounts
{
    explicit AnalysisAccounts(const Options &options);

    QString path; // the first file of the command line
    TDataObject document;
    TCategoryTree categories;
    CliMessages messages;
    LoadResult loaded;
    std::unique_ptr<TDataObjectMultiCpt> pool;

    // The pooled entries when other files were given, else the account's.
    ReportSource source() const;
    ReportLists lists() const { return {categories, document.Terceros, document.Tipos}; }
};

// Reads the account (its entries sorted) and the shared lists as the
// imports do, then pools every other file. One password is read at most:
// the first account that asks for one takes it, and the pooled accounts it
// also opens join without asking. False, after printing why, when a file
// cannot be read or pooled.
bool openAnalysisAccounts(const Options &options, AnalysisAccounts &accounts);

} // namespace balanzo
