// One running copy of the program per user. The first copy listens on a
// local socket only its user may open; a later copy hands it the account
// path of its command line and ends, so the account opens in the window the
// user already has.
//
// What crosses the socket is a path and nothing else: a 4-byte big-endian
// length, then that many bytes of UTF-8 text. The listening copy refuses
// anything longer than MaxPathBytes, text that is not valid UTF-8 and
// control characters, and answers one byte: Accepted or Refused (also when
// MaxPendingHandOvers are already waiting: busy).
//
// Paths are handed on one at a time: while the receiver of one is still at
// work (a message box of its opening), the next ones wait in order instead
// of opening box within box; and none is handed on before the program has a
// receiver for them.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace balanzo {

class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        First,      // this copy listens: it is the program
        HandedOver, // another copy runs and took the path
        NoAnswer,   // another copy runs but did not confirm in time
        Failed,     // no other copy, and listening was impossible
    };

    static constexpr int MaxPathBytes = 32 * 1024;
    static constexpr int MaxPendingHandOvers = 16;
    static constexpr char Accepted = 'A';
    static constexpr char Refused = 'R';

    // serverName empty: DefaultServerName().
    explicit SingleInstance(QString serverName = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Decides, under a lock shared by every copy of this user, whether this
    // copy is the first (it starts listening) or hands the path over to the
    // running one and waits up to timeoutMs for its answer.
    Role start(const QString &path, int timeoutMs = 5000);

    const QString &serverName() const { return m_name; }

    // Whether a copy of the program listens on the server name (empty:
    // DefaultServerName()): asked by balanzo-cli before it changes what the
    // running program would write back. Nothing is handed over.
    static bool IsRunning(const QString &serverName = {}, int timeoutMs = 2000);

    // Per user, so two users of one machine each have their program; and
    // per BALANZO_HOME, so a portable or test copy never meets the
    // installed one. On Unix a full path in SocketFolder().
    static QString DefaultServerName();
    // A folder only this user can reach, where nobody else can listen first
    // or plant a file in the way: the runtime folder (XDG_RUNTIME_DIR) when
    // it is this user's and closed to others, else "balanzo-<uid>" in the
    // temporary folder made so, else one in the user's cache folder. Empty
    // when none can be had (and on systems without such folders).
    static QString SocketFolder();
    // Whether the other end of a connected local socket runs as this user.
    static bool PeerIsThisUser(qintptr socketDescriptor);
    // Where the lock around the decision lives: beside the socket when the
    // name is a path; else BALANZO_HOME when set, else SocketFolder(), else
    // the temporary folder.
    static QString LockFilePath(const QString &serverName);
    // The command line (without the program name) as one path: a path with
    // spaces may arrive in pieces.
    static QString PathFromArguments(const QStringList &arguments);
    // The checks every received path passes; false for anything else.
    static bool IsAcceptablePath(const QByteArray &utf8, QString &path);

signals:
    // Empty path: only bring the window forward.
    void accountHandedOver(const QString &path);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    // Hands the waiting paths on, in order, unless a receiver is still at
    // work on one or there is no receiver yet.
    void deliver();
    Role handOver(QLocalSocket &socket, const QString &path, int timeoutMs);
    bool listen();
    void acceptConnection();
    void readFrom(QLocalSocket *socket);

    QString m_name;
    QLocalServer *m_server = nullptr;
    QStringList m_pending;
    bool m_delivering = false;
};

} // namespace balanzo
