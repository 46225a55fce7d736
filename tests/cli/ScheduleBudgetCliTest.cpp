// "generate" and "budget" on the command line: what they print, and that
// generating never writes the account or the accounts it names.
#include "cli/CliFixture.h"
#include "model/ReferenceDefaults.h"
#include "storage/AccountFileWriter.h"
#include "storage/SafeFile.h"
#include "storage/SharedFile.h"
#include "support/SampleAccount.h"
#include "support/ScriptedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Each test writes a sample account into the fixture's temporary folder, runs a command on it and
// compares the printed text. writeSample() lets a test change the document just before it is
// saved, so each test states only what differs from the sample. Most runs fix the day with
// --today, because which payments are due and which month is current depend on it.
class ScheduleBudgetCliTest : public CliFixture
{
protected:
    // The sample account: a monthly electricity bill of 45,20 from
    // 1 February 2013, a monthly budget of 300,00 for food in 2013.
    QString writeSample(const char *name, const std::function<void(TDataObject &)> &change = {})
    {
        TDataObject document;
        fillSampleAccount(document);
        // Cleared before the change runs, so that accounts open without a password unless the
        // change sets one, as the "Protegida" test does.
        document.Cuenta.Password = "";
        // The default is an empty std::function, and calling that would throw.
        if (change)
            change(document);
        ScriptedMessages messages;
        EXPECT_TRUE(SaveAccountFile(document, path(name), messages));
        return path(name);
    }
};

TEST_F(ScheduleBudgetCliTest, GeneratePrintsTheAlertAndWritesNothing)
{
    // The payment below is linked to an account called "Ahorro". This file gives that name a real
    // account in the same folder, which the command could write to by mistake.
    const QString other = writeSample("Ahorro.lgr");
    const QString file = writeSample(
        "Cuenta.lgr", [](TDataObject &d) { d.Vencimientos[0].LIAISONECH = "Ahorro"; });
    // Both files are read after the last save and before the command, so any later difference
    // comes from the command.
    const std::string before = readWholeFile(file);
    const std::string otherBefore = readWholeFile(other);

    // Monthly from 1 February, seen on 20 March: 1 February and 1 March are due, which makes the
    // two rows below.
    const CliRun r = run({QStringLiteral("generate"),
                          file,
                          QStringLiteral("--today"),
                          QStringLiteral("2013-03-20")});
    ASSERT_EQ(r.code, 0) << r.err;
    // The row columns are padded to the 80 characters of the rule, so the empty income column
    // leaves ten spaces at the end of each row. Trimming them breaks the comparison.
    EXPECT_EQ(
        r.out,
        "Vencimientos generados: 2\n"
        "- Alertas sobre los vencimientos generados de forma automática:\n"
        "  Fecha       Tercero         Categoría       Subcategoría         Gasto   Ingreso\n"
        "  " + std::string(80, '-')
            + "\n"
              "  01/02/2013  Iberdrola       Vivienda        Luz                  45,20          \n"
              "  01/03/2013  Iberdrola       Vivienda        Luz                  45,20          "
              "\n");
    EXPECT_EQ(readWholeFile(file), before);
    EXPECT_EQ(readWholeFile(other), otherBefore);
}

TEST_F(ScheduleBudgetCliTest, GenerateListsPendingOccurrencesWhenInsertionIsOff)
{
    // With ECHEANCEINSERT off the due payment is listed instead of generated: the count is 0 and
    // the command still succeeds.
    const QString file
        = writeSample("Cuenta.lgr", [](TDataObject &d) { d.Cuenta.ECHEANCEINSERT = false; });
    const CliRun r = run({QStringLiteral("generate"),
                          file,
                          QStringLiteral("--today"),
                          QStringLiteral("2013-02-10")});
    ASSERT_EQ(r.code, 0) << r.err;
    // The fields are separated by " | ", and empty ones keep their place, also at the end of the
    // line.
    EXPECT_EQ(
        r.out,
        "Vencimientos generados: 0\n"
        "Pendiente: 01/02/2013 | Domiciliación | Iberdrola | 45,20 |  | Vivienda | Luz |  | \n");
}

