// Entries a bank file brings, appended to the account: each after the ones
// already there, and the types and payees it names added to the shared lists
// when they lack them. Both bank imports go through here.
#pragma once

#include "model/DataObject.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace balanzo {

// A text of a bank file as the account keeps it: control characters, the
// non-breaking space and the reserved characters become spaces, and blanks go
// from both ends (a payee "MERCADONA;" is "MERCADONA", a payee ";" none).
AnsiString StoredImportText(std::string_view text);

struct ImportedType
{
    AnsiString name;
    bool expense = false;
};

struct ImportOutcome
{
    int imported = 0;
    // The last entry added (the grid shows it), or nullptr.
    TApunte *lastImported = nullptr;
    // What the shared lists gained, in the order added.
    std::vector<ImportedType> addedTypes;
    std::vector<AnsiString> addedPayees;
};

class ImportedEntries
{
public:
    explicit ImportedEntries(TDataObject &document);

    // Appends the entry with the next sequence number, so that it follows
    // the entries of its date after the next sort. A type or payee the
    // shared lists lack, ignoring case, is added under its stored name
    // (ReplaceReservedChars); a type as an expense when the entry has an
    // expense amount, else as an income. Categories are not added. Marks the
    // account modified; sorting and the balances are the caller's refresh.
    TApunte &append(std::unique_ptr<TApunte> entry);

    const ImportOutcome &outcome() const { return m_outcome; }

private:
    TDataObject &m_document;
    // The names of the lists as they compare, ignoring case: a long file
    // may bring a new payee on every line, and looking each one up along
    // the whole list would make its import quadratic.
    std::unordered_set<AnsiString> m_types;
    std::unordered_set<AnsiString> m_payees;
    ImportOutcome m_outcome;
};

} // namespace balanzo
