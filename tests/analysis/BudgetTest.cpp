// The budget: what each line budgets in a period, the rows set against the
// entries, the state grid, the alert text, the clipboard text, the form's
// checks and the commands that add, change and remove lines.
#include "analysis/Budget.h"
#include "model/FixedTexts.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Day first, as the dates read in the cases; encodeDate takes the year first.
TDateTime d(int day, int month, int year)
{
    return encodeDate(year, month, day);
}

// The day the fixture sets as today. It affects results: a line without an end date runs up to the
// end of this month when that is later than the period's end.
const TDateTime kToday = d(15, 6, 2024);

// "Mes" entries: 0 the year, 1..12 months, 13..16 quarters, 17..18 halves.
PeriodSelection month(int entry, int year = 2024)
{
    PeriodSelection selection = PeriodSelection::startingAt(kToday);
    selection.setYear(year);
    selection.setMonth(entry);
    return selection;
}

// Does not check the order of the dates, which lets the refusal test pass an end equal to the
// start or before it.
PeriodSelection otherPeriod(TDateTime from, TDateTime to)
{
    PeriodSelection selection = PeriodSelection::startingAt(kToday);
    selection.setOtherPeriod(true);
    selection.setStart(from);
    selection.setEnd(to);
    return selection;
}

// Builds a line outside any document, for the calculations that take a line alone. Dates left out
// stay NoDate, meaning no start or no end.
TPresupuesto
line(const char *periodicity, const char *amount, TDateTime start = NoDate, TDateTime end = NoDate)
{
    TPresupuesto l;
    l.PERIODEBUD = periodicity;
    l.MONTBUD = amount;
    l.DATEDBUD = start;
    l.DATEFBUD = end;
    // The filter test at the end of the file relies on this category when it expects "*Casa*".
    l.CATBUD = "Casa";
    return l;
}

// Runs the same two steps for each case: the selection becomes a BudgetPeriod, then the line is
// measured against it. Comparing text with two decimals checks the result to the cent, with the
// decimal comma that Format writes.
AnsiString budgetText(const TPresupuesto &l, const PeriodSelection &selection)
{
    return Format("%.2f", {currencyToDouble(LineBudget(l, BudgetPeriodOf(selection)))});
}

// Googletest builds a new fixture for each test, so document and messages start empty every time
// and no test depends on another's lines.
class BudgetTest : public ::testing::Test
{
protected:
    TDataObject document;
    ScriptedMessages messages;

    // Without a fixed day, the month dates of lines with no end would change with the day the
    // tests run.
    void SetUp() override { setFixedToday(kToday); }
    // Today is set outside the fixture object, so it has to be put back here or it would stay in
    // force for later tests.
    void TearDown() override { setFixedToday(NoDate); }

    // Goes straight to the document's list, past the duplicate check and the sorting of
    // AddBudgetLine. Tests can therefore set up repeated lines, and lines keep the order in which
    // they were added. Amounts are text, as the document stores them.
    TPresupuesto &addLine(bool income,
                          const char *category,
                          const char *subcategory,
                          const char *amount,
                          const char *periodicity = "Mensual")
    {
        TPresupuesto &l = document.Presupuestos.add();
        // 1 marks income and 0 an expense.
        l.TYPEOP = income ? 1 : 0;
        l.CATBUD = ansi(category);
        l.SCATBUD = ansi(subcategory);
        l.MONTBUD = amount;
        l.PERIODEBUD = periodicity;
        return l;
    }

    // A debit is money spent and a credit money earned; an empty text means no amount on that
    // side. The returned reference is to the entry now owned by the document, so callers can go on
    // to turn it into a split entry.
    TApunte &addEntry(TDateTime date,
                      const char *debit,
                      const char *credit,
                      const char *category,
                      const char *subcategory = "")
    {
        auto entry = std::make_unique<TApunte>();
        entry->DATE = date;
        entry->DEBIT = debit;
        entry->CREDIT = credit;
        entry->CAT = ansi(category);
        entry->SCAT = ansi(subcategory);
        return document.AppendEntry(std::move(entry));
    }

    // Budgeted in March 2024: income Nómina 1000; expense Alimentación 100,
    // Ocio/Cine 50, Vivienda/Luz 30. Spent: Alimentación 120 + 40 (a split
    // line), Cine 20; earned 800.
    void fillMarch()
    {
        // Added out of order on purpose: the grid is expected with income first and the categories
        // sorted. The order still matters to the error test, which reaches the Ocio line as index
        // 1.
        addLine(false, "Vivienda", "Luz", "30,00");
        addLine(false, "Ocio", "Cine", "50,00");
        addLine(true, "Nómina", "", "1000,00");
        addLine(false, "Alimentación", "", "100,00");
        addEntry(d(5, 3, 2024), "120,00", "", "Alimentación", "Super");
        addEntry(d(1, 3, 2024), "", "800,00", "Nómina");
        // The 60,00 is shared out in the splits, 20,00 + 40,00. The category is set afterwards to
        // the marker that makes the splits count in place of the entry.
        TApunte &split = addEntry(d(10, 3, 2024), "60,00", "", "");
        split.CAT = kSplitCategory;
        split.Splits = {{"Ocio", "Cine", "20,00"}, {ansi("Alimentación"), "Mercado", "40,00"}};
        // This entry and the next lie one day outside March on either side. Their 999,00 would
        // stand out in the totals if a bound let them in.
        addEntry(d(1, 4, 2024), "999,00", "", "Alimentación");
        addEntry(d(29, 2, 2024), "999,00", "", "Ocio", "Cine");
    }

