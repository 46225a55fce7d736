// The listings of the shared lists and of the scheduled entries, portrait,
// in the lists' order.
#pragma once

#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "print/PageModel.h"

namespace balanzo {

// "Impresión de terceros": name, telephone, bank and comment, 48 rows a
// page, no column headings; "(sigue)" after the title on following pages.
PrintJob PrintPayees(const TTercerosList &payees, const PaperSize &paper);

// "Impresión de categorías": each category in bold underlined, then its
// subcategories indented; both count as rows, 48 a page.
PrintJob PrintCategories(const TCategoryTree &categories, const PaperSize &paper);

// "Impresión de tipos": name, description, and "Gasto" or "Ingreso".
PrintJob PrintTypes(const TTiposList &types, const PaperSize &paper);

// "Impresión de vencimientos": start and end dates, type, payee, amount.
PrintJob PrintSchedule(const TVencList &schedule, const PaperSize &paper);

} // namespace balanzo
