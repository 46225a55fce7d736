// The program's pages on the web ("soporte", "zav"), whose addresses the
// web service gives out.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace balanzo {

class UserMessages;

class WebPageDirectory
{
public:
    virtual ~WebPageDirectory() = default;
    // The address of the named page; empty when it cannot be had.
    virtual QString pageAddress(const QString &name) = 0;
};

// Until the web service is reached, no address is known.
class NoWebPages final : public WebPageDirectory
{
public:
    QString pageAddress(const QString &) override { return {}; }
};

// "No disponible: " and the page in words ("la página de soporte técnico").
QString UnavailablePageText(const QString &name);

// Opens the named page with the browser. An address that does not come back,
// or is not a web address (the service's answer is outside input: it must
// not make us open a local file or start a program), gives the "No
// disponible" warning naming the page. False when nothing was opened.
bool OpenWebPage(WebPageDirectory &directory,
                 UserMessages &messages,
                 const QString &name,
                 const std::function<bool(const QUrl &)> &openInBrowser);

} // namespace balanzo
