// The list fields the entry, scheduled-entry and budget forms share: an
// editable list whose items only the field rules add, and the category and
// subcategory pair with its rules (engine/FieldRules) run as the fields are
// entered and left.
#pragma once

#include "model/CategoryTree.h"
#include "model/DataObject.h"

#include <QString>

#include <vector>

class QComboBox;
class QLabel;
class QWidget;

namespace balanzo {

// An editable list: what is typed joins the list only through the rules.
QComboBox *MakeListField(QWidget *parent);

// Replaces the items, keeping the text being typed.
void SetListItems(QComboBox &field, const std::vector<AnsiString> &items);

// A field's caption, its "&" key moving to the field.
QLabel *MakeFieldLabel(const QString &caption, QWidget *buddy, QWidget *parent);

// The payees' names in the Spanish order, for a payee field.
std::vector<AnsiString> SortedPayeeNames(const TDataObject &document);

// A form's category and subcategory fields. The form tells it when each
// field is entered or left; a true result means the category tree grew and
// the pages showing it must refresh.
class CategoryFieldPair
{
public:
    CategoryFieldPair(QComboBox &category,
                      QComboBox &subcategory,
                      TCategoryTree &tree,
                      bool completeLists);

    // The category list from the tree, as the form shows.
    void fill();
    bool categoryLeft();
    void subcategoryEntered();
    bool subcategoryLeft();

private:
    // The list as the rules compare it, read from the tree the first time
    // it is needed when the form has not filled the field yet.
    std::vector<AnsiString> &categoryList();

    QComboBox &m_category;
    QComboBox &m_subcategory;
    TCategoryTree &m_tree;
    bool m_completeLists;
    bool m_listRead = false;
    std::vector<AnsiString> m_categoryList;
    std::vector<AnsiString> m_subcategoryList;
};

} // namespace balanzo
