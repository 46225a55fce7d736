// The value date an operation type gives an entry: the day the bank counts
// the money from. Card payments, for instance, are charged on a fixed day of
// a later month.
#pragma once

#include "model/DataObject.h"

namespace balanzo {

// The value date of an entry of that type made on that date, or NoDate when
// the name or the date is empty, no type has that name (ignoring case), or
// the type's days are not whole numbers; the caller then keeps the value
// date it had. Modes: "El" (day D of this or a later month, depending on the
// closing day C), "Antes"/"Antes del" and "Después"/"Después del" (a number
// of days before or after); any other mode, "Ninguno" included, gives the
// date itself.
TDateTime ValueDateForType(const TTiposList &types, std::string_view typeName, TDateTime date);

} // namespace balanzo
