/*
 * Carries the account of a bank import from reading to writing. openImportTarget fills an
 * ImportTarget, the import adds to its document and lists, and writeImported saves that same
 * target and prints the summary. The load result travels inside it because writeAccount needs it
 * at the end.
 */
#include "cli/CliImport.h"

#include "cli/CliAccount.h"
#include "engine/Balances.h"
#include "storage/SafeFile.h"
#include "storage/SharedFile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace balanzo {

void printWarnings(const QStringList &warnings)
{
    for (const QString &warning : warnings)
        printError(warning);
}

ImportTarget::ImportTarget(const Options &options)
    : accountPath(options.positional.value(1))
    , messages(options.acceptOld)
{
}

bool openImportTarget(const Options &options, ImportTarget &target)
{
    if (!readAccount(target.accountPath, options, target.document, target.messages, &target.loaded))
        return false;
    target.document.SortEntries();
    return loadSharedLists(options, target.accountPath, target.document, target.categories);
}

// options.out is dereferenced without a test, so call this only when --out was given.
int writeImported(const Options &options, ImportTarget &target, const ImportOutcome &outcome)
{
    TDataObject &document = target.document;
    // Sorted again, since the import may have added entries after openImportTarget sorted them.
    document.SortEntries();
    ComputeBalances(document, "");
    // The lists go first: if they cannot be written, the account is left unwritten.
    if (options.sharedOut
        && !WriteFileOrSay(
            *options.sharedOut, SharedFileBytes(document, target.categories), target.messages))
        return 1;
    if (const int written
        = writeAccount(target.accountPath, *options.out, document, target.messages, target.loaded);
        written != 0)
        return written;
    // The summary is printed only once the writes have succeeded.
    for (const ImportedType &type : outcome.addedTypes)
        std::printf(
            "tipo: %s | %s\n", ansiToUtf8(type.name).c_str(), type.expense ? "Gasto" : "Ingreso");
    for (const AnsiString &payee : outcome.addedPayees)
        std::printf("tercero: %s\n", ansiToUtf8(payee).c_str());
    std::printf("importados: %d\n", outcome.imported);
    return 0;
}

} // namespace balanzo
