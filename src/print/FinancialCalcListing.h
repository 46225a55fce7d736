// The financial calculator's calculation as "&Imprimir" prints it
// ("Impresión del cálculo financiero").
#pragma once

#include "print/PageModel.h"

#include <vector>

namespace balanzo {

// One page in portrait: the listing's title, the first line (the
// calculation's title) in bold over a rule, then the other lines one under
// the other, the last one (the result) in bold. The calculator gives seven
// lines at most, well within one page.
PrintJob PrintFinancialCalc(const std::vector<AnsiString> &lines);

} // namespace balanzo
