#include "cli/CliImport.h"

#include "cli/CliAccount.h"
#include "engine/Balances.h"
#include "model/ReferenceDefaults.h"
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

namespace {

bool loadShared(const Options &options,
                const QString &accountPath,
                TDataObject &document,
                TCategoryTree &categories)
{
    const QString path = options.shared.value_or(
        QFileInfo(accountPath).absoluteDir().filePath(QStringLiteral("Balanzo.xmf")));
    if (!options.shared && !QFileInfo(path).isFile()) {
        InstallDefaultTypes(document.Tipos);
        InstallDefaultCategories(categories);
        return true;
    }
    try {
        LoadSharedFile(path, document, categories);
        return true;
    } catch (const std::exception &error) {
        printError(QStringLiteral("No se ha podido leer el archivo común: ")
                   + QString::fromUtf8(error.what()));
        return false;
    }
}

} // namespace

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
    return loadShared(options, target.accountPath, target.document, target.categories);
}

int writeImported(const Options &options, ImportTarget &target, const ImportOutcome &outcome)
{
    TDataObject &document = target.document;
    document.SortEntries();
    ComputeBalances(document, "");
    if (options.sharedOut
        && !WriteFileOrSay(
            *options.sharedOut, SharedFileBytes(document, target.categories), target.messages))
        return 1;
    if (const int written
        = writeAccount(target.accountPath, *options.out, document, target.messages, target.loaded);
        written != 0)
        return written;
    for (const ImportedType &type : outcome.addedTypes)
        std::printf(
            "tipo: %s | %s\n", ansiToUtf8(type.name).c_str(), type.expense ? "Gasto" : "Ingreso");
    for (const AnsiString &payee : outcome.addedPayees)
        std::printf("tercero: %s\n", ansiToUtf8(payee).c_str());
    std::printf("importados: %d\n", outcome.imported);
    return 0;
}

} // namespace balanzo
