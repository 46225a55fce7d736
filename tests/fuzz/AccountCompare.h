// Two documents read from account files compared in everything the file
// keeps, field by field, so a value the writer or the reader changes on the
// way round is named rather than just noticed.
#pragma once

#include "model/DataObject.h"

#include <string>

namespace balanzo::fuzz {

// The first difference, as "Apuntes[3].NOTES: \"a\" != \"b\"", or empty.
// Left out: what the file does not keep (the password as typed, the balances
// computed after reading, AccountModified) and the entries' sequence numbers,
// which count the file's records, dateless ones that were dropped included.
std::string accountDifference(const TDataObject &a, const TDataObject &b);

} // namespace balanzo::fuzz
