// What the version check's answer may offer. The answer is outside input:
// only a four-part version strictly newer than the running one is offered
// (never the same one again, never a downgrade), the installer's name is
// reduced to a plain file name before it names anything on disk, and only
// an address on the service's own host, over https, is ever downloaded
// from.
#pragma once

#include "online/ServiceProtocol.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace balanzo {

// Four numbers of at most nine digits joined by "."; nothing else.
std::optional<QList<int>> FourPartNumbers(const QString &version);

// True only when both are four-part versions and the first is greater,
// part by part.
bool IsNewerVersion(const QString &offered, const QString &running);

// The name's last component (after any "/" or "\"), with only letters,
// digits, ".", "_" and "-" kept and no leading "."; at most 100
// characters. Empty when nothing is left.
QString PlainFileName(const QString &name);

// Why the installer may not be fetched from that address, in Spanish;
// empty when it may: https on the service's host (http only when the
// service itself is this machine's http), no user name, no other port.
QString DownloadAddressProblem(const QUrl &download, const QUrl &service);

// A newer version, as the update dialog and the command line show it.
struct UpdateOffer
{
    QString version;
    // Plain, as saved; empty when nothing usable was given.
    QString fileName;
    QUrl downloadUrl;
    // Why "Descargar" cannot be offered (empty: it can).
    QString downloadProblem;
};

// The answer as an offer, or nothing when it holds no newer version. The
// public key is the setting's text.
std::optional<UpdateOffer> OfferOf(const TNewVersion &answer,
                                   const QString &runningVersion,
                                   const QUrl &service,
                                   const QString &publicKey);

} // namespace balanzo
