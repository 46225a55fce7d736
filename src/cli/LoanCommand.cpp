// "loan": the loan simulator's table for the parameters given or read from
// a ".emp" file, printed with its totals, written as the table's exports
// write it, and its parameters saved.
#include "calc/LoanTable.h"
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "config/IniFile.h"
#include "exchange/AccountExport.h"
#include "model/Formats.h"
#include "storage/SafeFile.h"

#include <cmath>
#include <cstdio>

namespace balanzo {
namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The result is false in all cases, so that a check can print its message and fail in one return
// statement.
bool refuse(const char *option, const QString &value)
{
    printError(text("Valor no válido para ") + text(option) + QStringLiteral(": ") + value);
    return false;
}

// An absent option is a success that leaves value alone, so the caller's default or the figure
// from the file stays. On a refusal value is untouched too, since it is assigned only after both
// checks.
bool numberOption(const std::optional<QString> &given, const char *option, double &value)
{
    if (!given)
        return true;
    double number = 0;
    // Written as a negated "less or equal" so that a NaN is refused as well: any comparison with
    // NaN is false, and a plain "greater than" would let it through.
    if (!TryStrToFloat(qstringToAnsi(*given), number) || !(std::abs(number) <= kMaxAmount))
        return refuse(option, *given);
    value = number;
    return true;
}

bool dateOption(const std::optional<QString> &given, const char *option, TDateTime &date)
{
    // As with numberOption(), an absent option succeeds and keeps the date already there.
    if (given && !tryParseIsoDate(qstringToAnsi(*given), date))
        return refuse(option, *given);
    return true;
}

// The parameters from the file or the options; the kinds, the period, the
// insurance and the first due date given override the file's.
bool parametersOf(const Options &options, LoanParameters &parameters)
{
    if (options.params) {
        if (!LoadLoanParameters(*options.params, parameters)) {
            printError(text("No se ha podido leer el archivo: ") + *options.params);
            return false;
        }
    } else {
        // Without a file there is no insurance unless --insurance sets one further down.
        parameters.insurance = 0;
        if (!numberOption(options.capital, "--capital", parameters.capital)
            || !numberOption(options.rate, "--rate", parameters.rate))
            return false;
        bool isNumber = false;
        // Reading options.years without a test relies on loanCommand(), which requires capital,
        // rate and years together when there is no --params.
        parameters.years = options.years->toInt(&isNumber);
        if (!isNumber || parameters.years < kMinLoanYears || parameters.years > kMaxLoanYears)
            return refuse("--years", *options.years);
    }
    if (options.kind) {
        if (*options.kind != QStringLiteral("P") && *options.kind != QStringLiteral("E"))
            return refuse("--kind", *options.kind);
        parameters.rateKind = *options.kind == QStringLiteral("P") ? LoanRateKind::Proportional
                                                                   : LoanRateKind::Equivalent;
    }
    if (options.period) {
        bool found = false;
        // The names accepted are those loanPeriodName() gives for these four periods, compared
        // exactly, so the option follows that function if its names change.
        for (const LoanPeriod period : {LoanPeriod::Annual,
                                        LoanPeriod::HalfYearly,
                                        LoanPeriod::Quarterly,
                                        LoanPeriod::Monthly}) {
            if (*options.period == QLatin1String(loanPeriodName(period))) {
                parameters.period = period;
                found = true;
            }
        }
        if (!found)
            return refuse("--period", *options.period);
    }
    // Placed after the file is loaded, like the other overrides, so that a value given on the
    // command line replaces the one from the file.
    if (!numberOption(options.insurance, "--insurance", parameters.insurance))
        return false;
    if (options.insuranceKind) {
        if (*options.insuranceKind != QStringLiteral("V")
            && *options.insuranceKind != QStringLiteral("P"))
            return refuse("--insurance-kind", *options.insuranceKind);
        parameters.insuranceKind = *options.insuranceKind == QStringLiteral("V")
                                       ? LoanInsuranceKind::Value
                                       : LoanInsuranceKind::Percentage;
    }
    return dateOption(options.first, "--first", parameters.firstDue);
}

// What follows " : " in a totals cell.
AnsiString totalOf(const AnsiString &cell)
{
    // Skips the three characters of the separator: "Intereses : 120,50" gives "120,50". A cell
    // without it is returned whole.
    const size_t colon = cell.find(" : ");
    return colon == AnsiString::npos ? cell : cell.substr(colon + 3);
}

void printTable(const LoanTable &table)
{
    AnsiString out
        = ansi("N°\tFecha\tVencimiento\tIntereses\tSeguro\tAmortización\tCapital debido\n");
    for (const LoanRow &row : table.rows) {
        // The tab goes before each cell except the first, so a line has no tab at either end.
        for (size_t c = 0; c < row.size(); ++c)
            out += (c ? "\t" : "") + row[c];
        out += '\n';
    }
    // Matched to table.totals by position: the order must be the same, and a sixth total would
    // read past the end of this array.
    const char *names[] = {"Vencimientos", "Intereses", "Seguros", "Amortización", "Coste total"};
    for (size_t t = 0; t < table.totals.size(); ++t)
        out += ansi(names[t]) + ": " + totalOf(table.totals[t]) + '\n';
    // The whole text is built in the program's own encoding and converted to UTF-8 once, on
    // output.
    std::fputs(ansiToUtf8(out).c_str(), stdout);
}

} // namespace

// Checks the options, settles the parameters, saves them if asked, then computes and prints the
// table before writing its exports. Returns 0 when everything asked for was done, 1 for a refused
// value or a failed step, and the result of usage() for a wrong combination of options.
int loanCommand(const Options &options)
{
    // With --params none of the three may be given; without it all three must be. Capital and rate
    // without years, for example, end in usage().
    const bool given = options.capital || options.rate || options.years;
    const bool complete = options.capital && options.rate && options.years;
    if (options.positional.size() != 1 || (options.params ? given : !complete)
        || (!options.csv && (options.separator || options.noHeading)))
        return usage();
    char separator = ';';
    if (options.separator) {
        const std::optional<char> named = SeparatorNamed(*options.separator);
        if (!named)
            return usage();
        separator = *named;
    }
    // The refusal matters only with --csv, the one output that uses the separator.
    const QString separatorRefusal = SeparatorRefusal(separator);
    if (options.csv && !separatorRefusal.isEmpty()) {
        printError(separatorRefusal);
        return 1;
    }
    // Stays at the current day unless --today replaces it; only the HTML output uses it.
    TDateTime day = today();
    LoanParameters parameters;
    if (!dateOption(options.today, "--today", day) || !parametersOf(options, parameters))
        return 1;

    // Saves the parameters with the overrides already applied, so a file loaded with --params and
    // changed by options can be stored as a new one. A failed save ends the command before
    // anything is printed.
    if (options.saveParams) {
        try {
            SaveLoanParameters(parameters, *options.saveParams);
        } catch (const std::exception &error) {
            printError(QString::fromUtf8(error.what()));
            return 1;
        }
    }
    LoanTable table;
    if (!ComputeLoanTable(parameters, table)) {
        printError(LoanRateMessage());
        return 1;
    }
    printTable(table);
    CliMessages messages(true);
    // The table is already on standard output, so a failed write does not lose it. If the CSV
    // fails, the HTML is not attempted.
    if (options.csv
        && !WriteFileOrSay(
            *options.csv, LoanDelimitedText(table, separator, !options.noHeading), messages))
        return 1;
    if (options.html && !WriteFileOrSay(*options.html, LoanHtmlText(table, day), messages))
        return 1;
    return 0;
}

} // namespace balanzo
