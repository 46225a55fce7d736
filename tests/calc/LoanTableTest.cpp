// The loan table: rows and totals for each rate and insurance kind, the
// final instalment, exact half cents, due dates, the parameters file and
// the table's delimited and HTML texts.
#include "calc/LoanTable.h"
#include "model/Formats.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

// Fills only the four figures that shape the table. The rate kind, the insurance and the first due
// date keep the defaults of LoanParameters, and the tests lean on those: a proportional rate,
// "0,00" of insurance and an empty date column.
LoanParameters loan(double capital, double rate, int years, LoanPeriod period = LoanPeriod::Monthly)
{
    LoanParameters parameters;
    parameters.capital = capital;
    parameters.rate = rate;
    parameters.years = years;
    parameters.period = period;
    return parameters;
}

// EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a value.
// A failed calculation is recorded, but the caller still gets the table, so check the row count
// before indexing.
LoanTable computed(const LoanParameters &parameters)
{
    LoanTable table;
    EXPECT_TRUE(ComputeLoanTable(parameters, table));
    return table;
}

// The second cell, the due date, is fixed as empty, so this fits only loans without a first due
// date. The arguments follow the column order of the table.
LoanRow row(const char *number,
            const char *payment,
            const char *interest,
            const char *insurance,
            const char *repaid,
            const char *owed)
{
    return {number, "", payment, interest, insurance, repaid, owed};
}

// Builds the five totals in the order the table keeps them, each with its leading space and " : ".
// The label with an accent goes through ansi() and the plain ASCII ones need no conversion. Unlike
// the row cells, the figures passed here carry thousands points.
const std::array<AnsiString, 5> totals(const char *payments,
                                       const char *interest,
                                       const char *insurance,
                                       const char *repaid,
                                       const char *cost)
{
    return {AnsiString(" Vencimientos : ") + payments,
            AnsiString(" Intereses : ") + interest,
            AnsiString(" Seguros : ") + insurance,
            ansi(" Amortización : ") + repaid,
            AnsiString(" Coste total : ") + cost};
}

} // namespace

TEST(LoanTableTest, ProportionalMonthlyYear)
{
    // 6 % over 12 months is 0,5 % a month: 100 000 owes 500,00 of interest, and 8606,64 - 500,00 =
    // 8106,64 is repaid. The last row owes 8563,87, whose interest is 42,82, so it pays 8606,69,
    // five cents more than the others.
    const LoanTable table = computed(loan(100000, 6, 1));
    ASSERT_EQ(table.rows.size(), 12u);
    EXPECT_EQ(table.rows[0], row("1", "8606,64", "500,00", "0,00", "8106,64", "91893,36"));
    // The last row repays what is owed with its own interest.
    EXPECT_EQ(table.rows[11], row("12", "8606,69", "42,82", "0,00", "8563,87", "0,00"));
    // Eleven instalments of 8606,64 and the last of 8606,69 add up to 103.279,73. Without
    // insurance the cost is the interest alone.
    EXPECT_EQ(table.totals, totals("103.279,73", "3.279,73", "0,00", "100.000,00", "3.279,73"));
}

TEST(LoanTableTest, EquivalentRateIsTheTwelfthRootOfTheYear)
{
    // The monthly rate is 1,06^(1/12) - 1, about 0,48676 %, so the first interest is 486,76
    // against the 500,00 of the proportional kind. Compounded over twelve months it gives back
    // exactly 6 %.
    LoanParameters parameters = loan(100000, 6, 1);
    parameters.rateKind = LoanRateKind::Equivalent;
    const LoanTable table = computed(parameters);
    EXPECT_EQ(table.rows[0][Payment], "8599,34");
    EXPECT_EQ(table.rows[0][Interest], "486,76");
    EXPECT_EQ(table.rows[11][Owed], "0,00");
}

