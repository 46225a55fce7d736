// The program's icons and the commands that show them. The icons are
// compiled in under ":/icons/" (icons/README.md tells where each comes from).
#pragma once

#include <QIcon>
#include <QKeySequence>

class QAction;
class QObject;

namespace balanzo {

// The icon of that file name ("document-open-22.svg").
QIcon ProgramIcon(const char *fileName);

// A command of a window: its caption, icon (nullptr: none) and keys.
QAction *MakeCommand(QObject *owner,
                     const QString &caption,
                     const char *iconFileName = nullptr,
                     const QKeySequence &keys = {});

} // namespace balanzo
