// "report" on the command line: the copy text of the report page, the
// shared lists it reads, pooled accounts (and the one that cannot be
// pooled), the exports it writes and the calls it refuses.
#include "cli/CliFixture.h"
#include "model/CategoryTree.h"
#include "storage/AccountFileWriter.h"
#include "storage/SafeFile.h"
#include "storage/SharedFile.h"
#include "support/EntryBuilder.h"
#include "support/ScriptedMessages.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// The day comes first and the year is fixed at 2026, so d(5, 3) is 5 March 2026. Entries built
// with it fall in the same year as the day that report() passes as --today.
TDateTime d(int day, int month)
{
    return encodeDate(2026, month, day);
}

// Tests build accounts in memory, save them under the fixture's path() and then run the command on
// the saved files. Expected amounts depend on the entries in corriente(), on whether writeShared()
// ran before the call, and on the fixed day in report(). Changing one of these moves the figures
// in several tests.
class ReportCommandTest : public CliFixture
{
protected:
    // The password is set before fill runs, so a fill function that sets its own would win. A
    // failed save is reported with EXPECT because ASSERT needs a void function and this one
    // returns the path.
    QString writeAccount(const char *name,
                         const std::function<void(TDataObject &)> &fill,
                         const char *password = "")
    {
        TDataObject document;
        document.Cuenta.Password = password;
        fill(document);
        ScriptedMessages messages;
        EXPECT_TRUE(SaveAccountFile(document, path(name), messages));
        return path(name);
    }

    // "Balanzo.xmf" beside the accounts: two categories, two payees.
    void writeShared()
    {
        TDataObject lists;
        lists.AddPayeeIfMissing("Mercado");
        lists.AddPayeeIfMissing("Empresa");
        lists.AddTypeIfMissing("Tarjeta", true);
        TCategoryTree categories;
        // The value returned by addCategory is the parent that addSubcategory needs, so "Luz" ends
        // up under "Casa" while "Ocio" stays without subcategories.
        categories.addSubcategory(categories.addCategory("Casa"), "Luz");
        categories.addCategory("Ocio");
        ScriptedMessages messages;
        ASSERT_TRUE(
            WriteFileOrSay(path("Balanzo.xmf"), SharedFileBytes(lists, categories), messages));
    }

    // Two entries fall in March and one in April. March therefore has 1000,00 of income, 60,00 of
    // expenses and a balance of 940,00.
    QString corriente()
    {
        return writeAccount("Corriente.lgr", [](TDataObject &document) {
            // Without a category this income matches no item of a category report, which is why it
            // turns up in the "Otro" line.
            Entry(d(2, 3)).credit("1000,00").payee("Empresa").addTo(document);
            Entry(d(5, 3))
                .debit("60,00")
                .category("Casa")
                .subcategory("Luz")
                .payee("Mercado")
                .type("Tarjeta")
                .addTo(document);
            // The April entry shows that the period filters: if it leaked into March, expenses
            // would be 69,00 and the balance 931,00.
            Entry(d(7, 4)).debit("9,00").category("Ocio").addTo(document);
        });
    }

    // The list is taken by value because it is changed here: the command name goes in front and a
    // fixed --today at the end. Without a --period the report covers the month of that day, March
    // 2026, whatever the real date is.
    CliRun report(QStringList arguments)
    {
        arguments.prepend(QStringLiteral("report"));
        arguments << QStringLiteral("--today") << QStringLiteral("2026-03-20");
        return run(arguments);
    }
};

