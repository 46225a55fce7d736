#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMetaMethod>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace balanzo {
namespace {

// A copy that connects and then says nothing must not hold a connection for
// the whole run.
constexpr int ConnectionTimeoutMs = 5000;
// Long enough for a copy that is starting its window to listen.
constexpr int LockTimeoutMs = 10000;

#ifdef Q_OS_UNIX
// A real folder (not a link to one) of this user's that nobody else may
// read, write or pass through.
bool isPrivateFolder(const QString &folder)
{
    struct stat info = {};
    return !folder.isEmpty() && ::lstat(QFile::encodeName(folder).constData(), &info) == 0
           && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// The folder, made private when missing; empty when it cannot be.
QString privateFolder(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return isPrivateFolder(folder) ? folder : QString();
}
#endif

QByteArray frame(const QString &path)
{
    const QByteArray text = path.toUtf8();
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(text.size()), bytes.data());
    return bytes + text;
}

} // namespace

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , m_name(serverName.isEmpty() ? DefaultServerName() : std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DefaultServerName()
{
    QByteArray who = qgetenv("USER");
    if (who.isEmpty())
        who = qgetenv("USERNAME");
#ifdef Q_OS_UNIX
    who += ':' + QByteArray::number(uint(::getuid()));
#endif
    who += '|' + qgetenv("BALANZO_HOME");
    const QByteArray hash = QCryptographicHash::hash(who, QCryptographicHash::Sha256).toHex();
    const QString name = QStringLiteral("balanzo-") + QString::fromLatin1(hash.left(24));
    const QString folder = SocketFolder();
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

bool SingleInstance::IsRunning(const QString &serverName, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName.isEmpty() ? DefaultServerName() : serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // The copy that listens drops a connection that sends no path.
    socket.abort();
    return true;
}

QString SingleInstance::SocketFolder()
{
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    const QString uid = QString::number(uint(::getuid()));
    QString folder
        = privateFolder(QDir(QDir::tempPath()).filePath(QStringLiteral("balanzo-") + uid));
    if (folder.isEmpty()) {
        // Something of somebody else's stands in the way in the temporary
        // folder: the user's own cache folder, which nobody else can write.
        const QString cache
            = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (!cache.isEmpty() && QDir().mkpath(cache))
            folder = privateFolder(QDir(cache).filePath(QStringLiteral("balanzo-") + uid));
    }
    return folder;
#else
    return {};
#endif
}

bool SingleInstance::PeerIsThisUser(qintptr socketDescriptor)
{
#if defined(Q_OS_LINUX)
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
           && peer.uid == ::getuid();
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(int(socketDescriptor), &uid, &gid) == 0 && uid == ::getuid();
#else
    // A named pipe made with QLocalServer::UserAccessOption: only this user
    // can open it.
    Q_UNUSED(socketDescriptor);
    return true;
#endif
}

QString SingleInstance::LockFilePath(const QString &serverName)
{
    QString folder = qEnvironmentVariable("BALANZO_HOME");
    if (folder.isEmpty())
        folder = SocketFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::tempPath();
    return QDir(folder).filePath(serverName + QStringLiteral(".lock"));
}

QString SingleInstance::PathFromArguments(const QStringList &arguments)
{
    QString path = arguments.join(QLatin1Char(' '));
    qsizetype end = path.size();
    while (end > 0 && path.at(end - 1).isSpace())
        --end;
    path.truncate(end);
    return path;
}

bool SingleInstance::IsAcceptablePath(const QByteArray &utf8, QString &path)
{
    if (utf8.size() > MaxPathBytes)
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(utf8);
    if (decoder.hasError())
        return false;
    // No file name needs a control character, and a line break or a NUL in
    // a "path" only ever means someone is trying something.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    path = text;
    return true;
}

SingleInstance::Role SingleInstance::start(const QString &path, int timeoutMs)
{
    // Two copies started at the same moment would both find no server and
    // both listen: the decision is taken by one copy at a time.
    QLockFile lock(LockFilePath(m_name));
    const bool locked = lock.tryLock(LockTimeoutMs);

    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (socket.waitForConnected(timeoutMs)) {
        if (locked)
            lock.unlock(); // the running copy is there; the rest is between us
        // A path goes only to this user's own program.
        if (!PeerIsThisUser(socket.socketDescriptor()))
            return Role::Failed;
        return handOver(socket, path, timeoutMs);
    }
    // Nobody answers: either no copy runs, or a copy that crashed left its
    // socket behind, which would make listening fail.
    QLocalServer::removeServer(m_name);
    return listen() ? Role::First : Role::Failed;
}

SingleInstance::Role
SingleInstance::handOver(QLocalSocket &socket, const QString &path, int timeoutMs)
{
    socket.write(frame(path));
    if (!socket.waitForBytesWritten(timeoutMs))
        return Role::NoAnswer;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return Role::NoAnswer;
    }
    char answer = 0;
    socket.getChar(&answer);
    socket.disconnectFromServer();
    return answer == Accepted ? Role::HandedOver : Role::NoAnswer;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    return true;
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // Only this user's own copies may hand an account over.
        if (!PeerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        QTimer::singleShot(ConnectionTimeoutMs, socket, [socket] { socket->abort(); });
        readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket *socket)
{
    if (socket->property("balanzoDone").toBool() || socket->bytesAvailable() < 4)
        return;
    uchar header[4];
    socket->peek(reinterpret_cast<char *>(header), 4);
    const quint32 length = qFromBigEndian<quint32>(header);
    const auto finish = [socket](char answer) {
        socket->setProperty("balanzoDone", true);
        socket->write(&answer, 1);
        socket->flush();
        socket->disconnectFromServer();
    };
    if (length > quint32(MaxPathBytes)) {
        finish(Refused);
        return;
    }
    if (socket->bytesAvailable() < 4 + qint64(length))
        return;
    socket->skip(4);
    const QByteArray text = socket->read(length);
    QString path;
    if (!IsAcceptablePath(text, path)) {
        finish(Refused);
        return;
    }
    if (m_pending.size() >= MaxPendingHandOvers) {
        finish(Refused);
        return;
    }
    finish(Accepted);
    m_pending << path;
    deliver();
}

void SingleInstance::connectNotify(const QMetaMethod &signal)
{
    // Paths that came before the program had a receiver go to it as soon as
    // the event loop runs again.
    if (signal == QMetaMethod::fromSignal(&SingleInstance::accountHandedOver))
        QTimer::singleShot(0, this, &SingleInstance::deliver);
}

void SingleInstance::deliver()
{
    if (m_delivering
        || !isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::accountHandedOver)))
        return;
    m_delivering = true;
    while (!m_pending.isEmpty())
        emit accountHandedOver(m_pending.takeFirst());
    m_delivering = false;
}

} // namespace balanzo