TEST(LoanTableTest, InsuranceByKind)
{
    // Each case starts from the instalment of 8606,64 and the interest of 3.279,73 of the plain
    // loan. One per cent is 86,0664, shown as 86,07; the payment becomes 8692,71, twelve of them
    // make 1.032,84, and the cost is 3.279,73 + 1.032,84 = 4.312,57. With -1 the payment stays as
    // it was, while the figure shown still enters the totals: 3.279,73 - 12,00 = 3.267,73.
    const struct
    {
        LoanInsuranceKind kind;
        double figure;
        const char *payment;
        const char *insurance;
        const char *lastPayment;
        const char *insuranceTotal;
        const char *cost;
    } cases[] = {
        {LoanInsuranceKind::Value, 20, "8626,64", "20,00", "8626,69", "240,00", "3.519,73"},
        // One per cent of the instalment.
        {LoanInsuranceKind::Percentage, 1, "8692,71", "86,07", "8692,76", "1.032,84", "4.312,57"},
        // A percentage of 0 or less is no insurance, the cell showing the figure.
        {LoanInsuranceKind::Percentage, -1, "8606,64", "-1,00", "8606,69", "-12,00", "3.267,73"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.insurance);
        LoanParameters parameters = loan(100000, 6, 1);
        parameters.insuranceKind = c.kind;
        parameters.insurance = c.figure;
        const LoanTable table = computed(parameters);
        // Stops one row short because the last payment differs by its rounding remainder and is
        // compared separately below.
        for (size_t r = 0; r + 1 < table.rows.size(); ++r) {
            EXPECT_EQ(table.rows[r][Payment], c.payment);
            EXPECT_EQ(table.rows[r][Insurance], c.insurance);
        }
        EXPECT_EQ(table.rows.back()[Payment], c.lastPayment);
        EXPECT_EQ(table.totals[2], AnsiString(" Seguros : ") + c.insuranceTotal);
        EXPECT_EQ(table.totals[4], AnsiString(" Coste total : ") + c.cost);
    }
}

// With one period a year, the period rate is the yearly rate under both kinds, so 10 000 at 5 %
// gives 500,00 either way. The only row is also the last one, so it repays the whole capital.
TEST(LoanTableTest, YearlyLoanOfOneYearIsOneRowWhateverTheKind)
{
    for (const LoanRateKind kind : {LoanRateKind::Proportional, LoanRateKind::Equivalent}) {
        LoanParameters parameters = loan(10000, 5, 1, LoanPeriod::Annual);
        parameters.rateKind = kind;
        const LoanTable table = computed(parameters);
        ASSERT_EQ(table.rows.size(), 1u);
        EXPECT_EQ(table.rows[0], row("1", "10500,00", "500,00", "0,00", "10000,00", "0,00"));
    }
}

TEST(LoanTableTest, RowsPerPeriodicity)
{
    // Three years at 1, 2, 4 and 12 instalments a year. Whatever the periodicity, the rounded
    // repayments must add up to the capital to the cent, since the last row takes what remains.
    const std::pair<LoanPeriod, size_t> cases[] = {{LoanPeriod::Annual, 3},
                                                   {LoanPeriod::HalfYearly, 6},
                                                   {LoanPeriod::Quarterly, 12},
                                                   {LoanPeriod::Monthly, 36}};
    for (const auto &[period, rows] : cases) {
        const LoanTable table = computed(loan(30000, 4, 3, period));
        EXPECT_EQ(table.rows.size(), rows);
        EXPECT_EQ(table.totals[3], ansi(" Amortización : 30.000,00"));
    }
    // 100 years of monthly instalments is the longest table a parameters file can ask for, as the
    // loader brings longer terms down to 100.
    EXPECT_EQ(computed(loan(100000, 3, 100)).rows.size(), 1200u);
}

TEST(LoanTableTest, TheLastInterestIsNeverNegative)
{
    // Taking the last interest as the instalment less what is owed gave
    // -1,86 here.
    const LoanTable table = computed(loan(50000, 2, 40));
    // The size is asserted before back() is compared, so that a short table is reported as such
    // and not as a wrong last row.
    ASSERT_EQ(table.rows.size(), 480u);
    for (const LoanRow &r : table.rows)
        EXPECT_GE(AmountCents(r[Interest]), 0) << r[Number];
    // The 153,27 still owed earns 0,26 at 2 % / 12, and the payment is their sum, 153,53. The
    // cents rounded off over 480 rows end up here, which is why the last payment may stand some
    // euros from the others.
    EXPECT_EQ(table.rows.back(), row("480", "153,53", "0,26", "0,00", "153,27", "0,00"));
    EXPECT_EQ(table.totals[3], ansi(" Amortización : 50.000,00"));
}

