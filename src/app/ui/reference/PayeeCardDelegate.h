// The card view of the payees page: each payee as a card with its name as
// the title, its details, and the operation it fills an entry with.
#pragma once

#include <QStyledItemDelegate>

namespace balanzo {

class PayeesModel;

class PayeeCardDelegate final : public QStyledItemDelegate
{
public:
    PayeeCardDelegate(const PayeesModel &payees, QObject *parent = nullptr);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The captions and values of a card, in order; an empty value with the
    // caption "Operación por defecto" is the heading of the operation.
    static QList<std::pair<QString, QString>> cardRows(const PayeesModel &payees, int row);

private:
    const PayeesModel &m_payees;
};

} // namespace balanzo
