/*
 * Arranges the filtered entries as a tree of two levels: a heading for each distinct text of the
 * grouping column, with its entries and a closing row of sums beneath. rebuild() stores row
 * numbers of the filter model, not entries, so while grouping is on it runs again whenever the
 * filter signals a change. An index's internal id tells a heading from the rows under it and names
 * their group. Entry cells, column headers and sorting are handed on to the filter model.
 */
#include "app/ui/entries/EntriesGrouping.h"

#include "app/ui/entries/EntriesModel.h"
#include "model/AnsiText.h"
#include "model/Dates.h"
#include "model/Formats.h"

#include <QFont>

#include <algorithm>
#include <map>

namespace balanzo {

namespace {

// Heading rows have no parent; the rows under group g carry g + 1.
constexpr quintptr HeadingId = 0;

} // namespace

// Undated entries share the group with the empty text, and so do amounts whose cell is blank
// because they read as zero.
QString EntryGroupText(const TApunte &entry, int column)
{
    if (column == ApunteFechaCol)
        return hasDate(entry.DATE) ? ansiToQString(FormatDateTime("mmmm yyyy", entry.DATE))
                                   : QString();
    return ansiToQString(EntryColumnText(entry, column));
}

EntriesGroupModel::EntriesGroupModel(EntriesFilter &filter, QObject *parent)
    : QAbstractItemModel(parent)
    , m_filter(filter)
{
    // A changed value can move an entry to another group or alter its sums, so dataChanged
    // rebuilds too. Without a grouping column the tree is empty and has nothing to renew.
    auto again = [this] {
        if (m_groupColumn >= 0)
            rebuild();
    };
    connect(&m_filter, &QAbstractItemModel::modelReset, this, again);
    connect(&m_filter, &QAbstractItemModel::layoutChanged, this, again);
    connect(&m_filter, &QAbstractItemModel::rowsInserted, this, again);
    connect(&m_filter, &QAbstractItemModel::rowsRemoved, this, again);
    connect(&m_filter, &QAbstractItemModel::dataChanged, this, again);
}

// Any column outside the grid turns grouping off, and the rebuild then leaves an empty model.
void EntriesGroupModel::setGroupColumn(int column)
{
    if (column < 0 || column >= EntryColumnCount)
        column = -1;
    if (column == m_groupColumn)
        return;
    m_groupColumn = column;
    rebuild();
}

// The whole change sits between beginResetModel and endResetModel, so indexes obtained before it
// are no longer valid afterwards and have to be asked for again, for instance through
// indexOfFilterRow.
void EntriesGroupModel::rebuild()
{
    beginResetModel();
    m_groups.clear();
    m_shownOrder.clear();
    m_placeOfFilterRow.clear();
    if (m_groupColumn >= 0) {
        const int rows = m_filter.rowCount();
        std::map<QString, size_t> groupOfText;
        for (int row = 0; row < rows; ++row) {
            const TApunte *entry = m_filter.entryAt(row);
            if (!entry)
                continue;
            const QString text = EntryGroupText(*entry, m_groupColumn);
            // The size of m_groups is the position a new group is about to take; for a known text
            // nothing is inserted and the stored position comes back. These positions hold only
            // until the groups are sorted below.
            auto [place, added] = groupOfText.try_emplace(text, m_groups.size());
            if (added) {
                Group group;
                group.text = text;
                if (m_groupColumn == ApunteFechaCol && hasDate(entry->DATE)) {
                    const DateParts parts = decodeDate(entry->DATE);
                    // Counting in months keeps years in sequence: December 2023 gives 24288 and
                    // January 2024 gives 24289.
                    group.number = parts.year * 12.0 + parts.month;
                } else if (m_groupColumn == ApunteGastoCol) {
                    // The first entry met supplies the sorting number for its group, whose entries
                    // all share the same cell text.
                    group.number = AmountValue(entry->DEBIT);
                } else if (m_groupColumn == ApunteIngresoCol) {
                    group.number = AmountValue(entry->CREDIT);
                } else if (m_groupColumn == ApunteSaldoCol) {
                    group.number = entry->RunningBalance;
                }
                m_groups.push_back(std::move(group));
            }
            // Taken after the push_back above, which may move the groups in memory and would leave
            // an earlier reference dangling.
            Group &group = m_groups[place->second];
            // Rows are added in filter order, so the entries of a group keep the sorting of the
            // grid.
            group.filterRows.push_back(row);
            group.sums.debit += doubleToCurrency(AmountValue(entry->DEBIT));
            group.sums.credit += doubleToCurrency(AmountValue(entry->CREDIT));
        }
        // Months and amounts in value order, texts alphabetically.
        const bool byNumber = m_groupColumn == ApunteFechaCol || IsMoneyColumn(m_groupColumn);
        std::stable_sort(
            m_groups.begin(), m_groups.end(), [byNumber](const Group &a, const Group &b) {
                if (byNumber)
                    return a.number < b.number;
                return QString::localeAwareCompare(a.text, b.text) < 0;
            });
        // Places are filled in after the sort, when the group numbers are final. A row whose entry
        // could not be read keeps -1, which indexOfFilterRow answers with an invalid index.
        m_placeOfFilterRow.assign(size_t(rows), {-1, -1});
        for (size_t g = 0; g < m_groups.size(); ++g) {
            const std::vector<int> &filterRows = m_groups[g].filterRows;
            for (size_t i = 0; i < filterRows.size(); ++i) {
                // Collects the filter rows in the order the tree shows them, leaving out headings
                // and sums.
                m_shownOrder.push_back(filterRows[i]);
                m_placeOfFilterRow[size_t(filterRows[i])] = {int(g), int(i)};
            }
        }
    }
    endResetModel();
}

QString EntriesGroupModel::groupText(int group) const
{
    return group >= 0 && group < groupCount() ? m_groups[size_t(group)].text : QString();
}

int EntriesGroupModel::groupEntryCount(int group) const
{
    return group >= 0 && group < groupCount() ? int(m_groups[size_t(group)].filterRows.size()) : 0;
}

EntrySums EntriesGroupModel::groupSums(int group) const
{
    return group >= 0 && group < groupCount() ? m_groups[size_t(group)].sums : EntrySums();
}

QModelIndex EntriesGroupModel::groupIndex(int group) const
{
    return group >= 0 && group < groupCount() ? createIndex(group, 0, HeadingId) : QModelIndex();
}

bool EntriesGroupModel::isGroupRow(const QModelIndex &index) const
{
    return index.isValid() && index.internalId() == HeadingId;
}

// The sums come one past the last entry: a group of three entries has them in row 3.
bool EntriesGroupModel::isTotalRow(const QModelIndex &index) const
{
    if (!index.isValid() || index.internalId() == HeadingId)
        return false;
    return index.row() == groupEntryCount(int(index.internalId() - 1));
}

// An index of another model is refused because its internal id would be misread as a group number.
// Headings and sums rows have no entry and give nullptr.
const TApunte *EntriesGroupModel::entryAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.internalId() == HeadingId || index.model() != this)
        return nullptr;
    const int group = int(index.internalId() - 1);
    if (group >= groupCount() || index.row() >= groupEntryCount(group))
        return nullptr;
    return m_filter.entryAt(m_groups[size_t(group)].filterRows[size_t(index.row())]);
}

