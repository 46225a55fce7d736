/*
 * Spreads one flat list of commands over the application menu, its two submenus, the quick-access
 * buttons and the shortcuts. Each command names its place and its order there, so the list may
 * arrive in any sequence, and a command is picked up once, by the pass for its place.
 */
#include "app/ui/shell/ApplicationMenu.h"

#include "app/ui/ribbon/ProgramIcons.h"
#include "app/ui/ribbon/Ribbon.h"
#include "app/ui/ribbon/RibbonApplicationMenu.h"

#include <QMainWindow>
#include <QMenu>

#include <algorithm>

namespace balanzo {

namespace {

// Takes the commands of one place and sorts them by their order. The sort is stable, so equal
// orders keep the sequence of the list: 20, 10a, 10b gives 10a, 10b, 20.
ProgramCommands in(const ProgramCommands &commands, MenuPlace place)
{
    ProgramCommands placed;
    for (const ProgramCommand &command : commands) {
        if (command.place == place)
            placed << command;
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) {
        return a.order < b.order;
    });
    return placed;
}

// A separated command gets its line above it, not below.
void fill(QMenu &menu, const ProgramCommands &commands)
{
    for (const ProgramCommand &command : commands) {
        if (command.separated)
            menu.addSeparator();
        menu.addAction(command.action);
    }
}

} // namespace

QList<QAction *> FillApplicationMenu(Ribbon &ribbon, ProgramCommands commands, QMainWindow &window)
{
    RibbonApplicationMenu *menu = ribbon.applicationMenu();
    for (const ProgramCommand &command : in(commands, MenuPlace::Account)) {
        if (command.separated)
            menu->addSeparator();
        menu->addAction(command.action);
    }
    menu->addSeparator();
    auto *exchange = new QMenu(QStringLiteral("&Importar y exportar"), &window);
    fill(*exchange, in(commands, MenuPlace::Exchange));
    menu->addMenu(exchange);
    auto *tools = new QMenu(QStringLiteral("&Herramientas"), &window);
    tools->setIcon(ProgramIcon("tools-22.svg"));
    fill(*tools, in(commands, MenuPlace::Tools));
    menu->addMenu(tools);
    // The places from here on take the actions alone: the separated mark has no effect in them.
    for (const ProgramCommand &command : in(commands, MenuPlace::Program))
        menu->addAction(command.action);
    for (const ProgramCommand &command : in(commands, MenuPlace::Footer))
        menu->addFooterAction(command.action);
    for (const ProgramCommand &command : in(commands, MenuPlace::QuickAccess))
        ribbon.addQuickAccessAction(command.action);
    QList<QAction *> shortcuts;
    for (const ProgramCommand &command : in(commands, MenuPlace::Shortcuts))
        shortcuts << command.action;
    return shortcuts;
}

} // namespace balanzo
