/*
 * Works out what the account's budget lines allow for a period, sets it against what the entries
 * show, and edits those lines. BudgetPeriodOf turns the selector into a period, LineBudget prices
 * a line within it, and BudgetRows merges lines into rows and adds the matching entries.
 * ComputeBudgetStatus and BuildBudgetAlertText start from those rows, as a grid and as a text, and
 * catch the exception a malformed amount raises. Edits go through MakeBudgetLine or a scheduled
 * entry, then FindDuplicateBudgetLine, into the document, which is sorted again and marked
 * modified, so an index held from before an edit may point at another line.
 */
#include "analysis/Budget.h"

#include "engine/Schedule.h"
#include "model/FixedTexts.h"
#include "model/ReservedChars.h"
#include "ports/UserMessages.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace balanzo {
namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const char *const kIncomeSection = "INGRESOS ";
const char *const kExpenseSection = "GASTOS ";
const char *const kIncomeTotal = "TOTAL INGRESOS ";
const char *const kExpenseTotal = "TOTAL GASTOS ";
// BudgetClipboardText also compares a row's first cell with this label to pick out the balance
// row, so both uses must share the constant.
const char *const kBalanceTotal = "SALDO ";

// An amount text of the computation. An entry with no amount on a side
// counts 0 there; anything else must be a number.
Currency amountOf(std::string_view amount)
{
    if (amount.empty())
        return 0;
    // Throwing, instead of counting 0, stops the whole computation: the grid and the alert then
    // show an error and no figures that would be too low.
    double value = 0;
    if (!TryStrToFloat(amount, value))
        throw std::invalid_argument("amount");
    return doubleToCurrency(value);
}

// A line must have an amount that reads as a number; there is no shortcut to 0 for an empty text
// here as there is in amountOf.
double lineAmount(const TPresupuesto &line)
{
    double value = 0;
    if (!TryStrToFloat(line.MONTBUD, value))
        throw std::invalid_argument("budget amount");
    return value;
}

Currency roundedToCents(double value)
{
    // Currency counts ten-thousandths, so whole cents are multiplied by 100 again: 33.3333 becomes
    // 3333 cents, stored as 333300, which is 33.33.
    return Currency(std::llround(value * 100.0)) * 100;
}

// Depends on today's date, so the dates of a line without an end can differ from one month to the
// next.
TDateTime currentMonthEnd()
{
    const DateParts now = decodeDate(today());
    return encodeDate(now.year, now.month, daysInMonth(now.year, now.month));
}

TDateTime lineStart(const TPresupuesto &line, const BudgetPeriod &period)
{
    return hasDate(line.DATEDBUD) ? line.DATEDBUD : period.range.from;
}

TDateTime lineEnd(const TPresupuesto &line, const BudgetPeriod &period)
{
    // An open-ended line runs at least to the end of the period. For a period in the past the
    // later date is the end of the current month, and the dates past the period are dropped when
    // LineBudget counts.
    return hasDate(line.DATEFBUD) ? line.DATEFBUD : std::max(period.range.to, currentMonthEnd());
}

AnsiString amountText(Currency value)
{
    return Format("%.2f", {currencyToDouble(value)});
}

// upperName must be in upper case already; only the second name is converted here.
bool sameName(const AnsiString &upperName, std::string_view name)
{
    return upperName == ansiUpperCase(name);
}

// A row as the computation matches entries against it.
struct MatchedRow
{
    BudgetRow row;
    // The upper-case copies are made once per row, so matching need not convert the row's names
    // for each entry, while `row` keeps the spelling to display.
    AnsiString category;    // upper case
    AnsiString subcategory; // upper case

    // upperCategory must come in upper case, the subcategory as it is stored. A row without a
    // subcategory takes the whole category and skips that comparison. The parameter hides the
    // field of the same name, hence `this->`.
    bool matches(const AnsiString &upperCategory, std::string_view subcategory) const
    {
        return upperCategory == category
               && (this->subcategory.empty() || sameName(this->subcategory, subcategory));
    }
};

