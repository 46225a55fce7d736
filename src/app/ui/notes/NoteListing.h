// A note as it prints: its description as a heading, its payee (when it
// has one) as a smaller heading, then its formatted text.
#pragma once

#include "model/Records.h"

#include <string>

class QTextDocument;

namespace balanzo {

// The note and the editor's text as one formatted text (UTF-8 HTML), for
// FormattedTextJob.
std::string NotePrintText(const TNota &note, const QTextDocument &content);

} // namespace balanzo
