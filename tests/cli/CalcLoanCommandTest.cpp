// "calc" and "loan" on the command line: the copy text and its result line,
// the table with its totals, the files written and read, and the calls and
// values refused.
#include "cli/CliFixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// An argument written as a literal or as a path.
struct Arg
{
    // Not explicit on purpose: each literal in a braced list such as {"calc", "1"} has to turn
    // into an Arg by itself. The text is read as UTF-8, so accented arguments survive.
    Arg(const char *text)
        : text(QString::fromUtf8(text))
    {
    }
    // Lets the result of path() stand in the same braced list as literals, as in {"loan",
    // "--params", path("cero.emp")}.
    Arg(const QString &text)
        : text(text)
    {
    }
    QString text;
};

// Keeps the given order and keeps empty arguments, which matters for the case that passes "" as
// its last value.
QStringList args(const std::vector<Arg> &given)
{
    QStringList list;
    for (const Arg &arg : given)
        list << arg.text;
    return list;
}

class CalcLoanCommandTest : public CliFixture
{
protected:
    // Drops the final newline first, otherwise the search for the last line break would find that
    // one and return nothing. "a\nb\n" becomes "a\nb" and gives "b". With a single line rfind
    // returns npos, npos + 1 wraps to 0 and the whole line is returned.
    static std::string lastLine(const std::string &out)
    {
        const std::string body = out.substr(0, out.size() - 1);
        return body.substr(body.rfind('\n') + 1);
    }
    // Reads the file without QIODevice::Text, so "\r\n" and single-byte accents such as \xf3 reach
    // the comparison unchanged. The method returns a value, so it can't use ASSERT_TRUE: a failed
    // open is recorded and the comparison then runs against an empty string.
    std::string bytes(const char *name) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
};

} // namespace

TEST_F(CalcLoanCommandTest, CalcPrintsTheCopyTextEndingWithTheResult)
{
    // 1000 at 5 % a year, compounded 12 times a year for 12 months: 1000 × (1 + 0,05 / 12)^12 =
    // 1051,16.
    const CliRun result = run(args({"calc", "1", "1000", "5", "12", "12"}));
    EXPECT_EQ(result.code, 0) << result.err;
    // The length counts bytes, not letters: 40 letters and spaces, one more byte because "ó" takes
    // two in UTF-8, and the newline make 42. Changing the title means counting again.
    EXPECT_EQ(result.out.substr(0, 42), "Calcular el valor final de una inversión\n");
    EXPECT_EQ(result.out.find('\r'), std::string::npos);
    EXPECT_EQ(lastLine(result.out), "1.051,16");

    // Calculation 8 takes the optional --initial amount. The copy text repeats it as typed, 1000,
    // without the thousands point that the result line has.
    const CliRun initial = run(args({"calc", "8", "100", "6", "8", "4", "--initial", "1000"}));
    EXPECT_EQ(initial.code, 0) << initial.err;
    EXPECT_NE(initial.out.find("\nImporte inicial\n\n1000\n"), std::string::npos);
}

TEST_F(CalcLoanCommandTest, CalcErrorsGoToStandardError)
{
    // Code 1 goes with values that are refused or can't be calculated, code 2 with a wrong call:
    // calculation 14, a value too few, or --initial with calculation 1. An empty last value still
    // counts as given, so it ends in 1. A null err means that the message is not compared.
    const struct
    {
        std::vector<Arg> arguments;
        int code;
        const char *err;
    } cases[] = {
        {{"calc", "1", "1000", "5", "12", "12,5"},
         1,
         "El valor de la zona \"Plazo de inversión (en meses)\" no es válida. Debe tener un "
         "valor entre 0 y 2147483647.\n"},
        {{"calc", "5", "10000", "0", "12", "12"},
         1,
         "Se ha producido un error al calcular el resulñtado : - \"Invalid floating point "
         "operation\" Debe verificar los datos qu eha introducido.\n"},
        {{"calc", "1", "1000", "5", "12", ""}, 1, "Las casillas 1 a 4 deben tener un valor\n"},
        {{"calc", "14", "1", "1", "1", "1"}, 2, nullptr},
        {{"calc", "1", "1", "1", "1"}, 2, nullptr},
        {{"calc", "1", "1", "1", "1", "1", "--initial", "5"}, 2, nullptr},
    };
    for (const auto &c : cases) {
        // Names the failing command line in the report, since every case shares the same
        // assertions below.
        SCOPED_TRACE(args(c.arguments).join(QLatin1Char(' ')).toStdString());
        const CliRun result = run(args(c.arguments));
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.out, "");
        // The null test has to come first, because a null pointer can't be appended to a
        // std::string. The table leaves out the program's prefix but keeps each message's closing
        // newline.
        if (c.err) {
            EXPECT_EQ(result.err, std::string("balanzo-cli: ") + c.err);
        }
    }
}

