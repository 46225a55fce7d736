// A bank's delimited text file read into cells: the bytes decoded into the
// program's code page, the lines split on the delimiter with RFC 4180 quotes,
// each cell cleaned. Nothing here shows a message: what the user must be told
// comes back in the result.
#pragma once

#include "model/AnsiText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace balanzo {

// The delimiter of "Delimitador de campos": 0 tab, 1 ";", 2 ",", 3 ".";
// 0 for an index outside the list.
char DelimiterOfIndex(int index);

// A non-breaking space becomes a space, control characters but the tab become
// spaces (the account file cannot hold them), and blanks and control
// characters go from both ends.
AnsiString CleanCellText(std::string_view text);

struct DecodedText
{
    AnsiString text;
    // Characters of a UTF-8 or UTF-16 file that the code page lacks, each
    // written as "?".
    int replacedCharacters = 0;
};

// A UTF-8 BOM is dropped and the rest read as UTF-8; a UTF-16 BOM (either
// order) is read as UTF-16; bytes that are valid UTF-8 with some non-ASCII
// byte are read as UTF-8; anything else is the code page already.
DecodedText DecodeDelimitedBytes(const QByteArray &bytes);

struct DelimitedFile
{
    // One row per line read, each with columnCount cleaned cells.
    std::vector<std::vector<AnsiString>> rows;
    // The most fields of any line read; a delimiter ending a line opens one
    // more, empty field.
    int columnCount = 0;
    // Non-blank lines after the first blank line, which ends the reading.
    int linesLeftOut = 0;
    int replacedCharacters = 0;
};

// Lines end in CR LF, LF or CR. A double quote opens a quoted field only as
// the first character of a field; inside it, "" is one quote, and the
// delimiter and line breaks are text. A field whose opening quote is never
// closed is read as plain text, quote included.
DelimitedFile SplitDelimitedText(std::string_view text, char delimiter);

DelimitedFile ReadDelimitedBytes(const QByteArray &bytes, char delimiter);

// The whole file a bank import reads; false with `error` set ("No se puede
// leer el archivo …") when it cannot be read.
bool ReadImportFile(const QString &path, QByteArray &bytes, QString &error);

// False with `error` set when the file cannot be read.
bool LoadDelimitedFile(const QString &path, char delimiter, DelimitedFile &file, QString &error);

// "N carácter(es) del archivo no existen en el juego de caracteres de la
// cuenta…": a UTF file held characters the code page lacks.
QString ReplacedCharactersWarning(int count);

// What the user is told about a file read: characters replaced, lines left
// out after a blank line.
QStringList DelimitedFileWarnings(const DelimitedFile &file);

} // namespace balanzo
