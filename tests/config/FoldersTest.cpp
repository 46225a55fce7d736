// Where the accounts and their companions go, from the settings and from what
// exists on disk.
#include "config/Folders.h"

#include "config/Config.h"
#include "config/ProgramOptions.h"

#include "support/ScopedHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace balanzo {
namespace {

using test::ScopedHome;

// Builds folders and settings in a temporary home and lets ResolveFolders choose among them. What
// counts is both the setting and the disk, so tests change one while leaving the other as it was.
class FoldersTest : public ::testing::Test
{
protected:
    // Comes before config so that the temporary home is set first and goes last.
    ScopedHome home;
    TConfig config;

    // A program folder without "Cuentas" unless a test makes one.
    QString programFolder() const { return home.filePath(QStringLiteral("programa")); }

    // Makes the folder, parents included, and returns its full path. Tests that want a folder to
    // be missing call home.filePath instead, which only builds the name.
    QString folder(const char *name) const
    {
        const QString path = home.filePath(QString::fromUtf8(name));
        QDir().mkpath(path);
        return path;
    }

    // Spelled out rather than asked of config, so that the layout itself is tested. It makes
    // nothing, which lets tests check that the folder is absent.
    QString defaultWork() const
    {
        return home.path() + QStringLiteral("/user/ZAV/Balanzo/Cuentas");
    }

    // Looks at the settings and the disk afresh at each call, so a test can change either and
    // resolve again. It also has an effect on disk: the chosen work folder and its "Adjuntos" and
    // "Notas" are made if missing.
    ProgramFolders resolve() const { return ResolveFolders(config, programFolder()); }
};

TEST_F(FoldersTest, DataFoldersFollowBalanzoHome)
{
    EXPECT_EQ(commonDataFolder(), home.path() + QStringLiteral("/common"));
    EXPECT_EQ(userDataFolder(), home.path() + QStringLiteral("/user"));
    // Without BALANZO_HOME the places depend on the machine, so the test asks only that they leave
    // the temporary home and that the two scopes stay apart.
    ScopedHome::set(QString());
    EXPECT_NE(userDataFolder(), home.path() + QStringLiteral("/user"));
    EXPECT_NE(commonDataFolder(), userDataFolder());
}

TEST_F(FoldersTest, DefaultWorkFolderIsMadeInTheUserData)
{
    // No setting and no "Cuentas" beside the program: the last resort is chosen, and the three
    // folders checked below exist only because resolving made them.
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
    // Both candidates exist on disk, so the choice rests on their rank alone: "Cuentas" beside the
    // program goes before DataLocation.
    const QString beside = folder("programa/Cuentas");
    config.WriteMachineRegistryString(QStringLiteral("DataLocation"), folder("otra"));
    const ProgramFolders folders = resolve();
    EXPECT_EQ(folders.work, beside);
    EXPECT_TRUE(QFileInfo(beside + QStringLiteral("/Adjuntos")).isDir());
    // The folder that was not chosen must not be made along the way.
    EXPECT_FALSE(QFileInfo::exists(defaultWork()));
}

TEST_F(FoldersTest, DataLocationFromTheMachineRegistryIsMadeWhenMissing)
{
    // Only the name is built here. A missing DataLocation is made, whereas a missing DataPath, in
    // the next test, is passed over.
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

    // Never made on disk, so resolving falls back to the default work folder and must not make
    // this one, or a removed disk would come back as an empty folder.
    const QString gone = home.filePath(QStringLiteral("borrada"));
    config.WriteUserValue(QStringLiteral("DataPath"), ConfigValue::string(gone));
    EXPECT_EQ(resolve().work, defaultWork());
    EXPECT_FALSE(QFileInfo::exists(gone));
    // The setting is not rewritten: the folder may come back (a USB disk).
    EXPECT_EQ(config.readString(ConfigScope::User, QStringLiteral("DataPath"), {}), gone);
}

// A copy on closing takes both the check and an existing folder; the three cases leave out one or
// the other.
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
        // The same path serves all cases, so the disk carries over between them: the first case
        // makes the folder, the second finds it there, and the third has to remove it.
        const QString path = home.filePath(QStringLiteral("copias"));
        if (c.folderExists)
            QDir().mkpath(path);
        else
            QDir(path).removeRecursively();
        config.WriteMachineValue(QStringLiteral("SavePath"), ConfigValue::string(path));
        config.WriteMachineValue(QStringLiteral("BackupPathCheck"),
                                 ConfigValue::boolean(c.checked));
        const ProgramFolders folders = resolve();
        // The path is reported even when the folder is missing; only backupOnClose says whether it
        // can be used.
        EXPECT_EQ(folders.backup, path);
        EXPECT_EQ(folders.backupOnClose, c.backupOnClose);
        // The default is the opposite of what was stored, so this shows that resolving left the
        // check as the user set it, also when no copy will be made.
        EXPECT_EQ(
            config.readBoolean(ConfigScope::Machine, QStringLiteral("BackupPathCheck"), !c.checked),
            c.checked);
    }
    // Nothing set: no copy.
    TConfig fresh;
    // An empty home replaces the one holding the settings above. Otherwise the new TConfig would
    // read the same file.
    ScopedHome other;
    EXPECT_FALSE(ResolveFolders(fresh, programFolder()).backupOnClose);
}

