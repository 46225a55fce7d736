// What the benchmarks and the timing tools share: opening an account the way
// the program does, with a user who is never told anything.
#pragma once

#include "engine/Balances.h"
#include "ports/Headless.h"

#include <string>

namespace balanzo::bench {

// Opens the account file into an empty document as the program does: the
// whole file parsed, every part read, the entries sorted and the balances
// computed. No password is asked for; throws std::runtime_error when a part
// cannot be read, and the reader's errors for a file that is not an account.
Balances OpenAccountFile(const QString &path, TDataObject &document);

// The amount with two decimals and a decimal point, as ledger prints it.
std::string PlainAmount(double value);

} // namespace balanzo::bench
