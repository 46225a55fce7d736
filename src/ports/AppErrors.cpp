/*
 * Collects validation errors in the order they are added and turns them into one dash-marked text.
 */
#include "ports/AppErrors.h"

#include <QStringList>

namespace balanzo {

TAppError &TAppErrors::AddError(const QString &description, QObject *control, TAppErrorKind kind)
{
    m_items.push_back({description, control, kind});
    // The reference holds only until the next AddError, because growing the vector may move its
    // items.
    return m_items.back();
}

QString TAppErrors::DetailText() const
{
    QStringList lines;
    for (const TAppError &item : m_items)
        lines << QStringLiteral("- ") + item.Description;
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace balanzo
