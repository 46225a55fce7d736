#include "app/ui/ribbon/ProgramIcons.h"

#include <QAction>

// The icons live in the static GUI library, whose resource the linker would
// otherwise leave out.
static void initialiseProgramIcons()
{
    Q_INIT_RESOURCE(icons);
}

namespace balanzo {

QIcon ProgramIcon(const char *fileName)
{
    static const bool initialised = [] {
        initialiseProgramIcons();
        return true;
    }();
    Q_UNUSED(initialised);
    return QIcon(QStringLiteral(":/icons/") + QString::fromUtf8(fileName));
}

QAction *MakeCommand(QObject *owner,
                     const QString &caption,
                     const char *iconFileName,
                     const QKeySequence &keys)
{
    auto *action = new QAction(caption, owner);
    if (iconFileName)
        action->setIcon(ProgramIcon(iconFileName));
    if (!keys.isEmpty())
        action->setShortcut(keys);
    return action;
}

} // namespace balanzo
