// "update" against a server of the test's own, with the service and the
// update key in the machine settings of a temporary home.
#include "cli/CliFixture.h"
#include "config/Config.h"
#include "config/ProgramOptions.h"
#include "online/ScriptedServer.h"
#include "online/SigningKey.h"
#include "session/VersionChange.h"
#include "support/ScopedHome.h"

#include <QDir>

using namespace balanzo;
using namespace balanzo::test;

namespace {

class UpdateCliTest : public CliFixture
{
protected:
    UpdateCliTest() { setUp(server.url().toString(), key.publicText()); }

    void setUp(const QString &address, const QString &publicKey)
    {
        TConfig config;
        ProgramOptions options = ReadProgramOptions(config);
        options.serviceAddress = address;
        options.serviceSharedText = QStringLiteral("0123456789abcdef");
        options.updatePublicKey = publicKey;
        WriteProgramOptions(config, options);
    }
    QByteArray newer() const
    {
        return "999.0.0.0\r\n" + server.url().resolved(QUrl(QStringLiteral("/d/"))).toEncoded()
               + "\r\nBalanzo-999.exe";
    }
    CliRun update(QStringList more = {})
    {
        return run(QStringList{QStringLiteral("update")} + more);
    }
    QStringList downloadInto() const { return {QStringLiteral("--download"), folder.path()}; }
    std::string running() const { return RunningVersion().toStdString(); }

    ScopedHome home;
    ScriptedServer server;
    SigningKey key;
    const QByteArray installer = QByteArray(3000, 'q');
};

} // namespace

TEST_F(UpdateCliTest, SaysWhetherANewerVersionExists)
{
    server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok(newer())});
    CliRun result = update();
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out,
              "Versión del programa: " + running()
                  + "\nÚltima versión disponible: 999.0.0.0\nInstalador: Balanzo-999.exe\n");
    EXPECT_EQ(server.requests().size(), 2) << "nothing downloaded without --download";

    for (const QByteArray &answer :
         {QByteArray("0.1.0.0\r\nhttps://x/\r\nB.exe"), QByteArray("nada")}) {
        server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok(answer)});
        result = update(downloadInto());
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.out,
                  "Versión del programa: " + running() + "\nSu versión está actualizada\n");
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(UpdateCliTest, DownloadsOnlyAWellSignedInstaller)
{
    server.script({ScriptedAnswer::ok("abc"),
                   ScriptedAnswer::ok(newer()),
                   ScriptedAnswer::ok(key.sign(installer)),
                   ScriptedAnswer::ok(installer)});
    CliRun result = update(downloadInto());
    const QString target = folder.filePath(QStringLiteral("Balanzo-999.exe"));
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out,
              "Versión del programa: " + running()
                  + "\nÚltima versión disponible: 999.0.0.0\nInstalador: Balanzo-999.exe\n"
                    "Descargado y comprobado: "
                  + target.toStdString() + "\n");
    EXPECT_EQ(fileBytes(target), installer);

    // Already there: never replaced, nothing fetched.
    server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok(newer())});
    const qsizetype asked = server.requests().size();
    result = update(downloadInto());
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err, "balanzo-cli: El archivo ya existe: " + target.toStdString() + "\n");
    EXPECT_EQ(server.requests().size() - asked, 2);
    QFile::remove(target);

    // Signed with another key: said, and no file.
    SigningKey other;
    server.script({ScriptedAnswer::ok("abc"),
                   ScriptedAnswer::ok(newer()),
                   ScriptedAnswer::ok(other.sign(installer)),
                   ScriptedAnswer::ok(installer)});
    result = update(downloadInto());
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err,
              "balanzo-cli: La firma del archivo descargado no es válida: se ha borrado sin "
              "guardarlo.\n");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    // Cut short: the same.
    ScriptedAnswer cut = ScriptedAnswer::of(ScriptedAnswer::Kind::CutShort);
    cut.body = installer;
    server.script({ScriptedAnswer::ok("abc"),
                   ScriptedAnswer::ok(newer()),
                   ScriptedAnswer::ok(key.sign(installer)),
                   cut});
    result = update(downloadInto());
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err, "balanzo-cli: La descarga no se ha completado.\n");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(UpdateCliTest, WithoutAKeyNothingIsDownloaded)
{
    setUp(server.url().toString(), QString());
    server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok(newer())});
    const CliRun result = update(downloadInto());
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("UpdatePublicKey"), std::string::npos) << result.err;
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(UpdateCliTest, FailuresAndRefusals)
{
    server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::failing(500, "x")});
    CliRun result = update();
    EXPECT_EQ(result.code, 1);
    EXPECT_TRUE(result.out.empty());
    EXPECT_EQ(result.err, "balanzo-cli: No se ha podido consultar la versión\n");

    // Nothing is asked for a folder that is not there, a refused address,
    // a service not set up, or a wrong call.
    const int connections = server.connections();
    result = update({QStringLiteral("--download"), folder.filePath(QStringLiteral("no"))});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("La carpeta no existe"), std::string::npos);
    result = update({QStringLiteral("--service"), QStringLiteral("http://zav.example/r")});
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(update({QStringLiteral("extra")}).code, 2);
    setUp(QString(), key.publicText());
    result = update();
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("no está configurado"), std::string::npos);
    EXPECT_EQ(server.connections(), connections);
}
