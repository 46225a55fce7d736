// "Calculadora": the desktop's calculator that speaks its language, never
// the English-only "xcalc"; none installed means none found.
#include "app/ui/common/DesktopCalculator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace balanzo {
namespace {

// Writes a stub that the owner may execute, since the search tells programs from other files by
// that permission. A failed assertion returns from this helper alone, so the test goes on without
// the program.
void installProgram(const QString &folder, const char *name)
{
    QFile file(QDir(folder).filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(DesktopCalculator, TakesTheFirstInstalledInItsOrderAndNeverXcalc)
{
    const struct
    {
        const char *name;
        std::vector<const char *> installed;
        const char *found; // nullptr: none
    } cases[] = {
        {"nothing installed", {}, nullptr},
        {"only xcalc", {"xcalc"}, nullptr},
        {"galculator beside xcalc", {"xcalc", "galculator"}, "galculator"},
        {"GNOME's before the others", {"kcalc", "gnome-calculator"}, "gnome-calculator"},
        {"KDE's", {"kcalc"}, "kcalc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the programs of one case out of the next.
        QTemporaryDir folder;
        for (const char *program : c.installed)
            installProgram(folder.path(), program);
        // The folder to search is passed in, so calculators installed on the machine do not change
        // the result. In the GNOME case "kcalc" is installed first and still loses, so the order
        // is the finder's own.
        const QString found = FindDesktopCalculator({folder.path()});
        if (c.found)
            EXPECT_EQ(found, QDir(folder.path()).filePath(QString::fromUtf8(c.found)));
        else
            EXPECT_TRUE(found.isEmpty()) << found.toStdString();
    }
}

TEST(DesktopCalculator, AFileThatIsNotAProgramIsNotACalculator)
{
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath(QStringLiteral("kcalc")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The name is one the search accepts, so the missing execute permission is the one reason to
    // pass it over.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(FindDesktopCalculator({folder.path()}).isEmpty());
}

} // namespace
} // namespace balanzo
