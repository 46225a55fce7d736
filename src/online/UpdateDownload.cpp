/*
 * Downloads an installer in stages, each of which must succeed before the next: the offer and key
 * are checked, a temporary folder is made, the signature and then the installer are fetched, the
 * file is verified, and only then is the target touched. A stage that fails returns through
 * failed() with a message for the user. Cleaning up is left to the destructors of the temporary
 * folder and the file, so an early return needs no steps of its own.
 */
#include "online/UpdateDownload.h"

#include "config/UpdateKey.h"
#include "storage/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sodium.h>

namespace balanzo {

namespace {

DownloadOutcome failed(const QString &problem)
{
    return {false, {}, problem, {}};
}

QUrl signatureAddress(const QUrl &installer)
{
    // The suffix goes on the path, not on the whole address, so a query stays behind it:
    // "setup.exe?x=1" becomes "setup.exe.sig?x=1".
    QUrl address = installer;
    address.setPath(installer.path() + QStringLiteral(".sig"));
    return address;
}

// The downloaded file checked where it lies, without a copy in memory.
bool fileIsSigned(QFile &file, const QByteArray &signature, const QByteArray &key)
{
    // The file must come in closed, since an open QFile cannot be opened again. An empty one is
    // refused here because there would be nothing to map.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    uchar *bytes = file.map(0, file.size());
    if (!bytes)
        return false;
    // The mapped bytes are valid only until unmap(), so the result is taken first. The file is
    // left open for the caller to close.
    const bool valid = SignatureIsValid({bytes, size_t(file.size())}, signature, key);
    file.unmap(bytes);
    return valid;
}

} // namespace

bool SignatureIsValid(std::span<const unsigned char> bytes,
                      const QByteArray &signature,
                      const QByteArray &publicKey)
{
    // libsodium has to be initialised before use; the static does it once, and a negative result
    // makes every later check fail too.
    static const bool ready = sodium_init() >= 0;
    // The verify call takes bare pointers for the signature and the key, so a shorter array would
    // be read past its end.
    if (!ready || signature.size() != crypto_sign_BYTES
        || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.data()),
                                       bytes.data(),
                                       bytes.size(),
                                       reinterpret_cast<const unsigned char *>(publicKey.data()))
           == 0;
}

DownloadOutcome DownloadUpdate(HttpPort &http,
                               const QByteArray &userAgent,
                               const UpdateOffer &offer,
                               const QString &publicKey,
                               const QString &target,
                               const DownloadSetup &setup,
                               const HttpProgress &progress)
{
    if (!offer.downloadProblem.isEmpty())
        return failed(offer.downloadProblem);
    const std::optional<QByteArray> key = UpdatePublicKeyBytes(publicKey);
    if (!key)
        return failed(QString::fromUtf8("No hay ninguna clave para comprobar la firma."));
    // Only this user may write in it (created 0700), and it goes with
    // everything in it whatever happens below.
    const QDir parent(setup.temporaryParent.isEmpty() ? QDir::tempPath() : setup.temporaryParent);
    // Declared before the file below, so it is destroyed after it: the file is closed by the time
    // the folder is removed.
    QTemporaryDir folder(parent.filePath(QStringLiteral("balanzo-actualizacion-XXXXXX")));
    if (!folder.isValid())
        return failed(QString::fromUtf8("No se ha podido crear una carpeta temporal: %1")
                          .arg(folder.errorString()));
    // Started once and given to both requests: ten seconds spent on the signature are ten fewer
    // for the installer.
    const QDeadlineTimer deadline(setup.deadlineMs);

    // The small file comes first, so a missing signature ends the work before the large download
    // starts.
    const HttpReply signature = http.get(
        signatureAddress(offer.downloadUrl), userAgent, {setup.transferMs, deadline, 1024});
    if (!signature.ok || signature.body.size() != crypto_sign_BYTES)
        return failed(QString::fromUtf8("No se ha podido descargar la firma de la actualización."));

    QFile part(folder.filePath(QStringLiteral("descarga.part")));
    if (!part.open(QIODevice::WriteOnly))
        return failed(QString::fromUtf8("No se ha podido crear el archivo temporal: %1")
                          .arg(part.errorString()));
    const HttpReply installer = http.download(
        offer.downloadUrl, userAgent, part, {setup.transferMs, deadline, setup.maxBytes}, progress);
    // Buffered bytes may meet a full disk only when flushed, so a good reply alone does not prove
    // the file is whole.
    const bool written = part.flush() && part.error() == QFileDevice::NoError;
    part.close();
    if (!installer.ok || !written)
        return failed(QString::fromUtf8("La descarga no se ha completado."));
    if (!fileIsSigned(part, signature.body, *key))
        return failed(QString::fromUtf8(
            "La firma del archivo descargado no es válida: se ha borrado sin guardarlo."));
    part.close();

    try {
        // Only FileError becomes a message here; other exceptions pass to the caller.
        copyFileSafely(part.fileName(), target);
    } catch (const FileError &error) {
        return failed(QString::fromUtf8("No se ha podido guardar el instalador en %1: %2")
                          .arg(QDir::toNativeSeparators(target), QString::fromUtf8(error.what())));
    }
    return {true, target, {}, signature.body};
}

} // namespace balanzo
