// The question asked before a command that changes the whole account
// (archiving, inserting an archive, converting the currency): make a copy of
// the account first?
#pragma once

namespace balanzo {

class UserMessages;

enum class BackupAnswer {
    Cancel,   // the command stops
    MakeCopy, // the main window's save-a-copy command runs; the command stops if that is cancelled
    GoOn,     // no copy
};

// "Archivar registros" and "Insertar los registros de un archivo".
BackupAnswer AskBackupBeforeArchiving(UserMessages &messages);

// "Convertir esta cuenta a otra divisa".
BackupAnswer AskBackupBeforeConversion(UserMessages &messages);

} // namespace balanzo
