#include "app/ui/search/EntryGrid.h"

#include "app/ui/entries/EntriesPage.h"

namespace balanzo {

EntryGrid GridOf(EntriesPage &page)
{
    const auto rows = [&page] {
        const EntriesFilter &filter = page.filter();
        EntryRows shown;
        // The grid reads the document's entries in place, and these windows
        // change them: the model's const view is of entries the document
        // owns as changeable.
        const auto add = [&](int filterRow) {
            if (const TApunte *entry = filter.entryAt(filterRow))
                shown.push_back(const_cast<TApunte *>(entry));
        };
        if (page.groupColumn() >= 0) {
            const std::vector<int> &order = page.groupModel().shownOrder();
            shown.reserve(order.size());
            for (const int filterRow : order)
                add(filterRow);
        } else {
            const int count = filter.rowCount();
            shown.reserve(size_t(count));
            for (int row = 0; row < count; ++row)
                add(row);
        }
        return shown;
    };
    return {rows, [&page](TApunte &entry) {
                page.focusEntry(entry);
            }};
}

} // namespace balanzo