    // Turns the grid into plain nested vectors that can be compared in one go. The kind of each
    // row is lost here, so tests check it separately.
    static std::vector<std::vector<AnsiString>> cells(const BudgetView &view)
    {
        std::vector<std::vector<AnsiString>> result;
        for (const BudgetGridRow &row : view.rows)
            result.emplace_back(row.cells.begin(), row.cells.end());
        return result;
    }
};

// One row of the table below. The name is printed when the case fails, since the loop's line
// number would not tell which one it was.
struct LineCase
{
    const char *name;
    TPresupuesto line;
    PeriodSelection period;
    const char *expected;
};

// Covers how an amount given for one periodicity is spread over another span, and how start and
// end dates limit it.
TEST_F(BudgetTest, WhatALineBudgetsInAPeriod)
{
    // Amounts are brought to a month first: 300 a quarter is 300 / 3 = 100, 1200 a year is 1200 /
    // 12 = 100, 100 every two months is 50, so a quarter gets 150. A month counts as four weeks or
    // two fortnights: 25 x 4 = 50 x 2 = 100. A single payment counts whole in a period that holds
    // its date and not at all elsewhere.
    const std::vector<LineCase> cases = {
        {"monthly, no dates, one month", line("Mensual", "100"), month(3), "100,00"},
        {"monthly, no dates, the year", line("Mensual", "100"), month(0), "1200,00"},
        {"quarterly from January, March",
         line("Trimestral", "300", d(1, 1, 2024)),
         month(3),
         "100,00"},
        {"quarterly from January, first quarter",
         line("Trimestral", "300", d(1, 1, 2024)),
         month(13),
         "300,00"},
        {"weekly, a month", line("Semanal", "25", d(1, 1, 2024)), month(5), "100,00"},
        {"fortnightly, a month", line("Quincenal", "50", d(1, 1, 2024)), month(5), "100,00"},
        {"yearly, a month", line("Anual", "1200", d(1, 1, 2024)), month(5), "100,00"},
        {"yearly, second half", line("Anual", "1200", d(1, 1, 2024)), month(18), "600,00"},
        {"bimonthly, second quarter", line("Bimensual", "100", d(1, 1, 2024)), month(14), "150,00"},
        {"once in May, May", line("Una vez", "500", d(15, 5, 2024)), month(5), "500,00"},
        {"once in May, second quarter",
         line("Una vez", "500", d(15, 5, 2024)),
         month(14),
         "500,00"},
        {"once in May, June", line("Una vez", "500", d(15, 5, 2024)), month(6), "0,00"},
        {"monthly from the 15th, its month",
         line("Mensual", "100", d(15, 1, 2024)),
         month(1),
         "100,00"},
        {"monthly before its start", line("Mensual", "100", d(15, 2, 2024)), month(1), "0,00"},
        {"monthly until mid-March, first quarter",
         line("Mensual", "100", d(1, 1, 2024), d(15, 3, 2024)),
         month(13),
         "300,00"},
        {"monthly ended before the period",
         line("Mensual", "100", d(1, 1, 2023), d(31, 12, 2023)),
         month(0),
         "0,00"},
        {"quarterly, one month rounded to the cent",
         line("Trimestral", "100", d(1, 1, 2024)),
         month(2),
         "33,33"},
        {"quarterly, whole quarter", line("Trimestral", "100", d(1, 1, 2024)), month(13), "100,00"},
        {"other period, covering it all",
         line("Mensual", "90", d(1, 1, 2024), d(31, 12, 2024)),
         otherPeriod(d(1, 3, 2024), d(31, 3, 2024)),
         "90,00"},
        {"other period, from the 16th",
         line("Mensual", "90", d(16, 3, 2024)),
         otherPeriod(d(1, 3, 2024), d(31, 3, 2024)),
         "45,00"},
        {"other period, no dates",
         line("Mensual", "90"),
         otherPeriod(d(1, 3, 2024), d(31, 3, 2024)),
         "90,00"},
        {"other period, weekly",
         line("Semanal", "10"),
         otherPeriod(d(1, 3, 2024), d(31, 3, 2024)),
         "40,00"},
        {"other period, once inside",
         line("Una vez", "500", d(31, 3, 2024)),
         otherPeriod(d(1, 3, 2024), d(31, 3, 2024)),
         "500,00"},
        {"other period, once outside",
         line("Una vez", "500", d(1, 4, 2024)),
         otherPeriod(d(1, 3, 2024), d(31, 3, 2024)),
         "0,00"},
        {"other period, a single day",
         line("Mensual", "90"),
         otherPeriod(d(1, 3, 2024), d(1, 3, 2024)),
         "0,00"},
    };
    // In free periods the share goes by days, taken as end minus start. March has 31 - 1 = 30; a
    // line from the 16th covers 31 - 16 = 15, so 90 x 15 / 30 = 45,00. A single day has length 0
    // and gives 0,00. For months, a start or end in mid-month still counts the month whole.
    // Rounding comes last: 100 / 3 shows 33,33, yet the full quarter is 100,00 and not 99,99.
    for (const LineCase &c : cases)
        EXPECT_EQ(budgetText(c.line, c.period), c.expected) << c.name;
}

