// The accounts of the work folder: every "*.lgr" file, by name, and their
// headers read without opening them.
#pragma once

#include "storage/AccountFileReader.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace balanzo {

// The account names (file names without ".lgr"), sorted without regard to
// case: the order of every account list.
QStringList AccountNames(const QString &workFolder);

// The file of the account of that name in the work folder.
QString AccountPath(const QString &workFolder, const QString &name);

// The account's name: its file name without the extension.
QString AccountName(const QString &path);

struct FolderAccount
{
    QString name;
    QString path;
    // The header's group and balance; nothing when the file could not be
    // read, and `error` then says why (UTF-8 text for the user).
    std::optional<AccountSummary> summary;
    QString error;
};

// Every account of the work folder in the lists' order with its header
// read. afterEachFile runs after every file, so a window can stay alive
// while a large folder is read.
std::vector<FolderAccount> ReadFolderSummaries(const QString &workFolder,
                                               const std::function<void()> &afterEachFile = {});

} // namespace balanzo
