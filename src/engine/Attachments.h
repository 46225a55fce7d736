// Documents attached to entries. Each lives in the attachments folder under
// a name of its own: the moment it was attached ("yyyymmddhhnnsszzz", 17
// digits), "-", then the file's own name, so two documents of the same name
// never meet. ATTACHMENT holds that stored name. The entry form chooses,
// opens, saves as and removes; the files themselves are only touched when the
// entry is saved, so "Cancelar" leaves the folder as it was.
#pragma once

#include "model/Records.h"

#include <QDateTime>
#include <QString>

namespace balanzo {

class UserMessages;

// The stored name of `sourcePath` attached at `when`.
AnsiString AttachmentStoredName(const QDateTime &when, const QString &sourcePath);

// The attached file's own name: the stored name less its first 18
// characters (the whole name when it is shorter).
AnsiString AttachmentOwnName(std::string_view storedName);

// What the form's document button shows: the own name without its
// extension, at most 36 characters.
QString AttachmentCaption(std::string_view storedName);

// The stored document's path in the attachments folder. Empty for a name
// that is not a plain file name (a separator, "." or ".."): ATTACHMENT comes
// from the account file, which must not steer us to a file elsewhere.
QString AttachmentPath(const QString &folder, std::string_view storedName);

// What the entry form has done to the document since it opened.
struct AttachmentChanges
{
    AnsiString storedName; // the document the form shows, if any
    QString sourcePath;    // the chosen file, while its copy is pending
    bool copyPending = false;
    bool removalPending = false;

    // "Adjuntar un documento": the chosen file, stored under its new name
    // when the entry is saved.
    void choose(const QString &path, const QDateTime &when);
    // "Eliminar": the entry's document goes when the entry is saved; a
    // document chosen since the form opened is simply not copied.
    void remove(bool entryHasDocument);
    // The file "Abrir" shows: the stored one once it is in the folder, else
    // the chosen source.
    QString fileToOpen(const QString &folder) const;
};

// On saving the entry: a pending removal deletes the entry's document from
// the folder and empties ATTACHMENT; a pending copy then puts the chosen
// file in the folder under its stored name (never over a file already
// there) and sets ATTACHMENT, or says "No se ha podido copiar el archivo
// adjunto " with the file's name and leaves ATTACHMENT empty. Both flags are
// cleared.
void ApplyAttachmentChanges(TApunte &entry,
                            AttachmentChanges &changes,
                            const QString &folder,
                            UserMessages &messages);

// "Guardar como...": the stored document copied to `target`, replacing a
// file there only once the copy is whole. Empty on success, else the reason.
QString SaveAttachmentAs(const QString &folder, std::string_view storedName, const QString &target);

} // namespace balanzo
