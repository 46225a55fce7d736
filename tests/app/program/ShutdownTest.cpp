// The program itself, ended by the system: SIGTERM (a shut-down without a
// desktop session manager) and SIGHUP (a closed terminal) keep the work as
// closing the window would, instead of killing the program.
#include "app/SingleInstance.h"
#include "support/SampleAccount.h"
#include "support/ScopedHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

using namespace balanzo;
using balanzo::test::ScopedHome;

namespace {

// The server name the program listens on under that home.
QString serverNameFor(const QString &home)
{
    const QByteArray previous = qgetenv("BALANZO_HOME");
    const bool hadPrevious = qEnvironmentVariableIsSet("BALANZO_HOME");
    ScopedHome::set(home);
    const QString name = SingleInstance::DefaultServerName();
    if (hadPrevious)
        qputenv("BALANZO_HOME", previous);
    else
        qunsetenv("BALANZO_HOME");
    return name;
}

} // namespace

TEST(ShutdownSignals, EndTheProgramAsClosingTheWindowWould)
{
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString work = home.filePath(QStringLiteral("user/ZAV/Balanzo/Cuentas"));
        ASSERT_TRUE(QDir().mkpath(work));
        const QString account = QDir(work).filePath(QStringLiteral("Cuenta.lgr"));
        ASSERT_TRUE(QFile::copy(test::fixturePath("golden-account.lgr"), account));

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BALANZO_HOME"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The main window's leak check faults as the process ends (see the
        // tests' CMakeLists): not what is tested here.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(BALANZO_PROGRAM), {account});
        ASSERT_TRUE(program.waitForStarted(30000));
        // Running once it listens for a second copy.
        const QString socket = QDir::temp().filePath(serverNameFor(home.path()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 60000));

        ASSERT_EQ(::kill(pid_t(program.processId()), signal), 0);
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "killed by the signal";
        EXPECT_EQ(program.exitCode(), 0);

        // Ended as by closing the window: the settings the end writes are
        // there (what the close saves is MainWindowTest's).
        const QByteArray settings
            = test::fileBytes(home.filePath(QStringLiteral("user/ZAV/Balanzo/MainData.ini")));
        EXPECT_TRUE(settings.contains("EntriesGridLayout-str=")) << settings.toStdString();
    }
}
