// The accounts of the work folder: every "*.lgr" file, by name.
#pragma once

#include <QStringList>

namespace balanzo {

// The account names (file names without ".lgr"), sorted without regard to
// case.
QStringList AccountNames(const QString &workFolder);

// The file of the account of that name in the work folder.
QString AccountPath(const QString &workFolder, const QString &name);

// The account's name: its file name without the extension.
QString AccountName(const QString &path);

} // namespace balanzo
