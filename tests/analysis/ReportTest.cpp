// The reports: one small account whose entries exercise every rule (split
// lines on both sides, transfers with and without a category, a refund, an
// unknown category, a value-dated entry across months, names in other
// cases, long payee names sharing their first 30 characters, a cheque,
// twelve ranked payees with a tie) checked row by row for each kind, period
// and option; then the copy text and the two exports.
#include "analysis/Report.h"
#include "model/FixedTexts.h"
#include "support/EntryBuilder.h"
#include "support/ScriptedMessages.h"
#include "support/Utf8Texts.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Day first, with 2026 as the default year; the fixture passes another year just once, for the
// entry that precedes the periods reported.
TDateTime d(int day, int month, int year = 2026)
{
    return encodeDate(year, month, day);
}

// Two payees whose names differ only after their 30th character.
const char *const kLongPayeeA = "Supermercados Reunidos del Norte";
// A comparison cut at 30 characters would take the two for one payee, and the 45,50 spent at the
// first and the 5,50 returned by the second would land on the same line.
const char *const kLongPayeeB = "Supermercados Reunidos del Nordeste";

// The amount stays text and may be empty; one of the fixture's lines relies on that.
TDesglose split(const char *category, const char *subcategory, const char *amount)
{
    TDesglose line;
    line.Category = utf8ToAnsi(category);
    line.Subcategory = utf8ToAnsi(subcategory);
    line.Amount = utf8ToAnsi(amount);
    return line;
}

// Each test gets its own document, category tree and message recorder. The recorder stands where
// the report would show a message box, so a test can check both what was said and that nothing
// was.
class ReportTest : public ::testing::Test
{
protected:
    TDataObject document;
    TCategoryTree categories;
    ScriptedMessages messages;

