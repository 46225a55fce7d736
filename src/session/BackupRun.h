// What the backup and the restore of every account share between the
// program's two commands and balanzo-cli: the folder setting, the folders
// that may not be the other end of a copy, where a restore keeps the files
// it replaces, and the copies themselves with those checks made again.
#pragma once

#include "ports/AppErrors.h"
#include "storage/Backup.h"

#include <QDateTime>
#include <QString>

namespace balanzo {

class TConfig;
class Progress;

enum class BackupDirection { Backup, Restore };

// "BackupPath": the folder of the last backup or restore; empty when it is
// gone or may not be used with this work folder (see BackupFolderRefusal).
QString ReadBackupPath(const TConfig &config, const QString &workFolder);
void WriteBackupPath(TConfig &config, const QString &folder);

// Why a folder cannot hold (backup) or give (restore) the copy of the work
// folder: it is the work folder or lies inside it, compared by real paths
// (a copy there would write the files over themselves, or nest a copy in
// the set). Empty when it can. The text has its two lines apart ("\r\r").
QString
BackupFolderRefusal(const QString &folder, const QString &workFolder, BackupDirection direction);

// Where a restore at `when` keeps the files it replaces: "Antes de
// restaurar/<yyyy-MM-dd HH.mm.ss>" in the program's data folder, with " (2)",
// " (3)"... when that folder is already there. Not made here.
QString RestoreKeepFolder(const TConfig &config, const QDateTime &when);

// The backup of the work folder into `destination`, or the restore of
// `backupFolder` into the work folder (the replaced files kept in
// `keepFolder`). A folder BackupFolderRefusal refuses, or one that does not
// exist, copies nothing: the result names no file and says why.
BackupCopyResult RunBackup(const QString &workFolder,
                           const QString &destination,
                           const QStringList &names,
                           Progress &progress);
BackupCopyResult RunRestore(const QString &backupFolder,
                            const QString &workFolder,
                            const QStringList &names,
                            Progress &progress,
                            const QString &keepFolder);

// The checks of the dialogs' "&Guardar" and "&Restaurar": the list empty or
// with no line checked (on `list`), the folder not given, gone, or refused
// (on `folderBox`). Shown under BackupFormHeading.
TAppErrors CheckBackupForm(BackupDirection direction,
                           int lines,
                           int checkedLines,
                           const QString &folder,
                           const QString &workFolder,
                           QObject *list,
                           QObject *folderBox);
QString BackupFormHeading(BackupDirection direction);

// The closing message: "La copia ha terminado." or "La restauración ha
// terminado.", the restore's followed by where the replaced files are.
QString BackupDoneText(BackupDirection direction, const BackupCopyResult &result);
// The line that says where a restore kept the replaced files (empty when it
// replaced none).
QString KeptFilesText(const BackupCopyResult &result);

// The failure for the user: the file (with the system's separators) and why.
QString BackupFailureText(const BackupCopyResult &result);

} // namespace balanzo
