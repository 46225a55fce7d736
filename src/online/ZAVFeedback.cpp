/*
 * Talks to the web service for each operation in the same way. run() stops at once without a
 * usable address; otherwise it starts one deadline, BuildRequest fetches the challenge and fills
 * m_fields with the common fields, the operation's own are added, and PostRequest sends them. The
 * public methods only name the function, give its fields and turn the answer, or its absence, into
 * their result. m_fields is shared by these steps and stays filled afterwards for requestFields().
 */
#include "online/ZAVFeedback.h"

#include "config/ProgramOptions.h"
#include "config/ServiceAddress.h"
#include "model/AnsiText.h"
#include "model/BankCode.h"
#include "online/NetworkHttp.h"
#include "ports/AccountView.h"
#include "session/VersionChange.h"

namespace balanzo {

ServiceSettings ServiceSettings::of(const ProgramOptions &options)
{
    // The shared text is hashed as bytes, so its encoding matters: UTF-8 here, unlike the form
    // fields, which use the program's code page.
    return {options.serviceAddress, options.serviceSharedText.toUtf8()};
}

QUrl ServiceSettings::usableAddress() const
{
    const QString trimmed = address.trimmed();
    // One empty result stands for each reason not to send, so callers need a single test. Without
    // the shared text no valid proof code could be made, hence it counts as much as the address.
    if (trimmed.isEmpty() || !ServiceAddressProblem(trimmed).isEmpty() || sharedText.isEmpty())
        return {};
    return QUrl(trimmed, QUrl::StrictMode);
}

TZAVFeedback::TZAVFeedback(int programId,
                           const QString &version,
                           const QString &programName,
                           ServiceSettings settings,
                           std::unique_ptr<HttpPort> http,
                           ServiceTimeouts timeouts)
    : m_programId(programId)
    , m_version(version.isEmpty() ? RunningVersion() : version)
    , m_programName(programName)
    , m_settings(std::move(settings))
    , m_http(std::move(http))
    , m_timeouts(timeouts)
{
    // Read from m_settings because the settings parameter has been moved from by now. It is worked
    // out once, and configured() relies on it from then on.
    m_address = m_settings.usableAddress();
    if (!m_http)
        m_http = std::make_unique<NetworkHttp>();
}

TZAVFeedback::~TZAVFeedback() = default;

bool TZAVFeedback::configured() const
{
    return !m_address.isEmpty();
}

QString ServiceUserAgent(const QString &programName, const QString &version)
{
    return QStringLiteral("TZAVFeedback/1.0 (%1 %2)").arg(programName, version);
}

QString TZAVFeedback::userAgent() const
{
    return ServiceUserAgent(m_programName, m_version);
}

TZAVFeedback::Call TZAVFeedback::call(bool versionCheck) const
{
    // The deadline starts running here, not at the first request. With the default 15 seconds, a
    // challenge that takes 6 leaves 9 for the post.
    return versionCheck
               ? Call{m_timeouts.versionTransferMs, QDeadlineTimer(m_timeouts.versionOperationMs)}
               : Call{m_timeouts.transferMs, QDeadlineTimer(m_timeouts.operationMs)};
}

QByteArray TZAVFeedback::ComputeCode3(const Call &call)
{
    // A challenge over kMaxChallengeBytes, or any other failed reply, gives an empty code;
    // BuildRequest then goes on with "code3=" empty.
    const HttpReply reply = m_http->get(
        m_address, userAgent().toUtf8(), {call.transferMs, call.deadline, kMaxChallengeBytes});
    if (!reply.ok)
        return {};
    return ProofCode(reply.body, m_settings.sharedText);
}

void TZAVFeedback::BuildRequest(const QString &function, const Call &call)
{
    const QStringList version = SplitVersion(m_version);
    const QByteArray code = ComputeCode3(call);
    // The list is reused between operations, so fields of the previous one must go before the
    // common ones are added.
    m_fields.clear();
    m_fields << QStringLiteral("function=") + function
             << QStringLiteral("programID=%1").arg(m_programId)
             << QStringLiteral("major=") + version[0] << QStringLiteral("minor=") + version[1]
             << QStringLiteral("release=") + version[2] << QStringLiteral("build=") + version[3]
             << QStringLiteral("code3=") + QString::fromLatin1(code)
             << QStringLiteral("lang=") + ansiToQString(LanguageCode());
}

std::optional<QByteArray> TZAVFeedback::PostRequest(const Call &call)
{
    if (m_busy)
        m_busy->BeginBusy();
    const HttpReply reply = m_http->post(m_address,
                                         userAgent().toUtf8(),
                                         FormBody(m_fields),
                                         {call.transferMs, call.deadline, kMaxAnswerBytes});
    // Before the reply is looked at, so that a failed request also gives back its count; otherwise
    // the cursor would stay busy.
    if (m_busy)
        m_busy->EndBusy();
    if (!reply.ok)
        return std::nullopt;
    return reply.body;
}

std::optional<QByteArray>
TZAVFeedback::run(const QString &function, const QStringList &fields, bool versionCheck)
{
    // Returns before BuildRequest, so requestFields() still shows the previous request, if there
    // was one.
    if (!configured())
        return std::nullopt;
    const Call deadline = call(versionCheck);
    BuildRequest(function, deadline);
    m_fields << fields;
    return PostRequest(deadline);
}

QString TZAVFeedback::GetPageAddress(const QString &pageName)
{
    const auto answer = run(QStringLiteral("geturl"), {QStringLiteral("name=") + pageName});
    // A failed request and an empty answer both give an empty text.
    return answer ? AnswerText(*answer) : QString();
}

bool TZAVFeedback::SendComment(const QString &email, const QString &comment)
{
    // The texts go in as typed: FormBody splits each field at its first "=" and encodes the rest,
    // so "=" and "&" in a comment do no harm.
    const auto answer
        = run(QStringLiteral("comment"),
              {QStringLiteral("email=") + email, QStringLiteral("comment=") + comment});
    return answer && AnswerIsOk(*answer);
}

bool TZAVFeedback::SendErrorReport(const QString &user,
                                   const QString &email,
                                   const QString &report,
                                   const QString &comment)
{
    // Tested before run(), so not even the challenge is asked for over http. An unset address has
    // an empty scheme and ends here as well.
    if (m_address.scheme() != QLatin1String("https"))
        return false;
    const auto answer = run(QStringLiteral("error"),
                            {QStringLiteral("user=") + user,
                             QStringLiteral("email=") + email,
                             QStringLiteral("comment=") + comment,
                             QStringLiteral("report=") + report});
    return answer && AnswerIsOk(*answer);
}

TNewVersion TZAVFeedback::GetNewVersion()
{
    const auto answer = run(QStringLiteral("version"), {}, true);
    // Error tells "no answer" from "no newer version", where Version is empty but Error stays
    // false. A service that is not set up counts as no answer.
    if (!answer) {
        TNewVersion failed;
        failed.Error = true;
        return failed;
    }
    return NewVersionOf(*answer).value_or(TNewVersion{});
}

Currency TZAVFeedback::GetExchangeRate(const QString &currencyCode)
{
    const auto answer
        = run(QStringLiteral("exchange-rate"), {QStringLiteral("name=") + currencyCode});
    // Here 0 means that no rate is known, whether the request failed or the answer did not read as
    // one.
    return answer ? ExchangeRateOf(*answer) : 0;
}

void TZAVFeedback::GetCurrencyList(QStringList &list)
{
    // The same function as in GetExchangeRate; leaving out "name" is what asks for the list.
    const auto answer = run(QStringLiteral("exchange-rate"), {});
    // Replaces what the caller's list held, and empties it on failure.
    list = answer ? CurrencyCodesOf(*answer) : QStringList();
}

} // namespace balanzo