TEST_F(FoldersTest, SimulationAndStatementFoldersOnlyWhenTheyExist)
{
    const QString simulations = folder("simulaciones");
    // These two settings are read from the machine scope. One folder exists and the other is only
    // a name, so one comes back and the other is empty.
    config.WriteMachineValue(QStringLiteral("SimulationPath"), ConfigValue::string(simulations));
    config.WriteMachineValue(QStringLiteral("ReleveComptePath"),
                             ConfigValue::string(home.filePath(QStringLiteral("extractos"))));
    ProgramFolders folders = resolve();
    EXPECT_EQ(folders.simulations, simulations);
    EXPECT_TRUE(folders.statements.isEmpty());

    // The folders swap places on disk while the settings stay the same, so the answers must swap
    // too.
    const QString statements = folder("extractos");
    QDir(simulations).removeRecursively();
    folders = resolve();
    EXPECT_TRUE(folders.simulations.isEmpty());
    EXPECT_EQ(folders.statements, statements);
    // The user settings have the same names but do not count.
    config.WriteUserValue(QStringLiteral("SimulationPath"), ConfigValue::string(statements));
    // The user's setting names a folder that exists, yet the result is empty because the machine's
    // folder is gone.
    EXPECT_TRUE(resolve().simulations.isEmpty());
}

// The same rule as for the settings, applied to folders taken straight from a ProgramOptions.
TEST_F(FoldersTest, OptionFoldersCountOnlyWhileTheyExist)
{
    ProgramOptions options;
    options.copyOnClose = true;
    options.copyOnCloseFolder = folder("copias");
    options.simulationFolder = home.filePath(QStringLiteral("no-existe"));
    options.statementFolder = folder("extractos");
    ProgramFolders folders;
    // The default ProgramFolders is filled in place. The simulation folder was never made, so its
    // field stays empty.
    TakeOptionFolders(folders, options);
    EXPECT_TRUE(folders.backupOnClose);
    EXPECT_EQ(folders.backup, options.copyOnCloseFolder);
    EXPECT_TRUE(folders.simulations.isEmpty());
    EXPECT_EQ(folders.statements, options.statementFolder);

    QDir(options.copyOnCloseFolder).removeRecursively();
    // Runs on the same ProgramFolders as before, where backupOnClose is already true. It therefore
    // has to be switched off, and not merely left unset. The path stays, as it does when resolving
    // from the settings.
    TakeOptionFolders(folders, options);
    EXPECT_FALSE(folders.backupOnClose) << "no copy into a folder that is gone";
    EXPECT_EQ(folders.backup, options.copyOnCloseFolder);
}

