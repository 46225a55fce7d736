/*
 * Decides whether a typed service address may be used, judging only its text: nothing is resolved
 * or contacted. ServiceAddressProblem turns away malformed URLs first, then accepts https for any
 * host and asks IsLoopbackHost only about http.
 */
#include "config/ServiceAddress.h"

#include <QStringList>
#include <QUrl>

namespace balanzo {

bool IsLoopbackHost(const QString &host)
{
    const QString name = host.toLower();
    if (name == QLatin1String("localhost") || name == QLatin1String("::1"))
        return true;
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() != 4 || parts.first() != QLatin1String("127"))
        return false;
    for (const QString &part : parts) {
        bool number = false;
        const int value = part.toInt(&number);
        if (!number || value < 0 || value > 255 || part.isEmpty() || part.size() > 3)
            return false;
    }
    return true;
}

QString ServiceAddressProblem(const QString &address)
{
    if (address.isEmpty())
        return {};
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return QString::fromUtf8("no es una dirección web completa");
    if (url.scheme() == QLatin1String("https"))
        return {};
    if (url.scheme() == QLatin1String("http") && IsLoopbackHost(url.host()))
        return {};
    return QString::fromUtf8("debe empezar por https://; http:// solo para este equipo");
}

} // namespace balanzo