// Checks the two parts behind a line's budget: the dates that stand for its months, and the amount
// it has for a full period.
TEST_F(BudgetTest, LineMonthDatesAndPeriodAmount)
{
    const BudgetPeriod march = BudgetPeriodOf(month(3));
    // No end: up to the later of the period's end and this month's end.
    std::vector<TDateTime> dates = LineMonthDates(line("Trimestral", "3", d(31, 1, 2024)), march);
    // With today on 15 June the limit is 30 June. The dates are 31 January, 29 February, 31 March,
    // 30 April and 31 May; the next one would be 30 June, which is the limit itself and is left
    // out.
    ASSERT_EQ(dates.size(), 5u);
    // February has no 31st, so the day drops to the 29th. March goes back to the 31st, which shows
    // that months are counted from the start date and not from the shortened one.
    EXPECT_EQ(dates[1], d(29, 2, 2024));
    EXPECT_EQ(dates[2], d(31, 3, 2024));
    EXPECT_EQ(dates[4], d(31, 5, 2024));
    // The end itself is left out.
    dates = LineMonthDates(line("Mensual", "3", d(1, 1, 2024), d(1, 3, 2024)), march);
    EXPECT_EQ(dates, (std::vector<TDateTime>{d(1, 1, 2024), d(1, 2, 2024)}));
    // A single payment without a date is placed on the first day of the period.
    EXPECT_EQ(LineMonthDates(line("Una vez", "3"), march), std::vector<TDateTime>{d(1, 3, 2024)});

    // A quarterly 300 fills a year four times, 1200, while a single payment stays 300 however long
    // the period is.
    EXPECT_DOUBLE_EQ(PeriodBudgetAmount(line("Trimestral", "300"), BudgetPeriodOf(month(0))), 1200);
    EXPECT_DOUBLE_EQ(PeriodBudgetAmount(line("Una vez", "300"), BudgetPeriodOf(month(0))), 300);
    EXPECT_DOUBLE_EQ(PeriodBudgetAmount(line("Mensual", "90"),
                                        BudgetPeriodOf(otherPeriod(d(1, 3, 2024), d(31, 3, 2024)))),
                     90);
    // The amount is stored as text and may not be a number. The exception is what
    // ComputeBudgetStatus and the alert are expected to turn into an error message.
    EXPECT_THROW(PeriodBudgetAmount(line("Mensual", "mucho"), march), std::invalid_argument);
}

// Names match without regard to case. A row without subcategory takes all the entries of its
// category, even those that another row with a subcategory also counts.
TEST_F(BudgetTest, RowsMatchEntriesByDirectionCategoryAndSubcategory)
{
    addLine(false, "Casa", "", "100");
    addLine(false, "CASA", "", "50"); // the same row
    addLine(false, "casa", "Luz", "30");
    addLine(true, "Casa", "", "10");
    addEntry(d(3, 3, 2024), "40,00", "", "casa", "LUZ"); // both expense rows
    addEntry(d(4, 3, 2024), "5,00", "", "Casa", "Agua"); // the row without subcategory
    addEntry(d(5, 3, 2024), "", "7,00", "Casa", "Luz");  // income
    addEntry(d(6, 3, 2024), "", "", "Casa", "");         // no amount at all
    TApunte &split = addEntry(d(7, 3, 2024), "3,00", "", "");
    split.CAT = kSplitCategory;
    // The split without an amount adds nothing, and "Coche" has no budget line, so it gets no row
    // of its own.
    split.Splits = {{"Casa", "Luz", "2,00"}, {"Casa", "Luz", ""}, {"Coche", "", "1,00"}};
    const std::vector<BudgetRow> rows = BudgetRows(document, BudgetPeriodOf(month(3)));
    // Four lines give three rows: "Casa" and "CASA" are both expenses without subcategory and
    // merge.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].income);
    EXPECT_EQ(rows[0].actual, doubleToCurrency(7));
    EXPECT_EQ(rows[0].budgeted, doubleToCurrency(10));
    EXPECT_EQ(rows[1].category, "Casa");
    EXPECT_EQ(rows[1].subcategory, "");
    // 40 + 5 from the plain entries and 2 from the split make 47, against 100 + 50 budgeted by the
    // two merged lines.
    EXPECT_EQ(rows[1].actual, doubleToCurrency(47));
    EXPECT_EQ(rows[1].budgeted, doubleToCurrency(150));
    EXPECT_EQ(rows[2].subcategory, "Luz");
    EXPECT_EQ(rows[2].actual, doubleToCurrency(42));
    // For an expense the difference is budgeted less actual: 30 - 42 = -12. Overspending is
    // therefore negative.
    EXPECT_EQ(rows[2].difference(), doubleToCurrency(-12));
}

