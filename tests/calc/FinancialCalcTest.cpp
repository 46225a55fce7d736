// The financial calculator: each calculation against a period-by-period
// simulation of its own problem, the examples of the calculator's help, the
// reading of the boxes, the arithmetic faults and the copy and print texts.
#include "calc/FinancialCalc.h"
#include "model/Formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace balanzo;

namespace {

using Status = CalcOutcome::Status;

// The initial amount comes last here, though it is the first member of CalcBoxes, so that it can
// be left out. Only calculation 8 has such a box. The other four fill the array in screen order:
// b1 lands at index 0 but is box 1 wherever a test speaks of the focus box.
CalcBoxes
boxes(const char *b1, const char *b2, const char *b3, const char *b4, const char *initial = "")
{
    return CalcBoxes{initial, {b1, b2, b3, b4}};
}

// A result text as a number: "1.051,16" and "        12".
double resultValue(const AnsiString &text)
{
    // Dots are dropped as thousands separators and the comma becomes the decimal point, so
    // "1.051,16" turns into "1051.16". Dropping spaces removes the padding of right-aligned
    // counts.
    AnsiString plain;
    for (const char c : text) {
        if (c == ',')
            plain += '.';
        else if (c != '.' && c != ' ')
            plain += c;
    }
    // Throws std::invalid_argument on a text without a number, such as "Error", so callers must
    // pass only numeric results.
    return std::stod(plain);
}

// The simulations: a balance period by period, interest added at the end of
// each period, then the deposit or the payment.
double grown(double start, double periodRate, int periods)
{
    // The rate is per period and a fraction, not a percentage: 6 % a year with four periods is
    // 0.015, and twelve periods turn 1000 into about 1195.62.
    double balance = start;
    for (int p = 0; p < periods; ++p)
        balance += balance * periodRate;
    return balance;
}

// What is left of a loan (or of a fund paying withdrawals) after `periods`.
double left(double start, double periodRate, double payment, int periods)
{
    double balance = start;
    // Interest is taken on the balance before the payment leaves it: 10000 at 0.005 with a payment
    // of 500 gives 10000 + 50 - 500 = 9550. The balance may fall below zero and is not clamped,
    // which gives solve() the change of sign it needs.
    for (int p = 0; p < periods; ++p)
        balance += balance * periodRate - payment;
    return balance;
}

double saved(double deposit, double periodRate, int periods)
{
    // A negative payment is a deposit. As it arrives at the end of the period, it earns nothing in
    // that period: two deposits of 100 at 0.015 give 100, then 100 + 1.5 + 100 = 201.5.
    return left(0, periodRate, -deposit, periods);
}

// The periods until `done` holds for the balance, the balance moving by
// `step` each period.
int periodsUntil(double start,
                 const std::function<double(double)> &step,
                 const std::function<bool(double)> &done)
{
    int periods = 0;
    // The condition is tested before the first step, so a start that already meets it gives 0. The
    // cap ends the loop for a balance that never gets there; such a problem returns 100000.
    for (double balance = start; !done(balance) && periods < 100000; ++periods)
        balance = step(balance);
    return periods;
}

// x with f(x) = 0 for an increasing f, by bisection.
double solve(const std::function<double(double)> &f, double low, double high)
{
    // The root must lie between low and high, otherwise the search just closes in on one end. Two
    // hundred halvings are more than a double can resolve, so no stopping test is needed.
    for (int k = 0; k < 200; ++k) {
        // A negative value means the root is higher, so low moves up. With a decreasing f the
        // wrong half would be kept, hence the minus signs some callers put before left().
        const double middle = (low + high) / 2;
        (f(middle) < 0 ? low : high) = middle;
    }
    return (low + high) / 2;
}

// One problem with its typed inputs and an independent answer. The simulation is a function, so it
// runs only when its case is reached in the loop.
struct TextbookCase
{
    int number;
    // The texts are in the form a user types, with a decimal comma, as in "860,66".
    CalcBoxes given;
    std::function<double()> simulated;
    double tolerance; // half the last shown digit
};

// Being at namespace scope, it can be used in the lambdas below without a capture.
const double m = 0.06 / 12; // 6 % a year, monthly

} // namespace