// The reverse of entryAt, from a filter row to its place in the tree. With grouping off the table
// of places is empty, so the result is invalid.
QModelIndex EntriesGroupModel::indexOfFilterRow(int filterRow, int column) const
{
    if (filterRow < 0 || size_t(filterRow) >= m_placeOfFilterRow.size())
        return QModelIndex();
    const auto [group, position] = m_placeOfFilterRow[size_t(filterRow)];
    if (group < 0)
        return QModelIndex();
    return createIndex(position, column, quintptr(group + 1));
}

// Rows under heading 2 carry id 3, since 0 is taken by the headings; parent() subtracts the one
// again.
QModelIndex EntriesGroupModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    if (!parent.isValid())
        return createIndex(row, column, HeadingId);
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex EntriesGroupModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == HeadingId)
        return QModelIndex();
    return createIndex(int(child.internalId() - 1), 0, HeadingId);
}

int EntriesGroupModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return groupCount();
    // Only the first cell of a heading has children, which agrees with parent() returning column
    // 0.
    if (parent.internalId() != HeadingId || parent.column() != 0)
        return 0;
    // The entries and the row of sums.
    return groupEntryCount(parent.row()) + 1;
}

int EntriesGroupModel::columnCount(const QModelIndex &) const
{
    return EntryColumnCount;
}

// Formats directly and not through GridMoneyText, so a sum of zero is written out where an entry's
// cell would be blank.
QString EntriesGroupModel::sumText(const Group &group, int column) const
{
    if (column == ApunteGastoCol)
        return ansiToQString(Format("%m", {currencyToDouble(group.sums.debit)}));
    if (column == ApunteIngresoCol)
        return ansiToQString(Format("%m", {currencyToDouble(group.sums.credit)}));
    return QString();
}

QVariant EntriesGroupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (index.internalId() == HeadingId) {
        const Group &group = m_groups[size_t(index.row())];
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            // Every column answers: the heading spans the row from the first
            // column shown, whichever that is.
            return QStringLiteral("%1: %2 (%3)")
                .arg(EntryColumnCaption(m_groupColumn), group.text)
                .arg(group.filterRows.size());
        }
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return QVariant();
    }
    const int groupNumber = int(index.internalId() - 1);
    if (groupNumber >= groupCount())
        return QVariant();
    const Group &group = m_groups[size_t(groupNumber)];
    // The row after the last entry has no filter row behind it, so it has to be answered here,
    // before filterRows is indexed below.
    if (size_t(index.row()) >= group.filterRows.size()) {
        // The group's sums, as the page footer shows them.
        switch (role) {
        case Qt::DisplayRole:
            return sumText(group, index.column());
        case Qt::TextAlignmentRole:
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole: {
            QFont font;
            font.setBold(true);
            return font;
        }
        default:
            return QVariant();
        }
    }
    // An entry's cell answers every role exactly as the filter model does for that row.
    return m_filter.index(group.filterRows[size_t(index.row())], index.column()).data(role);
}

QVariant EntriesGroupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_filter.headerData(section, orientation, role);
}

// The sums row is enabled but not selectable, so a selection can hold only headings and entries.
Qt::ItemFlags EntriesGroupModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (isTotalRow(index))
        return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (index.internalId() == HeadingId)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// The filter sorts, and its layoutChanged signal brings the new order back through rebuild(). Only
// the entries within the groups follow the chosen direction; the headings stay in ascending order.
void EntriesGroupModel::sort(int column, Qt::SortOrder order)
{
    m_filter.sort(column, order);
}

} // namespace balanzo
