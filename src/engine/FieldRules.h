// The rules every form with category, subcategory and payee fields shares
// (entries, split lines, scheduled entries, budget lines, payees): the
// category lists completed from what is typed, the subcategories of a
// category, and an entry completed from its payee's memorised operation.
// The forms hold their fields' texts and lists as plain values and hand them
// here; `completeLists` is the option "Completar automáticamente los
// listados de entrada de datos". First-letter capitals while typing are
// CapitaliseFirstKey (model/KeyFilters.h).
#pragma once

#include "model/CategoryTree.h"
#include "model/DataObject.h"

#include <vector>

namespace balanzo {

// The category field's list: the tree's categories.
std::vector<AnsiString> CategoryList(const TCategoryTree &tree);

// The category field is left. A blank category or the split marker empties
// the subcategory. Otherwise trailing blanks go; a text not in `categoryList`
// (ignoring case) is, with the option on, added to the list and, cleaned, to
// the tree as a category. True when the tree changed.
bool CommitCategoryText(AnsiString &category,
                        AnsiString &subcategory,
                        std::vector<AnsiString> &categoryList,
                        TCategoryTree &tree,
                        bool completeLists);

// The subcategory field is left. Nothing for a blank subcategory or under
// the split marker. Otherwise trailing blanks go; a text not in
// `subcategoryList` (ignoring case) is, with the option on, added to the list
// and, when the category is in `categoryList`, cleaned under that category
// of the tree. True when the tree changed.
bool CommitSubcategoryText(std::string_view category,
                           AnsiString &subcategory,
                           const std::vector<AnsiString> &categoryList,
                           std::vector<AnsiString> &subcategoryList,
                           TCategoryTree &tree,
                           bool completeLists);

// The subcategory field is entered: the subcategories of the tree's first
// category named `category` (ignoring case); none for a blank category or
// the split marker.
std::vector<AnsiString> ListSubcategories(const TCategoryTree &tree, std::string_view category);

// The fields FillFromPayee reads and completes.
struct PayeeFillFields
{
    AnsiString payee;
    AnsiString type;
    AnsiString category;
    AnsiString subcategory;
    Currency amount = 0;
    AnsiString note;
};

// The payee field is left. With the option on and a payee typed: trailing
// blanks go; an unknown payee is added to the document's payees (true is
// returned, so the payee lists are refilled); a payee that memorises its
// operation fills the empty fields with it; a transfer with no note takes
// the payee's bank account code as "CCC: ...".
bool FillFromPayee(PayeeFillFields &fields, TDataObject &document, bool completeLists);

} // namespace balanzo