TEST_F(CalcLoanCommandTest, LoanPrintsTheTableAndItsTotals)
{
    // No --period is given and the table comes out monthly. Row 1: 100000 × 6 % / 12 = 500,00 of
    // interest, 8606,64 − 500,00 = 8106,64 repaid, 91893,36 still owed. A first date on the 31st
    // shows the clamping: February falls on the 29th, yet December is back on the 31st.
    const CliRun result = run(args(
        {"loan", "--capital", "100000", "--rate", "6", "--years", "1", "--first", "2024-01-31"}));
    EXPECT_EQ(result.code, 0) << result.err;
    const std::string expectedStart
        = "N°\tFecha\tVencimiento\tIntereses\tSeguro\tAmortización\tCapital debido\n"
          "1\t31/01/2024\t8606,64\t500,00\t0,00\t8106,64\t91893,36\n"
          "2\t29/02/2024\t8606,64\t459,47\t0,00\t8147,17\t83746,19\n";
    EXPECT_EQ(result.out.substr(0, expectedStart.size()), expectedStart);
    // The last instalment is 8606,69, five cents above the others, so that the capital owed ends
    // at exactly 0,00. The totals agree with it: 11 × 8606,64 + 8606,69 = 103.279,73, of which
    // 3.279,73 is interest.
    const std::string expectedEnd = "12\t31/12/2024\t8606,69\t42,82\t0,00\t8563,87\t0,00\n"
                                    "Vencimientos: 103.279,73\n"
                                    "Intereses: 3.279,73\n"
                                    "Seguros: 0,00\n"
                                    "Amortización: 100.000,00\n"
                                    "Coste total: 3.279,73\n";
    // Compares the tail by length. Output shorter than expectedEnd would wrap the unsigned
    // subtraction and make substr throw, which also fails the test.
    EXPECT_EQ(result.out.substr(result.out.size() - expectedEnd.size()), expectedEnd);
}

TEST_F(CalcLoanCommandTest, LoanOptionsChooseKindPeriodAndInsurance)
{
    // Two yearly payments of 5378,05 repay 10000 at 5 %. Insurance of kind P at 1 is 1 % of that
    // payment, 53,78, so the instalment is 5431,83. The interest is 500,00 and 4878,05 is repaid,
    // leaving 5121,95.
    const CliRun result = run(args({"loan",
                                    "--capital",
                                    "10000",
                                    "--rate",
                                    "5",
                                    "--years",
                                    "2",
                                    "--period",
                                    "Anual",
                                    "--kind",
                                    "E",
                                    "--insurance",
                                    "1",
                                    "--insurance-kind",
                                    "P"}));
    EXPECT_EQ(result.code, 0) << result.err;
    // The leading newline ties the match to the start of a row, and the two tabs in a row are the
    // empty date column, as no --first was given.
    EXPECT_NE(result.out.find("\n1\t\t5431,83\t500,00\t53,78\t4878,05\t5121,95\n"),
              std::string::npos)
        << result.out;
}