// The third row is the one that matters. An instalment of 659,96 less 414,64 repays 245,32 and
// leaves 99267,08; rounding down to 414,63 would leave 99267,07 and shift the rows that follow.
TEST(LoanTableTest, AnExactHalfCentRoundsUp)
{
    // 99 512,40 × 5 % / 12 = 414,635 exactly; in binary it falls below.
    const LoanTable table = computed(loan(100000, 5, 20));
    EXPECT_EQ(table.rows[1][Owed], "99512,40");
    EXPECT_EQ(table.rows[2][Interest], "414,64");
    EXPECT_EQ(table.rows[2][Owed], "99267,08");
}

TEST(LoanTableTest, ARateOfZeroGivesNoTable)
{
    // The table is filled by a good calculation first, so the checks below prove that a refused
    // one clears the old rows and totals instead of leaving them on show. What remains is one row
    // of empty cells, not an empty list.
    LoanTable table = computed(loan(1000, 5, 1));
    EXPECT_FALSE(ComputeLoanTable(loan(100000, 0, 10), table));
    EXPECT_EQ(table.rows, std::vector<LoanRow>{LoanRow{}});
    EXPECT_EQ(table.totals, (std::array<AnsiString, 5>{}));
    // A rate far too large to compute with is refused in the same way as zero.
    EXPECT_FALSE(ComputeLoanTable(loan(100000, 1e300, 10), table));
    EXPECT_EQ(LoanRateMessage(),
              QStringLiteral("La tasa de interes debe ser diferente a \"0,00\""));
}

// Each date is counted from the first one and not from the previous row. From 31/01 February gives
// 29/02, yet March returns to 31/03; stepping from the row before would stay on the 29th. The
// yearly case shows the same with 29/02/2024, which is cut to the 28th in common years and comes
// back in 2028.
TEST(LoanTableTest, DueDatesKeepTheFirstDay)
{
    const struct
    {
        TDateTime first;
        LoanPeriod period;
        int years;
        std::vector<const char *> dates;
    } cases[] = {
        {encodeDate(2024, 1, 31),
         LoanPeriod::Monthly,
         1,
         {"31/01/2024",
          "29/02/2024",
          "31/03/2024",
          "30/04/2024",
          "31/05/2024",
          "30/06/2024",
          "31/07/2024",
          "31/08/2024",
          "30/09/2024",
          "31/10/2024",
          "30/11/2024",
          "31/12/2024"}},
        {encodeDate(2023, 11, 30),
         LoanPeriod::Quarterly,
         1,
         {"30/11/2023", "29/02/2024", "30/05/2024", "30/08/2024"}},
        {encodeDate(2024, 2, 29),
         LoanPeriod::Annual,
         5,
         {"29/02/2024", "28/02/2025", "28/02/2026", "28/02/2027", "29/02/2028"}},
    };
    for (const auto &c : cases) {
        LoanParameters parameters = loan(10000, 5, c.years, c.period);
        parameters.firstDue = c.first;
        const LoanTable table = computed(parameters);
        // Asserted because the loop below indexes the rows by the number of expected dates.
        ASSERT_EQ(table.rows.size(), c.dates.size());
        for (size_t r = 0; r < c.dates.size(); ++r)
            EXPECT_EQ(table.rows[r][Due], c.dates[r]);
    }
    // Without a first due date the column stays empty; past year 9999 too.
    EXPECT_EQ(computed(loan(10000, 5, 1)).rows[0][Due], "");
    // The second yearly date would fall in the year 10000. Only its cell is left empty: the
    // calculation itself still succeeds, as computed() checks.
    LoanParameters late = loan(10000, 5, 2, LoanPeriod::Annual);
    late.firstDue = encodeDate(9999, 6, 1);
    EXPECT_EQ(computed(late).rows[1][Due], "");
}

