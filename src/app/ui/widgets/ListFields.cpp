/*
 * Builds and refills editable list fields, and keeps a category field and its subcategory field in
 * step with a category tree. The caller drives CategoryFieldPair: fill loads the categories,
 * subcategoryEntered lists the subcategories of the category shown, and categoryLeft and
 * subcategoryLeft commit the typed text and show the outcome. Those last two return whether the
 * tree changed, so the caller can act on it.
 */
#include "app/ui/widgets/ListFields.h"

#include "engine/FieldRules.h"
#include "model/AnsiText.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

namespace balanzo {

QComboBox *MakeListField(QWidget *parent)
{
    auto *field = new QComboBox(parent);
    field->setEditable(true);
    field->setInsertPolicy(QComboBox::NoInsert);
    field->setMaxVisibleItems(16);
    return field;
}

void SetListItems(QComboBox &field, const std::vector<AnsiString> &items)
{
    const QString typed = field.currentText();
    const QSignalBlocker blocker(&field);
    field.clear();
    for (const AnsiString &item : items)
        field.addItem(ansiToQString(item));
    // Adding the first item to an empty combo box selects it and replaces the text, so the
    // selection is dropped and the text saved at the top is put back.
    field.setCurrentIndex(-1);
    field.setEditText(typed);
}

QLabel *MakeFieldLabel(const QString &caption, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

// Payees with the same name each keep an entry; nothing is merged.
std::vector<AnsiString> SortedPayeeNames(const TDataObject &document)
{
    std::vector<AnsiString> names;
    for (const TTercero &payee : document.Terceros)
        names.push_back(payee.NAMETIERS);
    std::sort(names.begin(), names.end(), [](const AnsiString &a, const AnsiString &b) {
        return ansiCompareText(a, b) < 0;
    });
    return names;
}

CategoryFieldPair::CategoryFieldPair(QComboBox &category,
                                     QComboBox &subcategory,
                                     TCategoryTree &tree,
                                     bool completeLists)
    : m_category(category)
    , m_subcategory(subcategory)
    , m_tree(tree)
    , m_completeLists(completeLists)
{
}

void CategoryFieldPair::fill()
{
    m_categoryList = CategoryList(m_tree);
    m_listRead = true;
    SetListItems(m_category, m_categoryList);
}

std::vector<AnsiString> &CategoryFieldPair::categoryList()
{
    // The flag, not an empty list, marks a list still to be read, so a tree that gives no
    // categories is not read again on every call.
    if (!m_listRead) {
        m_categoryList = CategoryList(m_tree);
        m_listRead = true;
    }
    return m_categoryList;
}

bool CategoryFieldPair::categoryLeft()
{
    AnsiString category = qstringToAnsi(m_category.currentText());
    AnsiString subcategory = qstringToAnsi(m_subcategory.currentText());
    const bool treeChanged
        = CommitCategoryText(category, subcategory, categoryList(), m_tree, m_completeLists);
    // SetListItems blocks signals only while it runs, and the setEditText calls after it would
    // emit. The blocker inside it restores the state it found, so these outer ones hold until the
    // method returns.
    const QSignalBlocker categoryBlocker(&m_category);
    const QSignalBlocker subcategoryBlocker(&m_subcategory);
    SetListItems(m_category, m_categoryList);
    m_category.setEditText(ansiToQString(category));
    m_subcategory.setEditText(ansiToQString(subcategory));
    return treeChanged;
}

void CategoryFieldPair::subcategoryEntered()
{
    m_subcategoryList = ListSubcategories(m_tree, qstringToAnsi(m_category.currentText()));
    SetListItems(m_subcategory, m_subcategoryList);
}

bool CategoryFieldPair::subcategoryLeft()
{
    AnsiString subcategory = qstringToAnsi(m_subcategory.currentText());
    const AnsiString category = qstringToAnsi(m_category.currentText());
    // Read again: the category may have changed since the field was entered.
    m_subcategoryList = ListSubcategories(m_tree, category);
    const bool treeChanged = CommitSubcategoryText(
        category, subcategory, categoryList(), m_subcategoryList, m_tree, m_completeLists);
    const QSignalBlocker blocker(&m_subcategory);
    SetListItems(m_subcategory, m_subcategoryList);
    m_subcategory.setEditText(ansiToQString(subcategory));
    return treeChanged;
}

} // namespace balanzo
