/*
 * Turns Qt's asynchronous requests into blocking calls bounded in time and size. The public calls
 * refuse an expired deadline, build their request through the shared helper and pass the started
 * reply to wait, which runs a local event loop until it finishes or is aborted. Body blocks are
 * gathered in memory or, for a download, handed to the caller's sink. The one network manager
 * serves all requests, so its proxy is set anew before each.
 */
#include "online/NetworkHttp.h"

#include "config/ServiceAddress.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>

namespace balanzo {

NetworkHttp::NetworkHttp()
    : m_manager(std::make_unique<QNetworkAccessManager>())
{
}

// Defined here, where QNetworkAccessManager is a complete type; the header only declares it, and
// unique_ptr needs the whole type to delete it.
NetworkHttp::~NetworkHttp() = default;

QNetworkRequest
NetworkHttp::request(const QUrl &url, const QByteArray &userAgent, const HttpLimits &limits)
{
    // A proxy of the system's settings would see what goes to this machine.
    m_manager->setProxy(IsLoopbackHost(url.host()) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                                   : QNetworkProxy(QNetworkProxy::DefaultProxy));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    // Qt takes 0 as no timeout at all, so the least allowed is 1 ms.
    request.setTransferTimeout(std::max(1, limits.transferTimeoutMs));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    return request;
}

HttpReply NetworkHttp::get(const QUrl &url, const QByteArray &userAgent, const HttpLimits &limits)
{
    // Nothing is sent once the time is up; the empty reply has ok false and status 0.
    if (limits.deadline.hasExpired())
        return {};
    return wait(m_manager->get(request(url, userAgent, limits)), limits);
}

HttpReply NetworkHttp::post(const QUrl &url,
                            const QByteArray &userAgent,
                            const QByteArray &form,
                            const HttpLimits &limits)
{
    if (limits.deadline.hasExpired())
        return {};
    QNetworkRequest formRequest = request(url, userAgent, limits);
    formRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
    return wait(m_manager->post(formRequest, form), limits);
}

HttpReply NetworkHttp::download(const QUrl &url,
                                const QByteArray &userAgent,
                                QIODevice &sink,
                                const HttpLimits &limits,
                                const HttpProgress &progress)
{
    if (limits.deadline.hasExpired())
        return {};
    QNetworkReply *reply = m_manager->get(request(url, userAgent, limits));
    // Connected before wait runs the loop, so no progress signal is missed. The reply is also the
    // context, so the connection ends with it.
    if (progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, progress);
    return wait(reply, limits, [&sink](const QByteArray &block) {
        // A short write counts as a refusal. Opening and closing the sink is left to the caller.
        return sink.write(block) == block.size();
    });
}

HttpReply NetworkHttp::wait(QNetworkReply *started, const HttpLimits &limits, const BodySink &sink)
{
    // Deleted after the loop and every connection made below are gone.
    const std::unique_ptr<QNetworkReply> reply(started);
    QByteArray body;
    qint64 received = 0;
    bool tooLarge = false;
    bool refused = false;
    bool late = false;
    QEventLoop loop;
    const auto takeBody = [&] {
        if (tooLarge || refused)
            return;
        // One byte past the limit is enough to know it is too large (and
        // no more than has come is asked for: a download's limit is large).
        const QByteArray block
            = reply->read(std::min(reply->bytesAvailable(), limits.maxBodyBytes - received + 1));
        received += block.size();
        if (received > limits.maxBodyBytes) {
            tooLarge = true;
            reply->abort();
        } else if (!sink) {
            body += block;
        } else if (!block.isEmpty() && !sink(block)) {
            refused = true;
            reply->abort();
        }
    };
    // A declared length over the limit stops the transfer before its body is read. A server may
    // declare none, so takeBody counts as well.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits.maxBodyBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QIODevice::readyRead, &loop, takeBody);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        late = true;
        reply->abort();
    });
    // An endless deadline reports -1 as its remaining time, which the clamp would turn into 0 and
    // an immediate abort. The upper bound of one day keeps the value within an int.
    if (!limits.deadline.isForever())
        deadline.start(
            int(std::clamp<qint64>(limits.deadline.remainingTime(), 0, 24 * 3600 * 1000)));
    // What the user does meanwhile waits: no other command may start while
    // a request is on its way.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Takes what arrived with the end of the reply and was not yet read. It can still exceed the
    // limit or be refused, so ok is worked out only afterwards.
    if (reply->error() == QNetworkReply::NoError)
        takeBody();

    HttpReply result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A redirect that is not followed carries no network error, so it is the status range that
    // makes a 302 fail. The status is reported even then, but the body is not.
    result.ok = !tooLarge && !refused && !late && reply->error() == QNetworkReply::NoError
                && result.status >= 200 && result.status < 300;
    if (result.ok)
        result.body = body;
    return result;
}

} // namespace balanzo
