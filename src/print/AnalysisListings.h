// The listings of the analysis pages, portrait: the budget's state, the
// report ("Estado de la cuenta") and the balances of every account. Each
// prints the rows its page computed, as the page shows them.
#pragma once

#include "analysis/AccountBalances.h"
#include "analysis/Budget.h"
#include "analysis/Report.h"
#include "print/PageModel.h"

namespace balanzo {

// "Impresión del Presupuesto": the view's caption (up to three of its
// CR-separated lines), then its rows below the headings, 40 a page; the
// section and total rows in bold. The view's own heading row is left out,
// the listing prints its headings.
PrintJob PrintBudget(const BudgetView &view, const PaperSize &paper);

// "Impresión :" followed by the file name: the report's two lines, its
// totals, its heading (which names what it details) and its rows, 29 a
// page; "Subtotal", "TOTAL" and "Traspasos" in bold.
PrintJob
PrintAccountState(const Report &report, std::string_view accountFileName, const PaperSize &paper);

// "Impresión de saldos": the rows of "Saldo multi cuentas", 42 a page; the
// subtotals and totals in bold.
PrintJob PrintBalances(const std::vector<BalanceRow> &rows, const PaperSize &paper);

} // namespace balanzo
