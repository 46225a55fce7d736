#include "app/SingleInstance.h"
#include "support/ScopedHome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif
#include <vector>

using namespace balanzo;
using balanzo::test::ScopedHome;

namespace {

struct Copy
{
    std::unique_ptr<QProcess> process;
    QStringList arguments;
    QStringList lines;
};

// Starts the stand-in program with the arguments under the given home.
std::unique_ptr<QProcess> startHelper(const QString &home,
                                      const QStringList &arguments,
                                      int expect,
                                      int timeoutMs = 20000,
                                      qint64 startAt = 0)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BALANZO_HOME"), home);
    environment.insert(QStringLiteral("BALANZO_HELPER_EXPECT"), QString::number(expect));
    environment.insert(QStringLiteral("BALANZO_HELPER_TIMEOUT"), QString::number(timeoutMs));
    environment.insert(QStringLiteral("BALANZO_HELPER_START_AT"), QString::number(startAt));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(BALANZO_INSTANCE_HELPER), arguments);
    return process;
}

QStringList finish(QProcess &process)
{
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool waitForLine(QProcess &process, const QByteArray &line)
{
    return QTest::qWaitFor(
               [&] { return process.canReadLine() || process.state() == QProcess::NotRunning; },
               15000)
           && process.readLine().trimmed() == line;
}

} // namespace

// Copies started at the same moment: the lock must make exactly one of them
// the program, and every other one must reach it. Several rounds, as a race
// shows itself only now and then.
TEST(SingleInstance, CopiesStartedTogetherElectExactlyOneFirst)
{
    const std::vector<QStringList> commandLines = {
        {QStringLiteral("/cuentas/Cuenta"), QStringLiteral("corriente.lgr")},
        {QStringLiteral("/cuentas/Ahorro ñ €.lgr"), QStringLiteral(" ")},
        {QStringLiteral("/cuentas/Tarjeta.lgr")},
    };
    const QStringList paths = {QStringLiteral("/cuentas/Cuenta corriente.lgr"),
                               QStringLiteral("/cuentas/Ahorro ñ €.lgr"),
                               QStringLiteral("/cuentas/Tarjeta.lgr")};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir home;
        std::vector<Copy> copies;
        // Every copy decides at the same moment, once all have loaded.
        const qint64 startAt = QDateTime::currentMSecsSinceEpoch() + 1500;
        for (const QStringList &arguments : commandLines)
            copies.push_back(
                {startHelper(home.path(), arguments, 2, 20000, startAt), arguments, {}});
        for (Copy &copy : copies)
            copy.lines = finish(*copy.process);

        int firsts = 0;
        for (size_t i = 0; i < copies.size(); ++i) {
            const Copy &copy = copies[i];
            if (copy.lines.value(0) == QStringLiteral("first")) {
                ++firsts;
                QStringList received = copy.lines.mid(1);
                QStringList expected;
                for (size_t j = 0; j < copies.size(); ++j)
                    if (j != i)
                        expected << QStringLiteral("received:") + paths[int(j)];
                received.sort();
                expected.sort();
                EXPECT_EQ(received, expected);
                EXPECT_EQ(copy.process->exitCode(), 0);
            } else {
                EXPECT_EQ(copy.lines, QStringList{QStringLiteral("handed-over")});
                EXPECT_EQ(copy.process->exitCode(), 0);
            }
        }
        EXPECT_EQ(firsts, 1);
    }
}

TEST(SingleInstance, SecondStartWithoutArgumentsHandsOverAnEmptyPath)
{
    QTemporaryDir home;
    auto first = startHelper(home.path(), {}, 1);
    ASSERT_TRUE(waitForLine(*first, "first"));
    auto second = startHelper(home.path(), {}, 0);
    EXPECT_EQ(finish(*second), QStringList{QStringLiteral("handed-over")});
    EXPECT_EQ(finish(*first), QStringList{QStringLiteral("received:")});
}

