// The formatted text of the notes, one file per note in the notes folder.
//
// A note's text field holds either plain text or the name of its file, a
// bare file name ending in ".rvf" ("yyyymmddhhnnsszzz.rvf", the moment the
// note was first saved). The file is an HTML document in UTF-8 as Qt's rich
// text writes it (QTextDocument::toHtml): it starts with an HTML doctype or
// an <html> tag, and Qt reads it back with its formatting (fonts, sizes,
// bold, italic, underline, strikeout, colours, alignment, indentation,
// spacing, lists). Any browser shows it too. A file that does not start that
// way is not one of ours (an older program's binary note, say): it is never
// shown as HTML and never written over.
#pragma once

#include "model/Records.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace balanzo {

// The file name a note gets when its formatted text is first saved.
QString NoteFileName(const QDateTime &moment);

// True when a note's text field names a file of the notes folder: a bare
// file name ending in ".rvf". A name with a folder in it is not taken as one,
// so a note never reads or writes outside the notes folder.
bool isNoteFileName(std::string_view text);

// True when the bytes start as a note file of ours.
bool isNoteDocument(const QByteArray &bytes);

// What the editor shows for a note.
struct NoteText
{
    bool rich = false; // text is the HTML of the note's file
    QString text;      // else the note's text field as plain text
};

// The note's file when its text field names one of ours in the folder,
// otherwise the text field itself.
NoteText LoadNoteText(const QString &notesFolder, const TNota &note);

// Writes the HTML into the note's file, safely. A note that has no file yet
// (or whose file is not one of ours) gets a new name from `now` (a later
// millisecond when that name is taken); its text field becomes the name only
// once the file is written. False when the file could not be written: the
// note is then unchanged.
bool SaveNoteText(const QString &notesFolder,
                  TNota &note,
                  const QString &html,
                  const QDateTime &now);

} // namespace balanzo
