/*
 * Maps account names to ".lgr" files in the work folder and back, and gathers the summary of each
 * one. ReadFolderSummaries builds on the other functions, so its order is that of AccountNames.
 */
#include "storage/AccountFolder.h"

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
    // Only the last extension is cut: "house.old.lgr" gives "house.old", which AccountPath turns
    // back into the same file name.
    return QFileInfo(path).completeBaseName();
}

std::vector<FolderAccount> ReadFolderSummaries(const QString &workFolder,
                                               const std::function<void()> &afterEachFile)
{
    std::vector<FolderAccount> accounts;
    for (const QString &name : AccountNames(workFolder)) {
        FolderAccount account{name, AccountPath(workFolder, name), std::nullopt, QString()};
        try {
            // The header only: 200 accounts list in the time of one open.
            account.summary = ReadAccountSummary(account.path);
        } catch (const std::exception &error) {
            // One unreadable file must not end the listing: it keeps its place, with summary empty
            // and the reason in error.
            account.error = QString::fromUtf8(error.what());
        }
        accounts.push_back(std::move(account));
        if (afterEachFile)
            afterEachFile();
    }
    return accounts;
}

} // namespace balanzo