// A copy that crashed leaves its socket file behind; the next start must
// not take it for a running copy, nor fail to listen because of it.
TEST(SingleInstance, SocketLeftByACrashedCopyIsTakenOver)
{
    QTemporaryDir home;
    auto crashed = startHelper(home.path(), {}, 1);
    ASSERT_TRUE(waitForLine(*crashed, "first"));
    crashed->kill();
    crashed->waitForFinished();
#ifdef Q_OS_UNIX
    {
        ScopedHome::set(home.path());
        const QString name = SingleInstance::DefaultServerName();
        qunsetenv("BALANZO_HOME");
        ASSERT_TRUE(QFileInfo::exists(QDir::temp().filePath(name))) << "the crash left no socket";
    }
#endif
    auto next = startHelper(home.path(), {}, 1);
    ASSERT_TRUE(waitForLine(*next, "first"));
    auto later = startHelper(home.path(), {QStringLiteral("/cuentas/Ahorro.lgr")}, 0);
    EXPECT_EQ(finish(*later), QStringList{QStringLiteral("handed-over")});
    EXPECT_EQ(finish(*next), QStringList{QStringLiteral("received:/cuentas/Ahorro.lgr")});
}

TEST(SingleInstance, ServerNameIsPerHome)
{
    ScopedHome one;
    const QString first = SingleInstance::DefaultServerName();
    ScopedHome two;
    EXPECT_NE(SingleInstance::DefaultServerName(), first);
#ifdef Q_OS_UNIX
    // Both in the private folder, nowhere another user can reach.
    EXPECT_EQ(QFileInfo(first).path(), SingleInstance::SocketFolder());
#endif
}

TEST(SingleInstance, PathFromArguments)
{
    const struct
    {
        QStringList arguments;
        QString path;
    } cases[] = {
        {{}, QString()},
        {{QStringLiteral("/a/Cuenta"), QStringLiteral("corriente.lgr")},
         QStringLiteral("/a/Cuenta corriente.lgr")},
        {{QStringLiteral("x.lgr "), QStringLiteral(" ")}, QStringLiteral("x.lgr")},
        {{QStringLiteral(" x.lgr")}, QStringLiteral(" x.lgr")},
        {{QStringLiteral("a"), QString(), QStringLiteral("b")}, QStringLiteral("a  b")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SingleInstance::PathFromArguments(c.arguments), c.path)
            << c.arguments.join(QLatin1Char('|')).toStdString();
}

namespace {

// Sends raw bytes to the listening copy as another process could, and
// returns its one-byte answer (0 when none came).
char sendRaw(const QString &server, const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!QTest::qWaitFor([&] { return socket.state() == QLocalSocket::ConnectedState; }, 5000))
        return 0;
    socket.write(bytes);
    socket.flush();
    if (!QTest::qWaitFor([&] { return socket.bytesAvailable() > 0; }, 5000))
        return 0;
    char answer = 0;
    socket.getChar(&answer);
    return answer;
}

QByteArray framed(const QByteArray &text, quint32 declaredLength)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian<quint32>(declaredLength, bytes.data());
    return bytes + text;
}

QByteArray framed(const QByteArray &text)
{
    return framed(text, quint32(text.size()));
}

} // namespace

