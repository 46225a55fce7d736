/*
 * Keeps the categories and their subcategories in nested vectors and tells a listener when they
 * change. Nodes are known by position, so an index held by a caller goes stale after a removal or
 * a sort, unless it is passed to sort() to be followed. Each change ends in changed(), which tells
 * the listener at once or, inside an update, leaves it to EndUpdate().
 */
#include "model/CategoryTree.h"

#include <algorithm>

namespace balanzo {

int TCategoryTree::findCategory(std::string_view name) const
{
    for (size_t i = 0; i < m_categories.size(); ++i) {
        if (ansiSameText(m_categories[i].name, name))
            return int(i);
    }
    return -1;
}

// Does not look for an existing category of that name; callers that want none twice ask
// findCategory() first.
int TCategoryTree::addCategory(std::string_view name)
{
    m_categories.push_back({AnsiString(name), {}});
    changed();
    return count() - 1;
}

void TCategoryTree::addSubcategory(int category, std::string_view name)
{
    // The index is not checked here or in the methods below: it must name an existing node.
    m_categories[size_t(category)].subcategories.emplace_back(name);
    changed();
}

void TCategoryTree::renameCategory(int category, std::string_view name)
{
    m_categories[size_t(category)].name = AnsiString(name);
    changed();
}

void TCategoryTree::renameSubcategory(int category, int subcategory, std::string_view name)
{
    m_categories[size_t(category)].subcategories[size_t(subcategory)] = AnsiString(name);
    changed();
}

void TCategoryTree::removeCategory(int category)
{
    m_categories.erase(m_categories.begin() + category);
    changed();
}

void TCategoryTree::removeSubcategory(int category, int subcategory)
{
    auto &subcategories = m_categories[size_t(category)].subcategories;
    subcategories.erase(subcategories.begin() + subcategory);
    changed();
}

namespace {

// The order of the names, as positions in the given list.
std::vector<size_t> sortedOrder(size_t count, const auto &nameAt)
{
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = i;
    // The positions are sorted rather than the names, so that the caller can both reorder the list
    // and trace where an element went.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return ansiCompareText(nameAt(a), nameAt(b)) < 0;
    });
    return order;
}

// Where the element first at old ends up.
int newPosition(const std::vector<size_t> &order, int old)
{
    // With order {2, 0, 1}, the element once at 0 is found at 1, its new position.
    const auto found = std::find(order.begin(), order.end(), size_t(old));
    return found == order.end() ? old : int(found - order.begin());
}

} // namespace

void TCategoryTree::sort(int *category, int *subcategory)
{
    const int followed = category ? *category : -1;
    // The order must be complete before the names are moved out below, as the comparison reads
    // them.
    const std::vector<size_t> order = sortedOrder(
        m_categories.size(), [&](size_t i) { return std::string_view(m_categories[i].name); });
    std::vector<Category> sorted;
    sorted.reserve(m_categories.size());
    for (size_t i : order)
        sorted.push_back(std::move(m_categories[i]));
    m_categories = std::move(sorted);

    for (size_t c = 0; c < m_categories.size(); ++c) {
        std::vector<AnsiString> &names = m_categories[c].subcategories;
        const std::vector<size_t> subOrder
            = sortedOrder(names.size(), [&](size_t i) { return std::string_view(names[i]); });
        std::vector<AnsiString> sortedNames;
        sortedNames.reserve(names.size());
        for (size_t i : subOrder)
            sortedNames.push_back(std::move(names[i]));
        names = std::move(sortedNames);
        // order[c] is the old position of the category now at c, so this picks the followed
        // category after the move. Its subcategory index is translated with that category's own
        // order.
        if (followed >= 0 && order[c] == size_t(followed) && subcategory && *subcategory >= 0)
            *subcategory = newPosition(subOrder, *subcategory);
    }
    if (followed >= 0)
        *category = newPosition(order, followed);
    changed();
}

void TCategoryTree::clear()
{
    m_categories.clear();
    changed();
}

void TCategoryTree::EndUpdate()
{
    // Pairs may nest, and only the outermost end tells the listener; an end without a begin does
    // nothing. The pending mark is cleared before the call, so a change the listener itself makes
    // is not mixed with this one.
    if (m_updating > 0 && --m_updating == 0 && m_pendingChange) {
        m_pendingChange = false;
        if (m_listener)
            m_listener->CategoriesChanged();
    }
}

void TCategoryTree::changed()
{
    if (m_updating > 0) {
        m_pendingChange = true;
        return;
    }
    if (m_listener)
        m_listener->CategoriesChanged();
}

} // namespace balanzo