TEST(FinancialCalcTest, EachCalculationAgreesWithASimulationOfItsProblem)
{
    // Terms are typed in months but simulated in periods: 36 months at four a year are 12 periods
    // of 6 / 4 = 1,5 %. Where the unknown is a payment (5 and 12), left() falls as the payment
    // rises, so it is negated for solve(). Calculation 3 searches the yearly percentage, and r /
    // 1200 makes it a monthly fraction.
    const TextbookCase cases[] = {
        {1, boxes("1000", "6", "4", "36"), [] { return grown(1000, 0.015, 12); }, 0.005},
        {2,
         boxes("5000", "6", "4", "36"),
         [] { return solve([](double x) { return grown(x, 0.015, 12) - 5000; }, 0, 5000); },
         0.005},
        {3,
         boxes("1000", "1500", "12", "60"),
         [] { return solve([](double r) { return grown(1000, r / 1200, 60) - 1500; }, 0, 100); },
         0.0000005},
        {4,
         boxes("1000", "2000", "6", "12"),
         [] {
             return periodsUntil(
                 1000, [](double b) { return b * (1 + m); }, [](double b) { return b >= 2000; });
         },
         0},
        {5,
         boxes("10000", "6", "12", "12"),
         [] { return solve([](double p) { return -left(10000, m, p, 12); }, 0, 10000); },
         0.005},
        {6,
         boxes("860,66", "6", "12", "12"),
         [] { return solve([](double l) { return left(l, m, 860.66, 12); }, 0, 100000); },
         0.005},
        {7,
         boxes("10000", "500", "6", "12"),
         [] {
             // The last, smaller payment counts as a whole one: the debt is gone after about 21.1
             // payments of 500, so the answer is 22.
             return periodsUntil(
                 10000,
                 [](double b) { return b * (1 + m) - 500; },
                 [](double b) { return b <= 0; });
         },
         0},
        {8, boxes("100", "6", "24", "12"), [] { return saved(100, m, 24); }, 0.005},
        {9,
         boxes("10000", "6", "24", "12"),
         [] { return solve([](double d) { return saved(d, m, 24) - 10000; }, 0, 10000); },
         0.005},
        {10,
         boxes("100", "3000", "6", "12"),
         [] {
             // The first period adds a deposit to an empty fund. The goal of 3000 is missed
             // narrowly after 28 deposits, so the count is 29.
             return periodsUntil(
                 0, [](double b) { return b * (1 + m) + 100; }, [](double b) { return b >= 3000; });
         },
         0},
        {11,
         boxes("500", "6", "24", "12"),
         [] { return solve([](double x) { return left(x, m, 500, 24); }, 0, 100000); },
         0.005},
        {12,
         boxes("10000", "6", "24", "12"),
         [] { return solve([](double w) { return -left(10000, m, w, 24); }, 0, 10000); },
         0.005},
        {13,
         boxes("10000", "500", "6", "12"),
         [] {
             return periodsUntil(
                 10000,
                 [](double b) { return b * (1 + m) - 500; },
                 [](double b) { return b <= 0; });
         },
         0},
    };
    for (const TextbookCase &c : cases) {
        SCOPED_TRACE(c.number);
        const CalcOutcome outcome = RunCalculation(c.number, c.given);
        // An ASSERT leaves the whole test, so the cases after a failing one are not run. Going on
        // would hand resultValue() a text that may hold no number.
        ASSERT_EQ(outcome.status, Status::Done) << outcome.message.toStdString();
        // The extra 1e-9 absorbs binary noise when a value sits right at half a digit; for the
        // counts, whose tolerance is 0, it still demands the exact number.
        EXPECT_NEAR(resultValue(outcome.result), c.simulated(), c.tolerance + 1e-9)
            << outcome.result;
    }
}

