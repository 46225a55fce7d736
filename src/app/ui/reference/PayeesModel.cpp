/*
 * Feeds the document's payee list to Qt views as six text columns under Spanish headings. It keeps
 * only a reference, so the document must outlive the model, and cell texts are converted afresh at
 * each request. Nothing here notices a change in the list: the code that changes it has to call
 * reload() afterwards.
 */
#include "app/ui/reference/PayeesModel.h"

namespace balanzo {

PayeesModel::PayeesModel(const TDataObject &document, QObject *parent)
    : QAbstractTableModel(parent)
    , m_document(document)
{
}

int PayeesModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : m_document.Terceros.count();
}

int PayeesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PayeesModel::data(const QModelIndex &index, int role) const
{
    // payeeAt returns null for a row past the end, so a view still holding an old row gets an
    // empty value.
    const TTercero *payee = payeeAt(index.row());
    if (!payee || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    switch (index.column()) {
    case Name:
        return ansiToQString(payee->NAMETIERS);
    case Phone:
        return ansiToQString(payee->TELTIERS);
    case Address:
        return ansiToQString(payee->DIRTIERS);
    case Town:
        return ansiToQString(payee->POBTIERS);
    case Bank:
        return ansiToQString(payee->BANCOTIERS);
    case Comment:
        return ansiToQString(payee->COMMENTTIERS);
    default:
        return {};
    }
}

QVariant PayeesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Name:
        return QStringLiteral("Nombre");
    case Phone:
        return QString::fromUtf8("Teléfono");
    case Address:
        return QString::fromUtf8("Dirección");
    case Town:
        return QString::fromUtf8("Población");
    case Bank:
        return QStringLiteral("Banco");
    case Comment:
        return QStringLiteral("Comentario");
    default:
        return {};
    }
}

const TTercero *PayeesModel::payeeAt(int row) const
{
    return row >= 0 && row < m_document.Terceros.count() ? &m_document.Terceros.at(row) : nullptr;
}

void PayeesModel::reload()
{
    // Views drop their current row here, so callers read it first and restore it afterwards.
    beginResetModel();
    endResetModel();
}

} // namespace balanzo
