/*
 * Picks a starting folder: a chosen one is returned as given, while downloads must exist or the
 * home folder is used.
 */
#include "app/ui/exchange/StatementFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace balanzo {

QString StatementStartFolder(const QString &chosen)
{
    if (!chosen.isEmpty())
        return chosen;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return QFileInfo(downloads).isDir() ? downloads : QDir::homePath();
}

} // namespace balanzo