TEST(FinancialCalcTest, ResultTextsTakeTheirLayouts)
{
    // Here the text itself is compared, with separators, padding and number of decimals, which
    // resultValue() would hide. In the "Error" cases interest decides: 10000 at 12 % a year earns
    // 100 a month against a payment of 50, and at 6 % it earns exactly 50.
    const struct
    {
        int number;
        CalcBoxes given;
        const char *result;
    } cases[] = {
        {1, boxes("1000", "5", "12", "12"), "1.051,16"},
        {5, boxes("10000", "6", "12", "12"), "860,66"},
        // Four payments a year still means twelve instalments of 1,5 %.
        {5, boxes("10000", "6", "12", "4"), "916,80"},
        {3, boxes("1000", "1500", "12", "60"), "8,136764"},
        // Counts are right-aligned in ten characters, but for calculation 13.
        {10, boxes("100", "3000", "6", "12"), "        29"},
        {13, boxes("10000", "500", "6", "12"), "22"},
        // 100 grows to 112 in exactly twelve months at 12 %, however the
        // logarithms' quotient comes out in binary.
        {4, boxes("100", "112", "12", "1"), "        12"},
        // An instalment below the interest never repays the loan.
        {7, boxes("10000", "50", "12", "12"), "Error"},
        // A withdrawal no larger than the interest never ends the fund.
        {13, boxes("10000", "50", "6", "12"), "Error"},
        {13, boxes("10000", "49", "6", "12"), "Error"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const CalcOutcome outcome = RunCalculation(c.number, c.given);
        // "Error" is a result like the others: a loan or fund that never ends still gives Done,
        // not Arithmetic.
        ASSERT_EQ(outcome.status, Status::Done) << outcome.message.toStdString();
        EXPECT_EQ(outcome.result, c.result);
    }
}

TEST(FinancialCalcTest, WithdrawalsPerYearAreUsedAsTyped)
{
    // 300 a year is 300, not 300 modulo 256.
    const CalcOutcome outcome = RunCalculation(13, boxes("10000", "40", "6", "300"));
    ASSERT_EQ(outcome.status, Status::Done);
    // Interest is about 2 a period against a withdrawal of 40, which ends the fund at the 257th.
    // With 44, which is 300 modulo 256, the count would be 306, so the two cannot be confused.
    const double i = 0.06 / 300;
    const int count = periodsUntil(
        10000, [&](double b) { return b * (1 + i) - 40; }, [](double b) { return b <= 0; });
    // The plain digits match because calculation 13 does not pad its count.
    EXPECT_EQ(outcome.result, std::to_string(count));
}

TEST(FinancialCalcTest, TheInitialAmountOfCalculation8GrowsMonthlyWhenGiven)
{
    // Calculation 8 runs without its initial amount, unlike the four main boxes, which must all be
    // filled.
    const CalcOutcome without = RunCalculation(8, boxes("100", "6", "8", "4"));
    const CalcOutcome with = RunCalculation(8, boxes("100", "6", "8", "4", "1000"));
    ASSERT_EQ(without.status, Status::Done);
    ASSERT_EQ(with.status, Status::Done);
    EXPECT_NEAR(resultValue(without.result), saved(100, 0.015, 8), 0.005);
    // Monthly over eight months, though the deposits are quarterly.
    EXPECT_NEAR(resultValue(with.result), saved(100, 0.015, 8) + grown(1000, 0.005, 8), 0.01);
}

TEST(FinancialCalcTest, AnEmptyBoxMakesCalculateDoNothing)
{
    // One box at a time is emptied while the other three stay valid, so each is shown to stop the
    // calculation by itself.
    for (int box = 0; box < 4; ++box) {
        CalcBoxes given = boxes("1000", "5", "12", "12");
        given.boxes[size_t(box)].clear();
        const CalcOutcome outcome = RunCalculation(1, given);
        // An unfilled box is not a bad one: the status differs from BadBox and there is no message
        // to show.
        EXPECT_EQ(outcome.status, Status::NotRun);
        EXPECT_TRUE(outcome.message.isEmpty());
    }
}

TEST(FinancialCalcTest, TheFirstBoxThatCannotBeReadIsNamed)
{
    // Added to the message only for whole-number boxes; a decimal box gets the first sentence
    // alone.
    const QString integerRange = QString::fromUtf8("\r\nDebe tener un valor entre 0 y 2147483647.");
    const struct
    {
        int number;
        CalcBoxes given;
        const char *label;
        bool integer;
        // 1 to 4 for the main boxes and 0 for the initial amount.
        int focus;
    } cases[] = {
        {1, boxes("1000", "5", "12", "12,5"), "Plazo de inversión (en meses)", true, 4},
        {1, boxes("1000", "5", "12", "-1"), "Plazo de inversión (en meses)", true, 4},
        // Beyond a 32-bit integer: refused, not wrapped.
        {5, boxes("1000", "5", "2147483648", "12"), "Plazo de préstamo (en meses)", true, 3},
        {5,
         boxes("1000", "5", "99999999999999999999", "12"),
         "Plazo de préstamo (en meses)",
         true,
         3},
        {1, boxes("mil", "5", "12", "12"), "Importe inicial invertido", false, 1},
        {4, boxes("100", "112", "1.2.3", "x"), "Tipo de interés anual (%)", false, 3},
        {8, boxes("x", "6", "8", "4", "mil"), "Importe inicial", false, 0},
    };
    // Two cases hold two unreadable boxes to fix the reading order. In calculation 4, box 3 is
    // named although box 4 holds "x"; in calculation 8, the initial amount is named before box 1.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const CalcOutcome outcome = RunCalculation(c.number, c.given);
        EXPECT_EQ(outcome.status, Status::BadBox);
        QString expected = QString::fromUtf8("El valor de la zona \"%1\" no es válida.")
                               .arg(QString::fromUtf8(c.label));
        if (c.integer)
            expected += integerRange;
        EXPECT_EQ(outcome.message, expected);
        // The focus box is 1 to 4 for the main boxes and 0 for the initial amount.
        EXPECT_EQ(outcome.focusBox, c.focus);
        EXPECT_TRUE(outcome.result.empty());
    }
    // The largest integer is taken.
    EXPECT_EQ(RunCalculation(5, boxes("1000", "5", "2147483647", "12")).status, Status::Done);
}

