// The one thing the web-service client needs of the network: a GET and a
// form POST, each bounded in time and size. The program's is NetworkHttp;
// the tests drive it against a server of their own on 127.0.0.1.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QUrl>

namespace balanzo {

struct HttpLimits
{
    // Aborted when no byte moves for this long.
    int transferTimeoutMs = 10000;
    // Aborted when this passes, whatever moves.
    QDeadlineTimer deadline{QDeadlineTimer::Forever};
    // A larger body is a failure, read no further.
    qint64 maxBodyBytes = 1024 * 1024;
};

struct HttpReply
{
    // A 2xx answer, whole, in time and within its size.
    bool ok = false;
    int status = 0;
    QByteArray body;
};

class HttpPort
{
public:
    virtual ~HttpPort() = default;
    virtual HttpReply get(const QUrl &url, const QByteArray &userAgent, const HttpLimits &limits)
        = 0;
    // The body is sent as application/x-www-form-urlencoded.
    virtual HttpReply post(const QUrl &url,
                           const QByteArray &userAgent,
                           const QByteArray &form,
                           const HttpLimits &limits)
        = 0;
};

} // namespace balanzo
