// The grouped form of the entries grid: one heading row per value of the
// grouping column (per month for "Fecha"), the entries of that value under it
// in the order the filter shows them, and a closing row with the group's sums
// of "Gasto" and "Ingreso". Built from the rows the filter lets through and
// built again whenever they change.
#pragma once

#include "app/ui/entries/EntriesFilter.h"

#include <QAbstractItemModel>

#include <vector>

namespace balanzo {

// The value an entry is grouped under: the month ("mmmm yyyy") for "Fecha",
// the cell text for any other column.
QString EntryGroupText(const TApunte &entry, int column);

class EntriesGroupModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit EntriesGroupModel(EntriesFilter &filter, QObject *parent = nullptr);

    EntriesFilter &filter() const { return m_filter; }

    // -1: no grouping (the model is empty).
    int groupColumn() const { return m_groupColumn; }
    void setGroupColumn(int column);

    int groupCount() const { return int(m_groups.size()); }
    QString groupText(int group) const;
    int groupEntryCount(int group) const;
    EntrySums groupSums(int group) const;
    QModelIndex groupIndex(int group) const;

    bool isGroupRow(const QModelIndex &index) const;
    bool isTotalRow(const QModelIndex &index) const;
    // The entry shown on a row, or nullptr for heading and sum rows.
    const TApunte *entryAt(const QModelIndex &index) const;
    // The filter's rows in the order the groups show them.
    const std::vector<int> &shownOrder() const { return m_shownOrder; }
    // The row showing the filter's row, or an invalid index.
    QModelIndex indexOfFilterRow(int filterRow, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // Heading rows: "<caption>: <value> (<count>)"; sum rows: the sums under
    // "Gasto" and "Ingreso"; entry rows: what the filter shows.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Sorting sorts the filter; the groups follow.
    void sort(int column, Qt::SortOrder order) override;

    void rebuild();

private:
    struct Group
    {
        QString text;
        double number = 0; // the month or amount the groups are ordered by
        std::vector<int> filterRows;
        EntrySums sums;
    };

    QString sumText(const Group &group, int column) const;

    EntriesFilter &m_filter;
    int m_groupColumn = -1;
    std::vector<Group> m_groups;
    std::vector<int> m_shownOrder;
    // Filter row -> (group, position in the group).
    std::vector<std::pair<int, int>> m_placeOfFilterRow;
};

} // namespace balanzo
