/*
 * Works out a loan's repayment schedule, stores its parameters in an INI file and writes the
 * finished table as delimited or HTML text. ComputeLoanTable gets the period rate and the fixed
 * instalment in floating point, then walks the periods carrying the debt in whole cents, so each
 * row starts from the rounded result of the row before. Rows keep text only, and the totals are
 * summed by reading those cells back, which makes them agree with what is displayed. The export
 * functions print the cells as they stand, so the table has to be computed first. Loading and
 * saving share one section and its key names.
 */
#include "calc/LoanTable.h"

#include "config/IniFile.h"
#include "model/Cents.h"
#include "model/ExportText.h"
#include "model/Formats.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace balanzo {
namespace {

// Cents times millionths of a percent can pass 64 bits: the rate factor alone may come close to
// 1e18.
__extension__ typedef __int128 Int128;

const QString kSection = QStringLiteral("Param");

// The table cannot be made: no finite instalment, or amounts beyond what
// the program's amounts hold.
struct NoTable
{
};

// Rounds by way of the cell text, so the cents used in later rows are the very ones the table
// prints.
std::int64_t roundedCents(double amount)
{
    // Written as a negated "within range" test so that NaN, for which every comparison is false,
    // also throws.
    if (!(std::abs(amount) <= kMaxAmount))
        throw NoTable{};
    return AmountCents(AmountText(amount)); // as the cell shows it
}

AnsiString centsText(std::int64_t cents)
{
    return AmountText(CentsValue(cents));
}

// A period's interest on `owed` cents. "Proporcional" works on the rate as
// typed (to the millionth of a percent) in whole numbers, so a half cent is
// a half cent; the other rates are irrational and round the binary product.
class PeriodInterest
{
public:
    // The whole-number path needs |rate| below 1e12: times 1e6 that stays under 1e18, which fits a
    // long long. Larger rates fall back to the floating-point path.
    PeriodInterest(double rate, int periods, bool proportional)
        : m_exact(proportional && std::abs(rate) < 1e12)
        , m_periods(periods)
    {
        // For 6 % a year paid monthly, the proportional rate is 0.06 / 12 = 0.005, and the
        // equivalent one is 1.06^(1/12) - 1, about 0.0048676.
        m_rate = proportional ? rate / 100 / periods : std::pow(1 + rate / 100, 1.0 / periods) - 1;
        if (m_exact)
            m_millionths = std::llround(rate * 1e6);
    }

    double rate() const { return m_rate; }

    std::int64_t cents(std::int64_t owed) const
    {
        if (!m_exact)
            return roundedCents(CentsValue(owed) * m_rate);
        // The denominator undoes both scalings, 100 for the percent and 1e6 for the millionths,
        // and splits the year. 50000000 cents at 6 % monthly give 3e14 / 1.2e9 = 250000 cents.
        const Int128 numerator = Int128(owed) * m_millionths;
        const Int128 denominator = Int128(100000000) * m_periods;
        // Half the denominator is added to the magnitude and the sign put back afterwards, so
        // halves move away from zero on both sides. 300 cents at 6 % monthly are 1.5 cents: (1.8e9
        // + 0.6e9) / 1.2e9 = 2.
        const Int128 magnitude = (numerator < 0 ? -numerator : numerator) + denominator / 2;
        const Int128 quotient = magnitude / denominator;
        // Checked while still 128 bits wide, because narrowing first could turn a huge value into
        // a plausible one.
        if (quotient > Int128(kMaxAmount * 100))
            throw NoTable{};
        return std::int64_t(numerator < 0 ? -quotient : quotient);
    }

private:
    bool m_exact;
    int m_periods;
    double m_rate = 0;
    long long m_millionths = 0;
};

AnsiString ansiValue(const IniFile &ini, const char *key, const char *defaultValue)
{
    return qstringToAnsi(
        ini.value(kSection, QString::fromUtf8(key), QString::fromUtf8(defaultValue)));
}

// Infinity and NaN count as unreadable too, so the clamping done by the callers only meets finite
// numbers.
double numberValue(const IniFile &ini, const char *key, double defaultValue)
{
    double value = 0;
    if (!TryStrToFloat(ansiValue(ini, key, ""), value) || !std::isfinite(value))
        return defaultValue;
    return value;
}

// A fraction such as 7.5 gives the default instead of being truncated. Large values are capped at
// a thousand million either way before the cast, since converting a double that does not fit the
// integer type is undefined; callers then clamp to their own range.
long long integerValue(const IniFile &ini, const char *key, long long defaultValue)
{
    const double value = numberValue(ini, key, double(defaultValue));
    if (value != std::trunc(value))
        return defaultValue;
    return value < -1e9 ? -1000000000LL : value > 1e9 ? 1000000000LL : (long long)value;
}

// An INI Boolean: a number (0 false), or "true"/"false"; anything else the
// default.
bool booleanValue(const IniFile &ini, const char *key, bool defaultValue)
{
    // The number is tried first, so any non-zero value, -1 included, is true. Empty text matches
    // nothing and ends at the default.
    const QString text = ini.value(kSection, QString::fromUtf8(key)).trimmed();
    bool isNumber = false;
    const long long number = text.toLongLong(&isNumber);
    if (isNumber)
        return number != 0;
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    return defaultValue;
}

double clampedAmount(double value)
{
    return std::clamp(value, -kMaxAmount, kMaxAmount);
}

} // namespace

