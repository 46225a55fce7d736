// The search ("Buscar un registro") and replace ("Reemplazar") windows' rules.
// Both walk the entries in the order the entries grid shows them, under its
// current sort and filter: the caller hands in that sequence of rows. Each
// window keeps a position, the row its next search starts from.
//
// A split entry ("[Operación desglosada]") is searched and replaced in its
// split lines' categories and subcategories, never in its own CAT and SCAT.
#pragma once

#include "engine/EntryRules.h"
#include "model/DataObject.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace balanzo {

class UserMessages;

// The grid's rows, in its order, as far as its filter lets through.
using EntryRows = std::vector<TApunte *>;

// "En el campo" of the search window, in list order.
enum class SearchField { Date, Type, Payee, Category, Subcategory, Note, Debit, Credit };
QStringList SearchFieldNames(); // "Fecha", "Tipo", "Tercero", ... "Ingreso"

// "En el campo" of the replace window, in list order.
enum class ReplaceField { Type, Payee, Category, Subcategory, Note };
QStringList ReplaceFieldNames(); // "Tipo", "Tercero", "Categoría", "Subcategoría", "Nota"

// Whether the entry's field holds the text: contained ignoring case, or
// equal ignoring case when exact. Amounts ("Gasto", "Ingreso") must contain
// the text as typed.
bool EntryMatches(const TApunte &entry, SearchField field, std::string_view text, bool exact);

struct SearchCriteria
{
    AnsiString text; // "Texto a buscar"
    SearchField field = SearchField::Date;
    bool exact = false; // "Buscar la ocurrencia exacta"
};

// TForm_Search's state while the program runs.
class EntrySearch
{
public:
    struct Found
    {
        int row = -1; // to focus; -1 when nothing was found
        TApunte *entry = nullptr;
        QString label; // "Encontrado el:  <date>"; empty when nothing was found
    };

    // Showing the window starts again from the first row.
    void reset() { m_position = 0; }
    int position() const { return m_position; }

    // "&Buscar": the next matching row from the position to the last row
    // (no wrap-around). Other criteria than the last search's start from the
    // first row. Nothing found: "Registro no encontrado" and the next search
    // starts from the first row.
    Found find(const EntryRows &rows, const SearchCriteria &criteria, UserMessages &messages);

private:
    int m_position = 0;
    SearchCriteria m_last;
};

struct ReplaceCriteria
{
    AnsiString text;        // "Texto a buscar"; always matched whole, ignoring case
    AnsiString replacement; // "Reemplazar por"
    ReplaceField field = ReplaceField::Type;
};

// TFormReplace's state while the program runs.
class EntryReplace
{
public:
    struct Replaced
    {
        // Unsorted for one entry (the grid is redrawn), Sorted for all.
        EntryChange change;
        int row = -1; // "&Reemplazar": the changed row, to focus
        int count = 0;
    };

    void reset() { m_position = 0; }
    int position() const { return m_position; }

    // "&Reemplazar": the first matching row from the position is changed.
    // The replacement is cleaned of reserved characters; the split marker
    // "[Operación desglosada]" is refused with a message. Marks the account
    // modified when an entry changed.
    Replaced replaceNext(TDataObject &document,
                         const EntryRows &rows,
                         const ReplaceCriteria &criteria,
                         UserMessages &messages);

    // "Reemplazar &todo": every matching row from the position to the end;
    // "Reemplazo terminado" or "Registro no encontrado". The position stays.
    Replaced replaceAll(TDataObject &document,
                        const EntryRows &rows,
                        const ReplaceCriteria &criteria,
                        UserMessages &messages);

private:
    int m_position = 0;
    AnsiString m_lastText;
    ReplaceField m_lastField = ReplaceField::Type;
    void restartOnNewCriteria(const ReplaceCriteria &criteria);
};

} // namespace balanzo
