// The loan simulator's amortisation table as "&Imprimir" prints it
// ("Impresión de la tabla de amortización").
#pragma once

#include "calc/LoanTable.h"
#include "print/PageModel.h"

#include <string_view>

namespace balanzo {

// Portrait pages of 45 rows at most (fewer when the paper is too short),
// each under "Página N° n", the framed title "TABLA DE AMORTIZACIÓN" and the
// column headings (10-point on the first page, 9-point after); the amounts
// end at their column's right edge. Below the last row, over a rule, the
// totals strip and "Tasa (%) : " with `rateText`, the rate as the window
// shows it. When the paper leaves no room for them under the last row they
// go on a page of their own, with the header.
PrintJob PrintLoanTable(const LoanTable &table, std::string_view rateText, const PaperSize &paper);

} // namespace balanzo