// What arrives on the socket is untrusted: only a bounded, valid UTF-8 path
// without control characters reaches the window.
TEST(SingleInstance, ListeningCopyAcceptsOnlyAPath)
{
    ScopedHome home;
    SingleInstance instance;
    ASSERT_EQ(instance.start({}), SingleInstance::Role::First);
    QSignalSpy handed(&instance, &SingleInstance::accountHandedOver);

    const QByteArray longest(SingleInstance::MaxPathBytes, 'a');
    // Paths of the test's own folder: the window would open them.
    const QByteArray folder = QFile::encodeName(home.path());
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool accepted;
        QString path;
    } cases[] = {
        {"plain path",
         framed(folder + "/Ahorro.lgr"),
         true,
         home.filePath(QStringLiteral("Ahorro.lgr"))},
        {"non-ASCII path",
         framed(folder + "/A\xc3\xb1o \xe2\x82\xac.lgr"),
         true,
         home.filePath(QString::fromUtf8("Año €.lgr"))},
        {"empty path", framed(""), true, QString()},
        {"longest path", framed(longest), true, QString::fromLatin1(longest)},
        {"too long", framed(longest + 'a'), false, {}},
        {"huge declared length", framed("x", 0xFFFFFFFFu), false, {}},
        {"invalid UTF-8", framed(folder + "/\xff\xfe.lgr"), false, {}},
        {"truncated UTF-8", framed(folder + "/\xc3"), false, {}},
        {"line break", framed("/a.lgr\nrm -rf ~"), false, {}},
        {"NUL", framed(QByteArray("/a.lgr\0x", 8)), false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        handed.clear();
        const char answer = sendRaw(instance.serverName(), c.bytes);
        EXPECT_EQ(answer, c.accepted ? SingleInstance::Accepted : SingleInstance::Refused);
        QTest::qWait(20); // a wrong signal would arrive now
        if (c.accepted) {
            ASSERT_EQ(handed.size(), 1);
            EXPECT_EQ(handed.at(0).at(0).toString(), c.path);
        } else {
            EXPECT_TRUE(handed.isEmpty());
        }
    }

    // A length that arrives in pieces is still read whole.
    handed.clear();
    QLocalSocket socket;
    socket.connectToServer(instance.serverName());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return socket.state() == QLocalSocket::ConnectedState; }, 5000));
    const QByteArray whole = framed("/a/b.lgr");
    socket.write(whole.left(2));
    socket.flush();
    QTest::qWait(20);
    socket.write(whole.mid(2, 5));
    socket.flush();
    QTest::qWait(20);
    EXPECT_TRUE(handed.isEmpty());
    socket.write(whole.mid(7));
    socket.flush();
    ASSERT_TRUE(handed.wait(5000));
    EXPECT_EQ(handed.at(0).at(0).toString(), QStringLiteral("/a/b.lgr"));
}

namespace {

// A second copy's hand-over, sent without waiting: the answer byte comes
// when the event loop runs.
struct Sender
{
    std::unique_ptr<QLocalSocket> socket = std::make_unique<QLocalSocket>();
    QByteArray answer;
};

std::unique_ptr<Sender> sendPath(const QString &serverName, const QString &path)
{
    auto sender = std::make_unique<Sender>();
    Sender *raw = sender.get();
    QObject::connect(raw->socket.get(), &QLocalSocket::readyRead, raw->socket.get(), [raw] {
        raw->answer += raw->socket->readAll();
    });
    raw->socket->connectToServer(serverName);
    const QByteArray text = path.toUtf8();
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(text.size()), frame.data());
    raw->socket->write(frame + text);
    return sender;
}

QString uniqueServerName()
{
    return QDir(SingleInstance::SocketFolder())
        .filePath(QStringLiteral("balanzo-test-%1-%2")
                      .arg(QCoreApplication::applicationPid())
                      .arg(QDateTime::currentMSecsSinceEpoch()));
}

} // namespace

// Thousands of files opened at once from a file manager: while the receiver
// of the first is still at work (a message box of its opening), the others
// wait their turn in order instead of opening box within box, and past the
// limit a copy is answered "busy" rather than kept waiting.
TEST(SingleInstance, HandOversWaitTheirTurnInsteadOfNesting)
{
    SingleInstance first(uniqueServerName());
    ASSERT_EQ(first.start(QString()), SingleInstance::Role::First);

    const int flood = SingleInstance::MaxPendingHandOvers + 3;
    int depth = 0;
    int deepest = 0;
    QStringList received;
    std::vector<std::unique_ptr<Sender>> copies;
    QObject::connect(&first, &SingleInstance::accountHandedOver, [&](const QString &path) {
        ++depth;
        deepest = std::max(deepest, depth);
        received << path;
        if (received.size() == 1) {
            for (int i = 1; i <= flood; ++i)
                copies.push_back(sendPath(first.serverName(), QStringLiteral("/c/%1.lgr").arg(i)));
            // The box of the first opening: events go on meanwhile.
            const bool answered = QTest::qWaitFor(
                [&] {
                    return std::all_of(copies.begin(), copies.end(), [](const auto &copy) {
                        return !copy->answer.isEmpty();
                    });
                },
                20000);
            EXPECT_TRUE(answered) << "a copy got no answer";
        }
        --depth;
    });
    auto opener = sendPath(first.serverName(), QStringLiteral("/c/0.lgr"));
    const int accepted = 1 + SingleInstance::MaxPendingHandOvers;
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == accepted; }, 20000));
    QTest::qWait(100);

    EXPECT_EQ(deepest, 1) << "a hand-over was opened inside another";
    QStringList expected{QStringLiteral("/c/0.lgr")};
    for (int i = 1; i <= SingleInstance::MaxPendingHandOvers; ++i)
        expected << QStringLiteral("/c/%1.lgr").arg(i);
    EXPECT_EQ(received, expected);
    ASSERT_EQ(int(copies.size()), flood);
    for (int i = 0; i < flood; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copies[size_t(i)]->answer,
                  QByteArray(1,
                             i < SingleInstance::MaxPendingHandOvers ? SingleInstance::Accepted
                                                                     : SingleInstance::Refused));
    }
}

