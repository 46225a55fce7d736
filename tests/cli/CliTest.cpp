/*
 * Runs the info, resave, balances and shared commands and judges them by exit code, captured text
 * and the files left in the temporary folder. Input comes from a saved sample account, from XML
 * spelled out in a test or from golden fixture files. In these tests code 0 means done, even when
 * part of a damaged file was dropped, 1 means a file or password stopped the command, and 2 means
 * the command line itself was refused. The runs of one test share a folder, so what one run writes
 * is there for the next.
 */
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
    // Saves the sample account in the current format, protected when a password is given. It
    // returns void because gtest's ASSERT macros leave a function without a value.
    void writeSample(const QString &to, const char *password = "")
    {
        TDataObject document;
        // The sample fills the whole document, so the password and balance are set after it; set
        // earlier, they could be overwritten.
        fillSampleAccount(document);
        document.Cuenta.Password = password;
        document.Cuenta.StoredBalance = 0; // resave computes it again
        ScriptedMessages messages;
        ASSERT_TRUE(SaveAccountFile(document, to, messages));
    }
};

} // namespace

// Each expected line is searched for on its own, so their order is not checked. The balance shown
// is the stored 0,00, not the 1.200,00 that resave computes for the same sample: info reports the
// header as the file holds it.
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

// The whole output is compared with the golden file, so a change in field order, spacing or line
// ends fails here as well as a wrong balance.
TEST_F(CliTest, ResaveSortsComputesTheBalanceAndKeepsTheModificationDate)
{
    writeSample(path("Cuenta.lgr"));
    ASSERT_EQ(run({QStringLiteral("resave"), path("Cuenta.lgr"), path("Nueva.lgr")}).code, 0);
    const std::string saved = readWholeFile(path("Nueva.lgr"));
    const std::string golden = readWholeFile(fixturePath("golden-account.lgr"));
    EXPECT_EQ(saved, golden) << "balance 1.200,00 recomputed, PRECEDENT kept";
}

