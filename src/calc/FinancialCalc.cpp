/*
 * Solves thirteen compound interest and annuity problems from texts typed in boxes, and gives the
 * answer, or the reason there is none, as text. A constant table describes each problem's boxes,
 * and the formulas take the values by their position in it. RunCalculation reads the boxes into
 * doubles, hands them to compute and catches the one exception type the arithmetic helpers throw,
 * so a failed sum comes back as a status and a message. The copy and print functions repeat the
 * typed texts without reading or calculating, so the caller passes them the result text it already
 * has.
 */
#include "calc/FinancialCalc.h"

#include "model/Formats.h"

#include <cmath>
#include <stdexcept>

namespace balanzo {
namespace {

constexpr CalcBoxKind D = CalcBoxKind::Decimal;
constexpr CalcBoxKind I = CalcBoxKind::Integer;

// The labels a row shares with the rows above it.
constexpr const char *kRate = "Tipo de interés anual (%)";
constexpr const char *kInvested = "Importe inicial invertido";
constexpr const char *kFinal = "Importe final de la inversión";
constexpr const char *kFrequency = "Frecuencia de cálculo de tasa por año";
constexpr const char *kInvestMonths = "Plazo de inversión (en meses)";
constexpr const char *kLoan = "Importe inicial del préstamo";
constexpr const char *kInstalment = "Importe de cada vencimiento";
constexpr const char *kLoanMonths = "Plazo de préstamo (en meses)";
constexpr const char *kPayments = "Número de pagos por año";
constexpr const char *kDeposit = "Importe de cada depósito";
constexpr const char *kDeposits = "Plazo (número total de depósitos)";
constexpr const char *kDepositsPerYear = "Número de depósitos por año";
constexpr const char *kFinalValue = "Valor final de la inversión";
constexpr const char *kWithdrawal = "Importe de cada retiro";
constexpr const char *kWithdrawals = "Plazo (número total de retiros)";
constexpr const char *kWithdrawalsPerYear = "Número de retiros por año";
constexpr const char *kInitialValue = "Valor inicial de la inversión";

// Position carries meaning twice: FinancialCalculationNumber finds calculation n at index n - 1,
// and compute takes box b as a[b - 1], so reordering rows or boxes here breaks the formulas
// without a compile error. The rate, for instance, is box 2 in calculation 5 but box 3 in
// calculation 7. Box 4 is an Integer box in all thirteen rows, which CalcBoxKeyFilter counts on.
const std::array<FinancialCalculation, 13> kCalculations{{
    {1,
     "Calcular el valor final de la inversión",
     "Calcular el valor final de una inversión",
     "Valor final de la inversión",
     {{{kInvested, "", D}, {kRate, "", D}, {kFrequency, "12", I}, {kInvestMonths, "", I}}},
     false},
    {2,
     "Calcular el valor inicial de la inversión ",
     "Calcular el valor inicial de una inversión",
     "Inversión inicial a efectuar",
     {{{kFinal, "", D}, {kRate, "", D}, {kFrequency, "12", I}, {kInvestMonths, "", I}}},
     false},
    {3,
     "Calcular el valor del tipo de interés",
     "Calcular el valor del tipo de interés",
     "Tipo de interés anual (%)",
     {{{kInvested, "", D}, {kFinal, "", D}, {kFrequency, "12", I}, {kInvestMonths, "", I}}},
     false},
    {4,
     "Calcular la duración de una inversión",
     "Calcular la duración de una inversión",
     "Plazo de inversión (en meses)",
     {{{kInvested, "", D}, {kFinal, "", D}, {kRate, "", D}, {kFrequency, "12", I}}},
     false},
    {5,
     "Calcular el importe del vencimiento de un préstamo",
     "Calcular el importe de vencimiento de un préstamo",
     "Importe de cada vencimiento",
     {{{kLoan, "", D}, {kRate, "", D}, {kLoanMonths, "", I}, {kPayments, "", I}}},
     false},
    {6,
     "Calcular el valor inicial del préstamo",
     "Calcular el valor inicial de un préstamo",
     "Valor inicial del préstamo",
     {{{kInstalment, "", D}, {kRate, "", D}, {kLoanMonths, "", I}, {kPayments, "", I}}},
     false},
    {7,
     "Calcular la duración de reembolso de un préstamo",
     "Calcular la duración de reembolso de un préstamo",
     "Plazo de préstamo (en meses)",
     {{{kLoan, "", D}, {kInstalment, "", D}, {kRate, "", D}, {kPayments, "", I}}},
     false},
    {8,
     "Calcular el valor final de una inversión con depósitos regulares",
     "Valor final de una inversión que contiene depósitos regulares",
     "Valor final de la inversión",
     {{{kDeposit, "", D}, {kRate, "", D}, {kDeposits, "", I}, {kDepositsPerYear, "", I}}},
     true},
    {9,
     "Calcular el depósito para llegar a una inversión final",
     "Importe de cada depósito para conseguir una inversión final",
     "Importe de cada depósito",
     {{{kFinalValue, "", D}, {kRate, "", D}, {kDeposits, "", I}, {kDepositsPerYear, "", I}}},
     false},
    {10,
     "Calcular cuantos depósitos son necesarios para llegar a una inversión final",
     "Número de depósitos necesarios para llegar a una inversión final",
     "Plazo (número total de depósitos)",
     {{{kDeposit, "", D}, {kFinalValue, "", D}, {kRate, "", D}, {kDepositsPerYear, "", I}}},
     false},
    {11,
     "Inversión inicial que permite retiradas regulares durante un periodo determinado",
     "Inversión inicial que permite retiros regulares",
     "Valor inicial de la inversión requerida",
     {{{kWithdrawal, "", D}, {kRate, "", D}, {kWithdrawals, "", I}, {kWithdrawalsPerYear, "", I}}},
     false},
    {12,
     "Importe de cada retiro permitiendo soportar una inversión inicial de duración determinada",
     "Importe de cada retiro permitiendo una inversión inicial",
     "Importe máximo de cada retiro",
     {{{kInitialValue, "", D},
       {kRate, "", D},
       {kWithdrawals, "", I},
       {kWithdrawalsPerYear, "", I}}},
     false},
    {13,
     "Número de retiros que puede soportar una inversión inicial durante un periodo determinado",
     "Número de retiros que permiten soportar una inversión inicial",
     "Plazo (número total de retiros)",
     {{{kInitialValue, "", D}, {kWithdrawal, "", D}, {kRate, "", D}, {kWithdrawalsPerYear, "", I}}},
     false},
}};

// An arithmetic fault, as the floating-point unit of the first version
// raised them; its text is the one the error box quotes.
struct ArithmeticFault
{
    // ZeroDivide and InvalidOp differ in the text that faultMessage quotes; Overflow has a message
    // of its own.
    enum Kind { ZeroDivide, InvalidOp, Overflow } kind;
};

// Marked noreturn, so a caller may go straight on after its test. RunCalculation catches what is
// thrown here.
[[noreturn]] void fault(ArithmeticFault::Kind kind)
{
    throw ArithmeticFault{kind};
}

// Turns NaN or an infinity into a fault at the step that made it. Plain double arithmetic would go
// on silently, and a later step could hide the loss: 1 divided by infinity is an ordinary 0.
double checked(double value)
{
    if (std::isnan(value))
        fault(ArithmeticFault::InvalidOp);
    if (std::isinf(value))
        fault(ArithmeticFault::Overflow);
    return value;
}

// 0 / 0 and 5 / 0 are different faults, InvalidOp and ZeroDivide, so the divisor is tested before
// dividing. A rate of 0 in calculation 8, for instance, ends here as 0 / 0.
double divide(double a, double b)
{
    if (b == 0)
        fault(a == 0 ? ArithmeticFault::InvalidOp : ArithmeticFault::ZeroDivide);
    return checked(a / b);
}

// Zero counts as a division by zero and a negative argument as an invalid operation, both caught
// before std::log would give minus infinity or NaN.
double ln(double x)
{
    if (x == 0)
        fault(ArithmeticFault::ZeroDivide);
    if (x < 0)
        fault(ArithmeticFault::InvalidOp);
    return checked(std::log(x));
}

// x^y as exp(y × ln x).
double power(double x, double y)
{
    // Needs x above 0 even for a whole y, because it goes through ln. The exponent is checked by
    // itself, so an overflow there is reported before exp can turn minus infinity into 0.
    return checked(std::exp(checked(y * ln(x))));
}

// x^n by n multiplications from 1 (1 for n ≤ 0), as the first version
// computed it. Past a million periods the product is taken by squaring,
// which differs only in the last bits, so a count of two thousand million
// does not hold the window for minutes.
double repeatedPower(double x, long long n)
{
    constexpr long long kStepByStep = 1000000;
    if (n > kStepByStep) {
        double result = 1;
        double square = x;
        // Walks the binary digits of n from the lowest: square holds x, x^2, x^4 and so on, and
        // result collects those whose digit is 1. An n ending in binary 101 takes x and x^4 and
        // skips x^2.
        for (long long rest = n; rest > 0; rest /= 2) {
            if (rest % 2)
                result = checked(result * square);
            // After the last digit the square is not needed, and squaring once more could raise an
            // overflow for a result that fits.
            if (rest > 1)
                square = checked(square * square);
        }
        return result;
    }
    double result = 1;
    for (long long k = 0; k < n; ++k) {
        const double next = checked(result * x);
        // An unchanged product would repeat in all later rounds, and 0 stays 0, so stopping early
        // gives the same value. With x = 1 the first round ends it.
        if (next == result || next == 0) // nothing changes any more
            return next;
        result = next;
    }
    return result;
}

// Up to a whole number, once the noise below nine decimals is gone.
double upToWhole(double value)
{
    // A count of 12.0000000001 left by the logarithms becomes 12 and not 13, while 69.66 becomes
    // 70.
    double rounded = value;
    // From 1e18 up a double has no fraction left, so there is no noise to remove.
    if (std::abs(value) < 1e18)
        rounded = std::round(value * 1e9) / 1e9;
    const double whole = std::trunc(rounded);
    return whole == rounded ? whole : whole + 1;
}

long long wholeCount(double value)
{
    // The negated comparison refuses NaN as well. The limit lies just under 2^63, about 9.22e18,
    // from where the cast to long long is undefined.
    if (!(std::abs(value) < 9.2e18))
        fault(ArithmeticFault::Overflow);
    return static_cast<long long>(value);
}

// The check here also covers a product that compute passes in unchecked, as calculation 12 does.
AnsiString amountText(double value)
{
    return FormatFloat("#,##0.00", checked(value));
}

AnsiString countText(double value)
{
    return Format("%10.0d", {wholeCount(value)});
}

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// "Se ha producido un error ..." and the overflow text, as the first version
// wrote them.
QString faultMessage(ArithmeticFault::Kind kind)
{
    const QString check = utf8("Debe verificar los datos qu eha introducido.");
    if (kind == ArithmeticFault::Overflow)
        return utf8("El resultado es muy grande y no podrá visualizarse.") + QStringLiteral("\r\n")
               + check;
    const char *own = kind == ArithmeticFault::ZeroDivide ? "Floating point division by zero"
                                                          : "Invalid floating point operation";
    return utf8("Se ha producido un error al calcular el resulñtado :") + QStringLiteral("\r\n- \"")
           + utf8(own) + QStringLiteral("\"\r\n\r\n") + check;
}

QString boxRefusal(const CalcBox &box)
{
    QString message = utf8("El valor de la zona \"%1\" no es válida.").arg(utf8(box.label));
    if (box.kind == CalcBoxKind::Integer)
        message += QStringLiteral("\r\n")
                   + utf8("Debe tener un valor entre 0 y %1.").arg(kMaxIntegerBox);
    return message;
}

// Returns false for a text it cannot take, and the caller then names that box; value means
// something only after true.
bool readBox(const CalcBox &box, std::string_view text, double &value)
{
    if (box.kind == CalcBoxKind::Decimal)
        return TryStrToFloat(text, value) && std::isfinite(value);
    const std::string_view digits = trimmed(text);
    // Ten digits are enough for kMaxIntegerBox and keep the sum below within long long, so the
    // limit can wait until after the loop. Leading zeros count: eleven digits are refused even if
    // they spell 12.
    if (digits.empty() || digits.size() > 10)
        return false;
    long long whole = 0;
    for (const char c : digits) {
        // A sign or a separator is refused too, so a whole-number box cannot yield a negative
        // value.
        if (c < '0' || c > '9')
            return false;
        whole = whole * 10 + (c - '0');
    }
    if (whole > kMaxIntegerBox)
        return false;
    value = double(whole);
    return true;
}

// The result text of calculation `number` over the boxes' values (a[0] is box
// 1); `initial` is box 0 when it holds a value.
AnsiString compute(int number, const std::array<double, 4> &a, const double *initial)
{
    // Rates arrive as annual percentages, so the cases divide them by 100 and by the periods in a
    // year to get i. A whole-number box may hold 0, which divide reports where that box is a
    // divisor.
    switch (number) {
    case 1:
    case 2: {
        // Growth over the whole term: one period's factor raised to periods per year × months /
        // 12. At 12% with 12 periods and 12 months it is 1.01^12 = 1.126825, so 1000 grows to
        // 1126.83. Calculation 2 divides by the same factor.
        const double growth = power(1 + divide(a[1] / 100, a[2]), checked(a[2] * a[3]) / 12);
        return amountText(number == 1 ? checked(a[0] * growth) : divide(a[0], growth));
    }
    case 3: {
        // Calculation 1 solved for the rate: a root of final / initial gives one period's factor.
        // From 1000 to 1126.83 with 12 periods in 12 months the factor is about 1.01, hence 12%.
        const double rate = a[2] * (power(divide(a[1], a[0]), divide(12, a[2] * a[3])) - 1) * 100;
        return FormatFloat("0.000000", checked(rate));
    }
    case 4: {
        // Calculation 1 solved for the months. Doubling 1000 to 2000 at 12% with 12 periods takes
        // 69.66, shown as 70, the first whole month that reaches the goal.
        const double months
            = divide(12 * ln(divide(a[1], a[0])), a[3] * ln(1 + divide(a[2] / 100, a[3])));
        return countText(upToWhole(months));
    }
    case 5:
    case 6:
    case 7: {
        // The rate is box 3 in calculation 7 and box 2 in the other two, hence the index that
        // moves by one.
        const double i = divide(a[1 + (number == 7)] / 100, a[3]);
        // Level instalment: 1000 at 12% over 12 months with 12 payments a year has i = 0.01 and
        // costs 10 / (1 - 1.01^-12) = 88.85 a time. Calculation 6 is the inverse.
        if (number == 5)
            return amountText(divide(a[0] * i, 1 - power(1 + i, -a[2])));
        if (number == 6)
            return amountText(divide(a[0] * (1 - power(1 + i, -a[2])), i));
        // The share of the instalment that the first interest takes. Above 1 the debt would grow,
        // so there is no term and the result reads "Error"; that is a text and not a fault, so the
        // status is still Done. With 1000, instalments of 88.85 and i = 0.01, x is 0.1125 and the
        // term 12.
        const double x = divide(a[0] * i, a[1]);
        const double months = x > 1 ? 0 : upToWhole(divide(-ln(1 - x), ln(1 + i)));
        return months == 0 ? AnsiString("Error") : countText(months);
    }
    case 8:
    case 9:
    case 11:
    case 12: {
        const double i = divide(a[1] / 100, a[3]);
        // The value came through readBox as a whole number up to kMaxIntegerBox, which a double
        // holds exactly, so the cast loses nothing.
        const auto n = static_cast<long long>(a[2]);
        // With n = 0 this is 1, and calculations 9 and 12, which divide by grown - 1, end in a
        // fault.
        const double grown = repeatedPower(1 + i, n);
        switch (number) {
        case 8: {
            // The deposits as a geometric series, the last one earning no interest: 12 of 100 at i
            // = 0.01 come to 100 × 0.126825 / 0.01 = 1268.25.
            double value = divide(a[0] * (grown - 1), i);
            if (initial)
                value = checked(value + checked(*initial * repeatedPower(1 + a[1] / 100 / 12, n)));
            return amountText(value);
        }
        case 9:
            return amountText(divide(a[0] * i, grown - 1));
        case 11:
            // Present value of withdrawals that start one period after the investment: 12 of 100
            // at i = 0.01 need 1125.51.
            return amountText(divide(a[0] * (1 - divide(1, grown)), i));
        default:
            // 1 + 1 / (grown - 1) equals grown / (grown - 1), so this is calculation 11 solved for
            // the withdrawal.
            return amountText(checked(a[0] * i) * (1 + divide(1, grown - 1)));
        }
    }
    case 10: {
        const double i = divide(a[2] / 100, a[3]);
        // Calculation 8 without an initial amount, solved for the number of deposits: 1268.25 from
        // deposits of 100 at i = 0.01 takes ln(1.126825) / ln(1.01), rounded up to 12.
        return countText(upToWhole(divide(ln(divide(a[1] * i, a[0]) + 1), ln(1 + i))));
    }
    // Calculation 13: RunCalculation looks the number up first, which refuses anything outside 1
    // to 13.
    default: {
        const double i = divide(a[2] / 100, a[3]);
        const double x = 1 - divide(a[0] * i, a[1]);
        // At x = 0 or below, one period's interest covers the withdrawal, so the money does not
        // run out and there is no count. With 1000, withdrawals of 100 and i = 0.01, x is 0.9 and
        // 10.59 rounds up to 11.
        const double count = x <= 0 ? 0 : upToWhole(divide(-ln(x), ln(1 + i)));
        return count == 0 ? AnsiString("Error") : Format("%d", {wholeCount(count)});
    }
    }
}

const AnsiString kUnderline(53, '_');

} // namespace

const std::array<FinancialCalculation, 13> &FinancialCalculations()
{
    return kCalculations;
}

const FinancialCalculation &FinancialCalculationNumber(int number)
{
    if (number < 1 || number > 13)
        throw std::out_of_range("financial calculation number");
    return kCalculations[size_t(number - 1)];
}

std::optional<char> CalcIntegerKey(const TypedKey &key)
{
    const char c = key.character;
    if ((c >= '0' && c <= '9') || c == '\b' || c == '\r')
        return c;
    return std::nullopt;
}

// Box 3 is a whole number in some calculations and a decimal in others, yet gets the decimal rule
// in both; readBox later turns down a 2.5 where a whole number is due.
KeyFilter CalcBoxKeyFilter(int box)
{
    return box == 4 ? &CalcIntegerKey : &RateKey;
}

// An empty box among the four ends the run before anything is read, so a bad box 0 goes unreported
// until they are filled. A text of blanks is not empty and goes on to readBox.
CalcOutcome RunCalculation(int number, const CalcBoxes &boxes)
{
    const FinancialCalculation &calculation = FinancialCalculationNumber(number);
    CalcOutcome outcome;
    for (const AnsiString &text : boxes.boxes) {
        if (text.empty())
            return outcome;
    }
    double initial = 0;
    // Text in box 0 is ignored for calculations without that box.
    const bool hasInitial = calculation.hasInitialBox && !boxes.initial.empty();
    if (hasInitial && !readBox(kInitialBox, boxes.initial, initial)) {
        outcome.status = CalcOutcome::Status::BadBox;
        outcome.message = boxRefusal(kInitialBox);
        outcome.focusBox = 0;
        return outcome;
    }
    std::array<double, 4> values{};
    // Stops at the first bad box, so there is one message and one focus. b counts from 0 but
    // focusBox from 1, as 0 is the initial amount.
    for (size_t b = 0; b < 4; ++b) {
        if (!readBox(calculation.boxes[b], boxes.boxes[b], values[b])) {
            outcome.status = CalcOutcome::Status::BadBox;
            outcome.message = boxRefusal(calculation.boxes[b]);
            outcome.focusBox = int(b) + 1;
            return outcome;
        }
    }
    try {
        // When compute throws, this assignment does not happen and result stays empty.
        outcome.result = compute(number, values, hasInitial ? &initial : nullptr);
        outcome.status = CalcOutcome::Status::Done;
    } catch (const ArithmeticFault &failure) {
        outcome.status = CalcOutcome::Status::Arithmetic;
        outcome.message = faultMessage(failure.kind);
        // The fault does not say which box caused it, so the focus goes to the first box shown.
        outcome.focusBox = calculation.hasInitialBox ? 0 : 1;
    }
    return outcome;
}

// Labels are UTF-8 and go through ansi; the box texts and the result are Windows-1252 already and
// are added as they are.
AnsiString CalculationCopyText(int number, const CalcBoxes &boxes, std::string_view result)
{
    const FinancialCalculation &calculation = FinancialCalculationNumber(number);
    std::vector<AnsiString> lines{ansi(calculation.title), kUnderline};
    const auto addBox = [&](const CalcBox &box, const AnsiString &text) {
        lines.insert(lines.end(), {AnsiString(), ansi(box.label), AnsiString(), text});
    };
    // Calculation 8 lists box 0 even when it was left empty.
    if (calculation.hasInitialBox)
        addBox(kInitialBox, boxes.initial);
    for (size_t b = 0; b < 4; ++b)
        addBox(calculation.boxes[b], boxes.boxes[b]);
    lines.insert(lines.end(),
                 {kUnderline,
                  AnsiString(),
                  ansi(calculation.resultLabel),
                  AnsiString(),
                  AnsiString(result)});
    AnsiString text;
    // CR LF goes between the lines and not after the last, so the text ends with the result.
    for (size_t l = 0; l < lines.size(); ++l)
        text += (l ? "\r\n" : "") + lines[l];
    return text;
}

// Gives six lines, or seven for calculation 8 with its box 0, each a label and its text on one
// line.
std::vector<AnsiString>
CalculationPrintLines(int number, const CalcBoxes &boxes, std::string_view result)
{
    const FinancialCalculation &calculation = FinancialCalculationNumber(number);
    std::vector<AnsiString> lines{ansi(calculation.title)};
    const auto item = [](const char *label, std::string_view text) {
        return ansi(label) + " :     " + AnsiString(text);
    };
    if (calculation.hasInitialBox)
        lines.push_back(item(kInitialBox.label, boxes.initial));
    for (size_t b = 0; b < 4; ++b)
        lines.push_back(item(calculation.boxes[b].label, boxes.boxes[b]));
    lines.push_back(item(calculation.resultLabel, result));
    return lines;
}

} // namespace balanzo
