// Synthetic accounts for the benchmarks and the timing tools: a made-up but
// plausible Spanish household account (supermarket, fuel, rent, utilities,
// salary...), the same for the same size and starting number on every machine.
#pragma once

#include "model/DataObject.h"

#include <cstdint>
#include <iosfwd>

namespace balanzo::bench {

inline constexpr std::uint32_t kDefaultStart = 20260630;

// The date of the last entry; the entries spread over the ten years before it.
TDateTime lastGeneratedDate();

// Fills an empty document with an account of `entries` entries (at least 1):
// the creation entry first, then the others in date order, about 8% of them
// split and 3% transfers; a header with scrambled owner data and no password,
// a few scheduled entries and budget lines. The header's stored balance is
// the total of the entries, and the document is left unmodified, so saving
// it gives the same bytes every time.
void GenerateAccount(TDataObject &document, int entries, std::uint32_t start = kDefaultStart);

// The document's entries, in list order, as a journal for the `ledger`
// command-line tool (UTF-8): one transaction per entry against the account
// "Activos:Cuenta", so that ledger's balance of that account is the
// document's total balance.
void WriteLedgerJournal(const TDataObject &document, std::ostream &out);

} // namespace balanzo::bench
