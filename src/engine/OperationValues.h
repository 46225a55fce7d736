// What the entry form and the scheduled-entry form both hold of an
// operation: its amount, type, payee, category pair, note and transfer
// account, as the fields show them.
#pragma once

#include "model/AnsiText.h"

namespace balanzo {

struct OperationValues
{
    double amount = 0;
    AnsiString type;
    AnsiString payee;
    AnsiString category; // kSplitCategory for a split entry
    AnsiString subcategory;
    AnsiString note;
    AnsiString linkedAccount; // "Traspaso a la cuenta"; empty for none
};

} // namespace balanzo
