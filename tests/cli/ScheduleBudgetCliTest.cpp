// "generate" and "budget" on the command line: what they print, and that
// generating never writes the account or the accounts it names.
#include "cli/CliFixture.h"
#include "storage/AccountFileWriter.h"
#include "storage/SafeFile.h"
#include "support/SampleAccount.h"
#include "support/ScriptedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Each test saves a variant of the sample account and runs the command on that file. The fixed
// --today or --period decides which bills are due and which budgets count, so the expected text
// does not depend on the real date.
class ScheduleBudgetCliTest : public CliFixture
{
protected:
    // The sample account: a monthly electricity bill of 45,20 from
    // 1 February 2013, a monthly budget of 300,00 for food in 2013.
    QString writeSample(const char *name, const std::function<void(TDataObject &)> &change = {})
    {
        TDataObject document;
        fillSampleAccount(document);
        // The password is cleared before change runs. In this order a test can set its own, as the
        // one with "Protegida.lgr" does; clearing it afterwards would leave that account
        // unprotected.
        document.Cuenta.Password = "";
        // The default argument is an empty function, and calling it would throw
        // std::bad_function_call.
        if (change)
            change(document);
        ScriptedMessages messages;
        EXPECT_TRUE(SaveAccountFile(document, path(name), messages));
        return path(name);
    }
};

TEST_F(ScheduleBudgetCliTest, GeneratePrintsTheAlertAndWritesNothing)
{
    // The bill below is linked to "Ahorro", so this account must exist beside the other one:
    // generating then has a real second file that it could change.
    const QString other = writeSample("Ahorro.lgr");
    const QString file = writeSample(
        "Cuenta.lgr", [](TDataObject &d) { d.Vencimientos[0].LIAISONECH = "Ahorro"; });
    // The bytes of both files are kept before the run, because equal totals after reloading would
    // not show that a file had been rewritten.
    const std::string before = readWholeFile(file);
    const std::string otherBefore = readWholeFile(other);

    const CliRun r = run({QStringLiteral("generate"),
                          file,
                          QStringLiteral("--today"),
                          QStringLiteral("2013-03-20")});
    ASSERT_EQ(r.code, 0) << r.err;
    // With a monthly bill from 1 February, the dates up to 20 March are 1 February and 1 March; 1
    // April is still ahead. The income column is padded even when blank, so the spaces at the line
    // ends belong to the expected text.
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
    // With insertion switched off, a due bill is listed as pending and the generated count stays
    // at 0. By 10 February just the occurrence of the 1st is due.
    const QString file
        = writeSample("Cuenta.lgr", [](TDataObject &d) { d.Cuenta.ECHEANCEINSERT = false; });
    const CliRun r = run({QStringLiteral("generate"),
                          file,
                          QStringLiteral("--today"),
                          QStringLiteral("2013-02-10")});
    ASSERT_EQ(r.code, 0) << r.err;
    // Empty fields keep their place between the bars, which is why the line ends in a bar and a
    // space.
    EXPECT_EQ(
        r.out,
        "Vencimientos generados: 0\n"
        "Pendiente: 01/02/2013 | Domiciliación | Iberdrola | 45,20 |  | Vivienda | Luz |  | \n");
}

TEST_F(ScheduleBudgetCliTest, GenerateRefusesWhatItCannotUse)
{
    const QString file = writeSample("Cuenta.lgr");
    // A date that cannot be read and a missing file argument are usage errors with code 2. A file
    // that is absent or locked gives code 1 with a message.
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
    // Without --password-stdin the command does not wait for a password: it fails and names the
    // option that would supply one. The next call passes the same file with the option and
    // succeeds.
    const CliRun refused = run({QStringLiteral("generate"), locked});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("--password-stdin"), std::string::npos);
    EXPECT_EQ(run({QStringLiteral("generate"),
                   locked,
                   QStringLiteral("--password-stdin"),
                   QStringLiteral("--today"),
                   QStringLiteral("2013-03-20")},
                  "clave\n")
                  .code,
              0);
}

