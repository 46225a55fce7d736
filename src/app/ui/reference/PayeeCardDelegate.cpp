/*
 * Draws each payee as a fixed-size card: a title band with the name, then ten rows of captions and
 * values, one of them a heading. The rows come from cardRows, which reads the payee from the model
 * each time, so nothing is cached between paints. sizeHint and paint repeat the same arithmetic
 * for line height and padding and must change together.
 */
#include "app/ui/reference/PayeeCardDelegate.h"

#include "app/ui/reference/PayeesModel.h"
#include "model/Formats.h"

#include <QApplication>
#include <QPainter>

namespace balanzo {
namespace {

constexpr int kCardWidth = 280;
constexpr int kPadding = 6;
const char *const kOperationHeading = "Operación por defecto";

QString text(const AnsiString &value)
{
    return ansiToQString(value);
}

} // namespace

PayeeCardDelegate::PayeeCardDelegate(const PayeesModel &payees, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_payees(payees)
{
}

QList<std::pair<QString, QString>> PayeeCardDelegate::cardRows(const PayeesModel &payees, int row)
{
    // A row without a payee gives no rows, and paint then draws only the frame and the title.
    const TTercero *payee = payees.payeeAt(row);
    if (!payee)
        return {};
    // A blank amount stays an empty text and is not sent through the number format.
    const QString amount = trimmed(payee->MONTTIERS).empty()
                               ? QString()
                               : text(Format("%m", {AmountValue(payee->MONTTIERS)}));
    // sizeHint reserves space for exactly these ten rows, so adding or removing one means changing
    // its factor of 11.
    return {
        {QString::fromUtf8("Teléfono"), text(payee->TELTIERS)},
        {QString::fromUtf8("Dirección"), text(payee->DIRTIERS)},
        {QString::fromUtf8("Población"), text(payee->POBTIERS)},
        {QStringLiteral("Banco"), text(payee->BANCOTIERS)},
        {QStringLiteral("Comentario"), text(payee->COMMENTTIERS)},
        {QString::fromUtf8(kOperationHeading), QString()},
        {QString::fromUtf8("Categoría"), text(payee->CATTIERS)},
        {QString::fromUtf8("Subcategoría"), text(payee->SCATTIERS)},
        {QStringLiteral("Nota"), text(payee->NOTETIERS)},
        {QStringLiteral("Importe"), amount},
    };
}

QSize PayeeCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // With a font 16 pixels high a line is 18, and the card asks for 18 * 11 + 4 * 6 = 222 pixels.
    const int line = option.fontMetrics.height() + 2;
    // The title, ten rows and the padding around them.
    return {kCardWidth, line * 11 + 4 * kPadding};
}

void PayeeCardDelegate::paint(QPainter *painter,
                              const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    painter->save();
    const QPalette &palette = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    // drawRect paints one pixel beyond the rectangle's width and height, so the right and bottom
    // edges give up two pixels where the others give up one.
    const QRect card = option.rect.adjusted(1, 1, -2, -2);
    const QFontMetrics metrics = option.fontMetrics;
    const int line = metrics.height() + 2;

    painter->fillRect(card, palette.base());
    const QRect title(card.left(), card.top(), card.width(), line + 2 * kPadding);
    painter->fillRect(title, selected ? palette.highlight() : palette.alternateBase());
    painter->setPen(palette.mid().color());
    // The border comes after both fills, which would otherwise cover it.
    painter->drawRect(card);

    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    const QString name = index.sibling(index.row(), PayeesModel::Name).data().toString();
    painter->drawText(
        title.adjusted(kPadding, 0, -kPadding, 0),
        Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(bold).elidedText(name, Qt::ElideRight, title.width() - 2 * kPadding));

    // The row number goes to the payees model unchanged, so the view must show that model's rows
    // in the model's own order.
    const auto rows = cardRows(m_payees, index.row());
    const QString heading = QString::fromUtf8(kOperationHeading);
    // The widest caption, colon included, sets where all values start. The heading is left out
    // because it has a row to itself.
    int captionWidth = 0;
    for (const auto &row : rows) {
        if (row.first != heading)
            captionWidth
                = std::max(captionWidth, metrics.horizontalAdvance(row.first + QLatin1Char(':')));
    }
    int y = title.bottom() + kPadding;
    const int left = card.left() + kPadding;
    const int valueLeft = left + captionWidth + kPadding;
    // For a cell 280 wide the card is 277. With captions of 90, values start 102 from its left
    // edge and get 276 - 6 - 102 = 168 pixels; longer ones are elided.
    const int valueWidth = card.right() - kPadding - valueLeft;
    for (const auto &[caption, value] : rows) {
        const QRect row(left, y, card.width() - 2 * kPadding, line);
        if (caption == heading) {
            // Font and pen are set again in each branch because the previous row may have left the
            // other style behind.
            painter->setFont(bold);
            painter->setPen(palette.text().color());
            painter->drawText(row, Qt::AlignVCenter | Qt::AlignLeft, caption);
            painter->setPen(palette.mid().color());
            painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
        } else {
            painter->setFont(option.font);
            painter->setPen(palette.placeholderText().color());
            painter->drawText(row, Qt::AlignVCenter | Qt::AlignLeft, caption + QLatin1Char(':'));
            painter->setPen(palette.text().color());
            painter->drawText(QRect(valueLeft, y, valueWidth, line),
                              Qt::AlignVCenter | Qt::AlignLeft,
                              metrics.elidedText(value, Qt::ElideRight, valueWidth));
        }
        y += line;
    }
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(palette.highlight().color(), 1));
        painter->drawRect(card.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

} // namespace balanzo
