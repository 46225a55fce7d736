#include "model/CategoryTree.h"

namespace balanzo {

int TCategoryTree::findCategory(std::string_view name) const
{
    for (size_t i = 0; i < m_categories.size(); ++i) {
        if (ansiSameText(m_categories[i].name, name))
            return int(i);
    }
    return -1;
}

int TCategoryTree::addCategory(std::string_view name)
{
    m_categories.push_back({AnsiString(name), {}});
    changed();
    return count() - 1;
}

void TCategoryTree::addSubcategory(int category, std::string_view name)
{
    m_categories[size_t(category)].subcategories.emplace_back(name);
    changed();
}

void TCategoryTree::clear()
{
    m_categories.clear();
    changed();
}

void TCategoryTree::EndUpdate()
{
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