BudgetGridRow gridRow(BudgetGridRow::Kind kind, std::array<AnsiString, 5> cells)
{
    return {kind, std::move(cells)};
}

AnsiString periodTextOfAlert(const BudgetPeriod &period)
{
    if (period.otherPeriod)
        return Format(" (Du %s au %s)",
                      {ShortDateText(period.range.from), ShortDateText(period.range.to)});
    return " (" + period.monthText + " " + std::to_string(period.year) + ")";
}

AnsiString alertTotalLine(const char *label, Currency value)
{
    // The columns of 27 and 20 characters add up to 47, the width of the dashed rule in the alert.
    return "  " + Format("%-27s%20s", {label, amountText(value)});
}

} // namespace

BudgetPeriod BudgetPeriodOf(const PeriodSelection &selection)
{
    BudgetPeriod period;
    period.range = selection.AccountPeriod();
    period.otherPeriod = selection.otherPeriod();
    const int month = selection.month();
    // The selector's number is a code: 0 is the whole year, 1 to 12 a single month, 13 to 16 a
    // quarter and anything above a half-year. A free period gets 0 months, so code that divides by
    // `months` must deal with otherPeriod first.
    period.months = period.otherPeriod ? 0
                    : month == 0       ? 12
                    : month <= 12      ? 1
                    : month <= 16      ? 3
                                       : 6;
    // The text is looked up for a free period too, so month() must be a valid index of the list in
    // that case as well.
    period.monthText = ansi(PeriodEntryTexts()[size_t(month)]);
    period.year = selection.year();
    return period;
}

// Weeks and fortnights are fractions of a month, four and two to the month; other texts go to
// PeriodicityMonths. The comparison is exact, case included. Callers divide by the result, so they
// must set 0, a one-off line, apart first.
double BudgetPeriodicityMonths(std::string_view periodicity)
{
    if (periodicity == "Semanal")
        return 0.25;
    if (periodicity == "Quincenal")
        return 0.5;
    return PeriodicityMonths(periodicity);
}

std::vector<TDateTime> LineMonthDates(const TPresupuesto &line, const BudgetPeriod &period)
{
    const TDateTime start = lineStart(line, period);
    if (BudgetPeriodicityMonths(line.PERIODEBUD) == 0)
        return {start};
    const TDateTime end = lineEnd(line, period);
    const int day = decodeDate(start).day;
    std::vector<TDateTime> dates;
    // Each date is counted from the start and not from the date before, so a short month does not
    // shift the later ones: 31 January gives 28 February, then 31 March. `dates.size()` is read
    // after the push, so the first step is one month. The end itself is left out, and a start on
    // or after the end gives no dates.
    for (TDateTime date = start; date < end;
         date = AddMonthsKeepingDay(start, int(dates.size()), day))
        dates.push_back(date);
    return dates;
}

double PeriodBudgetAmount(const TPresupuesto &line, const BudgetPeriod &period)
{
    const double amount = lineAmount(line);
    const double months = BudgetPeriodicityMonths(line.PERIODEBUD);
    if (months == 0)
        return amount;
    // The days are the plain difference of the two dates: 1 to 31 March is 30 days, or one month.
    // A quarterly 300 then gives 30 / 30 * 300 / 3 = 100.
    if (period.otherPeriod)
        return (period.range.to - period.range.from) / 30 * amount / months;
    // A weekly 10 gives 1 * 10 / 0.25 = 40 for a month, and a yearly 1200 gives 3 * 1200 / 12 =
    // 300 for a quarter.
    return period.months * amount / months;
}

