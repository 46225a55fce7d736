/*
 * Runs the backup and the restore as one copy in two directions, and words the messages the user
 * sees around it. RunBackup and RunRestore pass through checkFolders before any file is touched,
 * then hand over to CopyBackupFiles with source and target swapped between them. CheckBackupForm
 * makes the same folder tests for a dialog, but gathers them as errors tied to widgets. Both
 * routes take the reason from BackupFolderRefusal, whose text has two parts that oneLine joins. No
 * state is kept here beyond the stored folder setting, so the functions can be called in any
 * order.
 */
#include "session/BackupRun.h"

#include "config/Config.h"
#include "config/Folders.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace balanzo {
namespace {

const QString kBackupPathKey = QStringLiteral("BackupPath");

// Leaves failedName unset, which is how BackupFailureText knows that no single file is to blame
// and shows the reason alone.
BackupCopyResult refused(const QString &reason)
{
    BackupCopyResult result;
    result.failure = reason;
    return result;
}

QString oneLine(QString text)
{
    return text.replace(QStringLiteral("\r\r"), QStringLiteral(" "));
}

// Refused or missing folders copy nothing, whichever way they were chosen.
std::optional<BackupCopyResult>
checkFolders(const QString &other, const QString &workFolder, BackupDirection direction)
{
    // The refusal comes before the existence test, so a folder inside the work folder gets that
    // explanation even when it does not exist. CheckBackupForm asks in the opposite order.
    const QString refusal = BackupFolderRefusal(other, workFolder, direction);
    if (!refusal.isEmpty())
        return refused(oneLine(refusal));
    for (const QString &folder : {other, workFolder}) {
        if (!QFileInfo(folder).isDir())
            return refused(
                QStringLiteral("La carpeta %1 no existe").arg(QDir::toNativeSeparators(folder)));
    }
    // An empty optional means the copy may go on; callers return early only when a result is held.
    return std::nullopt;
}

} // namespace

QString ReadBackupPath(const TConfig &config, const QString &workFolder)
{
    // The folder comes back as it was stored, so with native separators and a closing one when
    // WriteBackupPath wrote it.
    const QString stored = config.readString(ConfigScope::Machine, kBackupPathKey, {});
    if (stored.isEmpty() || !QFileInfo(stored).isDir())
        return {};
    // A work folder changed since may now be this folder, or hold it.
    if (FolderWithin(stored, workFolder))
        return {};
    return stored;
}

void WriteBackupPath(TConfig &config, const QString &folder)
{
    // cleanPath drops doubled and trailing separators, so one is put back: "/home/copias//"
    // becomes "/home/copias" and is stored as "/home/copias/". The test for an existing separator
    // is for a root such as "/", which keeps its own and must not get a second.
    QString path = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (!path.endsWith(QDir::separator()))
        path += QDir::separator();
    config.WriteMachineValue(kBackupPathKey, ConfigValue::string(path));
}

QString
BackupFolderRefusal(const QString &folder, const QString &workFolder, BackupDirection direction)
{
    // FolderWithin must also hold for the work folder itself, since the choice between the two
    // wordings below is made only after this test has passed.
    if (!FolderWithin(folder, workFolder))
        return {};
    const QString first = SameFolder(folder, workFolder)
                              ? QStringLiteral("Ha seleccionado la carpeta de trabajo de %1,")
                              : QStringLiteral("Ha seleccionado una carpeta dentro de la "
                                               "carpeta de trabajo de %1,");
    const QString second
        = direction == BackupDirection::Backup
              ? QStringLiteral("la carpeta de copia de seguridad debe ser diferente de la de la "
                               "carpeta.")
              : QString::fromUtf8("la carpeta de restauración debe ser diferente de esta "
                                  "carpeta.");
    return first.arg(QStringLiteral("Balanzo")) + QStringLiteral("\r\r") + second;
}

