// A command of the program's menus: where it shows and in what order. The
// main window and every page offer theirs; ApplicationMenu lays them all
// out, so a new subsystem adds its commands without touching the menus.
#pragma once

#include <QList>

class QAction;

namespace balanzo {

enum class MenuPlace {
    Account,     // the application menu's column: new, open, save...
    Exchange,    // its submenu "&Importar y exportar"
    Tools,       // its submenu "&Herramientas"
    Program,     // after the submenus ("&Acerca de...")
    Footer,      // along its bottom edge ("&Salir")
    QuickAccess, // the buttons beside the application button
    Shortcuts,   // the status bar's shortcuts
};

struct ProgramCommand
{
    QAction *action;
    MenuPlace place;
    // Its position in its place, smaller first.
    int order = 0;
    // A separator before it.
    bool separated = false;
};

using ProgramCommands = QList<ProgramCommand>;

} // namespace balanzo