// Works in two ways. A free period is measured in days covered by the line; the selector's fixed
// periods count how many of the line's monthly dates fall inside and take that share of the whole
// period's amount.
Currency LineBudget(const TPresupuesto &line, const BudgetPeriod &period)
{
    const double amount = lineAmount(line);
    const double months = BudgetPeriodicityMonths(line.PERIODEBUD);
    const DateRange &range = period.range;
    if (period.otherPeriod) {
        const TDateTime start = lineStart(line, period);
        // A one-off line counts in full or not at all, by its start date, with no share by days.
        if (months == 0)
            return range.contains(start) ? roundedToCents(amount) : 0;
        // The days of the period (its last one left out, as 1 to 31 March
        // counts 30) that the line covers, at a month's amount per 30 days.
        const double first = std::max(range.from, start);
        // The line's own last day does count. A monthly 90 ending on 15 March, in a period of 1 to
        // 31 March, covers days 1 to 15 and budgets 15 / 30 * 90 = 45.
        const double last = std::min(range.to - 1, lineEnd(line, period));
        // A line that ends before the period or starts after it would give a negative number of
        // days, and so a negative budget, without the floor at 0.
        const double days = std::max(0.0, last - first + 1);
        return roundedToCents(days / 30 * amount / months);
    }
    const std::vector<TDateTime> dates = LineMonthDates(line, period);
    const auto count = std::count_if(
        dates.begin(), dates.end(), [&](TDateTime date) { return range.contains(date); });
    // LineMonthDates gives a single date for a one-off line, so the count is 0 or 1.
    if (months == 0)
        return roundedToCents(double(count) * amount);
    // A quarterly 100 that starts in the second month of a quarter has two dates inside: 2 * 100 /
    // 3 = 66.67. `months` is not 0 here, since free periods have returned above. Rounding comes
    // last, so the division by months is not rounded twice.
    return roundedToCents(double(count) * PeriodBudgetAmount(line, period) / period.months);
}

// Rows come from the budget lines alone: an entry whose category has no line leaves no trace in
// the result. Lines are merged first, then entries are added to the rows, and the sort comes last.
std::vector<BudgetRow> BudgetRows(const TDataObject &document,
                                  const BudgetPeriod &period,
                                  const std::vector<const TApunte *> *pooled)
{
    std::vector<MatchedRow> rows;
    for (const TPresupuesto &line : document.Presupuestos) {
        const bool income = line.TYPEOP == 1;
        const AnsiString category = ansiUpperCase(line.CATBUD);
        const AnsiString subcategory = ansiUpperCase(line.SCATBUD);
        const Currency budget = LineBudget(line, period);
        // Lines that differ only in case, dates, periodicity or amount share a row. The row shows
        // the names as the first of them spells them, and each line's budget is added already
        // rounded.
        auto row = std::find_if(rows.begin(), rows.end(), [&](const MatchedRow &r) {
            return r.row.income == income && r.category == category && r.subcategory == subcategory;
        });
        if (row == rows.end())
            rows.push_back({{income, line.CATBUD, line.SCATBUD, 0, budget}, category, subcategory});
        else
            row->row.budgeted += budget;
    }

    std::vector<const TApunte *> own;
    // The test is on the pointer: a pooled list that is given but empty means no entries, and does
    // not fall back to the document's.
    if (!pooled) {
        own.reserve(size_t(document.Apuntes.count()));
        for (const TApunte &entry : document.Apuntes)
            own.push_back(&entry);
    }
    for (const TApunte *each : pooled ? *pooled : own) {
        const TApunte &entry = *each;
        if (!period.range.contains(entry.DATE))
            continue;
        // A text on the credit side makes the entry income; otherwise it is an expense, read from
        // the debit side.
        const bool income = !entry.CREDIT.empty();
        const AnsiString &amount = income ? entry.CREDIT : entry.DEBIT;
        if (entry.Splits.empty()) {
            const AnsiString category = ansiUpperCase(entry.CAT);
            // The search goes on after a match, because an entry can feed both a row for its whole
            // category and a row for its exact subcategory. The amount is read only on a match, so
            // a malformed one in a category without a budget line does not throw.
            for (MatchedRow &row : rows) {
                if (row.row.income == income && row.matches(category, entry.SCAT))
                    row.row.actual += amountOf(amount);
            }
        } else if (!amount.empty()) {
            // A split entry is spread by the categories and amounts of its parts, in place of its
            // own. The parts take their direction from the entry, and are skipped altogether when
            // the entry has no amount.
            for (const TDesglose &split : entry.Splits) {
                if (split.Amount.empty())
                    continue;
                const AnsiString category = ansiUpperCase(split.Category.str());
                for (MatchedRow &row : rows) {
                    if (row.row.income == income && row.matches(category, split.Subcategory.str()))
                        row.row.actual += amountOf(split.Amount.str());
                }
            }
        }
    }

    // ComputeBudgetStatus writes a section title when it meets the first row of a direction, so
    // income and expense rows must not be mixed.
    std::stable_sort(rows.begin(), rows.end(), [](const MatchedRow &a, const MatchedRow &b) {
        if (a.row.income != b.row.income)
            return a.row.income;
        if (const int c = ansiCompareText(a.row.category, b.row.category))
            return c < 0;
        return ansiCompareText(a.row.subcategory, b.row.subcategory) < 0;
    });
    std::vector<BudgetRow> result;
    result.reserve(rows.size());
    for (MatchedRow &row : rows)
        result.push_back(std::move(row.row));
    return result;
}

