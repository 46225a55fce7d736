/*
 * Plays a small HTTP server on the local machine that gives prepared answers, for tests of network
 * clients. A new connection is wired to read(), which gathers bytes per socket until a request is
 * whole, records it, and hands the next scripted answer to answer(). The place in the script is
 * shared by all connections, so answers follow the order in which requests are completed, whatever
 * their path. Everything is driven by Qt's signals and timers, so an event loop must run in the
 * server's thread while a client waits.
 */
#include "online/ScriptedServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace balanzo::test {

// Header names are compared without regard to case, as HTTP requires, and the first match wins. A
// missing header gives the same empty value as a header without content.
QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Each pair is split at its first equals sign, so a value may hold others. Only percent codes are
// decoded: a plus sign stays a plus.
QStringList RecordedRequest::formFields() const
{
    QStringList fields;
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        // Decoded as the program's code page: one byte per character.
        fields << QString::fromLatin1(QByteArray::fromPercentEncoding(pair.left(equals))) + u'='
                      + QString::fromLatin1(QByteArray::fromPercentEncoding(pair.mid(equals + 1)));
    }
    return fields;
}

ScriptedServer::ScriptedServer()
    : m_server(new QTcpServer(this))
{
    // Port 0 lets the system pick a free one, so tests can run side by side; url() reads the
    // number chosen.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &ScriptedServer::accept);
}

ScriptedServer::~ScriptedServer() = default;

QUrl ScriptedServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/receive.php").arg(m_server->serverPort()));
}

void ScriptedServer::accept()
{
    // One signal can stand for several waiting connections, hence the loop.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_connections;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Drops a half-read request with its socket, since a later socket could get the same
            // address in memory and would inherit the bytes.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

ScriptedAnswer ScriptedServer::next()
{
    if (m_script.isEmpty())
        return ScriptedAnswer::ok({});
    // Past its end the script repeats its last answer: with two answers, the third request gets
    // index min(2, 1) = 1. An empty script gives an empty success.
    const int index = std::min<int>(m_answered, int(m_script.size()) - 1);
    ++m_answered;
    return m_script[index];
}

void ScriptedServer::read(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    // TCP may deliver a request in pieces; what has come so far waits in the buffer for the next
    // readyRead.
    if (headEnd < 0)
        return;
    RecordedRequest request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        const QByteArray name = lines[i].left(colon).trimmed();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n". With a head of 100 bytes and a body of 20, nothing is
    // recorded until 124 have arrived.
    if (buffer.size() < headEnd + 4 + length)
        return;
    request.body = buffer.mid(headEnd + 4, length);
    buffer.remove(0, headEnd + 4 + length);
    m_requests.append(request);
    // Has to come last: for CloseNow, abort() signals the disconnection at once, which removes the
    // entry that buffer refers to.
    answer(socket, next());
}

void ScriptedServer::answer(QTcpSocket *socket, const ScriptedAnswer &answer)
{
    using Kind = ScriptedAnswer::Kind;
    QPointer<QTcpSocket> guard(socket);
    switch (answer.kind) {
    case Kind::Never:
        return;
    case Kind::CloseNow:
        socket->abort();
        return;
    case Kind::Redirect:
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + answer.location
                      + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
        socket->disconnectFromHost();
        return;
    case Kind::Trickle: {
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\nConnection: close\r\n\r\n");
        // The timer belongs to the socket and ends with it. A byte at every tick keeps the
        // connection from falling silent, so a client needs a limit on the whole transfer to get
        // away.
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket] { socket->write("1"); });
        timer->start(answer.delayMs);
        return;
    }
    // Announces twice the bytes it sends, 6 for a body of 3, then closes. The body must not be
    // empty, or the announced 0 would be correct.
    case Kind::CutShort:
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: "
                      + QByteArray::number(answer.body.size() * 2) + "\r\nConnection: close\r\n\r\n"
                      + answer.body);
        socket->disconnectFromHost();
        return;
    case Kind::Answer:
        break;
    }
    const QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status)
                             + " Status\r\nContent-Type: text/plain\r\nContent-Length: "
                             + QByteArray::number(answer.body.size())
                             + "\r\nConnection: close\r\n\r\n" + answer.body;
    // The client may hang up during the delay, and the socket is then deleted; the guarded pointer
    // turns null and the reply is dropped.
    QTimer::singleShot(answer.delayMs, this, [guard, reply] {
        if (!guard)
            return;
        guard->write(reply);
        guard->disconnectFromHost();
    });
}

} // namespace balanzo::test
