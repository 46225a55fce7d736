/*
 * Fills the drop-down lists of two editable combo boxes from the category tree. Both functions
 * pass their own item loop to one helper, which empties the list, runs the loop and puts the typed
 * text back.
 */
#include "app/ui/reference/CategoryFields.h"

#include "model/FixedTexts.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace balanzo {
namespace {

// Refills the list without touching the text typed in the field.
template<class AddItems>
void refill(QComboBox &field, AddItems addItems)
{
    const QSignalBlocker blocker(field);
    const QString typed = field.currentText();
    field.clear();
    addItems();
    // The first item added to an empty combo box becomes the current one, so the selection is
    // dropped before the text returns.
    field.setCurrentIndex(-1);
    field.setEditText(typed);
}

} // namespace

void FillCategoryList(QComboBox &field, const TCategoryTree &categories)
{
    refill(field, [&] {
        for (const TCategoryTree::Category &category : categories.categories())
            field.addItem(ansiToQString(category.name));
    });
}

void FillSubcategoryList(QComboBox &field,
                         const TCategoryTree &categories,
                         std::string_view category)
{
    refill(field, [&] {
        const std::string_view name = trimmed(category);
        // This return leaves only the lambda: the list stays empty and the helper still restores
        // the text.
        if (name.empty() || name == kSplitCategory)
            return;
        const int index = categories.findCategory(name);
        if (index < 0)
            return;
        for (const AnsiString &subcategory : categories.at(index).subcategories)
            field.addItem(ansiToQString(subcategory));
    });
}

} // namespace balanzo