AnsiString
BudgetCaption(std::string_view accountName, const BudgetPeriod &period, const BudgetPool *pool)
{
    // The lines of the caption are separated by a lone CR, which the texts for display and the
    // clipboard take over as it is.
    const AnsiString periodText
        = period.otherPeriod
              ? Format("periodo del %s al %s",
                       {ShortDateText(period.range.from), ShortDateText(period.range.to)})
              : "mes: " + period.monthText + " " + std::to_string(period.year);
    if (pool)
        return "Cuentas: " + pool->accountNames + "\rDesde el presupuesto de la cuenta: "
               + AnsiString(accountName) + "\rEstado del presupuesto, " + periodText;
    return "Cuentas: " + AnsiString(accountName) + "\rEstado del presupuesto, " + periodText;
}

BudgetView ComputeBudgetStatus(const TDataObject &document,
                               const PeriodSelection &selection,
                               std::string_view accountName,
                               bool hideEmpty,
                               UserMessages &messages,
                               const BudgetPool *pool)
{
    const BudgetPeriod period = BudgetPeriodOf(selection);
    // A period with equal dates is refused as well: as its last day is left out of the count, a
    // periodic line would cover no days in it.
    if (period.otherPeriod && period.range.from >= period.range.to) {
        messages.Warn(text("Periodo seleccionado incorrecto"),
                      text("La fecha de inicio supera a la fecha de fin."));
        return {};
    }
    BudgetView view;
    view.caption = BudgetCaption(accountName, period, pool);
    view.rows.push_back(
        gridRow(BudgetGridRow::Kind::Heading,
                {ansi("Categoría"), ansi("Subcategoría"), "Real", "Presupuestado", "Diferencia"}));
    std::vector<BudgetRow> rows;
    // The caption and the heading row are in the view already, so after a failure the user still
    // sees which account and period were asked for, with nothing below.
    try {
        rows = BudgetRows(document, period, pool ? &pool->entries : nullptr);
    } catch (const std::exception &) {
        messages.ShowMessageBox(text("Ha ocurrido un error, verifique las fechas del presupuesto."),
                                MessageKind::Error,
                                MessageButtons::Ok);
        return view;
    }

    // Indexed by the direction as a bool: 1 is income, 0 is expense.
    Currency totals[2][2] = {}; // [income][actual, budgeted]
    bool sectionShown[2] = {};
    for (const BudgetRow &row : rows) {
        // Skipping before the sums keeps the totals equal to the rows on show: the budget of a
        // hidden row is left out of them too.
        if (hideEmpty && row.actual == 0)
            continue;
        if (!sectionShown[row.income]) {
            sectionShown[row.income] = true;
            view.rows.push_back(gridRow(BudgetGridRow::Kind::Section,
                                        {row.income ? kIncomeSection : kExpenseSection}));
        }
        view.rows.push_back(gridRow(BudgetGridRow::Kind::Line,
                                    {row.category,
                                     row.subcategory,
                                     amountText(row.actual),
                                     amountText(row.budgeted),
                                     amountText(row.difference())}));
        totals[row.income][0] += row.actual;
        totals[row.income][1] += row.budgeted;
    }
    const Currency incomeDifference = totals[1][0] - totals[1][1];
    // The subtraction is reversed for expenses, as in BudgetRow::difference, so that positive is
    // favourable on both sides and the two can be added. Income 50 over budget and expenses 20
    // over budget give 50 - 20 = 30.
    const Currency expenseDifference = totals[0][1] - totals[0][0];
    view.rows.push_back(gridRow(BudgetGridRow::Kind::Blank, {}));
    view.rows.push_back(gridRow(BudgetGridRow::Kind::Total,
                                {kIncomeTotal,
                                 {},
                                 amountText(totals[1][0]),
                                 amountText(totals[1][1]),
                                 amountText(incomeDifference)}));
    view.rows.push_back(gridRow(BudgetGridRow::Kind::Total,
                                {kExpenseTotal,
                                 {},
                                 amountText(totals[0][0]),
                                 amountText(totals[0][1]),
                                 amountText(expenseDifference)}));
    view.rows.push_back(
        gridRow(BudgetGridRow::Kind::Total,
                {kBalanceTotal,
                 {},
                 {},
                 {},
                 Format("%.2M", {currencyToDouble(incomeDifference + expenseDifference)})}));
    return view;
}

