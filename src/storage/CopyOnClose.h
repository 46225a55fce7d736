// The second copy of the account and shared files in the backup folder,
// made each time they are written when the user has switched it on.
#pragma once

#include <QString>

namespace balanzo {

class UserMessages;

struct CopyOnCloseSettings
{
    bool enabled = false; // "BackupPathCheck"
    QString folder;       // "SavePath"
};

// Copies the just written file into the folder under its own name,
// replacing an older copy. A folder that no longer exists makes no copy and
// no message; a copy that fails is reported, the file itself stays written.
void CopyOnClose(const QString &writtenFile,
                 const CopyOnCloseSettings &settings,
                 UserMessages &messages);

} // namespace balanzo