    // January closes at 1594,00: -1 from December, then +2000 -100 +50 -45,50 +5,50 -300 +100 -25
    // -80 -10. February's 999,00 brings it to 595,00, and March's 770,00 less 7,00 to 1358,00. The
    // closing rows below depend on every one of these amounts, including those that no item line
    // shows.
    void SetUp() override
    {
        // Adds a category with its subcategories in one step, converting the names from UTF-8. The
        // subcategories hang from the index addCategory returns.
        const auto category = [&](const char *name, std::initializer_list<const char *> subs) {
            const int index = categories.addCategory(utf8ToAnsi(name));
            for (const char *sub : subs)
                categories.addSubcategory(index, utf8ToAnsi(sub));
        };
        category("Alimentación", {"Supermercado", "Restaurantes"});
        category("Casa", {"Luz", "Agua"});
        category("Ocio", {"Cine"});
        category("Nómina", {"Empresa"});
        category("Ahorro", {});
        // No entry uses this category, which makes it the line that appears or vanishes with the
        // option to hide empty ones.
        category("Vacía", {"Nada"});

        for (const char *name : {"Empresa SA", kLongPayeeA, kLongPayeeB})
            document.AddPayeeIfMissing(utf8ToAnsi(name));
        // The two-digit numbers make the names Pagador 01 to Pagador 12, all of one length, and
        // their order in the list is what later settles the tie.
        for (int i = 1; i <= 12; ++i)
            document.AddPayeeIfMissing(Format("Pagador %.2d", {i}));
        document.AddTypeIfMissing("Transferencia", false);
        document.AddTypeIfMissing("Tarjeta", true);
        document.AddTypeIfMissing("Cheque", true);
        document.AddTypeIfMissing(utf8ToAnsi("Domiciliación"), true);

        // Outside each period tested, so it shows in no income or expense; it still counts in the
        // closing balance, which would be 1595,00 without it.
        Entry(d(31, 12, 2025)).debit("1,00").category("Casa").addTo(document);
        Entry(d(1, 1))
            .credit("2000,00")
            .category("Nómina")
            .subcategory("Empresa")
            .payee("Empresa SA")
            .type("Transferencia")
            .addTo(document);
        // The entry is a debit, so its lines count as expense: 60,00 in Casa and 40,00 in Ocio.
        splitEntry(Entry(d(5, 1)).debit("100,00").type("Tarjeta"),
                   {split("Casa", "Luz", "60,00"), split("Ocio", "Cine", "40,00")});
        // The same mechanism on the income side: split amounts carry no sign and follow the entry,
        // so Casa receives 20,00 of income here. The line without an amount adds nothing.
        splitEntry(Entry(d(6, 1)).credit("50,00"),
                   {split("Alimentación", "Supermercado", "30,00"),
                    split("Casa", "Agua", "20,00"),
                    split("Casa", "Agua", "")});
        // The accented capital matters: matching without regard to case has to cover the letters
        // beyond plain ASCII too, or the 45,50 would drop out of Alimentación.
        Entry(d(10, 1))
            .debit("45,50")
            .category("ALIMENTACIÓN")
            .subcategory("SUPERMERCADO")
            .payee(kLongPayeeA)
            .type("Tarjeta")
            .addTo(document);
        // A refund in an expense category.
        Entry(d(12, 1))
            .credit("5,50")
            .category("alimentación")
            .subcategory("supermercado")
            .payee(kLongPayeeB)
            .addTo(document);
        // LIAISON makes this a transfer. Its category still receives the 300,00, but TOTAL leaves
        // transfers out and the Traspasos row shows them apart.
        Entry(d(15, 1))
            .debit("300,00")
            .category("Ahorro")
            .type("Transferencia")
            .addTo(document)
            .LIAISON
            = "Ahorros";
        // A transfer without a category reaches no category line, just the income side of
        // Traspasos.
        Entry(d(16, 1)).credit("100,00").addTo(document).LIAISON = "Ahorros";
        // The category is not in the tree, so the 25,00 has no line of its own and surfaces in
        // Otro.
        Entry(d(20, 1)).debit("25,00").category("Desconocida").addTo(document);
        // The type holds the cheque's number after the word; the report by types must file it
        // under Cheque.
        Entry(d(22, 1))
            .debit("80,00")
            .type("Cheque 0000123")
            .category("Casa")
            .subcategory("Luz")
            .addTo(document);
        // An amount that cannot be read counts nothing anywhere.
        Entry(d(25, 1)).debit("doce").category("Casa").addTo(document);
        // January by entry date, February by value date. This is the 10,00 that makes February's
        // Ocio 1.009,00 instead of 999,00.
        Entry(d(31, 1)).valueDate(d(2, 2)).debit("10,00").category("Ocio").addTo(document);
        Entry(d(1, 2)).debit("999,00").category("Ocio").addTo(document);
        // March: twelve payees with income, the sixth and seventh tied.
        for (int i = 1; i <= 12; ++i) {
            // The seventh payee gets the sixth's 60 instead of 70, which creates the tie and makes
            // March's income 780 - 10 = 770.
            const int amount = i == 7 ? 60 : i * 10;
            // The strings from Format are temporaries that last until the end of this whole
            // statement, so the pointers from c_str are still valid when addTo runs.
            Entry(d(1, 3))
                .credit(Format("%d,00", {amount}).c_str())
                .payee(Format("Pagador %.2d", {i}).c_str())
                .addTo(document);
        }
        // March's single expense. It gives the ranking by expense its one line, and shows that a
        // ranking counts one side: by income, Pagador 03 has 0,00 here and the 7,00 goes to Otro.
        Entry(d(2, 3)).debit("7,00").payee("Pagador 03").addTo(document);
        document.SortEntries();
    }

    // Stores the entry first and then marks and fills the stored one through the reference addTo
    // returns. The lines are taken by value so they can be moved in.
    void splitEntry(const Entry &entry, std::vector<TDesglose> lines)
    {
        TApunte &added = entry.addTo(document);
        added.CAT = kSplitCategory;
        added.Splits = std::move(lines);
    }

    // Runs one report over the fixture's account, with the payee and type lists taken from the
    // same document. A refusal reaches the fixture's messages.
    Report report(ReportKind kind,
                  const PeriodSelection &selection,
                  bool hideNull = false,
                  const char *category = "")
    {
        ReportOptions options;
        options.kind = kind;
        options.category = utf8ToAnsi(category);
        options.hideNull = hideNull;
        return ComputeReport(AccountReportSource(document, "Casa"),
                             {categories, document.Terceros, document.Tipos},
                             selection,
                             options,
                             messages);
    }