// The complete grid for March, with no pool and with rows without movement shown.
TEST_F(BudgetTest, StateGridWithSectionsAndTotals)
{
    fillMarch();
    const BudgetView view = ComputeBudgetStatus(document, month(3), "Casa", false, messages);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(view.caption, "Cuentas: Casa\rEstado del presupuesto, mes: Marzo 2024");
    using Row = std::vector<AnsiString>;
    // Differences are signed so that a negative one is bad in both sections: income is 800 - 1000
    // = -200, food 100 - 160 = -60. The expense rows add up to 180 spent of 180 budgeted,
    // difference 0,00, and the balance is -200 + 0 = -200,00.
    EXPECT_EQ(cells(view),
              (std::vector<Row>{
                  {ansi("Categoría"), ansi("Subcategoría"), "Real", "Presupuestado", "Diferencia"},
                  {"INGRESOS ", "", "", "", ""},
                  {ansi("Nómina"), "", "800,00", "1000,00", "-200,00"},
                  {"GASTOS ", "", "", "", ""},
                  {ansi("Alimentación"), "", "160,00", "100,00", "-60,00"},
                  {"Ocio", "Cine", "20,00", "50,00", "30,00"},
                  {"Vivienda", "Luz", "0,00", "30,00", "30,00"},
                  {"", "", "", "", ""},
                  {"TOTAL INGRESOS ", "", "800,00", "1000,00", "-200,00"},
                  {"TOTAL GASTOS ", "", "180,00", "180,00", "0,00"},
                  {"SALDO ", "", "", "", "-200,00 \x80"},
              }));
    using Kind = BudgetGridRow::Kind;
    EXPECT_EQ(view.rows[0].kind, Kind::Heading);
    // The heading has a word in the difference column, which must not be taken for an amount.
    EXPECT_FALSE(view.rows[0].differenceNegative());
    EXPECT_TRUE(view.rows[1].highlighted());
    EXPECT_FALSE(view.rows[2].highlighted());
    EXPECT_TRUE(view.rows[4].differenceNegative()) << "drawn red";
    EXPECT_FALSE(view.rows[5].differenceNegative());
    EXPECT_EQ(view.rows[7].kind, Kind::Blank);
    EXPECT_TRUE(view.rows[10].highlighted());
    // The balance cell ends in a euro sign and still has to be recognised as negative.
    EXPECT_TRUE(view.rows[10].differenceNegative());
}

// Budget lines come from the open document while the amounts spent and earned come from the
// entries of several accounts.
TEST_F(BudgetTest, PooledAccountsGiveTheActualAmountsOfTheOpenAccountsBudget)
{
    fillMarch();
    // Another account's entries: 30,00 more on food, a pay of 200,00.
    TDataObject other;
    // addEntry writes to the fixture's document, so the second account needs its own helper.
    auto add = [&other](const char *debit, const char *credit, const char *category) {
        auto entry = std::make_unique<TApunte>();
        entry->DATE = d(15, 3, 2024);
        entry->DEBIT = debit;
        entry->CREDIT = credit;
        entry->CAT = ansi(category);
        other.AppendEntry(std::move(entry));
    };
    add("30,00", "", "Alimentación");
    add("", "200,00", "Nómina");
    // The pool holds pointers and owns no entry, so both documents have to outlive it. The text is
    // the list of accounts for the caption.
    BudgetPool pool{{}, ansi("Casa, Ahorro")};
    // The pool replaces the document's entries instead of adding to them, so the open account's
    // own must be put in as well.
    for (const TApunte &entry : document.Apuntes)
        pool.entries.push_back(&entry);
    for (const TApunte &entry : other.Apuntes)
        pool.entries.push_back(&entry);

    const BudgetView view = ComputeBudgetStatus(document, month(3), "Casa", false, messages, &pool);
    // With a pool the caption gains a line: the pooled accounts come first, then the account whose
    // budget is used.
    EXPECT_EQ(view.caption,
              "Cuentas: Casa, Ahorro\rDesde el presupuesto de la cuenta: Casa\rEstado del "
              "presupuesto, mes: Marzo 2024");
    using Row = std::vector<AnsiString>;
    // Pay is 800 + 200 = 1000, just on budget. Food is 160 + 30 = 190 against 100, which leaves
    // -90,00.
    EXPECT_EQ(cells(view)[2], (Row{ansi("Nómina"), "", "1000,00", "1000,00", "0,00"}));
    EXPECT_EQ(cells(view)[4], (Row{ansi("Alimentación"), "", "190,00", "100,00", "-90,00"}));
    // The alert is always the open account's own.
    EXPECT_NE(BuildBudgetAlertText(document, month(3), true).find("-200,00"), AnsiString::npos);
}

// A row is empty when nothing was spent or earned on it, even if it has an amount budgeted.
TEST_F(BudgetTest, HiddenEmptyRowsAreNeitherShownNorCounted)
{
    fillMarch();
    const BudgetView view = ComputeBudgetStatus(document, month(3), "Casa", true, messages);
    // One row fewer than the full grid: Vivienda/Luz has 30,00 budgeted and no entry.
    ASSERT_EQ(view.rows.size(), 10u);
    EXPECT_EQ(view.rows[5].cells[0], "Ocio");
    EXPECT_EQ(view.rows[6].kind, BudgetGridRow::Kind::Blank);
    // Without the hidden 30,00 the expenses budget is 100 + 50 = 150,00. The difference becomes
    // 150 - 180 = -30,00 and the balance -200 - 30 = -230,00.
    EXPECT_EQ(view.rows[8].cells[3], "150,00");
    EXPECT_EQ(view.rows[8].cells[4], "-30,00");
    EXPECT_EQ(view.rows[9].cells[4], "-230,00 \x80");
    // The alert still counts the hidden row: the expenses are even there.
    EXPECT_NE(BuildBudgetAlertText(document, month(3), false)
                  .find("  Total gastos:                              0,00"),
              AnsiString::npos);

    // A section whose rows are all hidden is not shown either.
    const BudgetView april = ComputeBudgetStatus(document, month(4), "Casa", true, messages);
    using Row = std::vector<AnsiString>;
    // In April there is one food entry and no income, so the expenses section follows the headings
    // directly.
    EXPECT_EQ(cells(april)[1], (Row{"GASTOS ", "", "", "", ""}));
}

