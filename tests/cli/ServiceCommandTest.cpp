// "service" and "error-report" against a server of the test's own, with the
// service's shared text in the machine settings of a temporary home.
#include "cli/CliFixture.h"
#include "config/Config.h"
#include "config/ProgramOptions.h"
#include "online/ScriptedServer.h"
#include "support/ScopedHome.h"

using namespace balanzo;
using namespace balanzo::test;

namespace {

class ServiceCliTest : public CliFixture
{
protected:
    void setUpService(const QString &address)
    {
        TConfig config;
        ProgramOptions options = ReadProgramOptions(config);
        options.serviceAddress = address;
        options.serviceSharedText = QStringLiteral("0123456789abcdef");
        WriteProgramOptions(config, options);
    }
    QStringList withService(QStringList arguments) const
    {
        return QStringList{
                   QStringLiteral("service"), QStringLiteral("--service"), server.url().toString()}
               + arguments;
    }

    ScopedHome home;
    ScriptedServer server;
};

TEST_F(ServiceCliTest, EachOperationPrintsItsAnswer)
{
    setUpService(QString());
    const struct
    {
        QStringList arguments;
        QByteArray answer;
        std::string out;
    } cases[] = {
        {{QStringLiteral("page"), QStringLiteral("soporte")},
         "https://zav.example/soporte",
         "https://zav.example/soporte\n"},
        {{QStringLiteral("rate"), QStringLiteral("USD")}, "1.0850", "1.0850\n"},
        {{QStringLiteral("currencies")}, "EUR\r\nUSD\r\nEURO", "EUR\nUSD\n"},
        {{QStringLiteral("version")},
         "2.0.0.0\r\nhttps://zav.example/\r\nBalanzo-2.exe",
         "Version: 2.0.0.0\nFileName: Balanzo-2.exe\nDownloadURL: "
         "https://zav.example/Balanzo-2.exe\n"},
        {{QStringLiteral("version")}, "2.0.0.0", "Sin versión nueva\n"},
        {{QStringLiteral("comment"),
          QStringLiteral("--email"),
          QStringLiteral("a@x.es"),
          QStringLiteral("Muy útil")},
         "OK",
         "OK\n"},
    };
    for (const auto &c : cases) {
        server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok(c.answer)});
        const CliRun result = run(withService(c.arguments));
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
    EXPECT_TRUE(server.requests().last().formFields().contains(QStringLiteral("email=a@x.es")));
}

TEST_F(ServiceCliTest, FailuresAreSaidAndNothingIsPrinted)
{
    setUpService(QString());
    server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::failing(500, "1.0850")});
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("page"), QStringLiteral("zav")},
          QStringList{QStringLiteral("rate"), QStringLiteral("USD")},
          QStringList{QStringLiteral("currencies")},
          QStringList{QStringLiteral("version")},
          QStringList{QStringLiteral("comment"), QStringLiteral("x")}}) {
        const CliRun result = run(withService(arguments));
        EXPECT_EQ(result.code, 1) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(result.out.empty());
        EXPECT_FALSE(result.err.empty());
    }
}

TEST_F(ServiceCliTest, RefusesWhatCannotBeSent)
{
    // No settings: nothing is sent.
    CliRun result = run({QStringLiteral("service"), QStringLiteral("currencies")});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("no está configurado"), std::string::npos);
    // Plain http to another machine.
    setUpService(QString());
    result = run({QStringLiteral("service"),
                  QStringLiteral("--service"),
                  QStringLiteral("http://zav.example/receive.php"),
                  QStringLiteral("currencies")});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("https://"), std::string::npos);
    // A code that is not three capital letters.
    result = run(withService({QStringLiteral("rate"), QStringLiteral("usd1")}));
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(run(withService({QStringLiteral("nada")})).code, 2);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(ServiceCliTest, ErrorReportPrintsWhatWouldBeSent)
{
    const CliRun result = run(
        {QStringLiteral("error-report"), QStringLiteral("--message"), QStringLiteral("Fallo")});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out.rfind("std::runtime_error\nFallo\n\nVelocidad de la CPU: ", 0), 0u)
        << result.out;
    for (const char *line : {"Sistema operativo: ",
                             "Versión de ADO: No detectado",
                             "Versión de Word: No instalado",
                             "Memoria: ",
                             "Disco duro: ",
                             "Resolución pantalla: 0x0\n"})
        EXPECT_NE(result.out.find(line), std::string::npos) << line;
    EXPECT_EQ(result.out.find("Nombre del equipo"), std::string::npos);
    EXPECT_EQ(result.out.find("procesos"), std::string::npos);
    EXPECT_EQ(result.out.find("Impresoras"), std::string::npos);
}

// The report goes only over https: this machine's http is refused after
// the report is printed, and nothing reaches the server.
TEST_F(ServiceCliTest, ErrorReportIsSentOnlyOverHttps)
{
    setUpService(server.url().toString());
    const CliRun result = run({QStringLiteral("error-report"), QStringLiteral("--send")});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.out.find("std::runtime_error\nInforme de prueba\n"), std::string::npos);
    EXPECT_NE(result.err.find("solo se envía por https"), std::string::npos);
    EXPECT_EQ(server.connections(), 0);
}

} // namespace
