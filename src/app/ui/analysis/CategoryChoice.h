// The "Categoría" list of the report and chart pages: the categories whose
// subcategories can be counted apart.
#pragma once

class QComboBox;

namespace balanzo {

class TCategoryTree;

// Fills the list with the categories that have subcategories, in the
// tree's order, without signals; the one chosen stays chosen when it is
// still there.
void FillCategoryChoice(QComboBox &list, const TCategoryTree &tree);

} // namespace balanzo