// The value dates come from the types of the shared lists beside the
// account, as when the program opens it: the default "Tarjeta" (day 5 after
// closing on the 25th) without a shared file, the file's own rule with one.
TEST_F(ScheduleBudgetCliTest, GenerateTakesTheValueDatesFromTheSharedTypes)
{
    const QString file
        = writeSample("Cuenta.lgr", [](TDataObject &d) { d.Vencimientos[0].TYPEECH = "Tarjeta"; });
    // Both runs use these same arguments, so the shared file written between them is the only
    // difference. As generating leaves the account unchanged, the second run finds the same single
    // payment due.
    const QStringList arguments{
        QStringLiteral("generate"), file, QStringLiteral("--today"), QStringLiteral("2013-02-10")};
    // The alert of the one payment generated, dated as it will be valued.
    const auto alert = [](const char *valueDate) {
        // Only the date varies between the two expected texts. The std::string in the middle is
        // what makes the sum a std::string and not pointer arithmetic on literals.
        return "Vencimientos generados: 1\n"
               "- Alertas sobre los vencimientos generados de forma automática:\n"
               "  Fecha       Tercero         Categoría       Subcategoría         Gasto   "
               "Ingreso\n"
               "  "
               + std::string(80, '-') + "\n  " + valueDate
               + "  Iberdrola       Vivienda        Luz                  45,20          \n";
    };
    // Has to run before Balanzo.xmf exists. The payment of 1 February falls in the period closing
    // on 25 February and is valued on day 5 after it, 05/03/2013.
    const CliRun defaults = run(arguments);
    ASSERT_EQ(defaults.code, 0) << defaults.err;
    EXPECT_EQ(defaults.out, alert("05/03/2013"));

    TDataObject shared;
    // The shared file holds the types and the categories together, so a tree is needed although
    // the test is about the type alone.
    TCategoryTree categories;
    InstallDefaultCategories(categories);
    TTipo &card = shared.Tipos.add();
    card.NAME = "Tarjeta";
    // This "Tarjeta" counts 3 days after the payment's date: 1 February + 3 = 04/02/2013, a date
    // the default rule can't give.
    card.MODEVALUE = ansi("Después del");
    card.JOURVALUE = "3";
    ScriptedMessages messages;
    // The file goes in the same folder as the account, where the command looks for it. If writing
    // failed the second run would fall back to the default rule, hence the ASSERT.
    ASSERT_TRUE(WriteFileOrSay(path("Balanzo.xmf"), SharedFileBytes(shared, categories), messages));
    const CliRun beside = run(arguments);
    ASSERT_EQ(beside.code, 0) << beside.err;
    EXPECT_EQ(beside.out, alert("04/02/2013"));
}

TEST_F(ScheduleBudgetCliTest, GenerateRefusesWhatItCannotUse)
{
    // A date that can't be read and a missing file argument are wrong calls and give 2; a file
    // that does not exist or needs a password gives 1.
    const QString file = writeSample("Cuenta.lgr");
    EXPECT_EQ(
        run({QStringLiteral("generate"), file, QStringLiteral("--today"), QStringLiteral("ayer")})
            .code,
        2);
    const CliRun missing = run({QStringLiteral("generate"), path("NoExiste.lgr")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("El archivo no existe"), std::string::npos);
    EXPECT_EQ(run({QStringLiteral("generate")}).code, 2);

    const QString locked
        = writeSample("Protegida.lgr", [](TDataObject &d) { d.Cuenta.Password = "clave"; });
    // Without the password the command stops, and its message names the option that supplies it.
    const CliRun refused = run({QStringLiteral("generate"), locked});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("--password-stdin"), std::string::npos);
    // The same account opens once the password arrives on standard input. The newline ends the
    // line and is not part of the password "clave".
    EXPECT_EQ(run({QStringLiteral("generate"),
                   locked,
                   QStringLiteral("--password-stdin"),
                   QStringLiteral("--today"),
                   QStringLiteral("2013-03-20")},
                  "clave\n")
                  .code,
              0);
}

