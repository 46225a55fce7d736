// Writing a listing as a PDF needs the graphical part of Qt, which the
// command line's library does not link: the program's main sets the writer,
// from the printing windows' own drawing code.
#pragma once

#include "print/PageModel.h"

#include <QString>

#include <functional>

namespace balanzo {

// Writes the pages to the file (whole, or not at all); false with the
// reason in `error`.
using PdfWriter = std::function<bool(
    const PrintJob &job, const PaperSize &paper, const QString &path, QString *error)>;

// Without one, --pdf is refused with a message.
void SetPdfWriter(PdfWriter writer);

} // namespace balanzo
