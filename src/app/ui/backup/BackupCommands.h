// "&Copia de seguridad de las cuentas" and "&Restaurar copia de seguridad":
// the dialog, the copy under the "Progresión" window, "BackupPath" and the
// closing message. What comes before and after (the open account saved or
// closed, the shared file written and read again, the notes' editor, the
// account lists) is the main window's.
#pragma once

#include "app/ui/backup/BackupWindowParts.h"

#include <functional>

class QWidget;

namespace balanzo {

class TConfig;

// The backup once the open account and the shared file are written: true
// when the copy was made (the folder is then stored and the closing message
// shown). A failure shows the file and why; nothing else follows.
bool BackupAllAccounts(const BackupDialogContext &context, TConfig &config, QWidget *parent);

// The question before a restore when an account is open ("La cuenta <…>
// debe cerrarse"): true for Yes.
bool AskCloseAccountForRestore(UserMessages &messages, const QString &accountName);

// The restore once no account is open: the files copied back into the
// work folder, the files they replaced kept first; `restored` runs when any
// file was copied (also before a failure: the program must not write its
// lists back over a restored shared file), before the closing message,
// which says where the replaced files are.
BackupCopyResult RestoreAllAccounts(const BackupDialogContext &context,
                                    TConfig &config,
                                    const std::function<void()> &restored,
                                    QWidget *parent);

} // namespace balanzo
