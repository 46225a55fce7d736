// The category list of the program: a two-level tree of texts, categories
// with their subcategories, each level in the order the items were added
// until sort() puts it in alphabetical order.
#pragma once

#include "model/AnsiText.h"

#include <vector>

namespace balanzo {

class TCategoryTree
{
public:
    struct Category
    {
        AnsiString name;
        std::vector<AnsiString> subcategories;
    };

    // Told after every change, once per BeginUpdate/EndUpdate pair.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void CategoriesChanged() = 0;
    };

    void setListener(Listener *listener) { m_listener = listener; }

    int count() const { return int(m_categories.size()); }
    const Category &at(int index) const { return m_categories[size_t(index)]; }
    const std::vector<Category> &categories() const { return m_categories; }

    // Index of the first category of that name, ignoring case, or -1.
    int findCategory(std::string_view name) const;

    int addCategory(std::string_view name);
    void addSubcategory(int category, std::string_view name);
    void renameCategory(int category, std::string_view name);
    void renameSubcategory(int category, int subcategory, std::string_view name);
    // Removes the category with its subcategories.
    void removeCategory(int category);
    void removeSubcategory(int category, int subcategory);
    void clear();
    // Each level in the Spanish alphabetical order, ignoring case; names that
    // compare equal keep their order. The indices given (a category, and a
    // subcategory of it or -1) are moved along with the node they name.
    void sort(int *category = nullptr, int *subcategory = nullptr);

    // Changes between the two are told once, at the end.
    void BeginUpdate() { ++m_updating; }
    void EndUpdate();

private:
    void changed();

    std::vector<Category> m_categories;
    Listener *m_listener = nullptr;
    int m_updating = 0;
    bool m_pendingChange = false;
};

} // namespace balanzo