// Each test gets its own temporary folder, removed with the fixture. The accent in the file name
// makes every load and save here go through a path that is not plain ASCII.
class LoanFileTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QString path() const { return folder.filePath(QStringLiteral("Préstamo.emp")); }
    // Bytes go out untouched, without the text flag, so line ends and accented letters are just
    // those the test spells out. Truncating lets one test write several files in turn. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void write(const std::string &bytes)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), qint64(bytes.size()));
    }
    std::string bytes() const
    {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
    // Starts from a fresh LoanParameters each time, so nothing from an earlier case can pass for a
    // loaded value.
    LoanParameters read()
    {
        LoanParameters parameters;
        EXPECT_TRUE(LoadLoanParameters(path(), parameters));
        return parameters;
    }
};

TEST_F(LoanFileTest, WrittenInOrderAndReadBack)
{
    // A section of another name is there beforehand: saving must keep it and add its own after it.
    write("[Otros]\r\nclave=1\r\n");
    LoanParameters parameters = loan(100000.5, 6.25, 15, LoanPeriod::Quarterly);
    parameters.firstDue = encodeDate(2024, 1, 31);
    parameters.rateKind = LoanRateKind::Equivalent;
    parameters.insurance = 20;
    parameters.insuranceKind = LoanInsuranceKind::Percentage;
    SaveLoanParameters(parameters, path());
    // The keys and their order are part of the format. Accents are single bytes (\xf3), decimals
    // use a comma without trailing zeros, the kinds are letters, and the period is stored as a
    // number, 2 for quarterly.
    EXPECT_EQ(bytes(),
              "[Otros]\r\nclave=1\r\n[Param]\r\ndate=31/01/2024\r\nImporte=100000,5\r\n"
              "Tasa=6,25\r\nTipoTasa=E\r\nDuraci\xf3n=15\r\nSeguro=20\r\nTipoSeguro=P\r\n"
              "Periodo=2\r\n");
    // 100000,5 and 6,25 are exact in binary, so the figures read back can be compared for
    // equality.
    const LoanParameters back = read();
    EXPECT_EQ(back.firstDue, parameters.firstDue);
    EXPECT_EQ(back.capital, parameters.capital);
    EXPECT_EQ(back.rate, parameters.rate);
    EXPECT_EQ(back.rateKind, parameters.rateKind);
    EXPECT_EQ(back.years, parameters.years);
    EXPECT_EQ(back.insurance, parameters.insurance);
    EXPECT_EQ(back.insuranceKind, parameters.insuranceKind);
    EXPECT_EQ(back.period, parameters.period);
}

TEST_F(LoanFileTest, AFileThatIsNotThereIsNotRead)
{
    LoanParameters parameters = loan(1000, 2, 3);
    // Both a missing file and a folder must return false before any field is touched, so that the
    // caller's figures survive a failed load.
    EXPECT_FALSE(LoadLoanParameters(folder.filePath(QStringLiteral("no.emp")), parameters));
    EXPECT_FALSE(LoadLoanParameters(folder.path(), parameters)) << "a folder";
    EXPECT_EQ(parameters.capital, 1000) << "left as it was";
}

