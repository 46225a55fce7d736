/*
 * Presents a TApuntesList as a read-only Qt table, making each cell from its entry when a view
 * asks and keeping no cell values of its own. The list reports back through the DataSource pointer
 * set in the constructor. DataChanged resets the whole model; OrderChanging and OrderChanged must
 * come as a pair around a sort, the first noting which entry lies under each persistent index, the
 * second finding that entry's new row. valuesChanged is the light path, for a refresh that leaves
 * the rows and their order alone.
 */
#include "app/ui/entries/EntriesModel.h"

#include "engine/AccountStatus.h"
#include "model/AnsiText.h"

#include <QApplication>
#include <QStyle>

#include <unordered_map>

namespace balanzo {

// The classic palette's green, purple and red.
const QColor EntriesModel::SplitColor(0, 128, 0);
const QColor EntriesModel::TransferColor(128, 0, 128);
const QColor EntriesModel::NegativeColor(255, 0, 0);

namespace {

// The entry form prefixes every stored attachment with an 18-character time stamp;
// the hint shows the file's own name.
constexpr size_t kAttachmentStampLength = 18;

// Both fields must be filled: an entry with just one of them is coloured as a split or an ordinary
// entry.
bool isTransfer(const TApunte &entry)
{
    return !entry.LIAISON.empty() && !entry.ID_LIEN.empty();
}

// Dates, amounts and balances go out as values and not as text, because as text "10" would sort
// before "9".
QVariant sortValue(const TApunte &entry, int column)
{
    switch (column) {
    case ApunteFechaCol:
        return entry.DATE;
    case ApunteGastoCol:
        return AmountValue(entry.DEBIT);
    case ApunteIngresoCol:
        return AmountValue(entry.CREDIT);
    case ApunteSaldoCol:
        return entry.RunningBalance;
    default:
        return ansiToQString(EntryColumnText(entry, column));
    }
}

// No hint is an invalid QVariant and not an empty string, so that the view has nothing to show.
QVariant hint(const TApunte &entry, int column)
{
    switch (column) {
    case ApunteAdjCol:
        // A value of 18 characters or fewer has no file name after the stamp. The check also keeps
        // substr inside the string: a 25-character value gives its last 7 characters.
        if (entry.ATTACHMENT.size() <= kAttachmentStampLength)
            return QVariant();
        return ansiToQString(std::string_view(entry.ATTACHMENT).substr(kAttachmentStampLength));
    case ApuntePuntCol: {
        const AnsiString text = MarkText(entry.P);
        return text.empty() ? QVariant() : QVariant(ansiToQString(text));
    }
    default: {
        const AnsiString text = EntryColumnText(entry, column);
        return text.empty() ? QVariant() : QVariant(ansiToQString(text));
    }
    }
}

} // namespace

// The list must outlive this model, since it is held by reference and the destructor still reads
// it.
EntriesModel::EntriesModel(TApuntesList &entries, QObject *parent)
    : QAbstractTableModel(parent)
    , m_entries(entries)
{
    m_entries.DataSource = this;
    // Without an application object there is no style to ask, so the icons stay null and the rest
    // of the model works as usual.
    if (qApp) {
        QStyle *style = QApplication::style();
        m_attachmentIcon = style->standardIcon(QStyle::SP_FileIcon);
        m_pointedIcon = style->standardIcon(QStyle::SP_DialogApplyButton);
        m_reconciledIcon = style->standardIcon(QStyle::SP_DialogYesButton);
    }
}

EntriesModel::~EntriesModel()
{
    // Another model made later on the same list may have taken the pointer over; its registration
    // must survive this one's end.
    if (m_entries.DataSource == this)
        m_entries.DataSource = nullptr;
}

int EntriesModel::rowCount(const QModelIndex &parent) const
{
    // A flat table has no children, so any valid parent has zero rows; otherwise a view or proxy
    // could look for rows under each cell.
    return parent.isValid() ? 0 : m_entries.count();
}

int EntriesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : EntryColumnCount;
}

