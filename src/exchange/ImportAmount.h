// The amount cells of a bank file, read whatever the bank's conventions:
// "1.234,56", "1,234.56", "1 234,56", "-12,50 EUR", "(12.50)", "12,50-". A
// cell that cannot be read one way only is refused, never guessed.
#pragma once

#include "model/AnsiText.h"

#include <QString>

#include <cstdint>

namespace balanzo {

// Of "." and ",", the last one is the decimal separator when it occurs once
// and one or two digits follow it; the other one, blanks, non-breaking
// spaces and apostrophes group thousands, in groups of exactly three after
// the first (one kind of grouping character per amount). A single separator
// followed by exactly three digits groups. One sign: a leading "-" or "+", a
// trailing "-", or parentheses around the whole; a currency symbol ("€",
// "$", "£", "¥") or an ISO code ("EUR") may stand before or after. An empty
// cell reads as 0. False for anything else and for amounts beyond
// kMaxAmount.
bool ReadImportAmount(std::string_view cell, std::int64_t &cents);

// An amount as the account keeps it: no sign, no thousands separator, two
// decimals after the user's decimal separator ("1234,56").
AnsiString CentsAmountText(std::int64_t cents);

struct ImportAmounts
{
    AnsiString expense; // DEBIT, empty when none
    AnsiString income;  // CREDIT, empty when none
};

// The amounts of one line. `oneSignedColumn` when "Gasto" and "Ingreso" are
// the same column (its cell is `expenseCell`): a negative amount is an
// expense, a positive one an income. Otherwise each from its own column
// (empty when not mapped): a minus in "Gasto" stays an expense, a minus in
// "Ingreso" books an expense. An amount of 0 is no amount. False with the
// refusal in `error` when a cell cannot be read.
bool ImportRowAmounts(std::string_view expenseCell,
                      std::string_view incomeCell,
                      bool oneSignedColumn,
                      ImportAmounts &amounts,
                      QString &error);

// `Importe no válido "…"` and "Importación abandonada" on the next line.
QString InvalidAmountMessage(std::string_view cell);

} // namespace balanzo
