// How texts are written into the files other programs read: the markup
// escape of every HTML page the program writes, and the fields of its
// delimited text files.
#pragma once

#include "model/AnsiText.h"

namespace balanzo {

// "&", "<", ">" and '"' as HTML entities.
AnsiString HtmlEscaped(std::string_view text);

// A field of a delimited text line. A field with neither the separator, a
// double quote nor a line break is written exactly as it stands, so the
// usual files keep their plain layout; line breaks become one space each
// (a record is one line), and a field holding the separator or a quote is
// quoted with its quotes doubled, as RFC 4180 reads it.
AnsiString DelimitedField(std::string_view text, char separator);

} // namespace balanzo
