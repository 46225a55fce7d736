// A client of the scripted server with short time-outs, and an HTTP client
// that only counts what it is asked.
#pragma once

#include "online/NetworkHttp.h"
#include "online/ScriptedServer.h"
#include "online/ZAVFeedback.h"

#include <gtest/gtest.h>

#include <memory>

namespace balanzo::test {

// Lets the online tests run the real TZAVFeedback over real HTTP against a scripted server in the
// same process, or over a port that only keeps counts and touches no network. Every call of
// client() builds a new object with its own NetworkHttp, so the calls of a test share nothing but
// the fixture's server. The script has to be set before the operation runs, since the answers are
// given in the order the requests come in.
inline const QByteArray kSharedText = QByteArrayLiteral("0123456789abcdef");

// Short enough for a test, long enough for a loaded machine to answer.
inline ServiceTimeouts quickTimeouts()
{
    // Matched to the fields of ServiceTimeouts by position, so reordering those fields would
    // change what each number limits.
    return {250, 600, 250, 600};
}

struct CountingHttp final : HttpPort
{
    int gets = 0;
    int posts = 0;
    QUrl lastUrl;
    QByteArray lastForm;
    QByteArray answer = "OK";

    HttpReply get(const QUrl &url, const QByteArray &, const HttpLimits &) override
    {
        ++gets;
        lastUrl = url;
        return {true, 200, "abc"};
    }
    HttpReply
    post(const QUrl &url, const QByteArray &, const QByteArray &form, const HttpLimits &) override
    {
        ++posts;
        lastUrl = url;
        lastForm = form;
        return {true, 200, answer};
    }
    HttpReply download(const QUrl &url,
                       const QByteArray &userAgent,
                       QIODevice &,
                       const HttpLimits &limits,
                       const HttpProgress &) override
    {
        // Counted as a get, so a test that sums gets and posts sees downloads as well; nothing is
        // written to the device.
        return get(url, userAgent, limits);
    }
};

class ServiceTest : public ::testing::Test
{
protected:
    std::unique_ptr<TZAVFeedback> client(const QString &address,
                                         const QString &version = QStringLiteral("1.0.0.0"))
    {
        return std::make_unique<TZAVFeedback>(2,
                                              version,
                                              QStringLiteral("Balanzo"),
                                              ServiceSettings{address, kSharedText},
                                              std::make_unique<NetworkHttp>(),
                                              quickTimeouts());
    }
    std::unique_ptr<TZAVFeedback> client() { return client(server.url().toString()); }

    ScriptedServer server;
};

} // namespace balanzo::test
