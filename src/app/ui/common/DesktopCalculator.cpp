/*
 * Finds the first installed calculator from a fixed list of program names and starts it as a
 * separate process.
 */
#include "app/ui/common/DesktopCalculator.h"

#include <QProcess>
#include <QStandardPaths>

namespace balanzo {

const QStringList &DesktopCalculatorNames()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList names{QStringLiteral("gnome-calculator"),
                                   QStringLiteral("kcalc"),
                                   QStringLiteral("mate-calc"),
                                   QStringLiteral("galculator"),
                                   QStringLiteral("qalculate-qt"),
                                   QStringLiteral("qalculate-gtk")};
    return names;
}

QString FindDesktopCalculator(const QStringList &searchFolders)
{
    // The order of names outweighs the order of folders: "gnome-calculator" in the last folder
    // wins over "kcalc" in the first.
    for (const QString &name : DesktopCalculatorNames()) {
        const QString path = QStandardPaths::findExecutable(name, searchFolders);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool StartDesktopCalculator()
{
    const QString path = FindDesktopCalculator();
    return !path.isEmpty() && QProcess::startDetached(path, {});
}

} // namespace balanzo
