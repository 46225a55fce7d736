/*
 * Maps between an account's name and its .lgr file in the work folder, and lists the names found
 * there.
 */
#include "session/AccountFiles.h"

#include <QDir>
#include <QFileInfo>

namespace balanzo {

QStringList AccountNames(const QString &workFolder)
{
    QStringList names;
    const QFileInfoList files
        = QDir(workFolder)
              .entryInfoList({QStringLiteral("*.lgr")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files)
        names << file.completeBaseName();
    return names;
}

QString AccountPath(const QString &workFolder, const QString &name)
{
    return QDir(workFolder).filePath(name + QStringLiteral(".lgr"));
}

QString AccountName(const QString &path)
{
    // Only the last suffix is cut: "Casa.2026.lgr" gives "Casa.2026", from which AccountPath
    // builds the same file name.
    return QFileInfo(path).completeBaseName();
}

} // namespace balanzo
