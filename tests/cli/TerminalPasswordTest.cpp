// The password typed at a terminal: asked on stderr, never echoed. The real
// program runs under a terminal of its own (util-linux's script), which
// echoes whatever the program leaves echo on for.
#include "cli/CliFixture.h"
#include "storage/AccountFileWriter.h"
#include "support/SampleAccount.h"
#include "support/ScriptedMessages.h"

#include <QProcess>
#include <QStandardPaths>

using namespace balanzo;
using namespace balanzo::test;

namespace {

class TerminalPasswordTest : public CliFixture
{
protected:
    // The command's terminal output (prompt, echo and everything printed)
    // after typing `typed` and a line end.
    std::string runAtTerminal(const QStringList &arguments, const QByteArray &typed)
    {
        QStringList quoted;
        for (const QString &argument : arguments)
            quoted << QStringLiteral("'") + argument + QStringLiteral("'");
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("script"),
                      {QStringLiteral("-qec"),
                       QStringLiteral("'") + QStringLiteral(BALANZO_CLI_PROGRAM)
                           + QStringLiteral("' ") + quoted.join(QLatin1Char(' ')),
                       QStringLiteral("/dev/null")});
        EXPECT_TRUE(process.waitForStarted(10000));
        // Typed once the prompt is there, as a user would.
        QByteArray seen;
        while (!seen.contains("Contraseña") && process.waitForReadyRead(10000))
            seen += process.readAll();
        process.write(typed + "\r");
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        seen += process.readAll();
        return seen.toStdString();
    }
};

} // namespace

TEST_F(TerminalPasswordTest, IsAskedWithoutEcho)
{
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        GTEST_SKIP() << "util-linux's script is not installed";
    TDataObject document;
    fillSampleAccount(document);
    document.Cuenta.Password = "Secreta7";
    ScriptedMessages messages;
    ASSERT_TRUE(SaveAccountFile(document, path("Cuenta.lgr"), messages));

    const std::string right
        = runAtTerminal({QStringLiteral("info"), path("Cuenta.lgr")}, "Secreta7");
    EXPECT_NE(right.find("Contraseña: "), std::string::npos) << right;
    EXPECT_EQ(right.find("Secreta7"), std::string::npos) << "echoed: " << right;
    EXPECT_NE(right.find("Entries: 3"), std::string::npos) << right;

    const std::string wrong = runAtTerminal({QStringLiteral("info"), path("Cuenta.lgr")}, "Otra");
    EXPECT_EQ(wrong.find("Otra"), std::string::npos) << "echoed: " << wrong;
    EXPECT_NE(wrong.find("Contraseña incorrecta"), std::string::npos) << wrong;
}
