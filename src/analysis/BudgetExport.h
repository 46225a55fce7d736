// The budget view written out: delimited text and an HTML page, each built
// whole before anything is written, and written through a temporary file so
// a failed write leaves no half page behind.
#pragma once

#include "analysis/Budget.h"

namespace balanzo {

// One line per grid row but the headings, the five cells joined with the
// separator, lines ended by CR LF; the column titles first when asked.
AnsiString BudgetDelimitedText(const BudgetView &view, std::string_view separator, bool titles);

// The HTML page of the view: the account's name and the period caption
// above a table of the rows (section and total rows in bold), and the day it
// was made ("dddd, d mmmm, yyyy"). Texts are escaped for HTML.
AnsiString BudgetHtmlText(const BudgetView &view, std::string_view accountName, TDateTime day);

// The HTML save dialog's title, filter, extension and proposed name
// ("Presupuesto - Casa.htm" for the account Casa).
QString BudgetHtmlDialogTitle();
QString BudgetHtmlFilter();
QString BudgetHtmlFileName(const QString &accountName);

// Writes the text; false after "Imposible guardar el archivo" when it could
// not be written (the file is then as it was).
bool WriteBudgetFile(const QString &path, const AnsiString &text, UserMessages &messages);

} // namespace balanzo
