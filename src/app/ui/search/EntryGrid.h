// What the search and replace windows see of the entries grid: its rows in
// the order and under the filter it shows them, and a way to focus one.
#pragma once

#include "engine/SearchReplace.h"

#include <functional>

namespace balanzo {

class EntriesPage;

struct EntryGrid
{
    // The rows as the grid shows them now (group by group when grouped).
    std::function<EntryRows()> rows;
    // Focuses the row of the entry; the main window's countervalue follows
    // the focused entry.
    std::function<void(TApunte &entry)> focus;
};

// The entries page as such a grid.
EntryGrid GridOf(EntriesPage &page);

} // namespace balanzo