    // Starts from June and then moves to the month asked for, so the result depends on the setters
    // and not on the starting date.
    static PeriodSelection month(int entry, bool valueDate = false)
    {
        PeriodSelection selection = PeriodSelection::startingAt(d(15, 6));
        selection.setYear(2026);
        selection.setMonth(entry);
        selection.setUseValueDate(valueDate);
        return selection;
    }

    // Each row as "name|income|expense", in UTF-8.
    static std::vector<std::string> rows(const Report &report)
    {
        std::vector<std::string> lines;
        for (const ReportRow &row : report.rows)
            lines.push_back(ansiToUtf8(row.name + "|" + row.income + "|" + row.expense));
        return lines;
    }
};

// One report and what it must give. The rows are compared in full and in order, summary rows
// included, so a line too many fails as surely as a wrong amount.
struct RowsCase
{
    const char *name;
    ReportKind kind;
    int month;
    bool valueDate;
    bool hideNull;
    const char *category;
    const char *heading;
    std::vector<std::string> rows;
};

TEST_F(ReportTest, RowsOfEachKindPeriodAndOption)
{
    // Otro is TOTAL less Subtotal, and can be negative. By categories in January, Subtotal holds
    // the 300,00 transfer filed under Ahorro but TOTAL does not: 260,50 - 535,50 = -275,00, which
    // is the unknown 25,00 less those 300,00. The Traspasos row appears just in the periods that
    // have transfers. The closing row carries the date of the last entry in the period, not the
    // period's end: March gives 02/03/2026.
    const std::vector<RowsCase> cases = {
        {"categories: splits shared on the entry's side, a transfer's category counted, "
         "names in any case, the unknown category in Otro",
         ReportKind::Categories,
         1,
         false,
         false,
         "",
         "Detalle de categorías",
         {"Alimentación|35,50 €|45,50 €",
          "Casa|20,00 €|140,00 €",
          "Ocio|0,00 €|50,00 €",
          "Nómina|2.000,00 €|0,00 €",
          "Ahorro|0,00 €|300,00 €",
          "Vacía|0,00 €|0,00 €",
          "Subtotal|2.055,50 €|535,50 €",
          "Otro|0,00 €|-275,00 €",
          "TOTAL|2.055,50 €|260,50 €",
          "Traspasos|100,00 €|300,00 €",
          "Saldo a 31/01/2026||1594,00"}},
        {"hiding empty lines leaves the subtotal as it was",
         ReportKind::Categories,
         1,
         false,
         true,
         "",
         "Detalle de categorías",
         {"Alimentación|35,50 €|45,50 €",
          "Casa|20,00 €|140,00 €",
          "Ocio|0,00 €|50,00 €",
          "Nómina|2.000,00 €|0,00 €",
          "Ahorro|0,00 €|300,00 €",
          "Subtotal|2.055,50 €|535,50 €",
          "Otro|0,00 €|-275,00 €",
          "TOTAL|2.055,50 €|260,50 €",
          "Traspasos|100,00 €|300,00 €",
          "Saldo a 31/01/2026||1594,00"}},
        {"by value date the entry of 31 January moves into February",
         ReportKind::Categories,
         2,
         true,
         true,
         "",
         "Detalle de categorías",
         {"Ocio|0,00 €|1.009,00 €",
          "Subtotal|0,00 €|1.009,00 €",
          "Otro|0,00 €|0,00 €",
          "TOTAL|0,00 €|1.009,00 €",
          "Saldo a 01/02/2026||595,00"}},
        {"subcategories of a category named in another case",
         ReportKind::Subcategories,
         1,
         false,
         false,
         "alimentación",
         "Detalle de las subcategorías de alimentación",
         {"Supermercado|35,50 €|45,50 €",
          "Restaurantes|0,00 €|0,00 €",
          "Subtotal|35,50 €|45,50 €",
          "Otro|2.020,00 €|215,00 €",
          "TOTAL|2.055,50 €|260,50 €",
          "Traspasos|100,00 €|300,00 €",
          "Saldo a 31/01/2026||1594,00"}},
        {"no category chosen: the summary rows alone",
         ReportKind::Subcategories,
         1,
         false,
         false,
         "",
         "Detalle -SELECCIONE CATEGORIA-",
         {"Subtotal|0,00 €|0,00 €",
          "Otro|2.055,50 €|260,50 €",
          "TOTAL|2.055,50 €|260,50 €",
          "Traspasos|100,00 €|300,00 €",
          "Saldo a 31/01/2026||1594,00"}},
        {"a category without subcategories has no item lines",
         ReportKind::Subcategories,
         1,
         false,
         false,
         "Ahorro",
         "Detalle de las subcategorías de Ahorro",
         {"Subtotal|0,00 €|0,00 €",
          "Otro|2.055,50 €|260,50 €",
          "TOTAL|2.055,50 €|260,50 €",
          "Traspasos|100,00 €|300,00 €",
          "Saldo a 31/01/2026||1594,00"}},
        {"payees matched on their whole names",
         ReportKind::Payees,
         1,
         false,
         true,
         "",
         "Detalle de terceros",
         {"Empresa SA|2.000,00 €|0,00 €",
          std::string(kLongPayeeA) + "|0,00 €|45,50 €",
          std::string(kLongPayeeB) + "|5,50 €|0,00 €",
          "Subtotal|2.005,50 €|45,50 €",
          "Otro|50,00 €|215,00 €",
          "TOTAL|2.055,50 €|260,50 €",
          "Traspasos|100,00 €|300,00 €",
          "Saldo a 31/01/2026||1594,00"}},
        {"a cheque counts under its type",
         ReportKind::Types,
         1,
         false,
         false,
         "",
         "Detalle de tipos",
         {"Transferencia|2.000,00 €|300,00 €",
          "Tarjeta|0,00 €|145,50 €",
          "Cheque|0,00 €|80,00 €",
          "Domiciliación|0,00 €|0,00 €",
          "Subtotal|2.000,00 €|525,50 €",
          "Otro|55,50 €|-265,00 €",
          "TOTAL|2.055,50 €|260,50 €",
          "Traspasos|100,00 €|300,00 €",
          "Saldo a 31/01/2026||1594,00"}},
        {"ranked by income: ties in the payee list's order, the rest in Otros",
         ReportKind::PayeesByIncome,
         3,
         false,
         false,
         "",
         "Detalle de terceros",
         {"1 - Pagador 12|120,00 €|0,00 €",
          "2 - Pagador 11|110,00 €|0,00 €",
          "3 - Pagador 10|100,00 €|0,00 €",
          "4 - Pagador 09|90,00 €|0,00 €",
          "5 - Pagador 08|80,00 €|0,00 €",
          "6 - Pagador 06|60,00 €|0,00 €",
          "7 - Pagador 07|60,00 €|0,00 €",
          "8 - Pagador 05|50,00 €|0,00 €",
          "9 - Pagador 04|40,00 €|0,00 €",
          "10 - Pagador 03|30,00 €|0,00 €",
          "Otros|30,00 €|0,00 €",
          "Subtotal|770,00 €|0,00 €",
          "Otro|0,00 €|7,00 €",
          "TOTAL|770,00 €|7,00 €",
          "Saldo a 02/03/2026||1358,00"}},
        {"ranked by expense, empty lines hidden",
         ReportKind::PayeesByExpense,
         3,
         false,
         true,
         "",
         "Detalle de terceros",
         {"1 - Pagador 03|0,00 €|7,00 €",
          "Subtotal|0,00 €|7,00 €",
          "Otro|770,00 €|0,00 €",
          "TOTAL|770,00 €|7,00 €",
          "Saldo a 02/03/2026||1358,00"}},
        {"a period without entries: an empty closing row",
         ReportKind::Types,
         9,
         false,
         true,
         "",
         "Detalle de tipos",
         {"Subtotal|0,00 €|0,00 €", "Otro|0,00 €|0,00 €", "TOTAL|0,00 €|0,00 €", "||"}},
    };
    for (const RowsCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The document is the same for each case; kind, period, options and category are all that
        // vary, so a difference between two cases comes from them.
        const Report result = report(c.kind, month(c.month, c.valueDate), c.hideNull, c.category);
        EXPECT_TRUE(result.computed);
        EXPECT_EQ(ansiToUtf8(result.detailHeading), c.heading);
        EXPECT_EQ(rows(result), c.rows);
    }
    // Checked after the loop, so it covers all the cases: a period without entries or a missing
    // category is not an error and must not raise a message.
    EXPECT_TRUE(messages.shown.empty());
}

