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

// What the writers write through. On a full disk the system takes the part
// that fits and reports no error; without this the rest would be lost and
// the short file committed over the good one.
class CheckedWriter final : public QIODevice
{
public:
    explicit CheckedWriter(QSaveFile &file)
        : m_file(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_failed || m_file.write(data, size) != size) {
            m_failed = true;
            return -1;
        }
        return size;
    }

private:
    QSaveFile &m_file;
    bool m_failed = false;
};

} // namespace

QString WriteFailureReason(const QFileDevice &file)
{
    // Qt reports a full disk (ENOSPC) as a resource error; the system's own
    // text for it is in English.
    if (file.error() == QFileDevice::ResourceError)
        return QString::fromUtf8("No queda espacio en el disco");
    return file.errorString();
}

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
    const QString text = QString::fromUtf8("El archivo <%1> está en modo solo lectura,\rutilice el "
                                           "Explorador de Windows para localizar\rel archivo y "
                                           "cambiarle dicho atributo.")
                             .arg(QFileInfo(path).fileName());
    messages.ShowMessageBox(heading.isEmpty() ? text : heading + QStringLiteral("\r\r") + text,
                            MessageKind::Error,
                            MessageButtons::Ok);
    return true;
}

void writeFileSafely(const QString &path, const std::function<void(QIODevice &)> &write)
{
    // A new file is its owner's alone (accounts, notes, the shared lists
    // are nobody else's business); a file rewritten keeps the permissions
    // its owner gave it.
    const QFileInfo target(path);
    const bool existed = target.exists();
    // A pipe, a device or a folder under that name is not replaced by a
    // file: writing there is a mistake, and replacing it would lose it.
    if (existed && !target.isFile())
        fail(QStringLiteral("No se puede escribir el archivo"),
             path,
             QString::fromUtf8("no es un archivo sino una carpeta, una tubería o un dispositivo"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("No se puede escribir el archivo"), path, WriteFailureReason(file));
    if (!existed)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    CheckedWriter device(file);
    write(device);
    // Committing flushes too, but a failure there can still leave the short
    // file in place; flushing first lets the failure cancel the write.
    const bool flushed = !device.failed() && file.flush();
    if (!flushed || file.error() != QFileDevice::NoError) {
        const QString reason
            = file.error() != QFileDevice::NoError
                  ? WriteFailureReason(file)
                  : QString::fromUtf8("el archivo no se ha podido escribir entero");
        file.cancelWriting();
        fail(QStringLiteral("No se puede escribir el archivo"), path, reason);
    }
    if (!file.commit())
        fail(QStringLiteral("No se puede escribir el archivo"), path, WriteFailureReason(file));
}

void writeFileSafely(const QString &path, const std::string &bytes)
{
    writeFileSafely(path,
                    [&](QIODevice &device) { device.write(bytes.data(), qint64(bytes.size())); });
}

void copyFileSafely(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("No se puede leer el archivo"), source, in.errorString());
    writeFileSafely(target, [&](QIODevice &out) {
        QByteArray block;
        while (!(block = in.read(1 << 20)).isEmpty())
            out.write(block);
        if (in.error() != QFileDevice::NoError)
            fail(QStringLiteral("No se puede leer el archivo"), source, in.errorString());
    });
}

bool WriteFileOrSay(const QString &path, const std::string &bytes, UserMessages &messages)
{
    try {
        writeFileSafely(path, bytes);
        return true;
    } catch (const std::exception &) {
        messages.ShowMessageBox(
            QStringLiteral("Imposible guardar el archivo"), MessageKind::Error, MessageButtons::Ok);
        return false;
    }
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