// The enumerator's value is the array index here and in loanPeriodName, so the order of LoanPeriod
// and of both arrays must change together.
int periodsPerYear(LoanPeriod period)
{
    static constexpr int periods[] = {1, 2, 4, 12};
    return periods[int(period)];
}

int monthsPerPeriod(LoanPeriod period)
{
    return 12 / periodsPerYear(period);
}

const char *loanPeriodName(LoanPeriod period)
{
    static constexpr const char *names[] = {"Anual", "Semestral", "Trimestral", "Mensual"};
    return names[int(period)];
}

const LoanRow &LoanHeadings()
{
    // The window and the printed table are in Spanish; the delimited file
    // keeps the heading line it has always had (LoanExportHeadings).
    static const LoanRow headings{ansi("N°"),
                                  "Fecha",
                                  "Vencimiento",
                                  "Intereses",
                                  "Seguro",
                                  ansi("Amortización"),
                                  "Capital debido"};
    return headings;
}

// Matches LoanHeadings except for the second cell. A change of columns has to be made in both
// lists and in the one inside LoanHtmlText.
const LoanRow &LoanExportHeadings()
{
    static const LoanRow headings{ansi("N°"),
                                  "date",
                                  "Vencimiento",
                                  "Intereses",
                                  "Seguro",
                                  ansi("Amortización"),
                                  "Capital debido"};
    return headings;
}

QString LoanRateMessage()
{
    return QStringLiteral("La tasa de interes debe ser diferente a \"0,00\"");
}

// The day comes from `firstDay` and not from `due`, otherwise a short month would shorten all
// later dates: a first date of 31 January gives 28 February, then 31 March again.
TDateTime NextDueDate(TDateTime due, int months, int firstDay)
{
    if (!hasDate(due))
        return NoDate;
    DateParts parts = decodeDate(due);
    parts.month += months;
    // Carries surplus months into the year: November plus 3 is month 14, which becomes February of
    // the next year.
    while (parts.month > 12) {
        parts.month -= 12;
        ++parts.year;
    }
    // Beyond the last year accepted there is no date; ComputeLoanTable then leaves the remaining
    // due cells empty.
    if (parts.year > 9999)
        return NoDate;
    TDateTime next = NoDate;
    tryEncodeDate(
        parts.year, parts.month, std::min(firstDay, daysInMonth(parts.year, parts.month)), next);
    return next;
}

