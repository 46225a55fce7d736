/*
 * Duplicates a file that has just been written into the backup folder, streaming it through the
 * same safe writer as the original. Any file failure on the way, on either side, ends in a single
 * error box and never reaches the caller as a FileError.
 */
#include "storage/CopyOnClose.h"

#include "ports/UserMessages.h"
#include "storage/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace balanzo {

void CopyOnClose(const QString &writtenFile,
                 const CopyOnCloseSettings &settings,
                 UserMessages &messages)
{
    if (!settings.enabled || settings.folder.isEmpty() || !QFileInfo(settings.folder).isDir())
        return;
    const QString folder = QDir::cleanPath(settings.folder);
    const QString target = folder + QLatin1Char('/') + QFileInfo(writtenFile).fileName();
    try {
        QFile source(writtenFile);
        if (!source.open(QIODevice::ReadOnly))
            throw FileError("source");
        writeFileSafely(target, [&](QIODevice &out) {
            std::vector<char> block(1 << 20);
            qint64 read = 0;
            // read gives 0 at the end of the file and -1 on an error. Throwing on -1 inside the
            // callback stops the writer before it commits, so an older copy survives.
            while ((read = source.read(block.data(), qint64(block.size()))) > 0)
                out.write(block.data(), read);
            if (read < 0)
                throw FileError("source");
        });
    } catch (const FileError &) {
        messages.ShowError(QStringLiteral("No se ha podido copiar la cuenta"),
                           QStringLiteral("Carpeta de destino: ")
                               + QDir::toNativeSeparators(folder + QLatin1Char('/')));
    }
}

} // namespace balanzo