// "balances" shows the budget alert the window shows on opening an account
// that asks for it: the current month's, or the period given.
TEST_F(ScheduleBudgetCliTest, BalancesShowTheBudgetAlertOfAnAccountThatAsksForIt)
{
    // The food budget is moved to December 2012 and lowered to 20,00, below the 30,00 spent that
    // month, so the alert has something to show: 20,00 − 30,00 = −10,00.
    const QString file = writeSample("Cuenta.lgr", [](TDataObject &d) {
        d.Presupuestos[0].DATEDBUD = encodeDate(2012, 12, 1);
        d.Presupuestos[0].MONTBUD = "20,00";
        d.Cuenta.ALERTEBUDGET = true;
    });
    const CliRun r = run({QStringLiteral("balances"),
                          file,
                          QStringLiteral("--today"),
                          QStringLiteral("2012-12-20")});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string alert = "Alertas:\n- Alertas sobre el presupuesto: (Diciembre 2012)\n";
    EXPECT_NE(r.out.find(alert), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  Alimentación                             -10,00\n"), std::string::npos)
        << r.out;

    // The day is now in January 2013, so December can only come from --period.
    const CliRun other = run({QStringLiteral("balances"),
                              file,
                              QStringLiteral("--today"),
                              QStringLiteral("2013-01-15"),
                              QStringLiteral("--period"),
                              QStringLiteral("2012-12")});
    ASSERT_EQ(other.code, 0) << other.err;
    EXPECT_NE(other.out.find(alert), std::string::npos) << other.out;

    // The same overspent budget but without ALERTEBUDGET, so a missing alert is due to the
    // account's setting and not to the figures.
    const QString quiet = writeSample("Tranquila.lgr", [](TDataObject &d) {
        d.Presupuestos[0].DATEDBUD = encodeDate(2012, 12, 1);
        d.Presupuestos[0].MONTBUD = "20,00";
    });
    const CliRun off = run({QStringLiteral("balances"),
                            quiet,
                            QStringLiteral("--today"),
                            QStringLiteral("2012-12-20")});
    EXPECT_EQ(off.out.find("presupuesto"), std::string::npos) << off.out;
    EXPECT_EQ(
        run({QStringLiteral("balances"), file, QStringLiteral("--period"), QStringLiteral("x")})
            .code,
        2);
}

TEST_F(ScheduleBudgetCliTest, BudgetPrintsTheStateAndTheAlert)
{
    // December 2012: 30,00 of food in a split entry against 20,00.
    const QString file = writeSample("Cuenta.lgr", [](TDataObject &d) {
        d.Presupuestos[0].DATEDBUD = encodeDate(2012, 12, 1);
        d.Presupuestos[0].MONTBUD = "20,00";
    });
    // The day lies outside the period asked for, which shows that the state and its alert both
    // follow --period.
    const CliRun r = run({QStringLiteral("budget"),
                          file,
                          QStringLiteral("--period"),
                          QStringLiteral("2012-12"),
                          QStringLiteral("--today"),
                          QStringLiteral("2013-01-15")});
    ASSERT_EQ(r.code, 0) << r.err;
    // The whole output is compared. Rows of the state have five cells, and empty cells keep their
    // tabs, as in "GASTOS ". The difference is budget less real, so overspending is negative.
    EXPECT_EQ(r.out,
              "Cuentas: Cuenta\n"
              "Estado del presupuesto, mes: Diciembre 2012\t\t\t\t\n"
              "Categoría\tSubcategoría\tReal\tPresupuestado\tDiferencia\n"
              "GASTOS \t\t\t\t\n"
              "Alimentación\t\t30,00\t20,00\t-10,00\n"
              "\t\t\t\t\n"
              "TOTAL INGRESOS \t\t0,00\t0,00\t0,00\n"
              "TOTAL GASTOS \t\t30,00\t20,00\t-10,00\n"
              "SALDO \t\t\t\t-10,00 €\n"
              "Alertas:\n"
              "- Alertas sobre el presupuesto: (Diciembre 2012)\n"
              "  Categorías          S/Categorías          Saldo\n"
              "  -----------------------------------------------\n"
              "  [Gastos]\n"
              "  Alimentación                             -10,00\n"
              "  -----------------------------------------------\n"
              "  Total ingresos:                            0,00\n"
              "  Total gastos:                            -10,00\n"
              "  Saldo:                                   -10,00\n");
}

TEST_F(ScheduleBudgetCliTest, BudgetPeriods)
{
    const QString file = writeSample("Cuenta.lgr");
    // Returns the two lines above the column headings by cutting at "Categor", which stops short
    // of the accented letter. The lambda returns a value, so it has to use EXPECT and not ASSERT.
    const auto firstLines = [&](const char *period) {
        const CliRun r = run({QStringLiteral("budget"),
                              file,
                              QStringLiteral("--period"),
                              QString::fromUtf8(period)});
        EXPECT_EQ(r.code, 0) << period << r.err;
        return r.out.substr(0, r.out.find("Categor"));
    };
    EXPECT_EQ(firstLines("2013"),
              "Cuentas: Cuenta\nEstado del presupuesto, mes: -Todos- 2013\t\t\t\t\n");
    EXPECT_EQ(firstLines("2013-T2"),
              "Cuentas: Cuenta\nEstado del presupuesto, mes: 2º Trimestre 2013\t\t\t\t\n");
    EXPECT_EQ(firstLines("2013-S1"),
              "Cuentas: Cuenta\nEstado del presupuesto, mes: 1er Semestre 2013\t\t\t\t\n");
    // A range of dates has its own heading, with both ends written out instead of a month, quarter
    // or half-year.
    EXPECT_EQ(firstLines("2013-01-01:2013-03-31"),
              "Cuentas: Cuenta\nEstado del presupuesto, periodo del 01/01/2013 al "
              "31/03/2013\t\t\t\t\n");

    // The year's twelve monthly budgets.
    const CliRun year
        = run({QStringLiteral("budget"), file, QStringLiteral("--period"), QStringLiteral("2013")});
    // The monthly budget of 300,00 counts twelve times, 12 × 300,00 = 3600,00, and with nothing
    // spent in 2013 the difference is the full amount.
    EXPECT_NE(year.out.find("Alimentación\t\t0,00\t3600,00\t3600,00\n"), std::string::npos)
        << year.out;

    // Month 13, quarter 5, a lone number, a range without its end and a plain word can't be read
    // as periods, so each is a wrong call with code 2.
    for (const char *wrong : {"2013-13", "2013-T5", "13", "2013-01-01:", "hoy"}) {
        const CliRun r = run(
            {QStringLiteral("budget"), file, QStringLiteral("--period"), QString::fromUtf8(wrong)});
        EXPECT_EQ(r.code, 2) << wrong;
        EXPECT_NE(r.err.find("Periodo no válido para --period"), std::string::npos) << wrong;
    }
    // Both dates are valid but in the wrong order. The text is readable as a period, so this is
    // refused with 1 and a different message, and no part of the state is printed.
    const CliRun reversed = run({QStringLiteral("budget"),
                                 file,
                                 QStringLiteral("--period"),
                                 QStringLiteral("2013-03-31:2013-01-01")});
    EXPECT_EQ(reversed.code, 1);
    EXPECT_NE(reversed.err.find("Periodo seleccionado incorrecto"), std::string::npos);
    EXPECT_TRUE(reversed.out.empty());
}

} // namespace
