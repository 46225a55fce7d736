// How texts are written into the files other programs read: the markup
// escape of every HTML page the program writes, and the fields of its
// delimited text files.
#pragma once

#include "model/AnsiText.h"
#include "model/Dates.h"

#include <vector>

namespace balanzo {

// "&", "<", ">" and '"' as HTML entities.
AnsiString HtmlEscaped(std::string_view text);

// A field of a delimited text line. A field with neither the separator, a
// double quote nor a line break is written exactly as it stands, so the
// usual files keep their plain layout; line breaks become one space each
// (a record is one line), and a field holding the separator or a quote is
// quoted with its quotes doubled, as RFC 4180 reads it.
AnsiString DelimitedField(std::string_view text, char separator);

// The pieces the budget and report pages share: the head up to "<body ...>"
// with the page's title (escaped here), one cell of their tables in the
// small font (bold for section and total rows), the end of the table with
// the "Generado por" line of the day and the page's end, and the lines
// joined, each ended by CR LF.
std::vector<AnsiString> HtmlPageHead(std::string_view title);
AnsiString HtmlSmallCell(bool left, bool bold, std::string_view text);
std::vector<AnsiString> HtmlTableFoot(TDateTime day);
AnsiString HtmlPageText(const std::vector<AnsiString> &lines);

} // namespace balanzo
