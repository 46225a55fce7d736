#include "storage/SafeFile.h"

#include "ports/UserMessages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace balanzo {
namespace {

[[noreturn]] void fail(const QString &what, const QString &path, const QString &reason)
{
    throw FileError((what + QStringLiteral(" <") + path + QStringLiteral(">: ") + reason)
                        .toUtf8()
                        .toStdString());
}

} // namespace

bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    return !(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable();
}

bool RefuseReadOnlyFile(const QString &path, const QString &heading, UserMessages &messages)
{
    if (!isReadOnlyFile(path))
        return false;
    messages.ShowMessageBox(
        heading
            + QString::fromUtf8("\r\rEl archivo <%1> está en modo solo lectura,\rutilice el "
                                "Explorador de Windows para localizar\rel archivo y cambiarle "
                                "dicho atributo.")
                  .arg(QFileInfo(path).fileName()),
        MessageKind::Error,
        MessageButtons::Ok);
    return true;
}

void writeFileSafely(const QString &path, const std::function<void(QIODevice &)> &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("No se puede escribir el archivo"), path, file.errorString());
    write(file);
    if (file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(QStringLiteral("No se puede escribir el archivo"), path, reason);
    }
    if (!file.commit())
        fail(QStringLiteral("No se puede escribir el archivo"), path, file.errorString());
}

void writeFileSafely(const QString &path, const std::string &bytes)
{
    writeFileSafely(path,
                    [&](QIODevice &device) { device.write(bytes.data(), qint64(bytes.size())); });
}

std::string readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("No se puede leer el archivo"), path, file.errorString());
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("No se puede leer el archivo"), path, file.errorString());
    return data.toStdString();
}

} // namespace balanzo
