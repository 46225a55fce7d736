#include "exchange/ImportedEntries.h"

#include "exchange/DelimitedFile.h"
#include "model/ReservedChars.h"

namespace balanzo {

namespace {

template<class List, class Name>
std::unordered_set<AnsiString> knownNames(const List &list, Name name)
{
    std::unordered_set<AnsiString> names;
    for (int i = 0; i < list.count(); ++i)
        names.insert(ansiUpperCase(name(list[i])));
    return names;
}

// Whether `name` (or its stored form) is not yet among `known`; it is from
// now on.
bool addIfMissing(std::unordered_set<AnsiString> &known, std::string_view name)
{
    if (name.empty())
        return false;
    const AnsiString stored = ReplaceReservedChars(name);
    if (known.count(ansiUpperCase(name)) > 0 || known.count(ansiUpperCase(stored)) > 0)
        return false;
    known.insert(ansiUpperCase(stored));
    return true;
}

} // namespace

AnsiString StoredImportText(std::string_view text)
{
    // Unlike a name the user types, a bank's text made only of reserved
    // characters is not kept as it is: it would break the split and category
    // texts of the files.
    AnsiString stored = CleanCellText(text);
    for (char &c : stored) {
        if (IsReservedChar(c))
            c = ' ';
    }
    return CleanCellText(stored);
}

ImportedEntries::ImportedEntries(TDataObject &document)
    : m_document(document)
    , m_types(knownNames(document.Tipos, [](const TTipo &type) { return type.NAME; }))
    , m_payees(knownNames(document.Terceros, [](const TTercero &payee) { return payee.NAMETIERS; }))
{
}

TApunte &ImportedEntries::append(std::unique_ptr<TApunte> entry)
{
    TApunte &added = m_document.AppendEntry(std::move(entry));
    ++m_outcome.imported;
    m_outcome.lastImported = &added;
    m_document.AccountModified = true;

    // As TDataObject::AddTypeIfMissing and AddPayeeIfMissing add them.
    const bool expense = !added.DEBIT.empty();
    if (addIfMissing(m_types, added.TYPE)) {
        TTipo &type = m_document.Tipos.add();
        type.NAME = ReplaceReservedChars(added.TYPE);
        type.OPERATIONTYPE = expense ? 0 : 1;
        m_outcome.addedTypes.push_back({type.NAME, expense});
    }
    if (addIfMissing(m_payees, added.TIERS)) {
        TTercero &payee = m_document.Terceros.add();
        payee.NAMETIERS = ReplaceReservedChars(added.TIERS);
        m_outcome.addedPayees.push_back(payee.NAMETIERS);
    }
    return added;
}

} // namespace balanzo
