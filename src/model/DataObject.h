// The open account in memory: header, entries, scheduled entries and budget
// lines, and the reference lists every account shares (payees, operation
// types, notes). One document lives for the whole run; opening another
// account empties and refills the account part only.
#pragma once

#include "model/LXList.h"
#include "model/Records.h"

namespace balanzo {

// What the entries grid reads the entry list through; told when the list
// changes as a whole.
class TApunteDataSource
{
public:
    virtual ~TApunteDataSource() = default;
    virtual void DataChanged() = 0;
    // Around a sort: the same entries, in other places. A view keeps its
    // focus and selection on the entries they were on.
    virtual void OrderChanging() {}
    virtual void OrderChanged() {}
};

class TApuntesList : public TLXList<TApunte>
{
public:
    TApunteDataSource *DataSource = nullptr;
};
class TVencList : public TLXList<TVencimiento>
{
};
class TPresupList : public TLXList<TPresupuesto>
{
};
class TTercerosList : public TLXList<TTercero>
{
public:
    // Index of the first payee of that name, ignoring case, or -1.
    int FindPayee(std::string_view name) const;
};
class TTiposList : public TLXList<TTipo>
{
public:
    int FindType(std::string_view name) const;
};
class TNotasList : public TLXList<TNota>
{
};

class TDataObject
{
public:
    TDataObject() { Cuenta.ResetHeader(); }
    ~TDataObject();
    TDataObject(const TDataObject &) = delete;
    TDataObject &operator=(const TDataObject &) = delete;

    TApuntesList Apuntes;
    TVencList Vencimientos;
    TPresupList Presupuestos;
    TTercerosList Terceros;
    TTiposList Tipos;
    TNotasList Notas;
    // Version of the account file last read; decides how its dates and
    // scrambled texts are decoded.
    std::int32_t FileVersion = 0;
    TCuenta Cuenta;
    // Set by every change of the open account; decides whether a save stamps
    // today as the last-modification date. Saving does not clear it.
    bool AccountModified = false;

    void ResetHeader() { Cuenta.ResetHeader(); }
    void ClearEntries();
    void ClearSchedule() { Vencimientos.clear(); }
    void ClearBudget() { Presupuestos.clear(); }
    void ClearPayees() { Terceros.clear(); }
    void ClearTypes() { Tipos.clear(); }
    void ClearNotes() { Notas.clear(); }

    void SortEntries();
    void SortSchedule();
    void SortBudget();
    void SortNotes();

    // Appends the entry with the next sequence number (count minus one after
    // the append).
    TApunte &AppendEntry(std::unique_ptr<TApunte> entry);

    void AddTypeIfMissing(std::string_view name, bool expense);
    void AddPayeeIfMissing(std::string_view name);
};

// The order entries are shown, balanced and written in: date, then sequence.
bool entryLess(const TApunte &a, const TApunte &b);

} // namespace balanzo