// Free periods have their own caption with both dates, and need an end later than the start.
TEST_F(BudgetTest, OtherPeriodCaptionAndRefusal)
{
    fillMarch();
    const BudgetView view = ComputeBudgetStatus(
        document, otherPeriod(d(1, 3, 2024), d(31, 3, 2024)), "Casa", false, messages);
    EXPECT_EQ(view.caption,
              "Cuentas: Casa\rEstado del presupuesto, periodo del 01/03/2024 al 31/03/2024");
    EXPECT_EQ(view.rows[2].cells[3], "1000,00");

    // The first end equals the start and the second is before it; both are refused with the same
    // words.
    for (TDateTime end : {d(1, 3, 2024), d(28, 2, 2024)}) {
        // The list keeps growing between calls, so it is cleared for the count of one to hold on
        // each turn.
        messages.shown.clear();
        const BudgetView refused = ComputeBudgetStatus(
            document, otherPeriod(d(1, 3, 2024), end), "Casa", false, messages);
        // A refused period returns no rows at all, not even the headings. This tells it apart from
        // a bad amount, which leaves the heading row.
        EXPECT_TRUE(refused.rows.empty());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Periodo seleccionado incorrecto"));
        EXPECT_EQ(messages.shown[0].detail,
                  QStringLiteral("La fecha de inicio supera a la fecha de fin."));
    }
    // The alert takes no message object, so for a wrong period it just returns an empty text, the
    // same as when there is nothing to report.
    EXPECT_EQ(BuildBudgetAlertText(document, otherPeriod(d(1, 3, 2024), d(28, 2, 2024)), true), "");
}

// A text that can't be read as a number stops the whole calculation, whether it is in a budget
// line or in an entry.
TEST_F(BudgetTest, AmountThatIsNotANumberIsAnError)
{
    fillMarch();
    // Index 1 is the Ocio line, second in the order fillMarch adds them.
    document.Presupuestos[1].MONTBUD = "mucho";
    const BudgetView view = ComputeBudgetStatus(document, month(3), "Casa", false, messages);
    ASSERT_EQ(view.rows.size(), 1u) << "the headings alone";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Ha ocurrido un error, verifique las fechas del presupuesto."));
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Error);
    // The alert has no box to show, so the error goes into its text, under the usual heading with
    // the month.
    EXPECT_EQ(BuildBudgetAlertText(document, month(3), true),
              "- Alertas sobre el presupuesto: (Marzo 2024)\r\r Ha ocurrido un error, verifique "
              "las fechas del presupuesto.\r");

    // The budget line is put right first, so that the next failure can come from the entry's
    // amount alone.
    document.Presupuestos[1].MONTBUD = "50,00";
    document.Apuntes[0].DEBIT = "ciento veinte";
    EXPECT_EQ(ComputeBudgetStatus(document, month(3), "Casa", false, messages).rows.size(), 1u);
}

// The flag chooses between the list of categories followed by totals, and the totals alone.
TEST_F(BudgetTest, AlertTextByCategoriesAndByTotals)
{
    fillMarch();
    // Two spaces and 47 dashes, 49 characters; the amounts are aligned to end under the last dash.
    const AnsiString rule = "  " + AnsiString(47, '-');
    // The list names the rows that fall short, while the totals count all of them. Ocio and
    // Vivienda are 30,00 under budget each, so they are not listed, but they bring the expenses to
    // -60 + 30 + 30 = 0,00. The last line has no \r.
    EXPECT_EQ(BuildBudgetAlertText(document, month(3), true),
              ansi("- Alertas sobre el presupuesto: (Marzo 2024)\r"
                   "  Categorías          S/Categorías          Saldo\r")
                  + rule + "\r"
                  + ansi("  [Ingresos]\r"
                         "  Nómina                                  -200,00\r\r"
                         "  [Gastos]\r"
                         "  Alimentación                             -60,00\r")
                  + rule
                  + "\r"
                    "  Total ingresos:                         -200,00\r"
                    "  Total gastos:                              0,00\r"
                    "  Saldo:                                  -200,00");
    EXPECT_EQ(BuildBudgetAlertText(document, month(3), false),
              "- Alertas sobre el presupuesto: (Marzo 2024)\r"
              "  Total ingresos:                         -200,00\r"
              "  Total gastos:                              0,00\r"
              "  Saldo:                                  -200,00");
    // A free period puts its two dates in the heading, in the words "Du" and "au", where a month
    // puts its name.
    EXPECT_EQ(BuildBudgetAlertText(document, otherPeriod(d(1, 3, 2024), d(31, 3, 2024)), false),
              "- Alertas sobre el presupuesto: (Du 01/03/2024 au 31/03/2024)\r"
              "  Total ingresos:                         -200,00\r"
              "  Total gastos:                              0,00\r"
              "  Saldo:                                  -200,00");
}

