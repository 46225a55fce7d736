/*
 * Makes the optional second copy of a written file; a FileError while copying ends here as a
 * message, so the caller carries on either way.
 */
#include "storage/CopyOnClose.h"

#include "ports/UserMessages.h"
#include "storage/SafeFile.h"

#include <QDir>
#include <QFileInfo>

namespace balanzo {

void CopyOnClose(const QString &writtenFile,
                 const CopyOnCloseSettings &settings,
                 UserMessages &messages)
{
    if (!settings.enabled || settings.folder.isEmpty() || !QFileInfo(settings.folder).isDir())
        return;
    // cleanPath turns "D:/copia/" into "D:/copia", so the slash added below is not doubled.
    const QString folder = QDir::cleanPath(settings.folder);
    const QString target = folder + QLatin1Char('/') + QFileInfo(writtenFile).fileName();
    try {
        copyFileSafely(writtenFile, target);
    } catch (const FileError &) {
        messages.ShowError(QStringLiteral("No se ha podido copiar la cuenta"),
                           QStringLiteral("Carpeta de destino: ")
                               + QDir::toNativeSeparators(folder + QLatin1Char('/')));
    }
}

} // namespace balanzo
