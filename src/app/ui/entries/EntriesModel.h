// The entries grid's data source: reads the document's entry list in place,
// one cell at a time, and starts over whenever the list tells it it changed.
#pragma once

#include "app/ui/entries/EntriesColumns.h"
#include "model/DataObject.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>

#include <vector>

namespace balanzo {

class EntriesModel : public QAbstractTableModel, public TApunteDataSource
{
    Q_OBJECT

public:
    // Row colours of the grid: split entries, transfers, negative balances.
    static const QColor SplitColor;
    static const QColor TransferColor;
    static const QColor NegativeColor;

    // Registers itself as the list's data source for its whole life.
    explicit EntriesModel(TApuntesList &entries, QObject *parent = nullptr);
    ~EntriesModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // Display: the cell text; ToolTip: the cell hint; Foreground: the row's
    // colour; Decoration: the attachment and mark icons; UserRole: the raw
    // value to sort on (a day number, an amount or a text).
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void DataChanged() override;
    // A sort of the list: the rows move, the views' focus and selection go
    // with their entries.
    void OrderChanging() override;
    void OrderChanged() override;
    // The entries are the same but their running balances or marks changed
    // (after a refresh): the cells from "P/C" to "Saldo" read again, the
    // rows stay where they are.
    // Any other change to the entries goes through DataChanged.
    void valuesChanged();

    const TApuntesList &entries() const { return m_entries; }
    const TApunte &entry(int row) const { return m_entries.at(row); }

private:
    TApuntesList &m_entries;
    // While the list is sorted: the entry under each persistent index.
    QModelIndexList m_movingIndexes;
    std::vector<const TApunte *> m_movingEntries;
    QIcon m_attachmentIcon;
    QIcon m_pointedIcon;
    QIcon m_reconciledIcon;
};

} // namespace balanzo
