// TZAVFeedback: the program's only client of the maker's web service. Every
// operation is a GET for the challenge text, then a form POST naming its
// function; both go to the one service address. No operation raises once
// its request is prepared: each has a neutral result for every failure.
//
// Until the service is set up (an https address and its shared text, or
// http to this machine) nothing is sent and no socket is opened: every
// operation gives its neutral result at once. Each request ends by its
// deadline, and an answer larger than it may be is a failure, so a stalled
// or hostile server can neither freeze the program nor fill its memory.
#pragma once

#include "online/HttpPort.h"
#include "online/ServiceProtocol.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace balanzo {

class BusyIndicator;
struct ProgramOptions;

// The service's installation settings (machine scope, never in the code).
struct ServiceSettings
{
    QString address;
    // Mixed into the proof code; never sent, never shown.
    QByteArray sharedText;

    static ServiceSettings of(const ProgramOptions &options);
    // The address requests go to: empty while the address is missing or
    // refused, or the shared text is missing.
    QUrl usableAddress() const;
};

// How long a request may take. The transfer time-out aborts a request on
// which no byte moves; the operation's deadline bounds the challenge and
// the post together.
struct ServiceTimeouts
{
    int transferMs = 10000;
    int operationMs = 15000;
    // The version check, asked at start.
    int versionTransferMs = 5000;
    int versionOperationMs = 8000;
};

// "TZAVFeedback/1.0 (name version)": how the program names itself to the
// service, for its requests and its downloads alike.
QString ServiceUserAgent(const QString &programName, const QString &version);

class TZAVFeedback
{
public:
    static constexpr qint64 kMaxChallengeBytes = 64 * 1024;
    static constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

    // An empty version is the program's own (four parts); the program name
    // goes in the user agent only. Without an HTTP client of its own the
    // network's is used.
    TZAVFeedback(int programId,
                 const QString &version,
                 const QString &programName,
                 ServiceSettings settings,
                 std::unique_ptr<HttpPort> http = nullptr,
                 ServiceTimeouts timeouts = {});
    ~TZAVFeedback();
    TZAVFeedback(const TZAVFeedback &) = delete;
    TZAVFeedback &operator=(const TZAVFeedback &) = delete;

    // The hourglass shown while a request runs (none: nothing shown).
    void setBusyIndicator(BusyIndicator *busy) { m_busy = busy; }

    // Whether anything would be sent at all.
    bool configured() const;
    QString userAgent() const;
    const QString &version() const { return m_version; }

    QString GetPageAddress(const QString &pageName);
    bool SendComment(const QString &email, const QString &comment);
    // The report only ever goes over https (this machine's http is for tests
    // of the client, not for a report to be read elsewhere).
    bool SendErrorReport(const QString &user,
                         const QString &email,
                         const QString &report,
                         const QString &comment);
    TNewVersion GetNewVersion();
    Currency GetExchangeRate(const QString &currencyCode);
    void GetCurrencyList(QStringList &list);

    // The fields of the request prepared last (the proof code included):
    // what was posted.
    const QStringList &requestFields() const { return m_fields; }

private:
    struct Call
    {
        int transferMs;
        QDeadlineTimer deadline;
    };
    Call call(bool versionCheck) const;
    QByteArray ComputeCode3(const Call &call);
    void BuildRequest(const QString &function, const Call &call);
    // The answer's body; nothing for any failure.
    std::optional<QByteArray> PostRequest(const Call &call);
    std::optional<QByteArray>
    run(const QString &function, const QStringList &fields, bool versionCheck = false);

    int m_programId;
    QString m_version;
    QString m_programName;
    ServiceSettings m_settings;
    QUrl m_address; // empty while not set up
    std::unique_ptr<HttpPort> m_http;
    ServiceTimeouts m_timeouts;
    BusyIndicator *m_busy = nullptr;
    QStringList m_fields;
};

} // namespace balanzo
