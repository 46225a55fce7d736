#include "storage/OriginalCopy.h"

#include <QFile>
#include <QFileInfo>

namespace balanzo {
namespace {

QString copyPath(const QString &path, int number)
{
    return number == 1 ? path + QStringLiteral(".bak")
                       : path + QStringLiteral(".%1.bak").arg(number);
}

// The first name not taken, or empty after a thousand (something is wrong
// with the folder).
QString freeCopyPath(const QString &path)
{
    for (int number = 1; number <= 1000; ++number) {
        const QString candidate = copyPath(path, number);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
    return {};
}

} // namespace

QString OriginalCopyName(const QString &path)
{
    return QFileInfo(freeCopyPath(path)).fileName();
}

QString KeepOriginalCopy(const QString &path)
{
    const QString target = freeCopyPath(path);
    // QFile::copy never replaces an existing file.
    if (target.isEmpty() || !QFile::copy(path, target)) {
        return {};
    }
    return target;
}

} // namespace balanzo