// A copy that hands its account over while the program is still making its
// window (nothing receives yet) is not lost: the path waits for the window.
TEST(SingleInstance, AHandOverBeforeTheWindowWaitsForIt)
{
    SingleInstance first(uniqueServerName());
    ASSERT_EQ(first.start(QString()), SingleInstance::Role::First);
    auto early = sendPath(first.serverName(), QStringLiteral("/c/pronto.lgr"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !early->answer.isEmpty(); }, 10000));
    EXPECT_EQ(early->answer, QByteArray(1, SingleInstance::Accepted));

    QStringList received;
    QObject::connect(
        &first, &SingleInstance::accountHandedOver, [&](const QString &path) { received << path; });
    EXPECT_TRUE(received.isEmpty()) << "handed on inside connect()";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 10000));
    EXPECT_EQ(received, QStringList{QStringLiteral("/c/pronto.lgr")});
}

#ifdef Q_OS_UNIX
namespace {

// Points an environment variable elsewhere for the scope.
class EnvironmentScope
{
public:
    EnvironmentScope(const char *name, const QString &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_previous(qgetenv(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~EnvironmentScope()
    {
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_previous;
};

QFile::Permissions othersAndGroup()
{
    return QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
           | QFile::WriteOther | QFile::ExeOther;
}

} // namespace

// The socket lives where nobody else can listen first or plant a file in
// the way: the runtime folder only when it is private, else a private
// folder of the program's own in the temporary folder, else in the user's
// cache folder; the program starts in each case.
TEST(SingleInstance, SocketFolderIsPrivateWhateverStandsInTheWay)
{
    QTemporaryDir runtime, temporary, cache;
    const EnvironmentScope tmp("TMPDIR", temporary.path());
    const EnvironmentScope cacheHome("XDG_CACHE_HOME", cache.path());
    const QString uid = QString::number(uint(::getuid()));
    const QString own = QDir(temporary.path()).filePath(QStringLiteral("balanzo-") + uid);

    struct Case
    {
        const char *what;
        QFile::Permissions runtimePermissions;
        bool plantFile; // a plain file where the program's folder goes
        QString expected;
    };
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const Case cases[] = {
        {"private runtime folder", owner, false, runtime.path()},
        {"runtime folder others can enter", owner | QFile::ReadOther | QFile::ExeOther, false, own},
        {"a file planted in the way",
         owner | QFile::ReadGroup | QFile::ExeGroup,
         true,
         QDir(cache.path()).filePath(QStringLiteral("balanzo-") + uid)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(own).removeRecursively();
        QFile::remove(own);
        ASSERT_TRUE(QFile::setPermissions(runtime.path(), c.runtimePermissions));
        if (c.plantFile) {
            QFile planted(own);
            ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        }
        const EnvironmentScope xdg("XDG_RUNTIME_DIR", runtime.path());
        const QString folder = SingleInstance::SocketFolder();
        EXPECT_EQ(folder, c.expected);
        EXPECT_EQ(QFileInfo(folder).permissions() & othersAndGroup(), QFile::Permissions());
        EXPECT_TRUE(SingleInstance::DefaultServerName().startsWith(folder + u'/'));

        ScopedHome home;
        SingleInstance first;
        EXPECT_EQ(first.start(QString()), SingleInstance::Role::First);
        EXPECT_TRUE(QFileInfo::exists(first.serverName()));
    }
}

TEST(SingleInstance, PeerOfASocketOfThisUserIsThisUser)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(SingleInstance::PeerIsThisUser(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_FALSE(SingleInstance::PeerIsThisUser(-1)) << "no socket, no peer";
}
#endif
