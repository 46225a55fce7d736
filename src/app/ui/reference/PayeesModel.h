// The payee list as the payees page shows it: one row per payee in list
// order, read from the document in place.
#pragma once

#include "model/DataObject.h"

#include <QAbstractTableModel>

namespace balanzo {

class PayeesModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Name, Phone, Address, Town, Bank, Comment, ColumnCount };

    explicit PayeesModel(const TDataObject &document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The payee of a row, or nullptr.
    const TTercero *payeeAt(int row) const;
    // The list changed: every row is read again.
    void reload();

private:
    const TDataObject &m_document;
};

} // namespace balanzo