TEST_F(ScheduleBudgetCliTest, BudgetPrintsTheStateAndTheAlert)
{
    // December 2012: 30,00 of food in a split entry against 20,00.
    const QString file = writeSample("Cuenta.lgr", [](TDataObject &d) {
        // The budget is moved to December 2012 and lowered to 20,00 so that the 30,00 already
        // spent exceeds it and raises an alert.
        d.Presupuestos[0].DATEDBUD = encodeDate(2012, 12, 1);
        d.Presupuestos[0].MONTBUD = "20,00";
    });
    // The period and the day differ on purpose: the table must follow --period, although today is
    // in January 2013.
    const CliRun r = run({QStringLiteral("budget"),
                          file,
                          QStringLiteral("--period"),
                          QStringLiteral("2012-12"),
                          QStringLiteral("--today"),
                          QStringLiteral("2013-01-15")});
    ASSERT_EQ(r.code, 0) << r.err;
    // The difference is budget minus actual, 20,00 - 30,00 = -10,00, so overspending is negative.
    // The same -10,00 returns in the totals, in the balance and in the alert below the table.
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
    // Keeps the output up to the column titles. The search text stops before the accented letter,
    // so it is plain ASCII. If it is not found, the whole output is returned and the comparison
    // fails.
    const auto firstLines = [&](const char *period) {
        const CliRun r = run({QStringLiteral("budget"),
                              file,
                              QStringLiteral("--period"),
                              QString::fromUtf8(period)});
        EXPECT_EQ(r.code, 0) << period << r.err;
        return r.out.substr(0, r.out.find("Categor"));
    };
    // A bare year, a quarter, a half-year and a range of two dates are the forms tried here, and
    // each has its own wording in the heading.
    EXPECT_EQ(firstLines("2013"),
              "Cuentas: Cuenta\nEstado del presupuesto, mes: -Todos- 2013\t\t\t\t\n");
    EXPECT_EQ(firstLines("2013-T2"),
              "Cuentas: Cuenta\nEstado del presupuesto, mes: 2º Trimestre 2013\t\t\t\t\n");
    EXPECT_EQ(firstLines("2013-S1"),
              "Cuentas: Cuenta\nEstado del presupuesto, mes: 1er Semestre 2013\t\t\t\t\n");
    EXPECT_EQ(firstLines("2013-01-01:2013-03-31"),
              "Cuentas: Cuenta\nEstado del presupuesto, periodo del 01/01/2013 al "
              "31/03/2013\t\t\t\t\n");

    // The year's twelve monthly budgets.
    const CliRun year
        = run({QStringLiteral("budget"), file, QStringLiteral("--period"), QStringLiteral("2013")});
    // Twelve months at 300,00 give 3600,00, written without a thousands point. No food was bought
    // in 2013, so the difference equals the whole budget.
    EXPECT_NE(year.out.find("Alimentación\t\t0,00\t3600,00\t3600,00\n"), std::string::npos)
        << year.out;

    // These are a month and a quarter out of range, a number that is no full year, a range without
    // its end and a plain word. They fail while the option is being read, hence code 2.
    for (const char *wrong : {"2013-13", "2013-T5", "13", "2013-01-01:", "hoy"}) {
        const CliRun r = run(
            {QStringLiteral("budget"), file, QStringLiteral("--period"), QString::fromUtf8(wrong)});
        EXPECT_EQ(r.code, 2) << wrong;
        EXPECT_NE(r.err.find("Periodo no válido para --period"), std::string::npos) << wrong;
    }
    // A range whose dates are valid but reversed passes that reading and is refused later with
    // code 1 and a different message, before anything is printed.
    const CliRun reversed = run({QStringLiteral("budget"),
                                 file,
                                 QStringLiteral("--period"),
                                 QStringLiteral("2013-03-31:2013-01-01")});
    EXPECT_EQ(reversed.code, 1);
    EXPECT_NE(reversed.err.find("Periodo seleccionado incorrecto"), std::string::npos);
    EXPECT_TRUE(reversed.out.empty());
}

} // namespace
