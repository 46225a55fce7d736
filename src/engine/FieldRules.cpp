/*
 * Applies the text typed in category, subcategory and payee fields to the caller's lists and to
 * the document. The two commit functions work in the same order: tidy the text, extend the
 * caller's list, then extend the tree under a cleaned name; their result speaks only of the tree,
 * so a list may have grown although they return false. FillFromPayee registers the payee first and
 * then completes only fields that are still empty.
 */
#include "engine/FieldRules.h"

#include "engine/CategoryRules.h"
#include "engine/PayeeRules.h"
#include "model/FixedTexts.h"

#include <algorithm>

namespace balanzo {

namespace {

// "Casa  " has its last visible character at 3, so the text is cut from 4 on; a text of blanks
// alone finds none and is emptied.
void trimRight(AnsiString &text)
{
    const size_t end = text.find_last_not_of(" \t\r\n");
    text.erase(end == AnsiString::npos ? 0 : end + 1);
}

bool isBlank(std::string_view text)
{
    return trimmed(text).empty();
}

// The split marker stands for split lines: it never becomes a category, a
// subcategory or a list of subcategories, however it is spelt.
bool isSplitMarker(std::string_view category)
{
    return ansiSameText(trimmed(category), kSplitCategory);
}

bool listHolds(const std::vector<AnsiString> &list, std::string_view text)
{
    return std::any_of(
        list.begin(), list.end(), [&](const AnsiString &item) { return ansiSameText(item, text); });
}

bool hasSubcategory(const TCategoryTree::Category &category, std::string_view name)
{
    return std::any_of(category.subcategories.begin(),
                       category.subcategories.end(),
                       [&](const AnsiString &item) { return ansiSameText(item, name); });
}

} // namespace

std::vector<AnsiString> CategoryList(const TCategoryTree &tree)
{
    std::vector<AnsiString> list;
    list.reserve(size_t(tree.count()));
    for (const TCategoryTree::Category &category : tree.categories())
        list.push_back(category.name);
    return list;
}

bool CommitCategoryText(AnsiString &category,
                        AnsiString &subcategory,
                        std::vector<AnsiString> &categoryList,
                        TCategoryTree &tree,
                        bool completeLists)
{
    if (isBlank(category) || isSplitMarker(category)) {
        subcategory.clear();
        return false;
    }
    // Trimmed before the lookup, so that "Casa " matches a listed "Casa" rather than being added
    // beside it.
    trimRight(category);
    if (listHolds(categoryList, category) || !completeLists)
        return false;
    categoryList.push_back(category);
    // The list keeps the text as typed while the tree gets the cleaned name. Cleaning can change
    // what the earlier tests saw, so emptiness and the split marker are tested again.
    const AnsiString name = CleanCategoryName(category);
    // The list may lag behind the tree, which never holds a name twice.
    if (name.empty() || isSplitMarker(name) || tree.findCategory(name) >= 0)
        return false;
    tree.BeginUpdate();
    tree.addCategory(name);
    tree.sort();
    tree.EndUpdate();
    return true;
}

bool CommitSubcategoryText(std::string_view category,
                           AnsiString &subcategory,
                           const std::vector<AnsiString> &categoryList,
                           std::vector<AnsiString> &subcategoryList,
                           TCategoryTree &tree,
                           bool completeLists)
{
    if (isBlank(subcategory) || isSplitMarker(category))
        return false;
    trimRight(subcategory);
    if (listHolds(subcategoryList, subcategory) || !completeLists)
        return false;
    subcategoryList.push_back(subcategory);
    // The typed subcategory stays in the caller's list even when its category is unknown and the
    // tree is left alone.
    if (!listHolds(categoryList, category))
        return false;
    const int parent = tree.findCategory(category);
    const AnsiString name = CleanCategoryName(subcategory);
    // The order matters: `parent` must be known to be valid before tree.at uses it.
    if (parent < 0 || name.empty() || hasSubcategory(tree.at(parent), name))
        return false;
    tree.BeginUpdate();
    tree.addSubcategory(parent, name);
    // Sorting may move categories, so `parent` must not be used after this.
    tree.sort();
    tree.EndUpdate();
    return true;
}

std::vector<AnsiString> ListSubcategories(const TCategoryTree &tree, std::string_view category)
{
    if (isBlank(category) || isSplitMarker(category))
        return {};
    const int index = tree.findCategory(category);
    if (index < 0)
        return {};
    return tree.at(index).subcategories;
}

bool FillFromPayee(PayeeFillFields &fields, TDataObject &document, bool completeLists)
{
    if (!completeLists || isBlank(fields.payee))
        return false;
    trimRight(fields.payee);
    TTercerosList &payees = document.Terceros;
    // Comparing the counts shows whether the call below really added a payee.
    const int before = payees.count();
    document.AddPayeeIfMissing(fields.payee);
    const bool added = payees.count() != before;

    // The payee may be listed under its cleaned spelling, so that is tried when the typed text is
    // not found.
    int index = payees.FindPayee(fields.payee);
    if (index < 0)
        index = payees.FindPayee(CleanPayeeName(fields.payee));
    if (index < 0)
        return added;
    const TTercero &payee = payees.at(index);

    if (payee.AUTOCOMPLETETIERS) {
        if (isBlank(fields.category))
            fields.category = payee.CATTIERS;
        // Runs after the category was filled, and only when the field equals the memorised
        // category exactly. With "Coche" and "Taller" memorised, an empty category receives both,
        // while a typed "Casa" gets no subcategory.
        if (isBlank(fields.subcategory) && !isBlank(fields.category)
            && !isSplitMarker(fields.category) && fields.category == payee.CATTIERS)
            fields.subcategory = payee.SCATTIERS;
        // An amount of 0 counts as an empty field.
        if (fields.amount == 0)
            fields.amount = doubleToCurrency(AmountValue(payee.MONTTIERS));
        if (isBlank(fields.note))
            fields.note = payee.NOTETIERS;
    }

    // Comes after the memorised note, which therefore takes precedence, and applies even to payees
    // that memorise no operation.
    if (ansiUpperCase(fields.type) == "TRANSFERENCIA" && isBlank(fields.note)) {
        const AnsiString bank = payee.CODBANCOTIERS + ' ' + payee.OFICINATIERS + ' ' + payee.DCTIERS
                                + ' ' + payee.CUENTATIERS;
        // Four empty parts still join into three spaces, hence a test for blank rather than for
        // empty.
        if (!isBlank(bank))
            fields.note = "CCC: " + bank;
    }
    return added;
}

} // namespace balanzo