TEST(FinancialCalcTest, ArithmeticFaultsGiveTheirMessages)
{
    const QString check = QString::fromUtf8("Debe verificar los datos qu eha introducido.");
    const QString overflow
        = QString::fromUtf8("El resultado es muy grande y no podrá visualizarse.\r\n") + check;
    // Builds the message around the name of the fault. The tests compare whole messages, line
    // breaks and spelling included, so a change of wording in the calculator must be made here as
    // well.
    const auto failed = [&](const char *own) -> QString {
        return QString::fromUtf8("Se ha producido un error al calcular el resulñtado :\r\n- \"")
               + QString::fromUtf8(own) + QStringLiteral("\"\r\n\r\n") + check;
    };
    const QString zeroDivide = failed("Floating point division by zero");
    const QString invalid = failed("Invalid floating point operation");
    // The inputs are picked for the arithmetic they force. In the first, 12000 months at 100 % a
    // year double 1e300 a thousand times, far beyond the range of a double. A negative final
    // amount in calculation 3 asks for a root of a negative ratio, and a rate of 0 in calculation
    // 5 turns the usual instalment formula into 0 / 0.
    const struct
    {
        int number;
        CalcBoxes given;
        QString message;
        int focus;
    } cases[] = {
        {1, boxes("1e300", "100", "1", "12000"), overflow, 1},
        {3, boxes("0", "1500", "12", "60"), zeroDivide, 1},
        {3, boxes("1000", "-1500", "12", "60"), invalid, 1},
        {4, boxes("100", "200", "0", "12"), zeroDivide, 1},
        {5, boxes("10000", "0", "12", "12"), invalid, 1},
        {5, boxes("10000", "6", "12", "0"), zeroDivide, 1},
        {8, boxes("100", "0", "12", "12"), invalid, 0},
        {10, boxes("0", "3000", "6", "12"), zeroDivide, 1},
        {13, boxes("10000", "0", "6", "12"), zeroDivide, 1},
        {12, boxes("1e300", "1e300", "1000", "1"), overflow, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const CalcOutcome outcome = RunCalculation(c.number, c.given);
        EXPECT_EQ(outcome.status, Status::Arithmetic) << outcome.result;
        EXPECT_EQ(outcome.message, c.message);
        // The focus goes to the first box on the form: 0 in calculation 8, which has an initial
        // amount, and 1 in the others tried here.
        EXPECT_EQ(outcome.focusBox, c.focus);
        EXPECT_TRUE(outcome.result.empty());
    }
}

TEST(FinancialCalcTest, NoValueShowsAsNanOrInfinity)
{
    // Zero, both signs and sizes near the limits of a double, to provoke overflow, division by
    // zero and invalid operations.
    const char *values[] = {"0", "1", "-1", "1e308", "-1e308", "1e-308", "100", "-100"};
    const char *counts[] = {"0", "1", "12", "2147483647"};
    for (int number = 1; number <= 13; ++number) {
        const FinancialCalculation &calculation = FinancialCalculationNumber(number);
        for (const char *value : values) {
            for (const char *count : counts) {
                CalcBoxes given;
                // Each decimal box gets the same value and each whole-number box the same count,
                // which makes 8 x 4 = 32 combinations for a calculation. The kind is looked up
                // because a decimal text such as "1e308" does not belong in a whole-number box.
                for (size_t b = 0; b < 4; ++b)
                    given.boxes[b]
                        = calculation.boxes[b].kind == CalcBoxKind::Decimal ? value : count;
                const CalcOutcome outcome = RunCalculation(number, given);
                // All the texts are readable for their kind of box, so a refusal here would mean
                // the reading is at fault, not the arithmetic.
                EXPECT_NE(outcome.status, Status::BadBox);
                EXPECT_EQ(outcome.result.find("NAN"), AnsiString::npos) << number;
                EXPECT_EQ(outcome.result.find("INF"), AnsiString::npos) << number;
                if (outcome.status == Status::Arithmetic) {
                    EXPECT_TRUE(outcome.result.empty());
                }
            }
        }
    }
}

TEST(FinancialCalcTest, CopyTextListsTitleBoxesAndResult)
{
    // The rule is 53 underscores, once under the title and once above the result.
    const AnsiString line(53, '_');
    const AnsiString expected = ansi(
        "Valor final de una inversión que contiene depósitos regulares\r\n" + line
        + "\r\n\r\nImporte inicial\r\n\r\n1000\r\n\r\nImporte de cada depósito\r\n\r\n100"
          "\r\n\r\nTipo de interés anual (%)\r\n\r\n6\r\n\r\nPlazo (número total de depósitos)"
          "\r\n\r\n8\r\n\r\nNúmero de depósitos por año\r\n\r\n4\r\n"
        + line + "\r\n\r\nValor final de la inversión\r\n\r\n1.892,59");
    // The initial amount is the last argument but the first box in the text. The result is passed
    // in and copied as it stands.
    EXPECT_EQ(CalculationCopyText(8, boxes("100", "6", "8", "4", "1000"), "1.892,59"), expected);
    // Box 0 is left out where there is none.
    const AnsiString copy = CalculationCopyText(1, boxes("1000", "5", "12", "12"), "1.051,16");
    // The "\r" matters: the label "Importe inicial invertido" of calculation 1 begins with the
    // same words and would otherwise be found.
    EXPECT_EQ(copy.find("Importe inicial\r"), AnsiString::npos);
    // Ten characters are the line break and the eight of "1.051,16", so nothing may follow the
    // result.
    EXPECT_EQ(copy.substr(copy.size() - 10), "\r\n1.051,16");
}

TEST(FinancialCalcTest, PrintLinesPairLabelsAndTexts)
{
    // The title comes first, then one line for each box and the result last. Comparing whole
    // vectors also fixes the order and the number of lines.
    const std::vector<AnsiString> expected{
        ansi("Calcular el valor final de una inversión"),
        ansi("Importe inicial invertido :     1000"),
        ansi("Tipo de interés anual (%) :     5"),
        ansi("Frecuencia de cálculo de tasa por año :     12"),
        ansi("Plazo de inversión (en meses) :     12"),
        ansi("Valor final de la inversión :     1.051,16"),
    };
    EXPECT_EQ(CalculationPrintLines(1, boxes("1000", "5", "12", "12"), "1.051,16"), expected);
    // Index 0 is the title, so index 1 shows that the initial amount is printed ahead of box 1.
    EXPECT_EQ(CalculationPrintLines(8, boxes("1", "2", "3", "4", "5"), "")[1],
              "Importe inicial :     5");
}

TEST(FinancialCalcTest, TheTableStartsOnlyTheFrequencyBoxesAtTwelve)
{
    for (const FinancialCalculation &calculation : FinancialCalculations()) {
        for (const CalcBox &box : calculation.boxes) {
            // Comparing through string_view looks at the characters; comparing two C strings with
            // == would compare addresses.
            const bool frequency
                = std::string_view(box.label) == "Frecuencia de cálculo de tasa por año";
            EXPECT_EQ(std::string_view(box.startText), frequency ? "12" : "") << box.label;
        }
        EXPECT_EQ(calculation.hasInitialBox, calculation.number == 8);
    }
    // The calculations are numbered from 1 to 13, and a number past the end throws instead of
    // returning a wrong entry.
    EXPECT_THROW(FinancialCalculationNumber(14), std::out_of_range);
}

TEST(FinancialCalcTest, BoxKeyRules)
{
    // The filter gives back the character to insert, which may differ from the key, or nullopt to
    // refuse it. A dot thus becomes a comma in box 1, and backspace must pass even where only
    // digits are accepted, or the text could not be corrected.
    const struct
    {
        int box;
        const char *text;
        char key;
        std::optional<char> inserted;
    } cases[] = {
        {1, "12", '.', ','},            // the user's decimal separator
        {1, "12,5", ',', std::nullopt}, // once only
        {2, "", 'a', std::nullopt},
        {4, "12", ',', std::nullopt}, // the last box takes whole numbers
        {4, "12", '7', '7'},
        {4, "12", '\b', '\b'},
        {4, "12", '-', std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const TypedKey key{c.text, int(std::string_view(c.text).size()), c.key};
        // The filter is made for a box number first and then called with the key, so the rules
        // depend on the box.
        EXPECT_EQ(CalcBoxKeyFilter(c.box)(key), c.inserted);
    }
}