// Reads the document's own entries, not a pool. Without `detail` the text depends on the totals
// alone; with it, rows that fell short are listed even when the totals are favourable.
AnsiString
BuildBudgetAlertText(const TDataObject &document, const PeriodSelection &selection, bool detail)
{
    const BudgetPeriod period = BudgetPeriodOf(selection);
    if (period.otherPeriod && period.range.from > period.range.to)
        return {};
    const AnsiString heading = "- Alertas sobre el presupuesto:" + periodTextOfAlert(period) + "\r";
    std::vector<BudgetRow> rows;
    try {
        rows = BudgetRows(document, period);
    } catch (const std::exception &) {
        // Rows cut short would report wrong shortfalls: the error alone.
        return heading + "\r Ha ocurrido un error, verifique las fechas del presupuesto.\r";
    }

    AnsiString lines[2]; // [income]
    Currency differences[2] = {};
    for (const BudgetRow &row : rows) {
        const Currency difference = row.difference();
        // Favourable rows count in the totals as well, so they can cover a shortfall: -50 and +80
        // in expenses list the first row but leave the total at +30.
        differences[row.income] += difference;
        // Each line starts with its own CR, so it can be put straight after the "[Ingresos]" or
        // "[Gastos]" title.
        if (difference < 0)
            lines[row.income] += "\r  "
                                 + Format("%-20s%-17s%10s",
                                          {row.category, row.subcategory, amountText(difference)});
    }
    const Currency income = differences[1];
    const Currency expense = differences[0];
    AnsiString totals;
    if (income < 0 || expense < 0 || income + expense < 0)
        totals = alertTotalLine("Total ingresos:", income) + "\r"
                 + alertTotalLine("Total gastos:", expense) + "\r"
                 + alertTotalLine("Saldo:", income + expense);

    // 47 dashes match the columns of a detail row, 20 + 17 + 10.
    const AnsiString rule = "  " + AnsiString(47, '-');
    // When no row fell short both sums are 0 or more, so `totals` is empty too and the function
    // ends by returning an empty text.
    if (detail && (!lines[1].empty() || !lines[0].empty())) {
        AnsiString result
            = heading + ansi("  Categorías          S/Categorías          Saldo\r") + rule + "\r";
        if (!lines[1].empty())
            result += "  [Ingresos]" + lines[1];
        if (!lines[1].empty() && !lines[0].empty())
            result += "\r\r";
        if (!lines[0].empty())
            result += "  [Gastos]" + lines[0];
        if (!totals.empty())
            result += "\r" + rule + "\r" + totals;
        return result;
    }
    return totals.empty() ? AnsiString() : heading + totals;
}