// The same two lines go through three states: expenses over, income short, and nothing short. A
// section without a row to list loses its title as well.
TEST_F(BudgetTest, AlertSectionsAndNothingToReport)
{
    // An expense of 120 against 100, income on budget: only the expenses.
    addLine(false, "Casa", "", "100,00");
    addLine(true, "Sueldo", "", "100,00");
    addEntry(d(2, 3, 2024), "120,00", "", "Casa");
    addEntry(d(2, 3, 2024), "", "100,00", "Sueldo");
    const AnsiString rule = "  " + AnsiString(47, '-');
    // Income is 100 of 100, a difference of zero, which is not reported. Only the 100 - 120 =
    // -20,00 of the expenses is.
    EXPECT_EQ(BuildBudgetAlertText(document, month(3), true),
              ansi("- Alertas sobre el presupuesto: (Marzo 2024)\r"
                   "  Categorías          S/Categorías          Saldo\r")
                  + rule + "\r"
                  + "  [Gastos]\r"
                    "  Casa                                     -20,00\r"
                  + rule
                  + "\r"
                    "  Total ingresos:                            0,00\r"
                    "  Total gastos:                            -20,00\r"
                    "  Saldo:                                   -20,00");

    // Income short, though the expenses make up for it: still reported.
    document.Apuntes[0].DEBIT = "50,00";
    document.Apuntes[1].CREDIT = "80,00";
    // Income is 80 - 100 = -20 and expenses 100 - 50 = 50, so the balance is 30. The alert
    // therefore can't be decided by the balance: one negative side is enough.
    const AnsiString totals = "  Total ingresos:                          -20,00\r"
                              "  Total gastos:                             50,00\r"
                              "  Saldo:                                    30,00";
    EXPECT_EQ(BuildBudgetAlertText(document, month(3), true),
              ansi("- Alertas sobre el presupuesto: (Marzo 2024)\r"
                   "  Categorías          S/Categorías          Saldo\r")
                  + rule + "\r"
                  + "  [Ingresos]\r"
                    "  Sueldo                                   -20,00\r"
                  + rule + "\r" + totals);
    EXPECT_EQ(BuildBudgetAlertText(document, month(3), false),
              "- Alertas sobre el presupuesto: (Marzo 2024)\r" + totals);

    // Everything on budget.
    document.Apuntes[1].CREDIT = "100,00";
    // Expenses are still 50 against 100. Spending less than budgeted is no reason for an alert, so
    // the text is empty.
    EXPECT_EQ(BuildBudgetAlertText(document, month(3), true), "");
}

// Tabs and \r\n make the text paste as a grid of five columns in a spreadsheet.
TEST_F(BudgetTest, ClipboardText)
{
    fillMarch();
    const BudgetView view = ComputeBudgetStatus(document, month(3), "Casa", false, messages);
    // The caption takes the first cell, its inner \r included, and four tabs fill up the line. The
    // headings are those of the grid, in the singular, unlike the titles of the delimited text. No
    // line end follows the balance.
    EXPECT_EQ(BudgetClipboardText(view),
              ansi("Cuentas: Casa\rEstado del presupuesto, mes: Marzo 2024\t\t\t\t\r\n"
                   "Categoría\tSubcategoría\tReal\tPresupuestado\tDiferencia\r\n"
                   "INGRESOS \t\t\t\t\r\n"
                   "Nómina\t\t800,00\t1000,00\t-200,00\r\n"
                   "GASTOS \t\t\t\t\r\n"
                   "Alimentación\t\t160,00\t100,00\t-60,00\r\n"
                   "Ocio\tCine\t20,00\t50,00\t30,00\r\n"
                   "Vivienda\tLuz\t0,00\t30,00\t30,00\r\n"
                   "\t\t\t\t\r\n"
                   "TOTAL INGRESOS \t\t800,00\t1000,00\t-200,00\r\n"
                   "TOTAL GASTOS \t\t180,00\t180,00\t0,00\r\n"
                   "SALDO \t\t\t\t-200,00 €"));
    EXPECT_EQ(BudgetCopiedMessage(),
              QStringLiteral("El presupuesto ha sido copiado en el portapapeles"));
}

// The expected list holds the descriptions in the order they should appear; an empty list means
// the form is valid.
struct BudgetFormCase
{
    const char *name;
    BudgetFormValues values;
    QStringList expected;
};

// Errors are collected and not cut short at the first. No document is involved, so these form
// tests do without the fixture.
TEST(BudgetFormTest, ValidationCollectsEveryErrorInOrder)
{
    // Sets the fields under test and leaves subcategory and amount at their defaults.
    const auto values
        = [](TDateTime start, TDateTime end, const char *periodicity, const char *category) {
              BudgetFormValues v;
              v.start = start;
              v.end = end;
              v.periodicity = periodicity;
              v.category = category;
              return v;
          };
    // Two different texts cover a missing start. This one applies when an end was given, even for
    // a monthly line; the next one when there is no end and the periodicity is not monthly.
    const QString noStartWithEnd
        = QString::fromUtf8("La fecha de inicio no ha sido indicada\r\n(obligatorio si la fecha de "
                            "fin está introducida)");
    const QString noStart
        = QString::fromUtf8("La fecha de inicio no ha sido indicada\r\n(obligatorio salvo si la "
                            "periodicidad es mensual)");
    const QString endBeforeStart
        = QStringLiteral("La fecha de fin no es superior o igual a la fecha de inicio");
    const QString noCategory = QString::fromUtf8("Categoría no introducida");
    // Monthly lines may go without dates. An end equal to the start is accepted, unlike in a free
    // period of the budget view. A category of a single space counts as missing.
    const std::vector<BudgetFormCase> cases = {
        {"monthly without dates", values(NoDate, NoDate, "Mensual", "Casa"), {}},
        {"weekly without dates", values(NoDate, NoDate, "Semanal", "Casa"), {noStart}},
        {"end without start",
         values(NoDate, d(1, 2, 2024), "Mensual", ""),
         {noStartWithEnd, noCategory}},
        {"end before start",
         values(d(2, 2, 2024), d(1, 2, 2024), "Anual", "Casa"),
         {endBeforeStart}},
        {"same day", values(d(2, 2, 2024), d(2, 2, 2024), "Una vez", "Casa"), {}},
        {"blank category", values(d(2, 2, 2024), NoDate, "Una vez", " "), {noCategory}},
    };
    for (const BudgetFormCase &c : cases) {
        QStringList shown;
        // Kept in a variable so that the list outlives the loop: a range loop over items() of a
        // temporary could be left reading a destroyed object.
        const TAppErrors errors = ValidateBudgetForm(c.values);
        for (const TAppError &e : errors.items())
            shown << e.Description;
        EXPECT_EQ(shown, c.expected) << c.name;
    }
    EXPECT_EQ(BudgetFormErrorHeading(), QString::fromUtf8("Esta operación no puede validarse"));

    // Plain objects in place of the form's fields. An error carries the control it belongs to, so
    // the form can lead the user there.
    QObject start, category;
    // The middle pointer is null, which does no harm here because neither of the two expected
    // errors refers to it.
    const TAppErrors errors = ValidateBudgetForm(values(NoDate, d(1, 2, 2024), "Mensual", ""),
                                                 {&start, nullptr, &category});
    EXPECT_EQ(errors.at(0).Control, &start);
    EXPECT_EQ(errors.at(1).Control, &category);
}