TEST_F(CliTest, ProtectedAccountNeedsTheRightPasswordFromStandardInput)
{
    writeSample(path("Cuenta.lgr"), "Clave");
    const QStringList fromStdin{QStringLiteral("--password-stdin")};
    struct Case
    {
        const char *name;
        QStringList extra;
        std::string input;
        int code;
        const char *message;
    };
    // The stored password is "Clave", and "clave" fails because case counts. One line end, LF or
    // CR LF, is not part of the password. "Clave12345X" has 11 characters; cutting it to 10 would
    // still give a wrong password, so only the message tells a refusal for length from a failed
    // comparison. In the first case the password waits on standard input, but without the option
    // it is not used.
    const Case cases[] = {
        {"no password, no terminal", {}, "Clave\n", 1, "--password-stdin"},
        {"wrong", fromStdin, "clave\n", 1, "Contraseña incorrecta"},
        {"right", fromStdin, "Clave\n", 0, ""},
        {"right, CR LF and no more lines", fromStdin, "Clave\r\n", 0, ""},
        {"right without a line end", fromStdin, "Clave", 0, ""},
        {"empty input", fromStdin, "", 1, "protegida"},
        {"too long is refused, not cut", fromStdin, "Clave12345X\n", 1, "más de 10 caracteres"},
        {"on the command line: refused before anything is read",
         {QStringLiteral("--password"), QStringLiteral("Clave")},
         "",
         2,
         "lista de procesos"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A case that succeeds leaves Nueva.lgr behind. Without this removal the next failing case
        // would find it and the existence check below would blame the wrong run.
        QFile::remove(path("Nueva.lgr"));
        QStringList arguments{QStringLiteral("resave"), path("Cuenta.lgr"), path("Nueva.lgr")};
        arguments += c.extra;
        const CliRun r = run(arguments, c.input);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(QFileInfo::exists(path("Nueva.lgr")), c.code == 0);
    }
    EXPECT_EQ(run({QStringLiteral("info"), path("Cuenta.lgr")}).code, 1)
        << "no personal data without the password";
    const CliRun balances
        = run({QStringLiteral("balances"), path("Cuenta.lgr"), QStringLiteral("--password-stdin")},
              "Clave\n");
    EXPECT_EQ(balances.code, 0) << balances.err;
}

TEST_F(CliTest, OlderVersionNeedsToBeAccepted)
{
    // Written by hand because SaveAccountFile produces version 2, and this test needs version 1
    // with its day-first dates.
    writeFileSafely(
        path("Vieja.lgr"),
        std::string("<ZAV_LX_V5><INFOSDATA><Version>1</Version><CRYPT>False</CRYPT>"
                    "<OKSOLDE>True</OKSOLDE></INFOSDATA><PRIVATEDATA><SOLDEAUTORISE>True"
                    "</SOLDEAUTORISE><CURRENCYSTRING>&#x20AC;</CURRENCYSTRING></PRIVATEDATA>"
                    "<COMPTEDATA><RECORDCOMPTE>"
                    "<DATE>12/11/2012</DATE><CREDIT>5,00</CREDIT></RECORDCOMPTE>"
                    "</COMPTEDATA></ZAV_LX_V5>"));
    // Without --accept-old the command stops before it creates the output, so the second run
    // starts with no Nueva.lgr.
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
    // 12/11/2012 must come out as 12 November. A month-first reading would give 2012-12-11, which
    // is why a date with both numbers up to 12 is a useful sample.
    EXPECT_NE(saved.find("<DATE>2012-11-12</DATE>"), std::string::npos);
    // The input has no SOLDE, so 5,00 is computed from its single credit; the euro sign is written
    // as a character reference.
    EXPECT_NE(saved.find("<SOLDE>5,00 &#x20AC;</SOLDE>"), std::string::npos);
}

// Code 1 covers files that cannot be read or written, code 2 an incomplete command, an unknown
// command and an unknown option. The one-line rule is checked for code 1 only, since code 2 prints
// the usage.
TEST_F(CliTest, FailuresSayWhyOnOneLineAndLeaveTheOutputAlone)
{
    writeSample(path("Cuenta.lgr"));
    writeFileSafely(path("Rota.lgr"), std::string("<ZAV_LX_V5><INFOSDATA>"));
    writeFileSafely(path("Salida.lgr"), std::string("anterior"));
    // With a sound source such as Cuenta.lgr, this permission is what stops the resave in the
    // "solo lectura" case.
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
    // Two cases name Salida.lgr as their output, one with a broken source and one stopped by the
    // permission; the old text must survive both.
    EXPECT_EQ(readWholeFile(path("Salida.lgr")), "anterior");
}

TEST_F(CliTest, SharedPrintsTheReferenceLists)
{
    const CliRun r = run({QStringLiteral("shared"), fixturePath("golden-shared.xmf")});
    ASSERT_EQ(r.code, 0) << r.err;
    // An exact comparison, so the order counts: payees, then each category followed by its
    // subcategories, then types and notes. A subcategory line repeats its parent's name, and
    // Regalo, which has none, gets just its own line.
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

// The sample's 1.200,00 plus an entry of 100,00 dated 2027-01-01 gives a total of 1.300,00, while
// the value balance and today's balance, on 2026-12-16, leave that entry out. The limit of 1000,00
// is measured against the total, hence 300,00 over. The statement is compared with the ticked
// balance: 200,00 - 1200 = -1000,00. At 166,386 pesetas to the euro, 1.300,00 is 216.301,80.
TEST_F(CliTest, BalancesShowWhatTheWindowWouldShow)
{
    TDataObject document;
    fillSampleAccount(document);
    document.Cuenta.MONTANTMAX = "1000,00";
    document.Cuenta.ALERTEMONTANTMAX = true;
    auto future = std::make_unique<TApunte>();
    future->DATE = future->DATEVALUE = encodeDate(2027, 1, 1);
    future->CREDIT = "100,00";
    // Ownership passes to the document here, so the entry's fields have to be set before this
    // call.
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

    // A value that is not a date counts as a wrong command line, so the code is 2 and not 1.
    EXPECT_EQ(run({QStringLiteral("balances"),
                   path("Cuenta.lgr"),
                   QStringLiteral("--today"),
                   QStringLiteral("mañana")})
                  .code,
              2);
}

TEST_F(CliTest, WhatAFileLostIsPrintedAndResaveOverItKeepsTheOriginal)
{
    // The second record has two DATE elements, so its date is ambiguous and the record is dropped,
    // while the first one stays. Its 99,00 appears nowhere else, which lets the end of the test
    // look for it.
    const std::string damaged
        = R"(<?xml version="1.0" encoding="ISO-8859-1"?><ZAV_LX_V5><INFOSDATA>)"
          "<Version>2</Version><CRYPT>False</CRYPT><IDC></IDC><GROUP>Bancos</GROUP>"
          "<OKSOLDE>True</OKSOLDE><SOLDE>0,00</SOLDE></INFOSDATA><COMPTEDATA>"
          "<RECORDCOMPTE><DATE>2024-01-02</DATE><CREDIT>10,00</CREDIT></RECORDCOMPTE>"
          "<RECORDCOMPTE><DATE>2024-01-03</DATE><DATE>2024-01-04</DATE><DEBIT>99,00</DEBIT>"
          "</RECORDCOMPTE></COMPTEDATA></ZAV_LX_V5>\r\n";
    writeFileSafely(path("Cuenta.lgr"), damaged);
    const std::string told = "balanzo-cli: Parte del archivo de la cuenta no se ha podido leer:\n"
                             "balanzo-cli: Se ha descartado 1 apunte.\n"
                             "balanzo-cli: Apunte 2: descartado, la fecha aparece 2 veces\n";

    // Both commands only read, so the loss is reported on standard error and the code remains 0.
    for (const char *command : {"info", "balances"}) {
        SCOPED_TRACE(command);
        const CliRun r = run({QString::fromUtf8(command), path("Cuenta.lgr")});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, told);
    }
    EXPECT_FALSE(QFileInfo::exists(path("Cuenta.lgr.bak"))) << "looking writes nothing";

    const CliRun other = run({QStringLiteral("resave"), path("Cuenta.lgr"), path("Otra.lgr")});
    EXPECT_EQ(other.err, told);
    EXPECT_FALSE(QFileInfo::exists(path("Cuenta.lgr.bak"))) << "the file read is not written";

    // Source and target are the same file here, so saving would destroy the dropped record; that
    // is when the .bak copy is made. The checks that no copy exists have to come before this run.
    const CliRun over = run({QStringLiteral("resave"), path("Cuenta.lgr"), path("Cuenta.lgr")});
    EXPECT_EQ(over.code, 0);
    EXPECT_EQ(over.err,
              told + "balanzo-cli: El archivo original se ha conservado como «Cuenta.lgr.bak»\n");
    // The copy must match byte for byte, because it is the only place that still holds the dropped
    // record.
    EXPECT_EQ(readWholeFile(path("Cuenta.lgr.bak")), damaged);
    EXPECT_EQ(readWholeFile(path("Cuenta.lgr")).find("99,00"), std::string::npos);
    EXPECT_EQ(run({QStringLiteral("info"), path("Cuenta.lgr")}).err, "") << "healthy now";
}
