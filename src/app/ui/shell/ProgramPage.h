// One page of the main window, under its ribbon tab. The main window knows
// its pages only through this and the page table (PageTable.cpp): a new page
// is one entry there and its own files.
#pragma once

#include "app/ui/print/PrintRequest.h"
#include "app/ui/shell/ProgramCommand.h"

#include <QList>

#include <optional>

class QAction;
class QWidget;

namespace balanzo {

class RibbonTab;

class ProgramPage
{
public:
    virtual ~ProgramPage() = default;

    // The page itself, for the main window's stack of pages.
    virtual QWidget *pageWidget() = 0;
    // Its groups on its ribbon tab.
    virtual void populateRibbon(RibbonTab &tab) = 0;
    // Its commands, kept on the main window so that their keys work.
    virtual QList<QAction *> commands() const = 0;
    // Shown or hidden: F2 to F4 belong to several pages, and only the shown
    // page's commands may answer them.
    virtual void setActive(bool active) = 0;
    // Reads what it shows again (the shared lists changed elsewhere).
    virtual void refresh() = 0;
    // The option "grid lines" of the program's grids.
    virtual void setGridLines(bool) {}
    // Its commands in the program's menus.
    virtual ProgramCommands menuCommands() const { return {}; }
    // An account was opened, or none is open any more.
    virtual void accountChanged(bool /*open*/) {}
    // What "&Imprimir" prints while the page shows; none for a page without
    // a listing.
    virtual std::optional<PrintRequest> printRequest() { return std::nullopt; }
};

} // namespace balanzo
