/*
 * Loads and stores the group list as text, absorbing file errors: a failed read gives an empty
 * list, and a failed write leaves the previous file.
 */
#include "storage/GroupsFile.h"

#include "storage/SafeFile.h"

#include <QFileInfo>

namespace balanzo {

GroupList ReadGroupsFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    try {
        return ParseGroupsText(readWholeFile(path));
    } catch (const FileError &) {
        return {};
    }
}

void WriteGroupsFile(const QString &path, const GroupList &groups)
{
    try {
        writeFileSafely(path, GroupsText(groups));
    } catch (const FileError &) {
    }
}

} // namespace balanzo