QVariant EntriesModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against the list as it is now, so an index kept from before the list
    // shrank gives an empty value instead of reading past the end.
    if (!index.isValid() || index.row() >= m_entries.count())
        return QVariant();
    const TApunte &entry = m_entries.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The attachment and mark show as icons only.
        if (column == ApunteAdjCol || column == ApuntePuntCol)
            return QVariant();
        {
            AnsiString made;
            return ansiToQString(EntryColumnText(entry, column, made));
        }
    case Qt::DecorationRole:
        if (column == ApunteAdjCol && !entry.ATTACHMENT.empty())
            return m_attachmentIcon;
        // "P" has its own icon; any other mark that is not empty, such as "R", gets the reconciled
        // one.
        if (column == ApuntePuntCol && !entry.P.empty())
            return entry.P == "P" ? m_pointedIcon : m_reconciledIcon;
        return QVariant();
    case Qt::ToolTipRole:
        return hint(entry, column);
    // The red is for the balance cell alone, and the rest of the row keeps its own colour. A
    // balance below zero whose grid text comes out empty is not painted red.
    case Qt::ForegroundRole:
        // The red of a negative balance wins over the row's colour, the
        // transfer's purple over the split's green.
        if (column == ApunteSaldoCol && entry.RunningBalance < 0
            && !GridMoneyText(entry.RunningBalance).empty())
            return NegativeColor;
        if (isTransfer(entry))
            return TransferColor;
        if (!entry.Splits.empty())
            return SplitColor;
        return QVariant();
    case Qt::TextAlignmentRole:
        if (IsMoneyColumn(column))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (column == ApunteAdjCol || column == ApuntePuntCol)
            return QVariant(Qt::AlignCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::UserRole:
        return sortValue(entry, column);
    default:
        return QVariant();
    }
}

QVariant EntriesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return EntryColumnCaption(section);
    case Qt::ToolTipRole: {
        const QString longCaption = EntryColumnLongCaption(section);
        return longCaption.isEmpty() ? QVariant() : QVariant(longCaption);
    }
    case Qt::TextAlignmentRole:
        if (IsMoneyColumn(section))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags EntriesModel::flags(const QModelIndex &index) const
{
    // Read-only: entries change through the entry form only.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void EntriesModel::DataChanged()
{
    // The list is read in place and has no old state to protect here, so nothing stands between
    // the two calls. Views lose their selection and focus with a reset, which is why a sort goes
    // through OrderChanging instead.
    beginResetModel();
    endResetModel();
}

void EntriesModel::OrderChanging()
{
    // This signal goes first because proxies and selection models make persistent indexes in
    // answer to it, and those must be in the list taken next. The list must still be in its old
    // order here, since rows are turned into entry addresses.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_movingIndexes = persistentIndexList();
    m_movingEntries.clear();
    m_movingEntries.reserve(size_t(m_movingIndexes.size()));
    for (const QModelIndex &index : std::as_const(m_movingIndexes))
        m_movingEntries.push_back(index.row() < m_entries.count() ? &m_entries.at(index.row())
                                                                  : nullptr);
}

void EntriesModel::OrderChanged()
{
    // Few indexes are persistent (the focus, the selection): one pass over
    // the list finds where each of their entries went.
    std::unordered_map<const TApunte *, int> rows;
    // Several indexes may lie on one row, in different columns; emplace keeps one key for their
    // entry. -1 stands until the pass below finds the row.
    for (const TApunte *entry : m_movingEntries) {
        if (entry)
            rows.emplace(entry, -1);
    }
    for (int row = 0; row < m_entries.count() && !rows.empty(); ++row) {
        const auto found = rows.find(&m_entries.at(row));
        if (found != rows.end())
            found->second = row;
    }
    QModelIndexList moved;
    moved.reserve(m_movingIndexes.size());
    // Only the row changes: an index at row 2, column 5 whose entry now lies at row 7 becomes row
    // 7, column 5. An entry no longer in the list gives an invalid index.
    for (qsizetype i = 0; i < m_movingIndexes.size(); ++i) {
        const TApunte *entry = m_movingEntries[size_t(i)];
        const int row = entry ? rows[entry] : -1;
        moved << (row >= 0 ? index(row, m_movingIndexes[i].column()) : QModelIndex());
    }
    // The two lists are matched by position, so they need the same length. This must come before
    // layoutChanged, when views and proxies read their persistent indexes again.
    changePersistentIndexList(m_movingIndexes, moved);
    m_movingIndexes.clear();
    m_movingEntries.clear();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// With no rows nothing is sent, since the last row would be -1 and the range would have no valid
// end.
void EntriesModel::valuesChanged()
{
    // The balance's cells and the marks' (a reconciliation turns "P" into
    // "R" with a refresh and no other change to the list), with the roles
    // that change named, so that a view reads only those again.
    if (rowCount() > 0)
        emit dataChanged(index(0, ApuntePuntCol),
                         index(rowCount() - 1, ApunteSaldoCol),
                         {Qt::DisplayRole,
                          Qt::DecorationRole,
                          Qt::ToolTipRole,
                          Qt::ForegroundRole,
                          Qt::UserRole});
}

} // namespace balanzo
