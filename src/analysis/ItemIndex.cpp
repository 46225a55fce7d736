/*
 * Item names are folded to upper case both when stored and when looked up, so add() and find()
 * must fold alike or lookups miss.
 */
#include "analysis/ItemIndex.h"

#include <algorithm>

namespace balanzo {

void ItemIndex::add(const AnsiString &name, int item)
{
    // emplace() leaves an existing entry alone, so a repeated name keeps its first item.
    m_items.emplace(ansiUpperCase(name), item);
}

int ItemIndex::find(std::string_view name)
{
    // The member buffer is overwritten by every lookup, so calls on one index must not overlap.
    m_key.resize(name.size());
    std::transform(name.begin(), name.end(), m_key.begin(), [](char c) {
        return char(ansiUpperChar(static_cast<unsigned char>(c)));
    });
    const auto it = m_items.find(m_key);
    return it == m_items.end() ? -1 : it->second;
}

const TCategoryTree::Category *CategoryWithSubcategories(const TCategoryTree &tree,
                                                         std::string_view name)
{
    if (trimmed(name).empty())
        return nullptr;
    for (const TCategoryTree::Category &category : tree.categories()) {
        if (!category.subcategories.empty() && ansiSameText(category.name, name))
            return &category;
    }
    return nullptr;
}

} // namespace balanzo
