/*
 * Looks up a page's address by name, checks that it is a web address and hands it to the browser
 * callback, or else warns the user.
 */
#include "ports/WebPages.h"

#include "ports/UserMessages.h"

namespace balanzo {

bool OpenWebPage(WebPageDirectory &directory,
                 UserMessages &messages,
                 const QString &name,
                 const std::function<bool(const QUrl &)> &openInBrowser)
{
    const QUrl url(directory.pageAddress(name).trimmed(), QUrl::StrictMode);
    const bool webAddress
        = url.isValid() && !url.host().isEmpty()
          && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
    // The order matters: the callback never receives a rejected address. A callback that returns
    // false ends in the same warning.
    if (webAddress && openInBrowser(url))
        return true;
    messages.Warn(QStringLiteral("No disponible"),
                  QString::fromUtf8("No se ha podido abrir la dirección solicitada. Pruebe a "
                                    "intentarlo en otro momento."));
    return false;
}

} // namespace balanzo