TEST_F(LoanFileTest, MissingAndDamagedValues)
{
    const struct
    {
        const char *body;
        std::function<void(const LoanParameters &)> check;
    } cases[] = {
        {"",
         [](const LoanParameters &p) {
             // An empty section loads the loader's own defaults. They are not those of
             // LoanParameters: the tables above, built without setting an insurance, show 0,00 and
             // not 200.
             EXPECT_EQ(p.firstDue, NoDate);
             EXPECT_EQ(p.capital, 500000);
             EXPECT_EQ(p.rate, 6);
             EXPECT_EQ(p.rateKind, LoanRateKind::Proportional);
             EXPECT_EQ(p.years, 15);
             EXPECT_EQ(p.insurance, 200);
             EXPECT_EQ(p.insuranceKind, LoanInsuranceKind::Value);
             EXPECT_EQ(p.period, LoanPeriod::Monthly);
         }},
        {"Duraci\xf3n=0\r\nPeriodo=7\r\n",
         [](const LoanParameters &p) {
             // A term of 0 is raised to 1, the shortest allowed, instead of falling back to the
             // default of 15.
             EXPECT_EQ(p.years, 1);
             EXPECT_EQ(p.period, LoanPeriod::Monthly);
         }},
        {"Duraci\xf3n=99999999999999\r\nPeriodo=-2\r\n",
         [](const LoanParameters &p) {
             // Whole numbers out of range go to the nearest limit, even one too big for 32 bits.
             // Periodo=-2 ends at yearly, the lowest, and not at the monthly default, which tells
             // limiting apart from falling back.
             EXPECT_EQ(p.years, 100);
             EXPECT_EQ(p.period, LoanPeriod::Annual);
         }},
        {"Importe=mucho\r\nTasa=1e400\r\nSeguro=1e300\r\nDuraci\xf3n=2,5\r\ndate=32/13/2024\r\n",
         [](const LoanParameters &p) {
             // Text that is no number and 1e400, which overflows a double, give the default. 1e300
             // is a valid double, so it is cut to kMaxAmount instead. A term with decimals and an
             // impossible date count as unreadable.
             EXPECT_EQ(p.capital, 500000);
             EXPECT_EQ(p.rate, 6);
             EXPECT_EQ(p.insurance, kMaxAmount);
             EXPECT_EQ(p.years, 15);
             EXPECT_EQ(p.firstDue, NoDate);
         }},
        // The Boolean keys decide before the letters.
        {"Tasa Pro=0\r\nvalor=0\r\n",
         [](const LoanParameters &p) {
             EXPECT_EQ(p.rateKind, LoanRateKind::Equivalent);
             EXPECT_EQ(p.insuranceKind, LoanInsuranceKind::Percentage);
         }},
        {"TipoTasa=E\r\nTasa Pro=1\r\nTipoSeguro=P\r\nvalor=true\r\n",
         [](const LoanParameters &p) {
             // The letters ask for E and P, but the Boolean keys say otherwise and win; "true" is
             // taken as well as 1.
             EXPECT_EQ(p.rateKind, LoanRateKind::Proportional);
             EXPECT_EQ(p.insuranceKind, LoanInsuranceKind::Value);
         }},
        {"TipoTasa=E\r\nTipoSeguro=P\r\n",
         [](const LoanParameters &p) {
             EXPECT_EQ(p.rateKind, LoanRateKind::Equivalent);
             EXPECT_EQ(p.insuranceKind, LoanInsuranceKind::Percentage);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        // The section line is put before each body here, so the first case, with an empty body, is
        // a section without keys.
        write(std::string("[Param]\r\n") + c.body);
        c.check(read());
    }
}

// The loader keeps the 0 it reads instead of replacing it with the default of 6; refusing it is
// left to the calculation.
TEST_F(LoanFileTest, AFileOfRateZeroLoadsAndThenGivesNoTable)
{
    write("[Param]\r\nTasa=0\r\n");
    LoanTable table;
    EXPECT_FALSE(ComputeLoanTable(read(), table));
}

TEST(LoanExportTest, DelimitedTextHasTheHeadingThenTheRows)
{
    LoanParameters parameters = loan(10000, 5, 1, LoanPeriod::Annual);
    parameters.firstDue = encodeDate(2025, 3, 1);
    const LoanTable table = computed(parameters);
    // The cells go out as the table holds them, without thousands points, and each line ends in CR
    // LF, the last one too. The heading follows the chosen delimiter and is written only when
    // asked for.
    EXPECT_EQ(LoanDelimitedText(table, ';', true),
              "N\xb0;date;Vencimiento;Intereses;Seguro;Amortizaci\xf3n;Capital debido\r\n"
              "1;01/03/2025;10500,00;500,00;0,00;10000,00;0,00\r\n");
    EXPECT_EQ(LoanDelimitedText(table, '\t', false),
              "1\t01/03/2025\t10500,00\t500,00\t0,00\t10000,00\t0,00\r\n");
    // Before a calculation: the one empty row.
    EXPECT_EQ(LoanDelimitedText(LoanTable{}, ';', false), ";;;;;;\r\n");
}

TEST(LoanExportTest, HtmlPage)
{
    const TDateTime day = encodeDate(2026, 12, 18);
    // The day is passed in, so the date at the foot of the page does not depend on when the test
    // runs. The loan has no first due date, so its second cell must come out as &nbsp; without the
    // font tag.
    const AnsiString page = LoanHtmlText(computed(loan(10000, 5, 1, LoanPeriod::Annual)), day);
    // The whole text goes through ansi() because of its accents and the degree sign. The five
    // totals fill a grid of two rows by three, so a sixth cell with &nbsp; closes the second row.
    const AnsiString expected = ansi(
        "<html>\r\n<head>\r\n  <title>Amortización</title>\r\n"
        "  <meta name=\"GENERATOR\" content=\"Balanzo\">\r\n</head>\r\n"
        "<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n"
        "<h2 align=\"left\"><font color=\"#000080\"> Tabla de amortización</font></h2>\r\n"
        "<div align=\"center\">\r\n<hr width =\"100%\" size=\"2\"><br>\r\n"
        "<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" "
        "bgcolor=\"#FFFFDF\">\r\n <tr>\r\n"
        "  <th align=\"right\" width=\"10%\" bgcolor=\"#000000\"><font "
        "color=\"#FFFFFF\">N°</font></th>\r\n"
        "  <th align=\"right\" width=\"15%\" bgcolor=\"#000000\"><font "
        "color=\"#FFFFFF\">Fecha</font></th>\r\n"
        "  <th align=\"right\" width=\"15%\" bgcolor=\"#000000\"><font "
        "color=\"#FFFFFF\">Vencimiento</font></th>\r\n"
        "  <th align=\"right\" width=\"15%\" bgcolor=\"#000000\"><font "
        "color=\"#FFFFFF\">Intereses</font></th>\r\n"
        "  <th align=\"right\" width=\"15%\" bgcolor=\"#000000\"><font "
        "color=\"#FFFFFF\">Seguro</font></th>\r\n"
        "  <th align=\"right\" width=\"15%\" bgcolor=\"#000000\"><font "
        "color=\"#FFFFFF\">Amortización</font></th>\r\n"
        "  <th align=\"right\" width=\"15%\" bgcolor=\"#000000\"><font color=\"#FFFFFF\">Capital "
        "debido</font></th>\r\n"
        " </tr>\r\n  <tr align=\"right\">\r\n"
        "   <td><font size=\"-1\">1</font></td>\r\n   <td>&nbsp;</td>\r\n"
        "   <td><font size=\"-1\">10500,00</font></td>\r\n"
        "   <td><font size=\"-1\">500,00</font></td>\r\n"
        "   <td><font size=\"-1\">0,00</font></td>\r\n"
        "   <td><font size=\"-1\">10000,00</font></td>\r\n"
        "   <td><font size=\"-1\">0,00</font></td>\r\n  </tr>\r\n"
        "</table>\r\n<br>\r\n<br>\r\n"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">\r\n <tr>\r\n"
        "  <td width=\"33%\"><font size=\"-1\"> Vencimientos : 10.500,00</font></td>\r\n"
        "  <td width=\"33%\"><font size=\"-1\"> Intereses : 500,00</font></td>\r\n"
        "  <td width=\"33%\"><font size=\"-1\"> Seguros : 0,00</font></td>\r\n </tr>\r\n <tr>\r\n"
        "  <td width=\"33%\"><font size=\"-1\"> Amortización : 10.000,00</font></td>\r\n"
        "  <td width=\"33%\"><font size=\"-1\"> Coste total : 500,00</font></td>\r\n"
        "  <td width=\"33%\">&nbsp;</td>\r\n </tr>\r\n</table>\r\n</div>\r\n"
        "<p align=\"right\"><font size=\"-1\">Generado por Balanzo el viernes, 18 diciembre, "
        "2026</font></p>\r\n</body>\r\n</html>\r\n");
    EXPECT_EQ(page, expected);
    // Before a calculation the empty row is seven empty cells.
    const AnsiString empty = LoanHtmlText(LoanTable{}, day);
    size_t cells = 0;
    // The pattern includes the indent and a bare td tag, so the filler cell among the totals,
    // which has a width, is not counted.
    for (size_t at = empty.find("   <td>&nbsp;</td>"); at != AnsiString::npos;
         at = empty.find("   <td>&nbsp;</td>", at + 1))
        ++cells;
    EXPECT_EQ(cells, 7u);
}
