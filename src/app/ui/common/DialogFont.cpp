/*
 * Switches a form, and on request its direct children, to "Segoe UI" slightly enlarged.
 */
#include "app/ui/common/DialogFont.h"

#include <QFontDatabase>
#include <QWidget>

namespace balanzo {

void ApplyDialogFont(QWidget *form, bool withControls)
{
    static const QString kFamily = QStringLiteral("Segoe UI");
    // The family test also stops a second call from enlarging again: 9 becomes 10 once and stays
    // 10.
    if (!form || form->font().family() == kFamily || !QFontDatabase::hasFamily(kFamily))
        return;
    QFont font = form->font();
    font.setFamily(kFamily);
    font.setPointSize(font.pointSize() + 1);
    form->setFont(font);
    if (!withControls)
        return;
    for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Children without a font of their own inherit the form's.
        if (!child->testAttribute(Qt::WA_SetFont))
            continue;
        QFont own = child->font();
        own.setFamily(kFamily);
        if (own.pointSize() == 8)
            own.setPointSize(9);
        child->setFont(own);
    }
}

} // namespace balanzo
