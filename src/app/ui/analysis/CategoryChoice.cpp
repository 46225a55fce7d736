/*
 * Refills a combo box from the category tree and restores the previous choice by its text.
 */
#include "app/ui/analysis/CategoryChoice.h"

#include "model/AnsiText.h"
#include "model/CategoryTree.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace balanzo {

void FillCategoryChoice(QComboBox &list, const TCategoryTree &tree)
{
    const QString chosen = list.currentText();
    const QSignalBlocker blocker(&list);
    list.clear();
    for (const TCategoryTree::Category &category : tree.categories()) {
        if (!category.subcategories.empty())
            list.addItem(ansiToQString(category.name));
    }
    // findText gives -1 when the earlier choice is gone, which leaves nothing chosen instead of
    // the first row that filling an empty list selects.
    list.setCurrentIndex(list.findText(chosen));
}

} // namespace balanzo
