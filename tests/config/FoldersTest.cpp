// Where the accounts and their companions go, from the settings and from what
// exists on disk.
#include "config/Folders.h"

#include "config/Config.h"

#include "support/ScopedHome.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace balanzo {
namespace {

using test::ScopedHome;

class FoldersTest : public ::testing::Test
{
protected:
    ScopedHome home;
    TConfig config;

    // A program folder without "Cuentas" unless a test makes one.
    QString programFolder() const { return home.filePath(QStringLiteral("programa")); }

    QString folder(const char *name) const
    {
        const QString path = home.filePath(QString::fromUtf8(name));
        QDir().mkpath(path);
        return path;
    }

    QString defaultWork() const
    {
        return home.path() + QStringLiteral("/user/ZAV/Balanzo/Cuentas");
    }

    ProgramFolders resolve() const { return ResolveFolders(config, programFolder()); }
};

TEST_F(FoldersTest, DataFoldersFollowBalanzoHome)
{
    EXPECT_EQ(commonDataFolder(), home.path() + QStringLiteral("/common"));
    EXPECT_EQ(userDataFolder(), home.path() + QStringLiteral("/user"));
    ScopedHome::set(QString());
    EXPECT_NE(userDataFolder(), home.path() + QStringLiteral("/user"));
    EXPECT_NE(commonDataFolder(), userDataFolder());
}

TEST_F(FoldersTest, DefaultWorkFolderIsMadeInTheUserData)
{
    const ProgramFolders folders = resolve();
    EXPECT_EQ(folders.work, defaultWork());
    EXPECT_TRUE(QFileInfo(defaultWork()).isDir());
    EXPECT_EQ(folders.attachments, defaultWork() + QStringLiteral("/Adjuntos"));
    EXPECT_EQ(folders.notes, defaultWork() + QStringLiteral("/Notas"));
    EXPECT_TRUE(QFileInfo(folders.attachments).isDir());
    EXPECT_TRUE(QFileInfo(folders.notes).isDir());
}

TEST_F(FoldersTest, CuentasBesideTheProgramWins)
{
    const QString beside = folder("programa/Cuentas");
    config.WriteMachineRegistryString(QStringLiteral("DataLocation"), folder("otra"));
    const ProgramFolders folders = resolve();
    EXPECT_EQ(folders.work, beside);
    EXPECT_TRUE(QFileInfo(beside + QStringLiteral("/Adjuntos")).isDir());
    EXPECT_FALSE(QFileInfo::exists(defaultWork()));
}

TEST_F(FoldersTest, DataLocationFromTheMachineRegistryIsMadeWhenMissing)
{
    const QString location = home.filePath(QStringLiteral("datos/Cuentas"));
    config.WriteMachineRegistryString(QStringLiteral("DataLocation"), location);
    const ProgramFolders folders = resolve();
    EXPECT_EQ(folders.work, location);
    EXPECT_TRUE(QFileInfo(location + QStringLiteral("/Notas")).isDir());
}

TEST_F(FoldersTest, DataPathCountsOnlyWhileItExists)
{
    const QString mine = folder("mis cuentas");
    config.WriteUserValue(QStringLiteral("DataPath"), ConfigValue::string(mine));
    EXPECT_EQ(resolve().work, mine);
    EXPECT_TRUE(QFileInfo(mine + QStringLiteral("/Adjuntos")).isDir());

    const QString gone = home.filePath(QStringLiteral("borrada"));
    config.WriteUserValue(QStringLiteral("DataPath"), ConfigValue::string(gone));
    EXPECT_EQ(resolve().work, defaultWork());
    EXPECT_FALSE(QFileInfo::exists(gone));
    // The setting is not rewritten: the folder may come back (a USB disk).
    EXPECT_EQ(config.readString(ConfigScope::User, QStringLiteral("DataPath"), {}), gone);
}

TEST_F(FoldersTest, BackupCopyNeedsItsFolder)
{
    struct Case
    {
        const char *name;
        bool folderExists;
        bool checked;
        bool backupOnClose;
    };
    const Case cases[] = {
        {"folder and check", true, true, true},
        {"folder, no check", true, false, false},
        {"check, folder missing", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = home.filePath(QStringLiteral("copias"));
        if (c.folderExists)
            QDir().mkpath(path);
        else
            QDir(path).removeRecursively();
        config.WriteMachineValue(QStringLiteral("SavePath"), ConfigValue::string(path));
        config.WriteMachineValue(QStringLiteral("BackupPathCheck"),
                                 ConfigValue::boolean(c.checked));
        const ProgramFolders folders = resolve();
        EXPECT_EQ(folders.backup, path);
        EXPECT_EQ(folders.backupOnClose, c.backupOnClose);
        EXPECT_EQ(
            config.readBoolean(ConfigScope::Machine, QStringLiteral("BackupPathCheck"), !c.checked),
            c.checked);
    }
    // Nothing set: no copy.
    TConfig fresh;
    ScopedHome other;
    EXPECT_FALSE(ResolveFolders(fresh, programFolder()).backupOnClose);
}

TEST_F(FoldersTest, SimulationAndStatementFoldersOnlyWhenTheyExist)
{
    const QString simulations = folder("simulaciones");
    config.WriteMachineValue(QStringLiteral("SimulationPath"), ConfigValue::string(simulations));
    config.WriteMachineValue(QStringLiteral("ReleveComptePath"),
                             ConfigValue::string(home.filePath(QStringLiteral("extractos"))));
    ProgramFolders folders = resolve();
    EXPECT_EQ(folders.simulations, simulations);
    EXPECT_TRUE(folders.statements.isEmpty());

    const QString statements = folder("extractos");
    QDir(simulations).removeRecursively();
    folders = resolve();
    EXPECT_TRUE(folders.simulations.isEmpty());
    EXPECT_EQ(folders.statements, statements);
    // The user settings have the same names but do not count.
    config.WriteUserValue(QStringLiteral("SimulationPath"), ConfigValue::string(statements));
    EXPECT_TRUE(resolve().simulations.isEmpty());
}

} // namespace
} // namespace balanzo
