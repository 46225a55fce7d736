/*
 * Turns request fields into the bytes to post and reply bytes into plain values, with no network
 * access and no state kept between calls. On the way out, FormBody encodes the fields, among them
 * SplitVersion's parts and ProofCode's digits. On the way back, each reader checks the body's
 * shape, and what does not fit becomes false, nothing, 0 or a shorter list.
 */
#include "online/ServiceProtocol.h"

#include "model/AnsiText.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace balanzo {

QStringList SplitVersion(const QString &version)
{
    QStringList parts = version.split(QLatin1Char('.'));
    // BuildRequest reads parts 0 to 3 unchecked, so there must be at least four: "2.1" gives "2",
    // "1", "" and "". Parts beyond the fourth are kept.
    while (parts.size() < 4)
        parts << QString();
    return parts;
}

namespace {

QByteArray encoded(QStringView text)
{
    const AnsiString bytes = qstringToAnsi(text);
    return QByteArray(bytes.data(), qsizetype(bytes.size())).toPercentEncoding();
}

} // namespace

QByteArray FormBody(const QStringList &fields)
{
    QByteArray body;
    for (const QString &field : fields) {
        // Only the first "=" separates: "comment=a=b" becomes "comment=a%3Db". A field without one
        // is sent as a name with an empty value.
        const qsizetype equals = field.indexOf(QLatin1Char('='));
        const QStringView name = equals < 0 ? QStringView(field) : QStringView(field).left(equals);
        const QStringView value = equals < 0 ? QStringView() : QStringView(field).mid(equals + 1);
        if (!body.isEmpty())
            body += '&';
        body += encoded(name) + '=' + encoded(value);
    }
    return body;
}

QByteArray ProofCode(const QByteArray &challenge, const QByteArray &sharedText)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(challenge);
    md5.addData(sharedText);
    return md5.result().toHex();
}

QString AnswerText(const QByteArray &body)
{
    return ansiToQString(std::string_view(body.constData(), size_t(body.size())));
}

QStringList AnswerLines(const QByteArray &body)
{
    QString text = AnswerText(body);
    // CR LF goes first; otherwise the next step would make two breaks of it and add an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty())
        return {};
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

bool AnswerIsOk(const QByteArray &body)
{
    return body == "OK";
}

std::optional<TNewVersion> NewVersionOf(const QByteArray &body)
{
    const QStringList lines = AnswerLines(body);
    if (lines.size() != 3)
        return std::nullopt;
    TNewVersion version;
    version.Version = lines[0];
    version.FileName = lines[2];
    // Joined with nothing between, so the second line has to bring its own final "/".
    version.DownloadURL = lines[1] + lines[2];
    return version;
}

Currency ExchangeRateOf(const QByteArray &body)
{
    // Ten digits at most keep whole * 10000 well inside 64 bits, so the limit can be tested after
    // the multiplication.
    static const QRegularExpression number(QStringLiteral("^([0-9]{1,10})(?:\\.([0-9]+))?$"));
    const QRegularExpressionMatch match = number.match(QString::fromLatin1(body.trimmed()));
    if (!match.hasMatch())
        return 0;
    const qint64 whole = match.captured(1).toLongLong();
    QString decimals = match.captured(2);
    // Rounded to the nearest ten-thousandth, halves up (never negative).
    const bool roundUp = decimals.size() > 4 && decimals[4] >= QLatin1Char('5');
    // Padding makes the digits count ten-thousandths: "1.5" gives "5000", so 15000; "1.08345"
    // gives "0834" plus one for its fifth digit, so 10835.
    decimals = decimals.left(4).leftJustified(4, QLatin1Char('0'));
    const Currency rate = whole * 10000 + decimals.toLongLong() + (roundUp ? 1 : 0);
    constexpr Currency kLargest = Currency(1000000000) * 10000;
    return rate > kLargest ? 0 : rate;
}

QStringList CurrencyCodesOf(const QByteArray &body)
{
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]{3}$"));
    QStringList codes;
    for (const QString &line : AnswerLines(body)) {
        // Upper-cased before the duplicate test, so "eur" after "EUR" adds nothing.
        const QString trimmed = line.trimmed().toUpper();
        if (code.match(trimmed).hasMatch() && !codes.contains(trimmed))
            codes << trimmed;
    }
    return codes;
}

} // namespace balanzo