// Each row is written with four tabs, so empty cells still hold their place and the five columns
// line up when pasted. The four tabs after the caption do the same for its line.
AnsiString BudgetClipboardText(const BudgetView &view)
{
    AnsiString result = view.caption + "\t\t\t\t";
    for (const BudgetGridRow &row : view.rows) {
        const auto &c = row.cells;
        result += "\r\n";
        if (row.kind == BudgetGridRow::Kind::Section)
            result += c[0] + "\t\t\t\t";
        else if (row.kind == BudgetGridRow::Kind::Total && c[0] == kBalanceTotal)
            result += c[0] + "\t\t\t\t" + c[4];
        else if (row.kind == BudgetGridRow::Kind::Total)
            result += c[0] + "\t\t" + c[2] + "\t" + c[3] + "\t" + c[4];
        else
            result += c[0] + "\t" + c[1] + "\t" + c[2] + "\t" + c[3] + "\t" + c[4];
    }
    return result;
}

QString BudgetCopiedMessage()
{
    return text("El presupuesto ha sido copiado en el portapapeles");
}

QString BudgetFormCaption(BudgetFormMode mode, bool income)
{
    switch (mode) {
    case BudgetFormMode::Add:
        return income ? text("Añadir una operación en los ingresos")
                      : text("Añadir una operación en los gastos");
    case BudgetFormMode::Duplicate:
        return income ? text("Duplicar una operación de ingresos")
                      : text("Duplicar una operación de gastos");
    case BudgetFormMode::Modify:
        return income ? text("Modificar una operación de ingresos")
                      : text("Modificar una operación de gastos");
    // An entry's form has its own wording, without the article that the Add captions carry, so it
    // leaves the switch for the return below.
    case BudgetFormMode::FromEntry:
        break;
    }
    return income ? text("Añadir una operación en ingresos")
                  : text("Añadir una operación en gastos");
}

QString BudgetFormErrorHeading()
{
    return text("Esta operación no puede validarse");
}

// Collects the errors instead of stopping at the first, so a missing start date and a missing
// category are reported together. The amount is not checked.
TAppErrors ValidateBudgetForm(const BudgetFormValues &values, const BudgetFormControls &controls)
{
    TAppErrors errors;
    const bool hasStart = hasDate(values.start);
    const bool hasEnd = hasDate(values.end);
    if (!hasStart && hasEnd)
        errors.AddError(text("La fecha de inicio no ha sido indicada\r\n"
                             "(obligatorio si la fecha de fin está introducida)"),
                        controls.start);
    // Cannot fire together with the check above, which needs an end date, so a missing start is
    // reported once. A monthly line without dates passes: lineStart and lineEnd fill them in from
    // the period.
    if (!hasStart && !hasEnd && values.periodicity != kMonthlyPeriodicity)
        errors.AddError(text("La fecha de inicio no ha sido indicada\r\n"
                             "(obligatorio salvo si la periodicidad es mensual)"),
                        controls.start);
    // Equal dates are accepted.
    if (hasStart && hasEnd && errors.empty() && values.end < values.start)
        errors.AddError(text("La fecha de fin no es superior o igual a la fecha de inicio"),
                        controls.end);
    if (trimmed(values.category).empty())
        errors.AddError(text("Categoría no introducida"), controls.category);
    return errors;
}

