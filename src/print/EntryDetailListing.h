// The detail of one entry as its details window prints it ("Impresión del
// detalle de un registro").
#pragma once

#include "model/DataObject.h"
#include "print/PageModel.h"

namespace balanzo {

// The window's caption as the listing's title.
inline constexpr const char *kEntryDetailCaption = "Detalles sobre el registro seleccionado";

// The entry's fields in two columns, its split lines, the transfer and the
// running balance. Split lines that would run past the paper's foot go on
// to a following page.
PrintJob PrintEntryDetail(const TApunte &entry, const PaperSize &paper);

} // namespace balanzo
