// "backup" and "restore": every account of the settings' work folder copied
// to a folder and back, as the program's two commands copy them. restore
// refuses while the program runs: it would write its open account and its
// shared file back over the restored ones.
#include "app/SingleInstance.h"
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "config/Config.h"
#include "config/Folders.h"
#include "ports/Progress.h"
#include "session/BackupRun.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

namespace balanzo {
namespace {

void printText(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
}

// Both commands take the whole set that was listed; there is no way to choose single accounts
// here.
QStringList allNames(const std::vector<BackupFile> &set)
{
    QStringList names;
    for (const BackupFile &file : set)
        names << file.name;
    return names;
}

// Common ending of both commands, turning the copy result into printed text and an exit code. The
// copied names come first, even after a failure, so the user can see how far the run got.
int finish(TConfig &config,
           const QString &folder,
           BackupDirection direction,
           const BackupCopyResult &result)
{
    for (const QString &name : result.copied)
        printText(name);
    if (!result.done()) {
        printError(BackupFailureText(result));
        return 1;
    }
    // Tested after done(), because a run with nothing to copy can end without a failure and must
    // still exit with 1.
    if (result.copied.isEmpty()) {
        printError(QString::fromUtf8("La lista de archivos está vacía"));
        return 1;
    }
    // The folder is stored only after a successful copy of at least one file. If storing it fails
    // the exit code is 1, although the files have already been copied.
    try {
        WriteBackupPath(config, folder);
    } catch (const std::exception &failure) {
        printError(QString::fromUtf8(failure.what()));
        return 1;
    }
    printText(direction == BackupDirection::Backup
                  ? QStringLiteral("La copia ha terminado.")
                  : QString::fromUtf8("La restauración ha terminado."));
    const QString kept = KeptFilesText(result);
    if (!kept.isEmpty())
        printText(kept);
    return 0;
}

} // namespace

int backupCommand(const Options &options)
{
    if (options.positional.size() != 2)
        return usage();
    TConfig config;
    const ProgramFolders folders = ResolveFolders(config, QCoreApplication::applicationDirPath());
    const QString destination = options.positional[1];
    const std::vector<BackupFile> set = ListBackupSet(folders.work);
    NoProgress progress;
    // The copy runs while the arguments are evaluated, so it has ended before finish prints
    // anything.
    return finish(config,
                  destination,
                  BackupDirection::Backup,
                  RunBackup(folders.work, destination, allNames(set), progress));
}

int restoreCommand(const Options &options)
{
    if (options.positional.size() != 2)
        return usage();
    // Tested before the folders are resolved or any file is touched, so a refusal changes nothing.
    if (SingleInstance::IsRunning()) {
        printError(QString::fromUtf8("Balanzo está abierto: ciérrelo antes de restaurar la copia, "
                                     "o guardaría su cuenta abierta y su archivo común sobre los "
                                     "restaurados"));
        return 1;
    }
    TConfig config;
    const ProgramFolders folders = ResolveFolders(config, QCoreApplication::applicationDirPath());
    const QString source = options.positional[1];
    // The set is listed from the backup folder, not the work folder, so an account found only in
    // the work folder is not among the names to restore.
    const std::vector<BackupFile> set = ListBackupSet(source);
    NoProgress progress;
    // Unlike a backup, the restore is also given a keep folder, worked out from the settings and
    // the current time; finish reports the kept files after the closing message.
    return finish(config,
                  source,
                  BackupDirection::Restore,
                  RunRestore(source,
                             folders.work,
                             allNames(set),
                             progress,
                             RestoreKeepFolder(config, QDateTime::currentDateTime())));
}

} // namespace balanzo