// The reverse of MakeBudgetLine except for the direction, which the form's values do not hold and
// the caller must keep.
BudgetFormValues BudgetFormValuesOf(const TPresupuesto &line)
{
    BudgetFormValues values;
    values.start = line.DATEDBUD;
    values.end = line.DATEFBUD;
    values.periodicity = line.PERIODEBUD;
    values.category = line.CATBUD;
    values.subcategory = line.SCATBUD;
    values.amount = AmountValue(line.MONTBUD);
    return values;
}

// Reserved characters are replaced here, before the search for duplicates, so a new line is
// compared in the form in which it would be stored.
TPresupuesto MakeBudgetLine(bool income, const BudgetFormValues &values)
{
    TPresupuesto line;
    line.TYPEOP = income ? 1 : 0;
    line.PERIODEBUD = values.periodicity;
    line.DATEDBUD = values.start;
    line.DATEFBUD = values.end;
    line.CATBUD = ReplaceReservedChars(values.category);
    line.SCATBUD = ReplaceReservedChars(values.subcategory);
    line.MONTBUD = AmountText(values.amount);
    return line;
}

// Amounts are not compared: a line that differs from another only in its amount is a duplicate.
// The first match in list order is returned.
int FindDuplicateBudgetLine(const TPresupList &lines,
                            const TPresupuesto &line,
                            bool compareDirection,
                            int skip)
{
    for (int i = 0; i < lines.count(); ++i) {
        const TPresupuesto &other = lines[i];
        if (i == skip || (compareDirection && other.TYPEOP != line.TYPEOP))
            continue;
        if (other.DATEDBUD == line.DATEDBUD && other.DATEFBUD == line.DATEFBUD
            && other.PERIODEBUD == line.PERIODEBUD && ansiSameText(other.CATBUD, line.CATBUD)
            && ansiSameText(other.SCATBUD, line.SCATBUD))
            return i;
    }
    return -1;
}

namespace {

// The list takes ownership of the line. Sorting may put it anywhere, so callers must not expect it
// at the end. The callers have looked for duplicates before; nothing is checked here.
void appendLine(TDataObject &document, TPresupuesto line)
{
    document.Presupuestos.add(std::make_unique<TPresupuesto>(std::move(line)));
    document.SortBudget();
    document.AccountModified = true;
}

void informExisting(UserMessages &messages)
{
    messages.Inform(text("Presupuesto"), text("Esta operación ya existe en el presupuesto"), {});
}

} // namespace

bool AddBudgetLine(TDataObject &document,
                   bool income,
                   const BudgetFormValues &values,
                   UserMessages &messages)
{
    TPresupuesto line = MakeBudgetLine(income, values);
    // The direction is compared, so the same category and dates may stand once as income and once
    // as expense.
    if (FindDuplicateBudgetLine(document.Presupuestos, line, true) >= 0) {
        informExisting(messages);
        return false;
    }
    appendLine(document, std::move(line));
    return true;
}

bool SaveBudgetLine(TDataObject &document,
                    int index,
                    const BudgetFormValues &values,
                    UserMessages &messages)
{
    if (index < 0 || index >= document.Presupuestos.count())
        return false;
    // A reference into the list, to be used only until SortBudget runs, which can move lines.
    TPresupuesto &line = document.Presupuestos[index];
    // The direction comes from the stored line, so editing cannot turn an income into an expense.
    TPresupuesto changed = MakeBudgetLine(line.TYPEOP == 1, values);
    // The line itself is skipped; otherwise changing nothing but its amount would be refused as a
    // duplicate of itself.
    if (FindDuplicateBudgetLine(document.Presupuestos, changed, true, index) >= 0) {
        informExisting(messages);
        return false;
    }
    line = std::move(changed);
    document.SortBudget();
    document.AccountModified = true;
    return true;
}

bool DeleteBudgetLine(TDataObject &document, int index, UserMessages &messages)
{
    if (index < 0 || index >= document.Presupuestos.count())
        return false;
    // The index is checked before the question, so the user is not asked about a line that is not
    // there.
    if (!messages.Ask(text("Eliminar"), text("¿Confirma la eliminación de esta operación?"), {}))
        return false;
    document.Presupuestos.remove(index);
    document.SortBudget();
    document.AccountModified = true;
    return true;
}

