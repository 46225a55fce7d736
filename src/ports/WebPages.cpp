/*
 * Resolves a page name to an address through the directory and hands it to the caller's browser
 * function; a rejected address and a failed launch end in the same warning.
 */
#include "ports/WebPages.h"

#include "ports/UserMessages.h"

namespace balanzo {

QString UnavailablePageText(const QString &name)
{
    // The warning names the page, so that it says what is not available.
    static const struct
    {
        const char *name;
        const char *page;
    } pages[] = {
        {"soporte", "la página de soporte técnico"},
        {"zav", "la página de Balanzo en internet"},
        {"banco", "la página del banco"},
    };
    for (const auto &page : pages) {
        if (name == QLatin1String(page.name))
            return QStringLiteral("No disponible: ") + QString::fromUtf8(page.page);
    }
    // A name outside the table is shown as given: "foro" yields "No disponible: foro".
    return QStringLiteral("No disponible: ") + name;
}

bool OpenWebPage(WebPageDirectory &directory,
                 UserMessages &messages,
                 const QString &name,
                 const std::function<bool(const QUrl &)> &openInBrowser)
{
    const QUrl url(directory.pageAddress(name).trimmed(), QUrl::StrictMode);
    // QUrl lower-cases the scheme, so "HTTPS" passes too; an empty address is invalid and stops
    // here.
    const bool webAddress
        = url.isValid() && !url.host().isEmpty()
          && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
    // The short circuit keeps openInBrowser from ever receiving a rejected address.
    if (webAddress && openInBrowser(url))
        return true;
    messages.Warn(UnavailablePageText(name),
                  QString::fromUtf8("No se ha podido abrir la dirección solicitada. Pruebe a "
                                    "intentarlo en otro momento."));
    return false;
}

} // namespace balanzo
