// The columns of the entries grid and how each one reads an entry. Kept free
// of widgets so that the filter, the search and the tests share one reading.
#pragma once

#include "model/Records.h"

#include <QString>
#include <QStringList>

#include <array>
#include <string_view>

namespace balanzo {

class TApuntesList;

enum EntryColumn {
    ApunteFechaCol,
    ApunteTipoCol,
    ApunteTerceroCol,
    ApunteCatCol,
    ApunteSCatCol,
    ApunteNotaCol,
    ApunteAdjCol,
    ApuntePuntCol,
    ApunteGastoCol,
    ApunteIngresoCol,
    ApunteSaldoCol,
    EntryColumnCount
};

// The heading of a column, and its longer form for the heading's hint
// (empty when it has none).
QString EntryColumnCaption(int column);
QString EntryColumnLongCaption(int column);

bool IsMoneyColumn(int column);

// The category texts of the entry's splits joined by "/", each one left out
// when it already occurs in the text so far; `subcategories` joins the
// non-empty subcategories instead.
AnsiString JoinSplitCategories(const TApunte &entry, bool subcategories);

// What a cell shows as text: the short date, the texts (joined split
// categories for a split entry), the attachment and mark as stored, and the
// money texts, empty when they read as zero. "<no data>" for any other column.
AnsiString EntryColumnText(const TApunte &entry, int column);
// The same without a copy where the entry holds the text as it shows; a
// text made for the cell is kept in `made`, which must outlive the view.
std::string_view EntryColumnText(const TApunte &entry, int column, AnsiString &made);

// The money text of an amount as the grid shows it: empty for zero.
AnsiString GridMoneyText(double value);

// The columns whose filter box offers the texts the column holds.
bool HasFilterChoices(int column);

// Those texts, each once ignoring case (the first spelling met) and in the
// program's list order (Spanish, ignoring case); empty cells left out.
QStringList FilterChoices(const TApuntesList &entries, int column);

} // namespace balanzo

namespace balanzo {

// The "Buscar" test of one entry: the text (and its form with "." read as ",")
// occurs, in lower case, in the date, type, payee, amounts, running balance,
// category, subcategory, note, pointing date, or any split's category or
// subcategory of a split entry.
class EntryQuickSearch
{
public:
    explicit EntryQuickSearch(std::string_view text);
    // Blanks only: the search does nothing.
    bool empty() const { return m_empty; }
    bool matches(const TApunte &entry) const;

private:
    // The last date written out: the rows come in date order, so a day's
    // entries write it once.
    struct DateText
    {
        bool known = false;
        TDateTime date = NoDate;
        AnsiString text;
    };
    static const AnsiString &dateText(TDateTime date, DateText &last);

    AnsiString m_text;
    AnsiString m_commaText;
    bool m_empty = true;
    mutable DateText m_date;
    mutable DateText m_pointedDate;
};

} // namespace balanzo
