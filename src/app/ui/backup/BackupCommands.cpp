/*
 * Runs a backup or a restore from the dialog to the closing message. Each command presets its
 * dialog with the stored folder, copies the folder and the checked names out of it, and destroys
 * it before the copy starts. The copy runs under a progress window and a wait cursor, and finish
 * then reports the outcome and stores the folder on success. A restore also tells the caller when
 * files were replaced, before that report appears.
 */
#include "app/ui/backup/BackupCommands.h"

#include "app/ui/backup/RestaureForm.h"
#include "app/ui/backup/SaveForm.h"
#include "app/ui/widgets/ProgressWindow.h"
#include "config/Config.h"
#include "ports/UserMessages.h"
#include "session/BackupRun.h"

#include <QApplication>
#include <QDateTime>

namespace balanzo {
namespace {

// The copy under the progress window and the hourglass, both gone before
// any message shows.
template<typename Copy>
BackupCopyResult copyWithProgress(QWidget *parent, Copy copy)
{
    // The copy takes this window as its Progress. It is local, so the result is returned by value
    // and must not refer to it.
    ProgressWindow progress(parent);
    // Qt keeps override cursors on a stack, so this call needs exactly one matching restore;
    // otherwise the wait cursor would stay on through the messages that follow.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BackupCopyResult result = copy(progress);
    QApplication::restoreOverrideCursor();
    progress.hide();
    return result;
}

// The common end of both commands. A copy that is not done shows the reason and returns before the
// folder is stored, so the next dialog still proposes the earlier folder.
bool finish(const BackupDialogContext &context,
            TConfig &config,
            const QString &folder,
            BackupDirection direction,
            const BackupCopyResult &result)
{
    if (!result.done()) {
        context.messages.ShowError(direction == BackupDirection::Backup
                                       ? QStringLiteral("La copia de seguridad no ha terminado")
                                       : QString::fromUtf8("La restauración no ha terminado"),
                                   BackupFailureText(result));
        return false;
    }
    WriteBackupPath(config, folder);
    context.messages.ShowMessageBox(
        BackupDoneText(direction, result), MessageKind::Information, MessageButtons::Ok);
    return true;
}

} // namespace

// Returns false both for a cancelled dialog and for a failed copy; only the failure has shown a
// message.
bool BackupAllAccounts(const BackupDialogContext &context, TConfig &config, QWidget *parent)
{
    QString folder;
    QStringList names;
    {
        TFormSave form(context, parent);
        // Has to come before exec, so that the dialog opens with the folder and its free space
        // already shown.
        form.presetFolder(ReadBackupPath(config, context.workFolder));
        if (form.exec() != QDialog::Accepted)
            return false;
        folder = form.folder();
        names = form.checkedNames();
    }
    const BackupCopyResult result = copyWithProgress(parent, [&](Progress &progress) {
        return RunBackup(context.workFolder, folder, names, progress);
    });
    return finish(context, config, folder, BackupDirection::Backup, result);
}

bool AskCloseAccountForRestore(UserMessages &messages, const QString &accountName)
{
    // Only an explicit Yes counts; any other result means that the account is not to be closed.
    return messages.ShowMessageBox(QStringLiteral("La cuenta <%1> debe cerrarse,\r\r "
                                                  "¿quiere cerrar esta cuenta ahora?")
                                       .arg(accountName),
                                   MessageKind::Question,
                                   MessageButtons::YesNo)
           == MessageResult::Yes;
}

BackupCopyResult RestoreAllAccounts(const BackupDialogContext &context,
                                    TConfig &config,
                                    const std::function<void()> &restored,
                                    QWidget *parent)
{
    QString folder;
    QStringList names;
    {
        TFormRestaure form(context, parent);
        form.presetFolder(ReadBackupPath(config, context.workFolder));
        // Cancelling returns a default result without calling restored or showing a message.
        if (form.exec() != QDialog::Accepted)
            return {};
        folder = form.folder();
        names = form.checkedNames();
    }
    // The time is taken after the dialog has closed, so it is that of the restore itself, however
    // long the dialog stood open.
    const QString keep = RestoreKeepFolder(config, QDateTime::currentDateTime());
    const BackupCopyResult result = copyWithProgress(parent, [&](Progress &progress) {
        return RunRestore(folder, context.workFolder, names, progress, keep);
    });
    // The test is on the copied files and not on done(): a restore that copied two files and
    // failed on the third still has to notify the caller. The callback may be empty.
    if (!result.copied.isEmpty() && restored)
        restored();
    // The returned bool is not needed, because the caller gets the whole result.
    finish(context, config, folder, BackupDirection::Restore, result);
    return result;
}

} // namespace balanzo
