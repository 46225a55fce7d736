// How the category tree is edited from the categories page: names cleaned as
// typed names are everywhere, the split marker kept for the program, no two
// categories (or two subcategories of one category) of the same name when
// one is added or moved, the tree sorted after each change and the document
// marked modified. Entries are never touched: they keep the names they had.
#pragma once

#include "model/CategoryTree.h"
#include "model/DataObject.h"

#include <optional>

namespace balanzo {

class UserMessages;

// A node of the tree: a category, or one of its subcategories.
struct CategoryNode
{
    int category = -1;
    int subcategory = -1; // -1 for the category itself

    bool isSubcategory() const { return subcategory >= 0; }
    friend bool operator==(const CategoryNode &, const CategoryNode &) = default;
};

// Whether the node exists in the tree.
bool isValidNode(const TCategoryTree &tree, const CategoryNode &node);

// The node's own text.
const AnsiString &nodeName(const TCategoryTree &tree, const CategoryNode &node);

// A typed name as the tree keeps it: trimmed, the reserved characters turned
// into spaces, trimmed again, the first letter in upper case. Empty when
// nothing is left, which is also the case of a name made of reserved
// characters alone (ReplaceReservedChars leaves those as they were).
AnsiString CleanCategoryName(std::string_view typed);

// Where a dragged node lands on a category.
enum class DropPlace {
    Inside, // on the label or icon: a subcategory of that category
    Beside, // on the indentation: a category of its own, at the top level
};

class CategoryRules
{
public:
    CategoryRules(TCategoryTree &tree, TDataObject &document, UserMessages &messages);

    // Each returns the node of the name it added, renamed or moved, or
    // nothing when it changed nothing (the reason, if any, already shown).
    // The node is valid in the tree as sorted afterwards.
    std::optional<CategoryNode> AddCategory(std::string_view typed);
    // Under the selected category, or the selected subcategory's category.
    std::optional<CategoryNode> AddSubcategory(const CategoryNode &selected,
                                               std::string_view typed);
    std::optional<CategoryNode> Rename(const CategoryNode &node, std::string_view typed);

    // Asks first; true when the node (with its subcategories) was removed.
    bool Delete(const CategoryNode &node);

    // A subcategory, or a category without subcategories, may be dragged.
    bool CanDrag(const CategoryNode &node) const;
    // Only a category takes a drop, and not a node onto itself.
    bool CanDrop(const CategoryNode &dragged, int targetCategory) const;
    std::optional<CategoryNode> Drop(const CategoryNode &dragged, int target, DropPlace place);

private:
    bool refuseEmpty(const AnsiString &cleaned, bool subcategory);
    bool refuseReserved(const AnsiString &cleaned, std::string_view shown);
    bool refuseDuplicateCategory(const AnsiString &cleaned, std::string_view shown);
    bool
    refuseDuplicateSubcategory(int category, const AnsiString &cleaned, std::string_view shown);
    // Sorts, marks the document modified and tells where the node went.
    CategoryNode settle(CategoryNode node);

    TCategoryTree &m_tree;
    TDataObject &m_document;
    UserMessages &m_messages;
};

} // namespace balanzo
