/*
 * Checks, stores and deletes notes in the document's list. The uniqueness check and the saving
 * both pass the description through storedDescription, so what is compared is what would be
 * written.
 */
#include "engine/NoteRules.h"

#include "model/ReservedChars.h"
#include "ports/UserMessages.h"

namespace balanzo {

namespace {

AnsiString storedDescription(std::string_view typed)
{
    // The outer trim removes blanks that replacing reserved characters may leave at the ends.
    return AnsiString(trimmed(ReplaceReservedChars(trimmed(typed))));
}

} // namespace

bool NoteDescriptionTaken(const TNotasList &notes,
                          std::string_view description,
                          const TNota *editing)
{
    const AnsiString stored = storedDescription(description);
    for (const TNota &note : notes) {
        // Excluded by address, so a note can keep its own name; a null `editing` excludes none.
        if (&note != editing && ansiSameText(note.NAME, stored))
            return true;
    }
    return false;
}

TNota &SaveNote(TDataObject &document, TNota *editing, const NoteFields &fields)
{
    TNota &note = editing ? *editing : document.Notas.add();
    note.NAME = storedDescription(fields.description);
    note.DATE = fields.reminder;
    note.TERCERO = fields.payee;
    document.SortNotes();
    return note;
}

bool DeleteNote(TDataObject &document, const TNota &note, UserMessages &messages)
{
    // A note outside the list gives false without a question.
    const int index = document.Notas.indexOf(&note);
    if (index < 0)
        return false;
    if (!messages.Ask(QStringLiteral("Eliminar"),
                      QString::fromUtf8("¿Eliminar la nota siguiente?"),
                      ansiToQString(note.NAME)))
        return false;
    document.Notas.remove(index);
    return true;
}

} // namespace balanzo