// The wording depends on both mode and direction. Adding from the form and adding from an entry
// share the verb but not the ending: "en los ingresos" against "en gastos".
TEST(BudgetFormTest, Captions)
{
    EXPECT_EQ(BudgetFormCaption(BudgetFormMode::Add, true),
              QString::fromUtf8("Añadir una operación en los ingresos"));
    EXPECT_EQ(BudgetFormCaption(BudgetFormMode::Duplicate, false),
              QString::fromUtf8("Duplicar una operación de gastos"));
    EXPECT_EQ(BudgetFormCaption(BudgetFormMode::Modify, true),
              QString::fromUtf8("Modificar una operación de ingresos"));
    EXPECT_EQ(BudgetFormCaption(BudgetFormMode::FromEntry, false),
              QString::fromUtf8("Añadir una operación en gastos"));
}

// Follows one document through the commands in turn; each step relies on the lines left by the one
// before.
TEST_F(BudgetTest, AddDuplicateModifyAndDelete)
{
    // Periodicity and dates are not filled in, so the line shows the defaults: "Mensual" and no
    // dates.
    BudgetFormValues values;
    values.category = "Casa & Hogar";
    values.subcategory = "Luz";
    values.amount = 40;
    ASSERT_TRUE(AddBudgetLine(document, false, values, messages));
    EXPECT_TRUE(document.AccountModified);
    // A reference into the list, read only before the next line is added and sorted in.
    const TPresupuesto &added = document.Presupuestos[0];
    // The ampersand is replaced by a space, and with the spaces on either side that makes three.
    EXPECT_EQ(added.CATBUD, "Casa   Hogar");
    EXPECT_EQ(added.MONTBUD, "40,00");
    EXPECT_EQ(added.PERIODEBUD, "Mensual");
    EXPECT_EQ(added.TYPEOP, 0);

    // An unchanged copy is refused; the other direction is not a copy.
    values.category = "CASA   HOGAR";
    // Neither the amount nor the case of the letters makes a line different: 99 and capitals are
    // still refused as a copy.
    values.amount = 99;
    EXPECT_FALSE(AddBudgetLine(document, false, values, messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Inform"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Presupuesto"));
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("Esta operación ya existe en el presupuesto"));
    EXPECT_TRUE(AddBudgetLine(document, true, values, messages));
    // Two lines, not three: the refused copy left nothing behind.
    ASSERT_EQ(document.Presupuestos.count(), 2);
    EXPECT_EQ(document.Presupuestos[1].TYPEOP, 1) << "expense lines first";

    // Modifying a line may keep its own values, not take another's.
    values = BudgetFormValuesOf(document.Presupuestos[0]);
    values.amount = 45;
    // The line being saved has the same identity as itself, so the duplicate check has to skip its
    // own index.
    EXPECT_TRUE(SaveBudgetLine(document, 0, values, messages));
    EXPECT_EQ(document.Presupuestos[0].MONTBUD, "45,00");
    values.start = d(1, 1, 2024);
    EXPECT_TRUE(SaveBudgetLine(document, 0, values, messages));
    addLine(false, "Casa   Hogar", "Luz", "1,00");
    document.SortBudget();
    messages.shown.clear();
    values.start = NoDate;
    // Both expense lines come before the income one, but which of the two is first depends on the
    // sort. The one with a start date is picked by looking at index 0.
    const int dated = document.Presupuestos[0].DATEDBUD == NoDate ? 1 : 0;
    // Without its start date the line would equal the twin, so saving is refused. Dates are thus
    // part of what identifies a line, although the amount is not.
    EXPECT_FALSE(SaveBudgetLine(document, dated, values, messages));
    EXPECT_EQ(messages.shown.size(), 1u);

    // Answers to the two confirmations below, in order: no, then yes. The first leaves the three
    // lines in place and the second removes one.
    messages.answers = {false, true};
    EXPECT_FALSE(DeleteBudgetLine(document, 0, messages));
    EXPECT_EQ(document.Presupuestos.count(), 3);
    EXPECT_TRUE(DeleteBudgetLine(document, 0, messages));
    EXPECT_EQ(document.Presupuestos.count(), 2);
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Eliminar"));
    EXPECT_EQ(messages.shown.back().text,
              QString::fromUtf8("¿Confirma la eliminación de esta operación?"));
}

