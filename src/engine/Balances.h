// The balances of an account over its entries in list order.
#pragma once

#include "model/DataObject.h"

#include <functional>

namespace balanzo {

struct Balances
{
    double total = 0;
    double valueDate = 0;           // "Saldo valor"
    double statementDifference = 0; // pointed balance minus the statement
    double today = 0;               // "Saldo hoy"
    double pointed = 0;             // "Saldo punteado"
    // A sum left the range of whole cents (only an account of impossible
    // amounts gets there): the sums stopped at the range's end.
    bool outOfRange = false;
};

// The statement balance typed in the reconciliation window; empty or "-"
// counts as 0, and so does a text that does not convert.
double StatementValue(std::string_view statementText);

// Walks the entries in their current order: writes every entry's running
// balance and stores the total in the header.
Balances ComputeBalances(TDataObject &document, std::string_view statementText);

// The same over the entries the grid shows only; running balances of those
// entries are rewritten, the header is not touched.
Balances ComputeFilteredBalances(TDataObject &document,
                                 std::string_view statementText,
                                 const std::function<bool(const TApunte &)> &IsEntryShown);

} // namespace balanzo