bool ComputeLoanTable(const LoanParameters &parameters, LoanTable &table)
{
    // The caller's table is reset at once and filled only after the last row has succeeded, so
    // every early return leaves it empty.
    table = LoanTable{};
    const int periods = periodsPerYear(parameters.period);
    // Clamped here as well as on loading, which bounds the table to between 1 and 1200 rows.
    const int years = std::clamp(parameters.years, kMinLoanYears, kMaxLoanYears);
    const int count = years * periods;
    // With one period a year both kinds are the rate itself.
    const PeriodInterest interest(parameters.rate,
                                  periods,
                                  parameters.rateKind == LoanRateKind::Proportional
                                      || periods == 1);
    const double i = interest.rate();
    // The constant instalment that clears the capital in `count` periods. 500000 at 6 %
    // proportional over 15 years monthly has i = 0.005 and count = 180, giving about 4219.28. A
    // rate of 0 makes this 0 / 0, and the finite test below rejects the NaN.
    const double instalment = parameters.capital * i / (1 - std::pow(1 + i, -count));
    if (!std::isfinite(instalment) || std::abs(instalment) > kMaxAmount
        || std::abs(parameters.capital) > kMaxAmount)
        return false;

    const double s = parameters.insurance;
    double insurance = s;     // the "Seguro" cell
    double insurancePaid = s; // what the instalment carries
    if (parameters.insuranceKind == LoanInsuranceKind::Percentage) {
        // A percentage applies to the bare instalment: 2 % of 4219.28 is 84.39 a period. At zero
        // or below, the cell shows the figure as given and the instalment carries nothing.
        insurance = s > 0 ? instalment * s / 100 : s;
        insurancePaid = s > 0 ? insurance : 0;
    }

    std::vector<LoanRow> rows(static_cast<size_t>(count));
    // roundedCents and PeriodInterest::cents throw NoTable from inside the loop; it is caught
    // below and becomes a plain false.
    try {
        const AnsiString insuranceCell = AmountText(insurance);
        const std::int64_t insuranceCents = roundedCents(insurancePaid);
        const AnsiString paymentCell = AmountText(instalment + insurancePaid);
        // Called only for its range check: the instalment may fit an amount while its sum with the
        // insurance does not.
        roundedCents(instalment + insurancePaid);
        std::int64_t owed = roundedCents(parameters.capital);
        TDateTime due = parameters.firstDue;
        // Kept from the first date for the whole loop, as NextDueDate needs the original day.
        const int firstDay = hasDate(due) ? decodeDate(due).day : 0;
        for (int k = 1; k <= count; ++k) {
            LoanRow &row = rows[size_t(k - 1)];
            row[Number] = Format("%d", {k});
            if (hasDate(due)) {
                row[Due] = ShortDateText(due);
                due = NextDueDate(due, monthsPerPeriod(parameters.period), firstDay);
            }
            // Interest is taken on the debt before this row's repayment. In the 500000 example,
            // row 1 has 2500.00 of interest and 1719.28 repaid, leaving 498280.72, on which row 2
            // charges 2491.40.
            const std::int64_t periodInterest = interest.cents(owed);
            const std::int64_t repaid
                = k < count ? roundedCents(instalment - CentsValue(periodInterest)) : owed;
            // The last payment is added up from its own cents, because it repays the exact
            // remainder and may differ from the regular instalment by the accumulated rounding.
            row[Payment]
                = k < count ? paymentCell : centsText(repaid + periodInterest + insuranceCents);
            row[Interest] = centsText(periodInterest);
            row[Insurance] = insuranceCell;
            row[Repaid] = centsText(repaid);
            owed -= repaid;
            // The limit is scaled by 100 because the debt is in cents. It is tested before the
            // cell is written.
            if (std::abs(double(owed)) > kMaxAmount * 100)
                return false;
            row[Owed] = centsText(owed);
        }
    } catch (const NoTable &) {
        return false;
    }

    // Indexed by column; the slots for number, due date and debt stay at 0. Adding displayed cents
    // means 180 cells of 84.39 total 15190.20, and not the 15189.42 that unrounded amounts would
    // give.
    std::int64_t sums[LoanColumns] = {};
    for (const LoanRow &row : rows) {
        for (const int column : {Payment, Interest, Insurance, Repaid}) {
            if (!row[size_t(column)].empty())
                sums[column] += AmountCents(row[size_t(column)]);
        }
    }
    const auto total = [](std::int64_t cents) {
        return Format("%.2n", {CentsValue(cents)});
    };
    table.rows = std::move(rows);
    // The total cost is interest plus insurance: the capital repaid is left out, being no cost of
    // borrowing.
    table.totals = {" Vencimientos : " + total(sums[Payment]),
                    " Intereses : " + total(sums[Interest]),
                    " Seguros : " + total(sums[Insurance]),
                    ansi(" Amortización : ") + total(sums[Repaid]),
                    " Coste total : " + total(sums[Insurance] + sums[Interest])};
    return true;
}

void SaveLoanParameters(const LoanParameters &parameters, const QString &path)
{
    IniFile ini;
    // The file is loaded before any key is set so that its other contents survive the save.
    if (!ini.load(path))
        throw IniFileError("Imposible leer el archivo " + path.toStdString());
    const auto set = [&](const char *key, const AnsiString &value) {
        ini.setValue(kSection, QString::fromUtf8(key), ansiToQString(value));
    };
    set("date", hasDate(parameters.firstDue) ? ShortDateText(parameters.firstDue) : AnsiString());
    set("Importe", FloatToStr(parameters.capital));
    set("Tasa", FloatToStr(parameters.rate));
    set("TipoTasa", parameters.rateKind == LoanRateKind::Proportional ? "P" : "E");
    set("Duración", Format("%d", {parameters.years}));
    set("Seguro", FloatToStr(parameters.insurance));
    set("TipoSeguro", parameters.insuranceKind == LoanInsuranceKind::Value ? "V" : "P");
    set("Periodo", Format("%d", {int(parameters.period)}));
    ini.save(path);
}

