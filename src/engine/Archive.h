// Archiving ("Archivar apuntes"): the entries of a period leave the open
// account, saved first into an archive file in the account file's layout or
// deleted outright, and optionally one balance entry takes their net amount
// so that the balance does not change. "Insertar los registros de un
// archivo" brings the entries of such a file (or of any account file) back.
//
// The archive file is written, through a temporary file, before a single
// entry leaves the account: a file that cannot be written leaves the account
// as it was and says why.
//
// The caller asks AskBackupBeforeArchiving first and closes the modeless
// windows; afterwards it refreshes the balances as the returned change says
// and, when an archive was written, lets the account lists read the work
// folder again.
#pragma once

#include "engine/EntryRules.h"
#include "model/DataObject.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace balanzo {

class BusyIndicator;
class Progress;
class UserMessages;

enum class ArchiveAction {
    SaveToFile = 0, // "Guardar los registros eliminados en el archivo"
    DeleteOnly = 1, // "Eliminar los registros sin guardarlos"
};

// The archiving dialog's values as its fields hold them; dates are the short
// date texts the fields show.
struct ArchiveFormValues
{
    AnsiString startText; // "Seleccionar el inicio"
    AnsiString endText;   // "Seleccionar la finalización"
    ArchiveAction action = ArchiveAction::SaveToFile;
    bool adjustBalance = true;  // "Ajustar el saldo automáticamente"
    AnsiString archiveDateText; // "Fecha de archivo"
    QString fileName;           // "Nombre del archivo para los apuntes eliminados"
};

// The fields focused when they hold the wrong value.
struct ArchiveFormControls
{
    QObject *start = nullptr;
    QObject *end = nullptr;
    QObject *fileName = nullptr;
};

// Leaving the end date: the archive date it proposes (the end date when the
// archive date is still empty).
AnsiString ArchiveDateAfterEnd(std::string_view endText, std::string_view archiveDateText);

// "Aceptar": false, after the error box, when a date is missing or wrong,
// the end is before the start, or the archive file is not named.
bool AcceptArchiveForm(const ArchiveFormValues &values,
                       UserMessages &messages,
                       const ArchiveFormControls &controls = {});

// "Examinar": the save dialog's title and filter, and the name it proposes
// ("Archivo_" and the open account's file name).
QString ArchiveSaveTitle();
QString AccountFileFilter(); // "Archivos Balanzo (*.lgr)"
QString ProposedArchiveName(const QString &accountPath);

// The file chosen in that dialog: refused with a warning when it is the open
// account's own file, else, when it exists, kept only if the user agrees to
// replace it.
bool AcceptArchiveFileName(const QString &chosen,
                           const QString &accountPath,
                           UserMessages &messages);

struct ArchivePorts
{
    UserMessages &messages;
    Progress &progress; // "Progresión": one bar, entry count + 6
    BusyIndicator &busy;
};

struct ArchiveResult
{
    // Sorted, and the balance entry, when the account changed.
    EntryChange change;
    int removed = 0;
    // The archive file is on disk: the account lists read the work folder again.
    bool archiveWritten = false;
};

// Carries out an accepted dialog: for "Eliminar los registros sin
// guardarlos" the OK/Cancel warning first; the archive file written; the
// period's entries removed; the balance entry ("Ingreso", or "Saldo
// Intermedio" without archive, CREDIT the net amount, NOTES "Archivado
// (start - end)") appended when asked. Marks the account modified.
ArchiveResult
ArchiveEntries(TDataObject &document, const ArchiveFormValues &values, const ArchivePorts &ports);

// The archive file's bytes for the entries given (latest first), with the
// account's header, password, encryption and group and no balance.
std::string ArchiveFileBytes(const TCuenta &header, const std::vector<const TApunte *> &entries);

// "Insertar los registros de un archivo": the open dialog's title.
QString InsertArchiveTitle();

// Asks the password of a protected file, under `heading`, for as long as
// the dialog allows; the text `check` accepted, or nothing.
using ArchivePasswordRequest = std::function<std::optional<AnsiString>(
    const QString &heading, const std::function<bool(const AnsiString &)> &check)>;

struct InsertPorts
{
    UserMessages &messages;
    BusyIndicator &busy;
    ArchivePasswordRequest password;
};

// Appends every dated entry of the account file at `path` to the open
// account with new sequence numbers (no attachment, no check for entries
// already there). A missing file, one that is not an account of a version
// this program reads, or a protected file whose password is not given
// inserts nothing, after its message. The password is asked only when the
// open account's own password does not open the file.
EntryChange
InsertArchiveEntries(TDataObject &document, const QString &path, const InsertPorts &ports);

} // namespace balanzo
