/*
 * Decides whether a version answer is worth offering and whether its installer may be fetched.
 * OfferOf first compares versions, then cleans the file name for use on disk and tests the address
 * against the service's own. A newer version is still offered when its download is refused: the
 * reason travels in downloadProblem, which DownloadUpdate tests before it does anything else.
 */
#include "online/UpdateOffer.h"

#include "config/ServiceAddress.h"
#include "config/UpdateKey.h"

#include <QRegularExpression>

namespace balanzo {

namespace {

constexpr qsizetype kLongestFileName = 100;

bool plainFileCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
           || c == u'.' || c == u'_' || c == u'-';
}

} // namespace

std::optional<QList<int>> FourPartNumbers(const QString &version)
{
    // Nine digits at most keep each part within int (999999999), so toInt() below cannot overflow.
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{1,9})\\.([0-9]{1,9})\\.([0-9]{1,9})\\.([0-9]{1,9})$"));
    const QRegularExpressionMatch match = form.match(version);
    if (!match.hasMatch())
        return std::nullopt;
    QList<int> parts;
    for (int i = 1; i <= 4; ++i)
        parts << match.captured(i).toInt();
    return parts;
}

bool IsNewerVersion(const QString &offered, const QString &running)
{
    const auto newer = FourPartNumbers(offered);
    const auto current = FourPartNumbers(running);
    return newer && current && *newer > *current;
}

QString PlainFileName(const QString &name)
{
    // Without a separator both searches give -1, and mid(0) keeps the whole name.
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    QString plain;
    for (const QChar c : QStringView(name).mid(slash + 1)) {
        if (plainFileCharacter(c))
            plain += c;
    }
    // Done after the filter, since dropping characters can bring a dot to the front: "?.exe" is
    // first ".exe", then "exe".
    while (plain.startsWith(u'.'))
        plain.remove(0, 1);
    return plain.left(kLongestFileName);
}

QString DownloadAddressProblem(const QUrl &download, const QUrl &service)
{
    if (!download.isValid() || download.host().isEmpty() || !download.userInfo().isEmpty())
        return QString::fromUtf8("no es una dirección web completa");
    if (download.host().compare(service.host(), Qt::CaseInsensitive) != 0)
        return QString::fromUtf8("no está en el servidor del servicio web");
    // The hosts are already known to match, so a loopback service means a loopback download too. A
    // service on https gets no such exception.
    const bool localService
        = service.scheme() == QLatin1String("http") && IsLoopbackHost(service.host());
    if (download.scheme() == QLatin1String("https")
        || (localService && download.scheme() == QLatin1String("http")))
        return {};
    return QString::fromUtf8("debe empezar por https://");
}

std::optional<UpdateOffer> OfferOf(const TNewVersion &answer,
                                   const QString &runningVersion,
                                   const QUrl &service,
                                   const QString &publicKey)
{
    // An answer without a newer version has an empty Version, which is not four-part and so ends
    // here too.
    if (answer.Error || !IsNewerVersion(answer.Version, runningVersion))
        return std::nullopt;
    UpdateOffer offer;
    offer.version = answer.Version;
    offer.fileName = PlainFileName(answer.FileName);
    // Built from the address as received, not from the cleaned name, which serves only for saving.
    // Strict parsing leaves a malformed address invalid, and DownloadAddressProblem refuses it.
    offer.downloadUrl = QUrl(answer.DownloadURL, QUrl::StrictMode);
    const QString addressProblem = DownloadAddressProblem(offer.downloadUrl, service);
    // Only one reason is kept, in this order: key, address, file name.
    if (!UpdatePublicKeyBytes(publicKey))
        offer.downloadProblem = QString::fromUtf8(
            "No hay ninguna clave para comprobar la firma de las actualizaciones "
            "(UpdatePublicKey): no se descarga nada.");
    else if (!addressProblem.isEmpty())
        offer.downloadProblem
            = QString::fromUtf8("La dirección de descarga no es válida: %1.").arg(addressProblem);
    else if (offer.fileName.isEmpty())
        offer.downloadProblem
            = QString::fromUtf8("El servicio web no ha dado un nombre de archivo válido.");
    return offer;
}

} // namespace balanzo