QString RestoreKeepFolder(const TConfig &config, const QDateTime &when)
{
    // The time is written with dots because Windows does not allow a colon in a file name.
    const QString base = ProgramDataFolder(config) + QStringLiteral("/Antes de restaurar/")
                         + when.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString folder = base;
    // Counting starts at 2 because the plain name stands for the first: with the base and " (2)"
    // present, the result ends in " (3)". Two calls give the same name until the folder is made.
    for (int n = 2; QFileInfo::exists(folder); ++n)
        folder = base + QStringLiteral(" (%1)").arg(n);
    return folder;
}

BackupCopyResult RunBackup(const QString &workFolder,
                           const QString &destination,
                           const QStringList &names,
                           Progress &progress)
{
    if (auto refusal = checkFolders(destination, workFolder, BackupDirection::Backup))
        return *refusal;
    return CopyBackupFiles(workFolder, destination, names, progress);
}

BackupCopyResult RunRestore(const QString &backupFolder,
                            const QString &workFolder,
                            const QStringList &names,
                            Progress &progress,
                            const QString &keepFolder)
{
    // The backup folder is the "other" end here as the destination is in RunBackup; the work
    // folder stays second, as the refusal is worded around it.
    if (auto refusal = checkFolders(backupFolder, workFolder, BackupDirection::Restore))
        return *refusal;
    return CopyBackupFiles(backupFolder, workFolder, names, progress, keepFolder);
}

TAppErrors CheckBackupForm(BackupDirection direction,
                           int lines,
                           int checkedLines,
                           const QString &folder,
                           const QString &workFolder,
                           QObject *list,
                           QObject *folderBox)
{
    const bool backup = direction == BackupDirection::Backup;
    TAppErrors errors;
    // The list and the folder are judged separately, so one call can add up to two errors, one for
    // each widget. An empty list hides the "nothing checked" error, which would be true of it as
    // well.
    if (lines == 0)
        errors.AddError(QString::fromUtf8("La lista de archivos está vacía"), list);
    else if (checkedLines == 0)
        errors.AddError(backup ? QStringLiteral("Ningún archivo seleccionado")
                               : QStringLiteral("Ningún archivo ha sido seleccionado"),
                        list);
    if (folder.isEmpty())
        errors.AddError(backup ? QStringLiteral("La carpeta de copia de seguridad no ha sido "
                                                "indicada")
                               : QStringLiteral("La carpeta con la copia de seguridad de sus "
                                                "cuentas no ha sido introducida"),
                        folderBox);
    else if (!QFileInfo(folder).isDir())
        errors.AddError(
            QStringLiteral("La carpeta %1 no existe").arg(QDir::toNativeSeparators(folder)),
            folderBox);
    else if (const QString refusal = BackupFolderRefusal(folder, workFolder, direction);
             !refusal.isEmpty())
        errors.AddError(oneLine(refusal), folderBox);
    return errors;
}

QString BackupFormHeading(BackupDirection direction)
{
    return direction == BackupDirection::Backup
               ? QStringLiteral("La copia de seguridad no puede iniciarse")
               : QString::fromUtf8("La restauración no ha podido iniciarse");
}

QString KeptFilesText(const BackupCopyResult &result)
{
    if (result.keptFolder.isEmpty())
        return {};
    return QString::fromUtf8("Los archivos reemplazados se han guardado en %1")
        .arg(QDir::toNativeSeparators(result.keptFolder));
}

QString BackupDoneText(BackupDirection direction, const BackupCopyResult &result)
{
    if (direction == BackupDirection::Backup)
        return QStringLiteral("La copia ha terminado.");
    const QString kept = KeptFilesText(result);
    const QString done = QString::fromUtf8("La restauración ha terminado.");
    // The pair of carriage returns is added only when files were kept, so a restore that replaced
    // nothing ends with a single sentence.
    return kept.isEmpty() ? done : done + QStringLiteral("\r\r") + kept;
}

QString BackupFailureText(const BackupCopyResult &result)
{
    if (result.failedName.isEmpty())
        return result.failure;
    // Both values go into one arg call, so a file name that itself contains "%2" is not taken for
    // a placeholder.
    return QString::fromUtf8("No se ha podido copiar el archivo %1: %2")
        .arg(QDir::toNativeSeparators(result.failedName), result.failure);
}

} // namespace balanzo
