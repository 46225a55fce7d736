// An entry for a test, written with only the values that matter to it:
//
//     Entry(encodeDate(2026, 3, 1)).debit("12,50").payee("Mercadona").addTo(document);
//
// Texts are given in UTF-8 and kept in the document's Windows-1252; the value
// date is the date unless one is given.
#pragma once

#include "model/AnsiText.h"
#include "model/DataObject.h"
#include "model/Dates.h"
#include "model/Records.h"

#include <memory>

namespace balanzo::test {

class Entry
{
public:
    explicit Entry(TDateTime date = NoDate) { m_entry.DATE = date; }

    Entry &valueDate(TDateTime date)
    {
        m_entry.DATEVALUE = date;
        m_valueDateSet = true;
        return *this;
    }
    Entry &debit(const char *amount) { return set(m_entry.DEBIT, amount); }
    Entry &credit(const char *amount) { return set(m_entry.CREDIT, amount); }
    Entry &payee(const char *name) { return set(m_entry.TIERS, name); }
    Entry &category(const char *name) { return set(m_entry.CAT, name); }
    Entry &subcategory(const char *name) { return set(m_entry.SCAT, name); }
    Entry &type(const char *name) { return set(m_entry.TYPE, name); }
    Entry &notes(const char *text) { return set(m_entry.NOTES, text); }
    // "" not pointed, "P" pointed, "R" reconciled; the date it was marked on.
    Entry &mark(const char *mark, TDateTime on = NoDate)
    {
        m_entry.DATEP = on;
        return set(m_entry.P, mark);
    }

    // The entry appended to the document's list, as the program appends one.
    TApunte &addTo(TDataObject &document) const
    {
        auto entry = std::make_unique<TApunte>(m_entry);
        if (!m_valueDateSet)
            entry->DATEVALUE = entry->DATE;
        return document.AppendEntry(std::move(entry));
    }

private:
    Entry &set(AnsiString &field, const char *utf8)
    {
        field = utf8ToAnsi(utf8);
        return *this;
    }

    TApunte m_entry;
    bool m_valueDateSet = false;
};

} // namespace balanzo::test