// Takes an entry to the budget in two steps: form values are drawn from it, then the line is added
// with a stricter duplicate check than AddBudgetLine has.
TEST_F(BudgetTest, AddingAnEntryToTheBudget)
{
    TApunte &entry = addEntry(d(2, 3, 2024), "", "1500,00", "Sueldo", "Extra");
    BudgetFormValues values;
    // Starts as the opposite of what is expected, so the check below proves that the call set it
    // from the credit.
    bool income = false;
    ASSERT_TRUE(BudgetFormValuesFromEntry(entry, messages, values, income));
    EXPECT_TRUE(income);
    EXPECT_EQ(values.periodicity, "Mensual");
    EXPECT_EQ(values.category, "Sueldo");
    EXPECT_EQ(values.subcategory, "Extra");
    EXPECT_DOUBLE_EQ(values.amount, 1500);
    // The entry's date of 2 March is not carried over; the proposal is a monthly line without
    // dates.
    EXPECT_EQ(values.start, NoDate);
    ASSERT_TRUE(AddEntryToBudget(document, income, values, messages));
    EXPECT_EQ(document.Presupuestos[0].TYPEOP, 1);

    // Twice: refused, whatever the direction.
    EXPECT_FALSE(AddEntryToBudget(document, false, values, messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    // Here the refusal is an error box, where AddBudgetLine gives a plain notice for the same
    // situation.
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Error);
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("Esta operación ya estaba incluida en el presupuesto"));
    EXPECT_EQ(document.Presupuestos.count(), 1);

    entry.CAT = kSplitCategory;
    // Even with a single split the entry is refused: the category is the split marker and not one
    // that could be budgeted.
    entry.Splits = {{"Sueldo", "", "1500,00"}};
    EXPECT_FALSE(BudgetFormValuesFromEntry(entry, messages, values, income));
    EXPECT_EQ(messages.shown.back().kind, QStringLiteral("Warn"));
    EXPECT_EQ(messages.shown.back().text,
              QString::fromUtf8("Una operación desglosada no puede añadirse al presupuesto"));
}

// A scheduled entry goes to the budget without a form, so the category check and the final notice
// are part of the command itself.
TEST_F(BudgetTest, AddingAScheduledEntryToTheBudget)
{
    TVencimiento scheduled;
    scheduled.DATEDEB = d(1, 1, 2024);
    scheduled.DATEFIN = d(31, 12, 2024);
    scheduled.PERIODE = "Trimestral";
    scheduled.MONTECH = "90,00";
    scheduled.OPERATIONECH = 0;
    // CATECH is still empty, and a budget line needs a category.
    EXPECT_FALSE(AddScheduledToBudget(document, scheduled, messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("Categoría en blanco"));
    EXPECT_EQ(messages.shown[0].detail,
              QString::fromUtf8("Debe asignar una categoría a este vencimiento antes de poderlo "
                                "integrar en el presupuesto."));

    scheduled.CATECH = "Seguro";
    scheduled.SCATECH = "Coche";
    ASSERT_TRUE(AddScheduledToBudget(document, scheduled, messages));
    // Periodicity, both dates, category, subcategory and amount pass over unchanged, and
    // OPERATIONECH becomes the direction.
    const TPresupuesto &l = document.Presupuestos[0];
    EXPECT_EQ(l.TYPEOP, 0);
    EXPECT_EQ(l.PERIODEBUD, "Trimestral");
    EXPECT_EQ(l.DATEDBUD, d(1, 1, 2024));
    EXPECT_EQ(l.DATEFBUD, d(31, 12, 2024));
    EXPECT_EQ(l.CATBUD, "Seguro");
    EXPECT_EQ(l.SCATBUD, "Coche");
    EXPECT_EQ(l.MONTBUD, "90,00");
    EXPECT_TRUE(document.AccountModified);
    EXPECT_EQ(messages.shown.back().kind, QStringLiteral("Inform"));
    EXPECT_EQ(messages.shown.back().title, QString::fromUtf8("Operación añadida"));
    EXPECT_EQ(messages.shown.back().text,
              QString::fromUtf8("La operación ha sido añadida al presupuesto."));

    // Now income and in capitals, yet still refused: as with entries, neither direction nor case
    // makes it a different line.
    scheduled.OPERATIONECH = 1;
    scheduled.CATECH = "SEGURO";
    EXPECT_FALSE(AddScheduledToBudget(document, scheduled, messages));
    EXPECT_EQ(messages.shown.back().kind, QStringLiteral("Warn"));
    EXPECT_EQ(messages.shown.back().text,
              QString::fromUtf8("Esta operación ya estaba incluida en el presupuesto"));
    EXPECT_EQ(document.Presupuestos.count(), 1);
}

// The filter opens the entries behind a budget line, limited by the line's dates and names.
TEST_F(BudgetTest, EntriesOfALine)
{
    TPresupuesto l = line("Mensual", "1", d(1, 1, 2024));
    l.SCATBUD = "Luz";
    const BudgetEntriesFilter filter = BudgetLineEntriesFilter(l);
    EXPECT_EQ(filter.from, d(1, 1, 2024));
    // The line has no end date, and the filter keeps that as NoDate, an open end.
    EXPECT_EQ(filter.to, NoDate);
    // The asterisks on both sides make the name match anywhere in the entry's text.
    EXPECT_EQ(filter.categoryPattern, "*Casa*");
    EXPECT_EQ(filter.subcategoryPattern, "*Luz*");
    // An empty category gives an empty pattern and not "**".
    EXPECT_EQ(BudgetLineEntriesFilter(TPresupuesto()).categoryPattern, "");
    // The flag selects the wording, income or expense, for when no line is selected.
    WarnNoBudgetLine(true, messages);
    WarnNoBudgetLine(false, messages);
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("No hay ningún ingreso seleccionado"));
    EXPECT_EQ(messages.shown[1].text, QString::fromUtf8("No hay ningún gasto seleccionado"));
}

} // namespace
