// The HTTP client of the program, over Qt Network. A request blocks its
// caller as the web service's calls are meant to, in a local event loop that
// leaves the user's input aside; it always ends by its deadline.
//
// Redirects are not followed (an answer that sends us elsewhere is a
// failure: a form must not be posted on to an address nobody checked) and a
// certificate error is never ignored. Requests to this machine go without a
// proxy.
#pragma once

#include "online/HttpPort.h"

#include <memory>

class QNetworkAccessManager;
class QNetworkRequest;
class QNetworkReply;

namespace balanzo {

class NetworkHttp final : public HttpPort
{
public:
    NetworkHttp();
    ~NetworkHttp() override;

    HttpReply get(const QUrl &url, const QByteArray &userAgent, const HttpLimits &limits) override;
    HttpReply post(const QUrl &url,
                   const QByteArray &userAgent,
                   const QByteArray &form,
                   const HttpLimits &limits) override;
    HttpReply download(const QUrl &url,
                       const QByteArray &userAgent,
                       QIODevice &sink,
                       const HttpLimits &limits,
                       const HttpProgress &progress) override;

private:
    // Takes each block of the body as it comes; false stops the transfer.
    using BodySink = std::function<bool(const QByteArray &block)>;

    QNetworkRequest request(const QUrl &url, const QByteArray &userAgent, const HttpLimits &limits);
    HttpReply wait(QNetworkReply *reply, const HttpLimits &limits, const BodySink &sink = {});

    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace balanzo
