// What the reports and the charts share to count entries under named items
// (categories, subcategories, payees, types): the items found by their
// whole name ignoring case, and the category whose subcategories are
// counted.
#pragma once

#include "model/AnsiText.h"
#include "model/CategoryTree.h"

#include <string>
#include <unordered_map>

namespace balanzo {

// The items of a report or a chart by name, ignoring case. The first item
// of a name takes what is counted under it.
class ItemIndex
{
public:
    void add(const AnsiString &name, int item);
    // The item of that name, or -1.
    int find(std::string_view name);

private:
    std::unordered_map<std::string, int> m_items;
    std::string m_key; // reused: no allocation per entry
};

// The first top-level category of that name (ignoring case) that has
// subcategories; null for none, or for an empty name.
const TCategoryTree::Category *CategoryWithSubcategories(const TCategoryTree &tree,
                                                         std::string_view name);

} // namespace balanzo
