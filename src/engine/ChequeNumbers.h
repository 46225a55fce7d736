// Cheque numbers. A cheque has no field of its own: its number follows the
// operation type's name in TYPE after one space ("Cheque 0000012"), written
// with as many digits as the option "IdPrec" asks for.
#pragma once

#include "model/DataObject.h"

#include <cstdint>
#include <optional>

namespace balanzo {

// Whether a type name, or an entry's TYPE, names a cheque type: upper-cased
// it begins with "CHQ", "CHECK" or "CHEQUE" ("CHQ BBVA" does, "Cheq" does not).
bool IsChequeType(std::string_view typeText);

// The number with leading zeros up to `digits` ("IdPrec"); a wider number
// keeps all its digits.
AnsiString ChequeNumberText(std::int64_t number, int digits);

// The number a cheque field holds: digits only, blanks at both ends allowed;
// nothing for any other text or a number too large to count on.
std::optional<std::int64_t> ChequeNumberValue(std::string_view fieldText);

// What the cheque field proposes for a new entry: the last entry in list
// order whose TYPE is a cheque's decides, with all the digits of its TYPE
// read as one number plus one. Empty when there is no such entry or it has
// no number.
AnsiString ProposeChequeNumber(const TApuntesList &entries, int digits);

// The field after an entry is added: its number plus one; empty when it
// holds no number.
AnsiString NextChequeNumber(std::string_view fieldText, int digits);

// An entry's TYPE as the entry form loads it: for a cheque, the type's name
// (the digits taken out, trailing blanks trimmed) and the digits; otherwise
// TYPE itself and no number.
// A type text with its digits taken out and its trailing blanks trimmed:
// the type an entry's TYPE names ("Cheque 0000012" names "Cheque").
AnsiString TypeNameWithoutDigits(std::string_view typeText);

struct ChequeTypeParts
{
    AnsiString typeName;
    AnsiString number;
};
ChequeTypeParts SplitChequeType(std::string_view typeText);

// The type text with the cheque field's number after a space, written with
// `digits` digits. A field that holds no number adds nothing when
// `keepUnreadable` is false (modifying an entry) and is added as typed when
// it is true (adding one); an empty field adds nothing.
AnsiString TypeWithCheque(std::string_view typeText,
                          std::string_view chequeField,
                          int digits,
                          bool keepUnreadable);

} // namespace balanzo
