// Lays the program's commands out in the ribbon's application menu, its
// submenus, the quick-access buttons and the status bar's shortcuts.
#pragma once

#include "app/ui/shell/ProgramCommand.h"

class QMainWindow;

namespace balanzo {

class Ribbon;

// Each place in order; the submenus belong to `window`. Returns the
// shortcut commands for the status bar.
QList<QAction *> FillApplicationMenu(Ribbon &ribbon, ProgramCommands commands, QMainWindow &window);

} // namespace balanzo
