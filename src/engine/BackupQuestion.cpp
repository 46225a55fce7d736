/*
 * Puts a yes, no or cancel question to the user and turns the button into the answer the calling
 * command acts on. The public functions differ only in their text; no copy is made here.
 */
#include "engine/BackupQuestion.h"

#include "ports/UserMessages.h"

namespace balanzo {
namespace {

BackupAnswer askBackup(UserMessages &messages, const char *utf8Text)
{
    switch (messages.ShowMessageBox(
        QString::fromUtf8(utf8Text), MessageKind::Question, MessageButtons::YesNoCancel)) {
    case MessageResult::Yes:
        return BackupAnswer::MakeCopy;
    case MessageResult::No:
        return BackupAnswer::GoOn;
    // Any result other than yes or no counts as cancelling, so the command goes ahead without a
    // copy only on an explicit no.
    default:
        return BackupAnswer::Cancel;
    }
}

} // namespace

BackupAnswer AskBackupBeforeArchiving(UserMessages &messages)
{
    return askBackup(messages,
                     "Antes de realizar esta operación en la cuenta es recomendable realizar una "
                     "copia de seguridad.\r\r¿Desea realizar una copia de la cuenta ahora?");
}

BackupAnswer AskBackupBeforeConversion(UserMessages &messages)
{
    return askBackup(messages,
                     "La conversión de la cuenta será registrada de forma automática,\r"
                     "es recomendable hacer una copia de seguridad de la cuenta actual\r"
                     "con otro nombre antes de efectuar la conversión.\r\r"
                     "¿Desea realizar una copia de la cuenta ahora?");
}

} // namespace balanzo