// Values are gathered in a local copy and assigned at the end, so `parameters` is untouched when
// the result is false.
bool LoadLoanParameters(const QString &path, LoanParameters &parameters)
{
    // A file that is not there is not a loan of default values.
    IniFile ini;
    if (!QFileInfo(path).isFile() || !ini.load(path))
        return false;
    LoanParameters loaded;
    TDateTime first = NoDate;
    // An empty or unreadable date is no error: the loan simply has no due dates.
    if (tryParseShortDate(ansiValue(ini, "date", ""), formatSettings(), first))
        loaded.firstDue = first;
    loaded.capital = clampedAmount(numberValue(ini, "Importe", 500000));
    loaded.rate = clampedAmount(numberValue(ini, "Tasa", 6));
    loaded.years = int(std::clamp(
        integerValue(ini, "Duración", 15), (long long)kMinLoanYears, (long long)kMaxLoanYears));
    loaded.insurance = clampedAmount(numberValue(ini, "Seguro", 200));
    // The clamp has to come before the cast, since the period later indexes arrays of four
    // entries.
    loaded.period = LoanPeriod(std::clamp(integerValue(ini, "Periodo", 3), 0LL, 3LL));
    // Only an exact "E" selects the equivalent rate; any other text means proportional. A "Tasa
    // Pro" that is present but unreadable also counts as proportional.
    const bool proportional = ini.hasKey(kSection, QStringLiteral("Tasa Pro"))
                                  ? booleanValue(ini, "Tasa Pro", true)
                                  : ansiValue(ini, "TipoTasa", "P") != "E";
    loaded.rateKind = proportional ? LoanRateKind::Proportional : LoanRateKind::Equivalent;
    // Here "P" stands for percentage, whereas under "TipoTasa" it stands for proportional.
    const bool value = ini.hasKey(kSection, QStringLiteral("valor"))
                           ? booleanValue(ini, "valor", true)
                           : ansiValue(ini, "TipoSeguro", "V") != "P";
    loaded.insuranceKind = value ? LoanInsuranceKind::Value : LoanInsuranceKind::Percentage;
    parameters = loaded;
    return true;
}

AnsiString LoanDelimitedText(const LoanTable &table, char separator, bool heading)
{
    AnsiString text;
    const auto addLine = [&](const LoanRow &row) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c)
                text += separator;
            text += DelimitedField(row[c], separator);
        }
        text += "\r\n";
    };
    if (heading)
        addLine(LoanExportHeadings());
    for (const LoanRow &row : table.rows)
        addLine(row);
    return text;
}

AnsiString LoanHtmlText(const LoanTable &table, TDateTime day)
{
    std::vector<AnsiString> lines = HtmlPageHead(ansi("Amortización"));
    lines.insert(lines.end(),
                 {"<h2 align=\"left\"><font color=\"#000080\"> " + ansi("Tabla de amortización")
                      + "</font></h2>",
                  "<div align=\"center\">",
                  "<hr width =\"100%\" size=\"2\"><br>",
                  "<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" "
                  "bgcolor=\"#FFFFDF\">",
                  " <tr>"});
    const char *headings[]
        = {"N°", "Fecha", "Vencimiento", "Intereses", "Seguro", "Amortización", "Capital debido"};
    // The first column takes 10 % and the six others 15 % each, which adds up to 100 %.
    for (size_t c = 0; c < std::size(headings); ++c)
        lines.push_back(AnsiString("  <th align=\"right\" width=\"") + (c ? "15" : "10")
                        + "%\" bgcolor=\"#000000\"><font color=\"#FFFFFF\">" + ansi(headings[c])
                        + "</font></th>");
    lines.push_back(" </tr>");
    for (const LoanRow &row : table.rows) {
        lines.push_back("  <tr align=\"right\">");
        // Blank cells, such as the due dates of a loan without a first date, get a non-breaking
        // space in place of an empty element.
        for (const AnsiString &cell : row)
            lines.push_back(trimmed(cell).empty()
                                ? AnsiString("   <td>&nbsp;</td>")
                                : "   <td><font size=\"-1\">" + HtmlEscaped(cell) + "</font></td>");
        lines.push_back("  </tr>");
    }
    // The five totals fill a grid of two rows by three columns, the sixth cell being a blank
    // filler.
    const auto totalCell = [&](size_t t) {
        return "  <td width=\"33%\"><font size=\"-1\">" + HtmlEscaped(table.totals[t])
               + "</font></td>";
    };
    lines.insert(lines.end(),
                 {"</table>",
                  "<br>",
                  "<br>",
                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">",
                  " <tr>",
                  totalCell(0),
                  totalCell(1),
                  totalCell(2),
                  " </tr>",
                  " <tr>",
                  totalCell(3),
                  totalCell(4),
                  "  <td width=\"33%\">&nbsp;</td>",
                  " </tr>",
                  "</table>",
                  "</div>",
                  "<p align=\"right\"><font size=\"-1\">Generado por Balanzo el "
                      + FormatDateTime("dddd, d mmmm, yyyy", day) + "</font></p>",
                  "</body>",
                  "</html>"});
    return HtmlPageText(lines);
}

} // namespace balanzo
