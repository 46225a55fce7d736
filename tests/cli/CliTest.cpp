#include "cli/CliFixture.h"
#include "storage/AccountFileWriter.h"
#include "storage/SafeFile.h"
#include "support/SampleAccount.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

class CliTest : public CliFixture
{
protected:
    void writeSample(const QString &to, const char *password = "")
    {
        TDataObject document;
        fillSampleAccount(document);
        document.Cuenta.Password = password;
        document.Cuenta.StoredBalance = 0; // resave computes it again
        ScriptedMessages messages;
        ASSERT_TRUE(SaveAccountFile(document, to, messages));
    }
};

} // namespace

TEST_F(CliTest, InfoPrintsTheHeaderAndTheCounts)
{
    writeSample(path("Cuenta.lgr"));
    const CliRun r = run({QStringLiteral("info"), path("Cuenta.lgr")});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char *line : {"Version: 2\n",
                             "GROUP: Bancos\n",
                             "NAME: Pérez & Hijos\n",
                             "CURRENCYSTRING: €\n",
                             "CONTRETAUX: 166,386\n",
                             "Entries: 3\n",
                             "ScheduledEntries: 1\n",
                             "BudgetLines: 1\n",
                             "DATECREATION: 2012-11-12\n",
                             "StoredBalance: 0,00 €\n",
                             "Protected: False\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST_F(CliTest, ResaveSortsComputesTheBalanceAndKeepsTheModificationDate)
{
    writeSample(path("Cuenta.lgr"));
    ASSERT_EQ(run({QStringLiteral("resave"), path("Cuenta.lgr"), path("Nueva.lgr")}).code, 0);
    const std::string saved = readWholeFile(path("Nueva.lgr"));
    const std::string golden = readWholeFile(fixturePath("golden-account.lgr"));
    EXPECT_EQ(saved, golden) << "balance 1.200,00 recomputed, PRECEDENT kept";
}

TEST_F(CliTest, ProtectedAccountNeedsTheRightPassword)
{
    writeSample(path("Cuenta.lgr"), "Clave");
    struct Case
    {
        QStringList extra;
        int code;
        const char *message;
    };
    for (const Case &c :
         {Case{{}, 1, "--password"},
          Case{{QStringLiteral("--password"), QStringLiteral("clave")}, 1, "Contraseña incorrecta"},
          Case{{QStringLiteral("--password"), QStringLiteral("Clave")}, 0, ""}}) {
        QFile::remove(path("Nueva.lgr"));
        QStringList arguments{QStringLiteral("resave"), path("Cuenta.lgr"), path("Nueva.lgr")};
        arguments += c.extra;
        const CliRun r = run(arguments);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(QFileInfo::exists(path("Nueva.lgr")), c.code == 0);
    }
    EXPECT_EQ(run({QStringLiteral("info"), path("Cuenta.lgr")}).code, 1)
        << "no personal data without the password";
}

TEST_F(CliTest, OlderVersionNeedsToBeAccepted)
{
    writeFileSafely(
        path("Vieja.lgr"),
        std::string("<ZAV_LX_V5><INFOSDATA><Version>1</Version><CRYPT>False</CRYPT>"
                    "<OKSOLDE>True</OKSOLDE></INFOSDATA><PRIVATEDATA><SOLDEAUTORISE>True"
                    "</SOLDEAUTORISE><CURRENCYSTRING>&#x20AC;</CURRENCYSTRING></PRIVATEDATA>"
                    "<COMPTEDATA><RECORDCOMPTE>"
                    "<DATE>12/11/2012</DATE><CREDIT>5,00</CREDIT></RECORDCOMPTE>"
                    "</COMPTEDATA></ZAV_LX_V5>"));
    CliRun r = run({QStringLiteral("resave"), path("Vieja.lgr"), path("Nueva.lgr")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Archivo no compatible con esta versión de Balanzo"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(path("Nueva.lgr")));

    r = run({QStringLiteral("resave"),
             path("Vieja.lgr"),
             path("Nueva.lgr"),
             QStringLiteral("--accept-old")});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string saved = readWholeFile(path("Nueva.lgr"));
    EXPECT_NE(saved.find("<Version>2</Version>"), std::string::npos);
    EXPECT_NE(saved.find("<DATE>2012-11-12</DATE>"), std::string::npos);
    EXPECT_NE(saved.find("<SOLDE>5,00 &#x20AC;</SOLDE>"), std::string::npos);
}

TEST_F(CliTest, FailuresSayWhyOnOneLineAndLeaveTheOutputAlone)
{
    writeSample(path("Cuenta.lgr"));
    writeFileSafely(path("Rota.lgr"), std::string("<ZAV_LX_V5><INFOSDATA>"));
    writeFileSafely(path("Salida.lgr"), std::string("anterior"));
    QFile::setPermissions(path("Salida.lgr"), QFileDevice::ReadOwner);
    struct Case
    {
        QStringList arguments;
        int code;
        const char *message;
    };
    const Case cases[] = {
        {{QStringLiteral("info"), path("NoExiste.lgr")}, 1, "El archivo no existe"},
        {{QStringLiteral("info"), path("Rota.lgr")}, 1, "XML mal formado"},
        {{QStringLiteral("resave"), path("Rota.lgr"), path("Salida.lgr")}, 1, "XML mal formado"},
        {{QStringLiteral("resave"), path("Cuenta.lgr"), path("Salida.lgr")}, 1, "solo lectura"},
        {{QStringLiteral("resave"), path("Cuenta.lgr"), path("no/hay/carpeta.lgr")},
         1,
         "No se puede escribir"},
        {{QStringLiteral("info")}, 2, "Uso:"},
        {{QStringLiteral("borrar"), path("Cuenta.lgr")}, 2, "Uso:"},
        {{QStringLiteral("info"), path("Cuenta.lgr"), QStringLiteral("--nada")}, 2, "Uso:"},
    };
    for (const Case &c : cases) {
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.code, c.code) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        if (c.code == 1) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
    }
    EXPECT_EQ(readWholeFile(path("Salida.lgr")), "anterior");
}

TEST_F(CliTest, SharedPrintsTheReferenceLists)
{
    const CliRun r = run({QStringLiteral("shared"), fixturePath("golden-shared.xmf")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "payee: Mercadona | Alimentación | Ultramarinos | 45,00 | 912 345 678\n"
              "category: Automóvil\n"
              "subcategory: Automóvil | Seguro\n"
              "subcategory: Automóvil | Autopista\n"
              "category: Regalo\n"
              "type: Tarjeta | Gasto | Tarjeta de crédito | El | 5 | 25\n"
              "note: Seguro del coche | 2013-03-01 | Mapfre\n");

    writeFileSafely(path("Roto.xmf"), std::string("<PARTAGE_ZAV_LX_V4>"));
    const CliRun broken = run({QStringLiteral("shared"), path("Roto.xmf")});
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.err.find("No se ha podido leer el archivo común"), std::string::npos);
    EXPECT_EQ(run({QStringLiteral("shared"), path("NoExiste.xmf")}).code, 1);
}

TEST_F(CliTest, BalancesShowWhatTheWindowWouldShow)
{
    TDataObject document;
    fillSampleAccount(document);
    document.Cuenta.MONTANTMAX = "1000,00";
    document.Cuenta.ALERTEMONTANTMAX = true;
    auto future = std::make_unique<TApunte>();
    future->DATE = future->DATEVALUE = encodeDate(2027, 1, 1);
    future->CREDIT = "100,00";
    document.AppendEntry(std::move(future));
    ScriptedMessages messages;
    ASSERT_TRUE(SaveAccountFile(document, path("Cuenta.lgr"), messages));

    const CliRun r = run({QStringLiteral("balances"),
                          path("Cuenta.lgr"),
                          QStringLiteral("--today"),
                          QStringLiteral("2026-12-16"),
                          QStringLiteral("--statement"),
                          QStringLiteral("1200")});
    setFixedToday(NoDate);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "Saldo: 1.300,00 € / 216.301,80 Pts\n"
              "Saldo valor: 1.200,00 €\n"
              "Saldo hoy: 1.200,00 €\n"
              "Saldo punteado: 200,00 €\n"
              "Diferencia con el extracto: -1000,00\n"
              "No conciliada\n"
              "Modificada el 05/01/2013\n"
              "Alertas:\n"
              "- El saldo máximo fijado a 1000,00 € ha sido superado por 300,00 €.\n"
              "  Puede ahorrar o invertir.\n\n");

    EXPECT_EQ(run({QStringLiteral("balances"),
                   path("Cuenta.lgr"),
                   QStringLiteral("--today"),
                   QStringLiteral("mañana")})
                  .code,
              2);
}
