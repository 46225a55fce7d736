// The rules both backup commands and balanzo-cli share: the work folder
// refused as the other end however it was named, "BackupPath" read only
// while usable, and a restore that keeps what it replaces.
#include "session/BackupRun.h"

#include "config/Config.h"
#include "config/Folders.h"
#include "ports/Progress.h"
#include "support/ScopedHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

class BackupRunTest : public ::testing::Test
{
protected:
    // Must stay the first member: work and copies are initialised from it, and members are
    // initialised in the order they are declared.
    ScopedHome home;
    QString work = home.filePath(QStringLiteral("Cuentas"));
    QString copies = home.filePath(QStringLiteral("Copias"));

    void SetUp() override
    {
        QDir().mkpath(work);
        QDir().mkpath(copies);
    }

    // Only joins the names; it neither creates nor checks anything, so tests also use it for paths
    // that must not exist.
    QString in(const QString &folder, const char *name) const
    {
        return QDir(folder).filePath(QString::fromUtf8(name));
    }
};

} // namespace

// Each folder is tried in both directions, because the two share the first line of the refusal and
// differ in the rest.
TEST_F(BackupRunTest, TheWorkFolderIsRefusedAsEitherEndHoweverItIsNamed)
{
    // This subfolder exists, while "Adjuntos/nueva" below is never created: a folder inside the
    // work folder is refused in both states.
    QDir().mkpath(in(work, "Copias"));
    // The link has a path of its own but leads to the work folder, so comparing path texts would
    // not catch it.
    QFile::link(work, home.filePath(QStringLiteral("enlace")));
    struct Case
    {
        QString folder;
        const char *firstLine; // empty: accepted
    };
    // The accepted cases mark the limits of the rule. The parent of the work folder is allowed,
    // and so is "Cuentas-bis", which begins with the same characters as "Cuentas" but is a
    // sibling, so a bare prefix comparison would wrongly refuse it.
    const Case cases[] = {
        {work, "Ha seleccionado la carpeta de trabajo de Balanzo,"},
        {work + QStringLiteral("/"), "Ha seleccionado la carpeta de trabajo de Balanzo,"},
        {work + QStringLiteral("/./"), "Ha seleccionado la carpeta de trabajo de Balanzo,"},
        {home.filePath(QStringLiteral("enlace")),
         "Ha seleccionado la carpeta de trabajo de Balanzo,"},
        {in(work, "Copias"),
         "Ha seleccionado una carpeta dentro de la carpeta de trabajo de "
         "Balanzo,"},
        {in(work, "Adjuntos/nueva"),
         "Ha seleccionado una carpeta dentro de la carpeta de "
         "trabajo de Balanzo,"},
        {copies, ""},
        {home.path(), ""},
        {work + QStringLiteral("-bis"), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const QString backup = BackupFolderRefusal(c.folder, work, BackupDirection::Backup);
        const QString restore = BackupFolderRefusal(c.folder, work, BackupDirection::Restore);
        // An accepted folder is reported by an empty refusal text, in both directions.
        if (*c.firstLine == '\0') {
            EXPECT_TRUE(backup.isEmpty());
            EXPECT_TRUE(restore.isEmpty());
            continue;
        }
        EXPECT_EQ(backup,
                  QString::fromUtf8(c.firstLine)
                      + QStringLiteral("\r\rla carpeta de copia de seguridad debe ser diferente "
                                       "de la de la carpeta."));
        EXPECT_EQ(restore,
                  QString::fromUtf8(c.firstLine)
                      + QString::fromUtf8("\r\rla carpeta de restauración debe ser diferente de "
                                          "esta carpeta."));
    }
}

TEST_F(BackupRunTest, AStoredFolderCountsOnlyWhileItExistsAndIsNotTheWorkFolder)
{
    TConfig config;
    // Nothing is stored yet, and that reads as an empty path.
    EXPECT_EQ(ReadBackupPath(config, work), QString());
    WriteBackupPath(config, copies);
    // The stored form has native separators and one at the end, so it is not the same text as
    // copies. That is why the next check compares folders with SameFolder instead of comparing
    // strings.
    EXPECT_EQ(config.readString(ConfigScope::Machine, QStringLiteral("BackupPath"), {}),
              QDir::toNativeSeparators(copies) + QDir::separator());
    EXPECT_TRUE(SameFolder(ReadBackupPath(config, work), copies));
    // The work folder moved onto the backup folder, or over it.
    EXPECT_EQ(ReadBackupPath(config, copies), QString());
    // Here the home folder plays the work folder, and the stored folder lies inside it.
    EXPECT_EQ(ReadBackupPath(config, home.path()), QString());
    // The setting itself stays stored; the folder behind it is gone, and that alone makes it read
    // as empty.
    QDir(copies).removeRecursively();
    EXPECT_EQ(ReadBackupPath(config, work), QString());
}

TEST_F(BackupRunTest, ACopyToOrFromARefusedFolderCopiesNothing)
{
    writeBytes(in(work, "Cuenta.lgr"), "cuenta");
    QDir().mkpath(in(work, "Copia"));
    NoProgress progress;
    const QStringList names{QStringLiteral("Cuenta.lgr")};

    // The target exists and the account file is there to copy, so the refusal is the only thing
    // that can stop this run.
    BackupCopyResult result = RunBackup(work, in(work, "Copia"), names, progress);
    EXPECT_FALSE(result.done());
    // No file name is given because the run was refused as a whole, and the failure text then
    // carries just the reason. The same reason that BackupFolderRefusal splits with "\r\r" is
    // joined by a space here.
    EXPECT_TRUE(result.failedName.isEmpty());
    EXPECT_EQ(BackupFailureText(result),
              QStringLiteral("Ha seleccionado una carpeta dentro de la carpeta de trabajo de "
                             "Balanzo, la carpeta de copia de seguridad debe ser diferente de "
                             "la de la carpeta."));
    EXPECT_FALSE(QFileInfo::exists(in(in(work, "Copia"), "Cuenta.lgr")));

    // Source and target are both the work folder. The account must still hold its bytes
    // afterwards.
    result = RunRestore(work, work, names, progress, in(copies, "guardados"));
    EXPECT_FALSE(result.done());
    EXPECT_EQ(fileBytes(in(work, "Cuenta.lgr")), "cuenta");

    // This target lies outside the work folder, so it passes that rule and fails for being missing
    // instead. The run does not create it.
    result = RunBackup(work, in(copies, "no-existe"), names, progress);
    EXPECT_EQ(BackupFailureText(result),
              QStringLiteral("La carpeta %1 no existe")
                  .arg(QDir::toNativeSeparators(in(copies, "no-existe"))));
}

// Cuenta.lgr exists on both sides with different bytes, while Ahorro.lgr exists only in the
// copies, so one run covers a replaced file and a new one.
TEST_F(BackupRunTest, ARestoreOverASameNamedAccountKeepsTheOldOneAndSaysWhere)
{
    writeBytes(in(work, "Cuenta.lgr"), "today's");
    writeBytes(in(copies, "Cuenta.lgr"), "last week's");
    writeBytes(in(copies, "Ahorro.lgr"), "savings");
    TConfig config;
    // A fixed moment makes the folder name predictable: 16:04:08 on 2 January 2027 becomes
    // "2027-01-02 16.04.08", with dots in place of the colons that Windows forbids in file names.
    const QDateTime when(QDate(2027, 1, 2), QTime(16, 4, 8));
    const QString keep = RestoreKeepFolder(config, when);
    EXPECT_EQ(keep,
              ProgramDataFolder(config)
                  + QStringLiteral("/Antes de restaurar/2027-01-02 16.04.08"));
    // The kept files must not land among the accounts being restored.
    EXPECT_FALSE(FolderWithin(keep, work));

    NoProgress progress;
    const BackupCopyResult result = RunRestore(
        copies, work, {QStringLiteral("Ahorro.lgr"), QStringLiteral("Cuenta.lgr")}, progress, keep);
    ASSERT_TRUE(result.done()) << result.failure.toStdString();
    EXPECT_EQ(fileBytes(in(work, "Cuenta.lgr")), "last week's");
    EXPECT_EQ(fileBytes(in(work, "Ahorro.lgr")), "savings");
    EXPECT_EQ(fileBytes(in(keep, "Cuenta.lgr")), "today's");
    // Nothing was replaced under this name, so nothing is kept for it, and the list of kept names
    // below holds just the other file.
    EXPECT_FALSE(QFileInfo::exists(in(keep, "Ahorro.lgr")));
    EXPECT_EQ(result.kept, QStringList{QStringLiteral("Cuenta.lgr")});
    EXPECT_EQ(BackupDoneText(BackupDirection::Restore, result),
              QString::fromUtf8("La restauración ha terminado.\r\rLos archivos reemplazados se "
                                "han guardado en ")
                  + QDir::toNativeSeparators(keep));

    // A second restore in the same second keeps its files apart.
    EXPECT_EQ(RestoreKeepFolder(config, when), keep + QStringLiteral(" (2)"));
}

// The results are filled in by hand, so the texts are checked without copying a file.
TEST_F(BackupRunTest, TheClosingTexts)
{
    BackupCopyResult nothingReplaced;
    nothingReplaced.copied = {QStringLiteral("Cuenta.lgr")};
    // With no kept names the restore text ends after its first sentence and names no folder, in
    // contrast to the restore test above.
    EXPECT_EQ(BackupDoneText(BackupDirection::Backup, nothingReplaced),
              QStringLiteral("La copia ha terminado."));
    EXPECT_EQ(BackupDoneText(BackupDirection::Restore, nothingReplaced),
              QString::fromUtf8("La restauración ha terminado."));
    BackupCopyResult failed;
    // The name is relative and uses "/", and the message shows it with native separators.
    failed.failedName = QStringLiteral("Adjuntos/factura.pdf");
    failed.failure = QString::fromUtf8("el archivo está en modo solo lectura");
    EXPECT_EQ(BackupFailureText(failed),
              QString::fromUtf8("No se ha podido copiar el archivo ")
                  + QDir::toNativeSeparators(QStringLiteral("Adjuntos/factura.pdf"))
                  + QString::fromUtf8(": el archivo está en modo solo lectura"));
}