// The totals at the top match the TOTAL row and not the Subtotal: January's expense is 260,50,
// without the transfers.
TEST_F(ReportTest, LabelsOfTheAccountAndThePeriod)
{
    const Report january = report(ReportKind::Categories, month(1));
    EXPECT_EQ(ansiToUtf8(january.accountLine), "Cuenta: Casa");
    EXPECT_EQ(ansiToUtf8(january.periodLine), "Mes: Enero 2026");
    EXPECT_EQ(ansiToUtf8(january.totalIncome), "2.055,50 €");
    EXPECT_EQ(ansiToUtf8(january.totalExpense), "260,50 €");

    PeriodSelection other = month(1);
    // Switches from the month selector to free dates; the January chosen above no longer counts.
    other.setOtherPeriod(true);
    other.setStart(d(10, 1));
    other.setEnd(d(12, 1));
    // Both limits belong to the period: the 45,50 is dated on its first day and the 5,50 on its
    // last.
    const Report days = report(ReportKind::Categories, other);
    EXPECT_EQ(ansiToUtf8(days.periodLine), "Periodo del 10/01/2026 al 12/01/2026");
    EXPECT_EQ(ansiToUtf8(days.totalIncome), "5,50 €");
    EXPECT_EQ(ansiToUtf8(days.totalExpense), "45,50 €");
}

