#pragma once

#include "model/Groups.h"

#include <QString>

namespace balanzo {

// "Grupos.txt" of the work folder; an absent or unreadable file is an
// empty list.
GroupList ReadGroupsFile(const QString &path);
// Errors while writing are ignored, as the dialogs that keep the list do.
void WriteGroupsFile(const QString &path, const GroupList &groups);

} // namespace balanzo
