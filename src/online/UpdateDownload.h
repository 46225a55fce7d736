// Fetching a newer version's installer. Nothing is ever run from here: the
// file is downloaded into a private temporary folder under a name of its
// own, its detached Ed25519 signature (the 64 bytes at the installer's
// address followed by ".sig") is checked against the machine's public key,
// and only then is it copied to the place the user chose. A download cut
// short, refused by the disk or badly signed leaves nothing behind, and
// never a file under the installer's name.
#pragma once

#include "online/HttpPort.h"
#include "online/UpdateOffer.h"

#include <QByteArray>
#include <QString>

#include <span>

namespace balanzo {

inline constexpr qint64 kMaxInstallerBytes = qint64(512) * 1024 * 1024;

// Whether the signature is the key's over exactly these bytes.
bool SignatureIsValid(std::span<const unsigned char> bytes,
                      const QByteArray &signature,
                      const QByteArray &publicKey);

struct DownloadOutcome
{
    bool ok = false;
    QString path;    // where the checked installer now is
    QString problem; // why not, in Spanish
    // What it was checked with: a Windows build checks the bytes it starts
    // again against it.
    QByteArray signature;
};

struct DownloadSetup
{
    // Aborted when no byte moves for this long.
    int transferMs = 10000;
    // The installer and its signature together.
    int deadlineMs = 60 * 60 * 1000;
    qint64 maxBytes = kMaxInstallerBytes;
    // Where the private folder of each download is made (empty: the
    // system's temporary folder).
    QString temporaryParent;
};

// Downloads the offer's installer, checks it against the key (the
// setting's text) and copies it to target, replacing what is there.
DownloadOutcome DownloadUpdate(HttpPort &http,
                               const QByteArray &userAgent,
                               const UpdateOffer &offer,
                               const QString &publicKey,
                               const QString &target,
                               const DownloadSetup &setup = {},
                               const HttpProgress &progress = {});

} // namespace balanzo