// Start after end is refused before anything is computed. The report that comes back has no rows
// and its account line lacks the name, yet the detail heading is already set, and computed is what
// tells a caller the two apart from an empty period.
TEST_F(ReportTest, AReversedPeriodIsRefusedAndLeavesTheEmptyReport)
{
    PeriodSelection other = month(1);
    other.setOtherPeriod(true);
    other.setStart(d(12, 1));
    other.setEnd(d(10, 1));
    const Report refused = report(ReportKind::Categories, other);
    EXPECT_FALSE(refused.computed);
    EXPECT_TRUE(refused.rows.empty());
    EXPECT_EQ(ansiToUtf8(refused.accountLine), "Estado de la cuenta: ");
    EXPECT_EQ(ansiToUtf8(refused.detailHeading), "Detalle de categorías");
    // Stops the test if no message came, since the next lines read the first one.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Error);
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("El periodo seleccionado es erróneo:\nla fecha de inicio es "
                                "superior a la fecha de fin."));
}

TEST_F(ReportTest, TheClosingBalanceIgnoresWhatTheEntriesPageShows)
{
    // A filtered grid rewrites the running balances it shows.
    for (TApunte &entry : document.Apuntes)
        entry.RunningBalance = 0;
    // With each stored running balance set to zero the result is still 1594,00, so the report has
    // to add up the amounts itself. Reading the stored field would tie the report to whatever
    // filter the grid has.
    const Report january = report(ReportKind::Categories, month(1));
    EXPECT_EQ(rows(january).back(), "Saldo a 31/01/2026||1594,00");
}

TEST_F(ReportTest, PooledEntriesShowTheClosingDateWithoutABalance)
{
    // The pooled source takes pointers to entries, so the document must keep them in place until
    // the report is done; nothing is added or sorted in between.
    std::vector<const TApunte *> entries;
    for (const TApunte &entry : document.Apuntes)
        entries.push_back(&entry);
    ReportOptions options;
    const Report pooled = ComputeReport(PooledReportSource(entries, "Casa, Ahorros"),
                                        {categories, document.Terceros, document.Tipos},
                                        month(1),
                                        options,
                                        messages);
    EXPECT_EQ(ansiToUtf8(pooled.accountLine), "Cuentas: Casa, Ahorros");
    // Entries pooled from several accounts share no single running balance, so the last cell is
    // left empty while the date of the last entry is still given.
    EXPECT_EQ(rows(pooled).back(), "Saldo a 31/01/2026||");
}

