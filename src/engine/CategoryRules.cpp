/*
 * Carries out the edits of the category tree: the typed text is cleaned, the checks that can
 * refuse it run and tell the user why, and only then is the tree changed. Additions, renames and
 * moves open an UpdateGuard after the last check and end in settle, which sorts the tree and
 * returns where the node now stands. A CategoryNode holds positions, not names, so one taken
 * before an edit may point at another node after it.
 */
#include "engine/CategoryRules.h"

#include "model/FixedTexts.h"
#include "model/ReservedChars.h"
#include "ports/UserMessages.h"

namespace balanzo {

namespace {

QString text(std::string_view name)
{
    return ansiToQString(name);
}

// The listener hears of an edit once, sorting included.
class UpdateGuard
{
public:
    explicit UpdateGuard(TCategoryTree &tree)
        : m_tree(tree)
    {
        m_tree.BeginUpdate();
    }
    ~UpdateGuard() { m_tree.EndUpdate(); }
    // A copy would call EndUpdate a second time for a single BeginUpdate.
    UpdateGuard(const UpdateGuard &) = delete;
    UpdateGuard &operator=(const UpdateGuard &) = delete;

private:
    TCategoryTree &m_tree;
};

// The name a refusal shows: what the user typed, without the blanks around.
std::string_view shownName(std::string_view typed)
{
    return trimmed(typed);
}

} // namespace

bool isValidNode(const TCategoryTree &tree, const CategoryNode &node)
{
    if (node.category < 0 || node.category >= tree.count())
        return false;
    // The cast to int matters: compared with an unsigned size, the -1 of a category node would
    // become a huge value and the node would be rejected.
    return node.subcategory < int(tree.at(node.category).subcategories.size());
}

// The node must have passed isValidNode, since the subcategory index is used unchecked. The result
// refers to the tree's own string, so copy it before changing the tree.
const AnsiString &nodeName(const TCategoryTree &tree, const CategoryNode &node)
{
    const TCategoryTree::Category &category = tree.at(node.category);
    return node.isSubcategory() ? category.subcategories[size_t(node.subcategory)] : category.name;
}

AnsiString CleanCategoryName(std::string_view typed)
{
    // The second trim removes the blanks that replaced characters leave at the ends: " food;"
    // becomes "food;", then "food ", then "food", and "Food" once the first letter is raised.
    AnsiString cleaned(trimmed(ReplaceReservedChars(trimmed(typed))));
    // Only a name of reserved characters and blanks comes back with them.
    if (cleaned.find_first_of("&;<>|") != AnsiString::npos)
        return {};
    if (!cleaned.empty())
        cleaned[0] = char(ansiUpperChar(static_cast<unsigned char>(cleaned[0])));
    return cleaned;
}

CategoryRules::CategoryRules(TCategoryTree &tree, TDataObject &document, UserMessages &messages)
    : m_tree(tree)
    , m_document(document)
    , m_messages(messages)
{
}

// Like the other refuse methods, shows its message and returns true when the name must not be
// used. Callers chain them with ||, so the first refusal stops the rest and the user sees one
// message.
bool CategoryRules::refuseEmpty(const AnsiString &cleaned, bool subcategory)
{
    if (!cleaned.empty())
        return false;
    m_messages.ShowMessageBox(
        subcategory ? QString::fromUtf8("El nombre de la subcategoría no ha sido introducido")
                    : QString::fromUtf8("El nombre de la categoría no ha sido introducido"),
        MessageKind::Error,
        MessageButtons::Ok);
    return true;
}

bool CategoryRules::refuseReserved(const AnsiString &cleaned, std::string_view shown)
{
    // Ignoring case: a category that differs from the split marker only in
    // case would pass for it wherever entries are read.
    if (!ansiSameText(cleaned, kSplitCategory))
        return false;
    m_messages.ShowMessageBox(
        QString::fromUtf8("El nombre de esta categoría %1 está reservada al programa")
            .arg(text(shown)),
        MessageKind::Error,
        MessageButtons::Ok);
    return true;
}

bool CategoryRules::refuseDuplicateCategory(const AnsiString &cleaned, std::string_view shown)
{
    if (m_tree.findCategory(cleaned) < 0)
        return false;
    m_messages.ShowMessageBox(QString::fromUtf8("La categoría <%1> ya existe").arg(text(shown)),
                              MessageKind::Error,
                              MessageButtons::Ok);
    return true;
}

bool CategoryRules::refuseDuplicateSubcategory(int category,
                                               const AnsiString &cleaned,
                                               std::string_view shown)
{
    for (const AnsiString &existing : m_tree.at(category).subcategories) {
        if (ansiSameText(existing, cleaned)) {
            m_messages.ShowMessageBox(
                QString::fromUtf8("La subcategoría <%1> ya existe").arg(text(shown)),
                MessageKind::Error,
                MessageButtons::Ok);
            return true;
        }
    }
    return false;
}

// sort receives the addresses of both indices and updates them to follow the node, so the copy
// returned is valid in the sorted tree. Callers run this while their UpdateGuard is alive, which
// puts EndUpdate after the sort.
CategoryNode CategoryRules::settle(CategoryNode node)
{
    m_tree.sort(&node.category, &node.subcategory);
    m_document.AccountModified = true;
    return node;
}

std::optional<CategoryNode> CategoryRules::AddCategory(std::string_view typed)
{
    const AnsiString name = CleanCategoryName(typed);
    if (refuseEmpty(name, false) || refuseReserved(name, shownName(typed))
        || refuseDuplicateCategory(name, shownName(typed)))
        return std::nullopt;
    UpdateGuard guard(m_tree);
    return settle({m_tree.addCategory(name), -1});
}

std::optional<CategoryNode> CategoryRules::AddSubcategory(const CategoryNode &selected,
                                                          std::string_view typed)
{
    if (!isValidNode(m_tree, selected))
        return std::nullopt;
    const int parent = selected.category;
    const AnsiString name = CleanCategoryName(typed);
    if (refuseEmpty(name, true) || refuseDuplicateSubcategory(parent, name, shownName(typed)))
        return std::nullopt;
    UpdateGuard guard(m_tree);
    m_tree.addSubcategory(parent, name);
    // The new name was appended, so it is the last one: with two subcategories before, the size is
    // now 3 and the index 2.
    return settle({parent, int(m_tree.at(parent).subcategories.size()) - 1});
}

std::optional<CategoryNode> CategoryRules::Rename(const CategoryNode &node, std::string_view typed)
{
    if (!isValidNode(m_tree, node))
        return std::nullopt;
    const AnsiString name = CleanCategoryName(typed);
    if (refuseEmpty(name, node.isSubcategory()))
        return std::nullopt;
    // Only a top-level name is compared with the split marker; Drop makes the same check when a
    // subcategory becomes a category.
    if (!node.isSubcategory() && refuseReserved(name, shownName(typed)))
        return std::nullopt;
    UpdateGuard guard(m_tree);
    if (node.isSubcategory())
        m_tree.renameSubcategory(node.category, node.subcategory, name);
    else
        m_tree.renameCategory(node.category, name);
    return settle(node);
}

bool CategoryRules::Delete(const CategoryNode &node)
{
    if (!isValidNode(m_tree, node))
        return false;
    const TCategoryTree::Category &category = m_tree.at(node.category);
    QString question;
    if (node.isSubcategory())
        question = QString::fromUtf8("¿Eliminar la subcategoría <%1> de la categoría <%2>?")
                       .arg(text(nodeName(m_tree, node)), text(category.name));
    else if (category.subcategories.empty())
        question = QString::fromUtf8("¿Eliminar la categoría <%1>?").arg(text(category.name));
    else
        question = QString::fromUtf8("¿Eliminar la categoría <%1> y sus %2 subcategorías?")
                       .arg(text(category.name))
                       .arg(category.subcategories.size());
    if (m_messages.ShowMessageBox(question, MessageKind::Question, MessageButtons::YesNo)
        != MessageResult::Yes)
        return false;
    if (node.isSubcategory())
        m_tree.removeSubcategory(node.category, node.subcategory);
    else
        m_tree.removeCategory(node.category);
    m_document.AccountModified = true;
    return true;
}

// A category dropped inside another becomes a subcategory, which is a bare name with no room for
// children of its own; hence the test for an empty list.
bool CategoryRules::CanDrag(const CategoryNode &node) const
{
    return isValidNode(m_tree, node)
           && (node.isSubcategory() || m_tree.at(node.category).subcategories.empty());
}

bool CategoryRules::CanDrop(const CategoryNode &dragged, int targetCategory) const
{
    if (!CanDrag(dragged) || targetCategory < 0 || targetCategory >= m_tree.count())
        return false;
    // A subcategory may target its own category because dropping it beside makes it a category;
    // Drop itself turns away the case of dropping it inside.
    return dragged.isSubcategory() || dragged.category != targetCategory;
}

std::optional<CategoryNode>
CategoryRules::Drop(const CategoryNode &dragged, int target, DropPlace place)
{
    if (!CanDrop(dragged, target))
        return std::nullopt;
    // Copied, since nodeName returns a reference into the tree and the name is still needed while
    // the tree changes.
    const AnsiString name = nodeName(m_tree, dragged);
    if (place == DropPlace::Beside) {
        // A category beside another is where it already was.
        if (!dragged.isSubcategory())
            return std::nullopt;
        if (refuseReserved(name, name) || refuseDuplicateCategory(name, name))
            return std::nullopt;
        UpdateGuard guard(m_tree);
        const int added = m_tree.addCategory(name);
        // The subcategory is removed through the indices it had before the addition, so this
        // relies on addCategory leaving existing positions alone. Removing a subcategory shifts no
        // category, so the added index still holds.
        m_tree.removeSubcategory(dragged.category, dragged.subcategory);
        return settle({added, -1});
    }

    // Without this test the duplicate check below would find the node itself and report that it
    // already exists.
    if (dragged.isSubcategory() && dragged.category == target)
        return std::nullopt;
    if (refuseDuplicateSubcategory(target, name, name))
        return std::nullopt;
    UpdateGuard guard(m_tree);
    m_tree.addSubcategory(target, name);
    CategoryNode moved{target, int(m_tree.at(target).subcategories.size()) - 1};
    if (dragged.isSubcategory()) {
        m_tree.removeSubcategory(dragged.category, dragged.subcategory);
    } else {
        m_tree.removeCategory(dragged.category);
        // Removing a category moves those after it down by one: dragging 1 into 4 leaves the
        // target at 3, while dragging 5 into 2 leaves it at 2.
        if (dragged.category < target)
            --moved.category;
    }
    return settle(moved);
}

} // namespace balanzo
