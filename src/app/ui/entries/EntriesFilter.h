// The filter row of the entries grid: one text per column, "*" for any run of
// characters and "?" for one, compared without regard to case against the
// whole cell text. The same test tells the balances which entries the grid
// shows.
#pragma once

#include "app/ui/entries/EntriesColumns.h"

#include <QSortFilterProxyModel>

#include <array>

namespace balanzo {

class EntriesModel;

// One condition per column; an empty text is no condition.
using EntryFilterTexts = std::array<AnsiString, EntryColumnCount>;

// Whether the whole text fits the pattern, ignoring case.
bool WildcardMatch(std::string_view pattern, std::string_view text);

// Whether the entry meets every condition.
bool EntryMatchesFilter(const TApunte &entry, const EntryFilterTexts &filters);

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
    EntriesModel &m_entries;
    EntryFilterTexts m_filters;
};

} // namespace balanzo