// On a refusal `values` and `income` are left as they were, so the caller must test the result
// before reading them.
bool BudgetFormValuesFromEntry(const TApunte &entry,
                               UserMessages &messages,
                               BudgetFormValues &values,
                               bool &income)
{
    // Either sign is enough: the split category as the entry's category, or the presence of parts.
    if (entry.CAT == kSplitCategory || !entry.Splits.empty()) {
        messages.Warn(text("Una operación desglosada no puede añadirse al presupuesto"), {});
        return false;
    }
    income = !entry.CREDIT.empty();
    // The reset brings back the monthly periodicity and no dates, whatever the caller passed in;
    // ValidateBudgetForm accepts that pair.
    values = BudgetFormValues();
    values.category = entry.CAT;
    values.subcategory = entry.SCAT;
    values.amount = AmountValue(income ? entry.CREDIT : entry.DEBIT);
    return true;
}

bool AddEntryToBudget(TDataObject &document,
                      bool income,
                      const BudgetFormValues &values,
                      UserMessages &messages)
{
    TPresupuesto line = MakeBudgetLine(income, values);
    // Unlike AddBudgetLine, a line of the opposite direction with the same dates, periodicity and
    // names also blocks the addition.
    if (FindDuplicateBudgetLine(document.Presupuestos, line, false) >= 0) {
        messages.ShowMessageBox(text("Esta operación ya estaba incluida en el presupuesto"),
                                MessageKind::Error,
                                MessageButtons::Ok);
        return false;
    }
    appendLine(document, std::move(line));
    return true;
}

bool AddScheduledToBudget(TDataObject &document,
                          const TVencimiento &scheduled,
                          UserMessages &messages)
{
    // Checked first because BudgetRows matches entries by category.
    if (scheduled.CATECH.empty()) {
        messages.Warn(text("Categoría en blanco"),
                      text("Debe asignar una categoría a este vencimiento antes de poderlo "
                           "integrar en el presupuesto."));
        return false;
    }
    // Built field by field and not by MakeBudgetLine: the scheduled entry's dates, names and
    // amount text are taken over as stored, without passing through the form's conversions.
    TPresupuesto line;
    line.TYPEOP = scheduled.OPERATIONECH == 1 ? 1 : 0;
    line.PERIODEBUD = scheduled.PERIODE;
    line.DATEDBUD = scheduled.DATEDEB;
    line.DATEFBUD = scheduled.DATEFIN;
    line.CATBUD = scheduled.CATECH;
    line.SCATBUD = scheduled.SCATECH;
    line.MONTBUD = scheduled.MONTECH;
    if (FindDuplicateBudgetLine(document.Presupuestos, line, false) >= 0) {
        messages.Warn(text("Esta operación ya estaba incluida en el presupuesto"), {});
        return false;
    }
    appendLine(document, std::move(line));
    messages.Inform(
        text("Operación añadida"), text("La operación ha sido añadida al presupuesto."), {});
    return true;
}

BudgetEntriesFilter BudgetLineEntriesFilter(const TPresupuesto &line)
{
    BudgetEntriesFilter filter;
    filter.from = line.DATEDBUD;
    filter.to = line.DATEFBUD;
    // A line for "Casa" gives "*Casa*". An empty name leaves its pattern empty, where the
    // wildcards alone would give "**".
    if (!line.CATBUD.empty())
        filter.categoryPattern = "*" + line.CATBUD + "*";
    if (!line.SCATBUD.empty())
        filter.subcategoryPattern = "*" + line.SCATBUD + "*";
    return filter;
}

void WarnNoBudgetLine(bool income, UserMessages &messages)
{
    messages.Warn(income ? text("No hay ningún ingreso seleccionado")
                         : text("No hay ningún gasto seleccionado"),
                  {});
}

} // namespace balanzo
