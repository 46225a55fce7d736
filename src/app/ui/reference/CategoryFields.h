// The lists of a form's category and subcategory fields, filled from the
// category tree. The fields keep the text typed in them.
#pragma once

#include "model/CategoryTree.h"

class QComboBox;

namespace balanzo {

// Every category of the tree, in its order.
void FillCategoryList(QComboBox &field, const TCategoryTree &categories);

// The subcategories of the first category named `category` ignoring case;
// none for a blank category or the split category.
void FillSubcategoryList(QComboBox &field,
                         const TCategoryTree &categories,
                         std::string_view category);

} // namespace balanzo