// Two names are the same folder when they lead to the same place on disk, however they are
// written.
TEST_F(FoldersTest, SameFolderComparesRealPaths)
{
    const QString copies = folder("Copias");
    const QString link = home.filePath(QStringLiteral("enlace"));
    // Asserted because two of the cases go through the link and would say nothing without it.
    ASSERT_TRUE(QFile::link(copies, link));
    struct Case
    {
        const char *name;
        QString a;
        QString b;
        bool same;
    };
    // A folder yet to be made has no real path of its own, so the part that exists is what must be
    // followed: enlace/nueva and Copias/nueva meet once the link is resolved. Two empty names are
    // equal as text but still give false, since neither is a folder.
    const Case cases[] = {
        {"itself", copies, copies, true},
        {"a trailing separator", copies, copies + QStringLiteral("/"), true},
        {"dot and dot-dot", copies, copies + QStringLiteral("/./../Copias"), true},
        {"a symbolic link to it", link, copies, true},
        {"a folder yet to be made, through the link",
         link + QStringLiteral("/nueva"),
         copies + QStringLiteral("/nueva/"),
         true},
        {"another folder", copies, folder("Extractos"), false},
        {"a child", copies, copies + QStringLiteral("/dentro"), false},
        {"letter case on a file system that keeps it",
         copies,
         home.filePath(QStringLiteral("copias")),
         false},
        {"empty is no folder", QString(), QString(), false},
        {"blank is no folder", QStringLiteral("  "), copies, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Asked in both orders, as the answer must not depend on which name comes first.
        EXPECT_EQ(SameFolder(c.a, c.b), c.same);
        EXPECT_EQ(SameFolder(c.b, c.a), c.same);
    }
}

// The box that changed decides what it is compared with. A new backup folder is checked against
// the other three, while a new statements or simulations folder is checked only against the backup
// folder.
TEST_F(FoldersTest, FolderWarningsSayWhichFoldersClash)
{
    const QString work = folder("Cuentas");
    const QString other = folder("Otra");
    // The trailing separator makes the text differ while the folder is the same, so comparing
    // plain strings would miss the clash.
    const QString workAgain = work + QStringLiteral("/");
    const QString toWork = QString::fromUtf8(
        "La carpeta de copia de seguridad debe ser diferente de la carpeta de trabajo.");
    const QString toSimulations = QString::fromUtf8(
        "La carpeta de copia de seguridad debe ser diferente de la carpeta de copia de "
        "simulaciones de préstamos.");
    const QString toStatements = QString::fromUtf8(
        "La carpeta de copia de seguridad debe ser diferente de la carpeta de copia de "
        "extractos de cuenta.");
    // Each sentence starts with the folder that was changed, which is why the same clash has
    // another wording here than when the backup folder changes.
    const QString statementsToBackup = QString::fromUtf8(
        "La carpeta de copia de extractos de cuenta debe ser diferente de la carpeta de copia "
        "de seguridad.");
    const QString simulationsToBackup = QString::fromUtf8(
        "La carpeta de copia de simulaciones de préstamos debe ser diferente de la carpeta de "
        "copia de seguridad.");
    struct Case
    {
        const char *name;
        // The box just edited, the subject of the warnings.
        FolderBox changed;
        FolderBoxes boxes; // work, backup, simulations, statements
        QStringList details;
    };
    // With all four boxes on one folder the three warnings come in a fixed order: work,
    // simulations, statements. Empty boxes clash with nothing, and simulations may share a folder
    // with statements, or statements with the work folder.
    const Case cases[] = {
        {"all different", FolderBox::Backup, {work, other, {}, {}}, {}},
        {"copies into the work folder", FolderBox::Backup, {work, workAgain, {}, {}}, {toWork}},
        {"copies with the simulations",
         FolderBox::Backup,
         {work, other, other, {}},
         {toSimulations}},
        {"copies with the statements", FolderBox::Backup, {work, other, {}, other}, {toStatements}},
        {"copies with all three",
         FolderBox::Backup,
         {work, work, work, work},
         {toWork, toSimulations, toStatements}},
        {"no copy folder clashes with nothing", FolderBox::Backup, {work, {}, {}, {}}, {}},
        {"statements with the copies",
         FolderBox::Statements,
         {work, other, {}, other},
         {statementsToBackup}},
        {"statements in the work folder are fine",
         FolderBox::Statements,
         {work, other, {}, work},
         {}},
        {"simulations with the copies",
         FolderBox::Simulations,
         {work, other, other, {}},
         {simulationsToBackup}},
        {"simulations and statements together are fine",
         FolderBox::Simulations,
         {work, {}, other, other},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the whole list, so an extra warning or another order fails as well.
        EXPECT_EQ(FolderWarnings(c.changed, c.boxes), c.details);
    }
}

} // namespace
} // namespace balanzo
