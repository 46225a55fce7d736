// The one thing the web-service client needs of the network: a GET, a form
// POST and a download into a file, each bounded in time and size. The program's is NetworkHttp;
// the tests drive it against a server of their own on 127.0.0.1.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;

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

// Told as a body comes: the bytes received so far and the whole size (-1
// while the server has not said).
using HttpProgress = std::function<void(qint64 received, qint64 total)>;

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
    // A GET whose body goes into the sink as it comes, for a file too large
    // to hold in memory; the reply's own body stays empty. Not ok as well
    // when the sink refuses a block: what it holds is then incomplete.
    virtual HttpReply download(const QUrl &url,
                               const QByteArray &userAgent,
                               QIODevice &sink,
                               const HttpLimits &limits,
                               const HttpProgress &progress)
        = 0;
};

} // namespace balanzo
