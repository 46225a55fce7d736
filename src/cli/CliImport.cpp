#include "cli/CliImport.h"

#include "cli/CliMessages.h"
#include "model/CategoryTree.h"
#include "model/ReferenceDefaults.h"
#include "storage/SharedFile.h"

#include <QDir>
#include <QFileInfo>

namespace balanzo {

void printWarnings(const QStringList &warnings)
{
    for (const QString &warning : warnings)
        printError(warning);
}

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

} // namespace balanzo
