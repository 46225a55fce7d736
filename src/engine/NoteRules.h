// The rules of the note list: what makes a description unique, how the note
// form's values are stored and the deletion question. The files that keep
// the notes' formatted text are storage/NoteFiles.
#pragma once

#include "model/DataObject.h"

namespace balanzo {

class UserMessages;

// True when a note other than `editing` already has that description,
// ignoring case. The description is compared as it would be stored.
bool NoteDescriptionTaken(const TNotasList &notes,
                          std::string_view description,
                          const TNota *editing);

// What the note form collects.
struct NoteFields
{
    AnsiString description; // as typed
    TDateTime reminder = NoDate;
    AnsiString payee; // as typed
};

// Stores the fields into `editing`, or into a new note with an empty text
// appended to the list when `editing` is null, then puts the list back in
// the document's note order. Returns the note that was saved.
TNota &SaveNote(TDataObject &document, TNota *editing, const NoteFields &fields);

// Asks whether to delete the note and, on Yes, removes it from the list
// (its text file, if any, stays in the notes folder). True when it was
// removed.
bool DeleteNote(TDataObject &document, const TNota &note, UserMessages &messages);

} // namespace balanzo
