/*
 * Keeps the open account's lists sorted, numbered and free of repeated names, and supplies the
 * memory for its entries. AppendEntry numbers entries as they arrive, and SortEntries later uses
 * that number to order entries of the same date. A view attached through Apuntes.DataSource is
 * told when the entry list is cleared and before and after it is sorted. Payee and type names are
 * searched without regard to case before a new one is added.
 */
#include "model/DataObject.h"

#include "model/RecordPool.h"
#include "model/ReservedChars.h"

namespace balanzo {

namespace {

// One pool serves the whole program, with blocks sized for exactly one TApunte; a request of
// another size must not reach it.
RecordPool &entryPool()
{
    // Never destroyed: entries may still be freed while the program ends.
    static RecordPool *pool = new RecordPool(sizeof(TApunte));
    return *pool;
}

} // namespace

// Under the address sanitizer entries stay single heap blocks, so it can
// still catch a use after free.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BALANZO_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(BALANZO_ADDRESS_SANITIZER)
constexpr bool kPooledEntries = false;
#else
constexpr bool kPooledEntries = true;
#endif

void *TApunte::operator new(std::size_t size)
{
    // The size differs when a class derived from TApunte is created through this inherited
    // operator; the general heap then serves it.
    if (!kPooledEntries || size != sizeof(TApunte))
        return ::operator new(size);
    return entryPool().allocate();
}

void TApunte::operator delete(void *entry, std::size_t size) noexcept
{
    // Must stay the same test as in operator new, or a heap block would be released to the pool or
    // a pool block to the heap.
    if (!kPooledEntries || size != sizeof(TApunte))
        ::operator delete(entry);
    else
        entryPool().release(entry);
}

// The constructor runs this too, so a new document and an emptied one start from the same header.
// A field added to TCuenta needs its default here, or it keeps the previous account's value.
void TCuenta::ResetHeader()
{
    for (auto *text :
         {&NAME, &SURNAME, &ADRESS1, &ADRESS2, &CITY, &BANK, &ADRESSBANK1, &ADRESSBANK2, &CITYBANK})
        *text = "";
    CODEP = "";
    CODEBANK = "";
    TELBANK = "";
    FAXBANK = "";
    SITEBANK = "";
    IDRIB = "";
    IDGUICHET = "";
    IDCLERIB = "";
    IDCOMPTE = "";
    IDIBAN = "";
    IDBIC = "";
    Password = "";
    CURRENCYSTRING = "\x80";
    PRECEDENT = NoDate;
    RAPP = NoDate;
    ECHEANCED = true;
    ECHEANCEINSERT = true;
    ECHEANCEDAYMIN = 61;
    SOLDEAUTORISE = true;
    CRYPT = true;
    CONTREVALEUR = false;
    CONTREOPP = 0;
    CONTRETAUX = 6.55957;
    CONTREMONEY = "";
    GROUP = "";
}

AnsiString TypeKindText(std::uint8_t operationType)
{
    // 1 is income; any other value reads as an expense.
    return operationType == 1 ? "Ingreso" : "Gasto";
}

int TTercerosList::FindPayee(std::string_view name) const
{
    for (int i = 0; i < count(); ++i) {
        if (ansiSameText(at(i).NAMETIERS, name))
            return i;
    }
    return -1;
}

int TTiposList::FindType(std::string_view name) const
{
    for (int i = 0; i < count(); ++i) {
        if (ansiSameText(at(i).NAME, name))
            return i;
    }
    return -1;
}

TDataObject::~TDataObject()
{
    // Members are destroyed after this body, so the list no longer holds a view by the time its
    // entries go.
    Apuntes.DataSource = nullptr;
}

void TDataObject::ClearEntries()
{
    // Emptied before the view is told, so the view finds no entries when it reads the list again.
    // The view stays attached.
    Apuntes.clear();
    if (Apuntes.DataSource)
        Apuntes.DataSource->DataChanged();
}

bool entryLess(const TApunte &a, const TApunte &b)
{
    // NoDate (-700000) sorts ahead of every valid date, as 0001-01-01 is day -693593.
    if (a.DATE != b.DATE)
        return a.DATE < b.DATE;
    return a.SequenceNumber < b.SequenceNumber;
}

void TDataObject::SortEntries()
{
    // The view must hear OrderChanging while the entries are still in their old places, to note
    // what its focus and selection are on.
    TApunteDataSource *const view = Apuntes.DataSource;
    if (view)
        view->OrderChanging();
    Apuntes.sort(entryLess);
    if (view)
        view->OrderChanged();
}

void TDataObject::SortSchedule()
{
    Vencimientos.sort([](const TVencimiento &a, const TVencimiento &b) {
        if (a.OPERATIONECH != b.OPERATIONECH)
            return a.OPERATIONECH > b.OPERATIONECH; // income first
        if (a.DATEDEB != b.DATEDEB)
            return a.DATEDEB < b.DATEDEB;
        // Zero means equal apart from case, and the next key then decides.
        if (const int c = ansiCompareText(a.TYPEECH, b.TYPEECH))
            return c < 0;
        return ansiCompareText(a.TIERSECH, b.TIERSECH) < 0;
    });
}

void TDataObject::SortBudget()
{
    Presupuestos.sort([](const TPresupuesto &a, const TPresupuesto &b) {
        if (a.TYPEOP != b.TYPEOP)
            return a.TYPEOP < b.TYPEOP;
        if (const int c = ansiCompareText(a.CATBUD, b.CATBUD))
            return c < 0;
        if (const int c = ansiCompareText(a.SCATBUD, b.SCATBUD))
            return c < 0;
        return ansiCompareText(a.PERIODEBUD, b.PERIODEBUD) < 0;
    });
}

void TDataObject::SortNotes()
{
    Notas.sort([](const TNota &a, const TNota &b) { return ansiCompareText(a.NAME, b.NAME) < 0; });
}

TApunte &TDataObject::AppendEntry(std::unique_ptr<TApunte> entry)
{
    // Read before the add, so the first entry of an empty list gets 0.
    entry->SequenceNumber = Apuntes.count();
    return Apuntes.add(std::move(entry));
}

// Both look the name up as it would be stored, so a name with a reserved
// character is not added again on every import.
void TDataObject::AddTypeIfMissing(std::string_view name, bool expense)
{
    if (name.empty())
        return;
    AnsiString stored = ReplaceReservedChars(name);
    // A type already there keeps its own OPERATIONTYPE, even when expense says otherwise.
    if (Tipos.FindType(name) >= 0 || Tipos.FindType(stored) >= 0)
        return;
    TTipo &type = Tipos.add();
    type.NAME = std::move(stored);
    // The same coding TypeKindText reads: 1 for income, 0 for an expense.
    type.OPERATIONTYPE = expense ? 0 : 1;
}

void TDataObject::AddPayeeIfMissing(std::string_view name)
{
    if (name.empty())
        return;
    AnsiString stored = ReplaceReservedChars(name);
    if (Terceros.FindPayee(name) >= 0 || Terceros.FindPayee(stored) >= 0)
        return;
    Terceros.add().NAMETIERS = std::move(stored);
}

} // namespace balanzo