TEST_F(CalcLoanCommandTest, LoanWritesAndReadsItsFiles)
{
    // One call writes all three files. --today fixes the date printed in the HTML page, which
    // would otherwise change with the day the test runs.
    const CliRun saved = run(args({"loan",
                                   "--capital",
                                   "10000",
                                   "--rate",
                                   "5",
                                   "--years",
                                   "1",
                                   "--period",
                                   "Anual",
                                   "--save-params",
                                   path("p.emp"),
                                   "--csv",
                                   path("t.csv"),
                                   "--html",
                                   path("t.htm"),
                                   "--today",
                                   "2026-12-18"}));
    EXPECT_EQ(saved.code, 0) << saved.err;
    // Options left out are saved with their defaults (TipoTasa=P, Seguro=0, TipoSeguro=V) and the
    // missing first date as an empty value. The accent is one byte, \xf3; the escape ends there
    // because "n" is not a hexadecimal digit.
    EXPECT_EQ(bytes("p.emp"),
              "[Param]\r\ndate=\r\nImporte=10000\r\nTasa=5\r\nTipoTasa=P\r\nDuraci\xf3n=1\r\n"
              "Seguro=0\r\nTipoSeguro=V\r\nPeriodo=0\r\n");
    // Semicolons and a heading row are the defaults. The single yearly payment is 10000 + 5 % =
    // 10500,00.
    EXPECT_EQ(bytes("t.csv"),
              "N\xb0;date;Vencimiento;Intereses;Seguro;Amortizaci\xf3n;Capital debido\r\n"
              "1;;10500,00;500,00;0,00;10000,00;0,00\r\n");
    EXPECT_NE(bytes("t.htm").find("Generado por Balanzo el viernes, 18 diciembre, 2026"),
              std::string::npos);

    // Must follow the first run, which wrote p.emp. The loan now comes from that file alone, so
    // equal output shows that saving and loading lose nothing the table depends on.
    const CliRun loaded = run(args({"loan",
                                    "--params",
                                    path("p.emp"),
                                    "--csv",
                                    path("u.txt"),
                                    "--separator",
                                    "tab",
                                    "--no-heading"}));
    EXPECT_EQ(loaded.code, 0) << loaded.err;
    EXPECT_EQ(loaded.out, saved.out);
    EXPECT_EQ(bytes("u.txt"), "1\t\t10500,00\t500,00\t0,00\t10000,00\t0,00\r\n");
}

TEST_F(CalcLoanCommandTest, LoanRefusals)
{
    // A parameter file with a zero rate and no other value. It is closed before any command runs,
    // so that its bytes are on disk when the command opens it.
    QFile zero(path("cero.emp"));
    ASSERT_TRUE(zero.open(QIODevice::WriteOnly));
    zero.write("[Param]\r\nTasa=0\r\n");
    zero.close();
    // As for "calc", 1 is a refused value or file and 2 a call whose options don't fit together:
    // --years missing, --params mixed with --capital, or --no-heading without --csv.
    const struct
    {
        std::vector<Arg> arguments;
        int code;
        const char *err;
    } cases[] = {
        {{"loan", "--params", path("cero.emp")},
         1,
         "La tasa de interes debe ser diferente a \"0,00\"\n"},
        {{"loan", "--params", path("no-existe.emp")},
         1,
         nullptr}, // not a loan of the file's defaults
        {{"loan", "--capital", "1000", "--rate", "5", "--years", "0"},
         1,
         "Valor no válido para --years: 0\n"},
        {{"loan", "--capital", "mil", "--rate", "5", "--years", "1"},
         1,
         "Valor no válido para --capital: mil\n"},
        {{"loan", "--capital", "1000", "--rate", "5", "--years", "1", "--period", "Diario"},
         1,
         "Valor no válido para --period: Diario\n"},
        {{"loan",
          "--capital",
          "1000",
          "--rate",
          "5",
          "--years",
          "1",
          "--csv",
          path("x.csv"),
          "--separator",
          "comma"},
         1,
         nullptr},
        {{"loan", "--capital", "1000", "--rate", "5"}, 2, nullptr},
        {{"loan", "--params", path("cero.emp"), "--capital", "5"}, 2, nullptr},
        {{"loan", "--capital", "1000", "--rate", "5", "--years", "1", "--no-heading"}, 2, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(args(c.arguments).join(QLatin1Char(' ')).toStdString());
        const CliRun result = run(args(c.arguments));
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.out, "");
        if (c.err) {
            EXPECT_EQ(result.err, std::string("balanzo-cli: ") + c.err);
        }
    }
    // The case with the unknown separator "comma" names x.csv. The refusal has to come before the
    // file is created, so no empty or partial file is left.
    EXPECT_FALSE(QFile::exists(path("x.csv")));
}