TEST_F(ReportCommandTest, PrintsTheCopyTextOfTheMonthOfToday)
{
    writeShared();
    const CliRun r = report({corriente()});
    ASSERT_EQ(r.code, 0) << r.err;
    // Subtotal adds up the listed categories, 0,00 and 60,00; Otro holds the uncategorised
    // 1.000,00; TOTAL is the sum of both lines. The balance is dated 05/03/2026, the last entry of
    // the month, and not the 20th given as today.
    EXPECT_EQ(r.out,
              "Cuenta: Corriente\n"
              "Mes: Marzo 2026\n"
              "\t\t\n"
              "Total ingresos\t\t1.000,00 €\n"
              "Total gastos\t\t60,00 €\n"
              "\t\t\n"
              "Detalle de categorías\n"
              "\tIngresos\tGastos\n"
              "Casa\t0,00 €\t60,00 €\n"
              "Ocio\t0,00 €\t0,00 €\n"
              "\t\t\n"
              "Subtotal\t0,00 €\t60,00 €\n"
              "Otro\t1.000,00 €\t0,00 €\n"
              "TOTAL\t1.000,00 €\t60,00 €\n"
              "Saldo a 05/03/2026\t\t940,00\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(ReportCommandTest, KindsPeriodsAndOptions)
{
    writeShared();
    const QString account = corriente();
    struct Case
    {
        QStringList arguments;
        std::string firstItemLine;
    };
    // Each case gives the options and the first line expected below the column titles. "casa" in
    // lower case must find the category "Casa". In April the one expense belongs to "Ocio", yet
    // "Casa" comes first with zeros because --hide-null is not given.
    const Case cases[] = {
        {{QStringLiteral("--kind"), QStringLiteral("terceros"), QStringLiteral("--hide-null")},
         "Mercado\t0,00 €\t60,00 €\n"},
        {{QStringLiteral("--kind"), QStringLiteral("terceros-ingresos")},
         "1 - Empresa\t1.000,00 €\t0,00 €\n"},
        {{QStringLiteral("--kind"),
          QStringLiteral("subcategorias"),
          QStringLiteral("--category"),
          QStringLiteral("casa")},
         "Luz\t0,00 €\t60,00 €\n"},
        {{QStringLiteral("--kind"), QStringLiteral("tipos")}, "Tarjeta\t0,00 €\t60,00 €\n"},
        {{QStringLiteral("--period"), QStringLiteral("2026-04")}, "Casa\t0,00 €\t0,00 €\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QStringList arguments = c.arguments;
        arguments.prepend(account);
        const CliRun r = report(arguments);
        ASSERT_EQ(r.code, 0) << r.err;
        const size_t titles = r.out.find("\tIngresos\tGastos\n");
        ASSERT_NE(titles, std::string::npos);
        // The title line is 17 characters long: two tabs, 8 letters, 6 letters and the line end.
        // The comparison thus starts at the first item, and the constant has to follow if the
        // titles change.
        EXPECT_EQ(r.out.substr(titles + 17, c.firstItemLine.size()), c.firstItemLine);
    }
}

TEST_F(ReportCommandTest, WithoutASharedFileTheProgramsDefaultsAreTheItems)
{
    // writeShared() is left out on purpose. "Casa" is then not among the items, so its 60,00 joins
    // the uncategorised income under "Otro", while the default "Vivienda" is listed with zeros.
    const CliRun r = report({corriente()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Vivienda\t0,00 €\t0,00 €\n"), std::string::npos);
    EXPECT_NE(r.out.find("Otro\t1.000,00 €\t60,00 €\n"), std::string::npos);
}

TEST_F(ReportCommandTest, OtherFilesArePooledAndOneThatCannotBeIsNamed)
{
    writeShared();
    const QString account = corriente();
    const QString ahorro = writeAccount("Ahorro.lgr", [](TDataObject &document) {
        Entry(d(10, 3)).debit("5,00").category("Ocio").addTo(document);
    });
    CliRun r = report({account, ahorro});
    ASSERT_EQ(r.code, 0) << r.err;
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means the
    // output begins with this text.
    EXPECT_EQ(r.out.rfind("Cuentas: Corriente, Ahorro\nMes: Marzo 2026\n", 0), 0u) << r.out;
    // The 5,00 comes from Ahorro; the 9,00 that Corriente spent on "Ocio" is in April.
    EXPECT_NE(r.out.find("Ocio\t0,00 €\t5,00 €\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nSaldo a 10/03/2026\t\t\n"), std::string::npos)
        << "pooled accounts have no common balance";

    const QString locked = writeAccount(
        "Privada.lgr",
        [](TDataObject &document) { Entry(d(1, 3)).debit("1,00").addTo(document); },
        "Clave");
    // run() is called directly because report() has no way to pass standard input. The wrong
    // password makes the whole report fail: code 1, the account named by its path, and no partial
    // output for the account that did open.
    r = run({QStringLiteral("report"), account, locked, QStringLiteral("--password-stdin")},
            "Otra\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("No se ha podido añadir la cuenta: " + locked.toStdString()),
              std::string::npos);
    EXPECT_EQ(r.out, "");

    r = run({QStringLiteral("report"),
             account,
             locked,
             QStringLiteral("--password-stdin"),
             QStringLiteral("--today"),
             QStringLiteral("2026-03-20")},
            "Clave\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Cuentas: Corriente, Privada\n"), std::string::npos);

    r = report({account, path("Falta.lgr")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Falta.lgr"), std::string::npos);
}

TEST_F(ReportCommandTest, WritesTheExports)
{
    writeShared();
    const QString account = corriente();
    CliRun r = report({account, QStringLiteral("--csv"), path("estado.csv")});
    ASSERT_EQ(r.code, 0) << r.err;
    // The export starts at the month, without the account line of the printed text. Lines end in
    // CR LF and the euro sign is the single byte 0x80, as in Windows-1252, so the file is compared
    // as bytes.
    EXPECT_EQ(readWholeFile(path("estado.csv"))
                  .rfind("Mes: Marzo 2026;;\r\nTotal ingresos;;1.000,00 \x80\r\n", 0),
              0u);

    r = report({account,
                QStringLiteral("--txt"),
                path("estado.txt"),
                QStringLiteral("--separator"),
                QStringLiteral("point")});
    ASSERT_EQ(r.code, 0) << r.err;
    // Two points in a row enclose the empty middle field. The amount is quoted because its
    // thousands point equals the chosen separator.
    EXPECT_NE(readWholeFile(path("estado.txt")).find("Total ingresos..\"1.000,00 \x80\"\r\n"),
              std::string::npos);

    // The decimal comma cannot separate fields: refused before anything is
    // printed or written.
    r = report({account,
                QStringLiteral("--txt"),
                path("coma.txt"),
                QStringLiteral("--separator"),
                QStringLiteral("comma")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("separador decimal"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(path("coma.txt")));

    r = report({account, QStringLiteral("--html"), path("estado.htm")});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string html = readWholeFile(path("estado.htm"));
    EXPECT_NE(html.find("  <title>Estado - Corriente</title>\r\n"), std::string::npos);
    // 20 March 2026 is the day from --today, which shows that the page takes its date from the
    // option.
    EXPECT_NE(html.find("Generado por Balanzo el viernes, 20 marzo, 2026"), std::string::npos);

    // The account itself is never the output.
    const std::string before = readWholeFile(account);
    r = report({account, QStringLiteral("--csv"), account});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readWholeFile(account), before);
}

TEST_F(ReportCommandTest, RefusesWrongCalls)
{
    const QString account = corriente();
    // These calls are wrong as command lines and give code 2: an unknown kind, two exports at
    // once, a separator without --txt, an unknown separator and a month 13. The valid account is
    // put in front so that the options are the sole reason for the refusal.
    const QStringList wrong[] = {
        {QStringLiteral("--kind"), QStringLiteral("cuentas")},
        {QStringLiteral("--csv"), path("a.csv"), QStringLiteral("--html"), path("a.htm")},
        {QStringLiteral("--separator"), QStringLiteral("comma")},
        {QStringLiteral("--txt"),
         path("a.txt"),
         QStringLiteral("--separator"),
         QStringLiteral("pipe")},
        {QStringLiteral("--period"), QStringLiteral("2026-13")},
    };
    for (const QStringList &arguments : wrong) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QStringList call = arguments;
        call.prepend(account);
        const CliRun r = report(call);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
    }

    // Both dates are valid and only their order is wrong, so this counts as a failed report with
    // code 1, not as a usage error with code 2.
    const CliRun r
        = report({account, QStringLiteral("--period"), QStringLiteral("2026-03-10:2026-03-01")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("El periodo seleccionado es erróneo"), std::string::npos);
}

} // namespace