TEST_F(ReportTest, ItemLinesKnowTheTextTheirEntriesCarry)
{
    const Report ranking = report(ReportKind::PayeesByIncome, month(3));
    // The row's name reads "1 - Pagador 12"; itemName leaves out the rank, because entries carry
    // the plain name and a search by the displayed text would find none.
    EXPECT_EQ(ansiToUtf8(ranking.rows[0].itemName), "Pagador 12");
    // Row 10 is Otros, after the ten ranked payees. It has the same kind as they do but gathers
    // several payees (01 and 02, 30,00 together), so no one name fits it. Code that looks for a
    // row's entries must check itemName and not just the kind.
    EXPECT_EQ(ranking.rows[10].kind, ReportRow::Kind::Ranked);
    EXPECT_TRUE(ranking.rows[10].itemName.empty());
    // From row 11 on come the summary and closing rows, which stand for no single item either.
    for (size_t i = 11; i < ranking.rows.size(); ++i)
        EXPECT_TRUE(ranking.rows[i].itemName.empty()) << i;
}

TEST_F(ReportTest, CopyTextAndExports)
{
    // Ranked by expense with empty lines hidden, the shortest report available: one item line, so
    // the full texts below stay readable.
    const Report march = report(ReportKind::PayeesByExpense, month(3), true);
    // Three columns split by tabs: headings without amounts leave the rest out or empty, separator
    // rows are two tabs, and the last row has no line break after it.
    EXPECT_EQ(ansiToUtf8(ReportClipboardText(march)),
              "Cuenta: Casa\r\n"
              "Mes: Marzo 2026\r\n"
              "\t\t\r\n"
              "Total ingresos\t\t770,00 €\r\n"
              "Total gastos\t\t7,00 €\r\n"
              "\t\t\r\n"
              "Detalle de terceros\r\n"
              "\tIngresos\tGastos\r\n"
              "1 - Pagador 03\t0,00 €\t7,00 €\r\n"
              "\t\t\r\n"
              "Subtotal\t0,00 €\t7,00 €\r\n"
              "Otro\t770,00 €\t0,00 €\r\n"
              "TOTAL\t770,00 €\t7,00 €\r\n"
              "Saldo a 02/03/2026\t\t1358,00");

    // With a comma as the separator the amounts are quoted.
    EXPECT_EQ(ansiToUtf8(ReportDelimitedText(march, ",")),
              "Mes: Marzo 2026,,\r\n"
              "Total ingresos,,\"770,00 €\"\r\n"
              "Total gastos,,\"7,00 €\"\r\n"
              "Detalle de terceros,,\r\n"
              ",Ingresos,Gastos\r\n"
              "1 - Pagador 03,\"0,00 €\",\"7,00 €\"\r\n"
              "Subtotal,\"0,00 €\",\"7,00 €\"\r\n"
              "Otro,\"770,00 €\",\"0,00 €\"\r\n"
              "TOTAL,\"770,00 €\",\"7,00 €\"\r\n"
              "Saldo a 02/03/2026,,\"1358,00\"\r\n");

    // The account name holds an ampersand and angle brackets, which must come out escaped in both
    // places where the page prints it; unescaped, a browser would read the name as a tag.
    // Fragments are searched for instead of the whole page, so unrelated layout may change without
    // breaking the test.
    const std::string page = ansiToUtf8(ReportHtmlText(march, "Casa & <Co>", d(16, 12)));
    EXPECT_NE(page.find("  <title>Estado - Casa &amp; &lt;Co&gt;</title>\r\n"), std::string::npos);
    EXPECT_NE(page.find("<h2 align=\"left\"><font color=\"#000080\"> Informe de la cuenta: Casa "
                        "&amp; &lt;Co&gt;</font></h2>\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("   <td align=\"right\" width=\"150\"><b>770,00 €</b></td>\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("   <td align=\"left\"><font size=\"-1\"><b>TOTAL</b></font></td>\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("   <td align=\"left\"><font size=\"-1\">Otro</font></td>\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("Generado por Balanzo el miércoles, 16 diciembre, 2026</font></p>\r\n"
                        "</body>\r\n</html>\r\n"),
              std::string::npos);
    // The name is built from the account alone, with no period in it, so reports of different
    // months for one account get the same file name.
    EXPECT_EQ(ReportHtmlFileName(QStringLiteral("Casa")), QStringLiteral("Estado - Casa.htm"));
}

} // namespace
