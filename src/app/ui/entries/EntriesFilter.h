// The filter row of the entries grid: one text per column, "*" for any run of
// characters and "?" for one, compared without regard to case against the
// whole cell text; a text that starts with "=" asks for the rest exactly
// (still ignoring case), wildcards included, as the "Ver las operaciones"
// presets do for a payee or a type. In "Fecha", "from..to" (either side may
// be left empty) keeps the entries dated within those days, as a budget
// line's "Ver las operaciones" asks. The same test tells the balances which
// entries the grid shows.
#pragma once

#include "app/ui/entries/EntriesColumns.h"

#include <QSortFilterProxyModel>

#include <array>
#include <vector>

namespace balanzo {

class EntriesModel;

// One condition per column; an empty text is no condition.
using EntryFilterTexts = std::array<AnsiString, EntryColumnCount>;

// Whether the whole text fits the pattern, ignoring case.
bool WildcardMatch(std::string_view pattern, std::string_view text);

// Whether the cell text meets one condition of the filter row.
bool FilterConditionMatch(std::string_view condition, std::string_view text);

// Whether the entry meets every condition.
bool EntryMatchesFilter(const TApunte &entry, const EntryFilterTexts &filters);

// The "Ver las operaciones" presets: the whole filter for the entries of a
// payee, a type, a category (its name anywhere in the joined categories), or
// a subcategory of a category.
EntryFilterTexts PayeeFilter(std::string_view payee);
EntryFilterTexts TypeFilter(std::string_view type);
EntryFilterTexts CategoryFilter(std::string_view category);
EntryFilterTexts SubcategoryFilter(std::string_view category, std::string_view subcategory);
// The "Fecha" condition of the days from `from` to `to`, both included; NoDate
// leaves that side open. Empty when both are.
AnsiString DateRangeCondition(TDateTime from, TDateTime to);

// The sums of "Gasto" and "Ingreso" over some entries.
struct EntrySums
{
    Currency debit = 0;
    Currency credit = 0;
};

class EntriesFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // Sorted on "Fecha" ascending, as the grid always starts.
    explicit EntriesFilter(EntriesModel &entries, QObject *parent = nullptr);

    EntriesModel &entries() const { return m_entries; }

    QString filterText(int column) const;
    void setFilterText(int column, const QString &text);
    const EntryFilterTexts &filterTexts() const { return m_filters; }
    // Replaces every condition at once (the "Ver las operaciones" presets).
    void setFilterTexts(const EntryFilterTexts &filters);
    void clearFilters() { setFilterTexts({}); }

    // What the balances ask of the grid.
    bool filtered() const;
    bool isEntryShown(const TApunte &entry) const;

    // The entry of a row of this model, or nullptr.
    const TApunte *entryAt(int row) const;
    EntrySums visibleSums() const;

signals:
    // The conditions changed: the balances are recomputed over the rows shown.
    void filterChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    // Dates and amounts compare as numbers straight from the entries: the
    // grid sorts 100,000 rows again after every balance refresh.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // The place of each entry's text in the Spanish order of a text column
    // (equal texts, equal places), made when that column is first sorted and
    // dropped whenever the entries change: the grid sorts again after every
    // balance refresh, and comparing two numbers is what keeps that quick.
    const std::vector<int> &textRanks(int column) const;
    // Likewise the amounts of "Gasto" or "Ingreso", read once from their texts.
    const std::vector<double> &amountKeys(int column) const;
    void dropSortKeys() const;

    EntriesModel &m_entries;
    EntryFilterTexts m_filters;
    mutable int m_keysColumn = -1;
    mutable std::vector<int> m_textRanks;
    mutable int m_amountsColumn = -1;
    mutable std::vector<double> m_amountKeys;
};

} // namespace balanzo
