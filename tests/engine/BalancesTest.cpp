/*
 * Checks how the entries of an account add up to balances, and how those balances become captions
 * and alert texts. The tests fill a document with entries whose amounts are decimal-comma texts,
 * run the engine on it, then compare the returned sums, the values written back or what a fake
 * view received. ComputeBalances returns sums and also leaves running balances on the entries and
 * a stored balance in the header, so the document's state after a call matters too. A list out of
 * date order has to be sorted before it is computed. The fixture pins today's date, on which some
 * balances depend.
 */
#include "engine/Balances.h"
#include "engine/AccountStatus.h"
#include "support/EntryBuilder.h"
#include "support/FakeAccountView.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

const TDateTime kToday = encodeDate(2026, 12, 16);

struct EntryValues
{
    TDateTime date;
    TDateTime valueDate;
    const char *debit;
    const char *credit;
    const char *mark;
};

class BalancesTest : public ::testing::Test
{
protected:
    TDataObject document;
    FakeAccountView view;

    // The fixed date is set outside the fixture object, so TearDown has to undo it or it would
    // carry over into whichever test runs next.
    void SetUp() override { setFixedToday(kToday); }
    void TearDown() override { setFixedToday(NoDate); }

    // Appends in call order and does not sort, so a test controls the list order by the order of
    // its calls. The reference returned is the one addTo hands back.
    TApunte &add(const EntryValues &values)
    {
        return Entry(values.date)
            .valueDate(values.valueDate)
            .debit(values.debit)
            .credit(values.credit)
            .mark(values.mark)
            .addTo(document);
    }
};

} // namespace

TEST_F(BalancesTest, EachBalanceCountsWhatItShould)
{
    struct Case
    {
        const char *name;
        EntryValues entry;
        double total, valueDate, today, pointed;
    };
    // A TDateTime counts days, so adding 1 gives the same time on the next day.
    const TDateTime tomorrow = kToday + 1;
    // The total ignores dates, the today balance leaves out entries dated later, and the value
    // date balance leaves out later value dates. An entry without a value date still counts there,
    // hence -4.5 in three columns. In the last row "1.000,00" is no number because of its
    // thousands point, so that credit adds 0 rather than 1000.
    const Case cases[] = {
        {"dated tomorrow", {tomorrow, tomorrow, "", "10,00", ""}, 10, 0, 0, 0},
        {"value date tomorrow", {kToday, tomorrow, "", "10,00", ""}, 10, 0, 10, 0},
        {"no value date", {kToday, NoDate, "4,50", "", ""}, -4.5, -4.5, -4.5, 0},
        {"pointed", {kToday, kToday, "", "3,00", "P"}, 3, 3, 3, 3},
        {"reconciled counts as pointed", {kToday, kToday, "", "3,00", "R"}, 3, 3, 3, 3},
        {"both amounts are summed", {kToday, kToday, "1,00", "3,00", ""}, 2, 2, 2, 0},
        {"an amount that does not convert is 0",
         {kToday, kToday, "abc", "1.000,00", ""},
         0,
         0,
         0,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one document; without this each row would also sum the entries of the
        // rows before it.
        document.ClearEntries();
        add(c.entry);
        const Balances b = ComputeBalances(document, "");
        EXPECT_DOUBLE_EQ(b.total, c.total);
        EXPECT_DOUBLE_EQ(b.valueDate, c.valueDate);
        EXPECT_DOUBLE_EQ(b.today, c.today);
        EXPECT_DOUBLE_EQ(b.pointed, c.pointed);
    }
}

// The difference is the pointed balance minus the statement amount. The single entry is pointed,
// so "-20,5" gives 150 + 20.5 = 170.5, while a text that does not convert leaves the full 150.
TEST_F(BalancesTest, StatementDifferenceTakesOddTextsAsZero)
{
    add({kToday, kToday, "", "150,00", "P"});
    struct Case
    {
        const char *statement;
        double difference;
    };
    for (const Case &c :
         {Case{"", 150}, Case{"-", 150}, Case{"abc", 150}, Case{"150,00", 0}, Case{"-20,5", 170.5}})
        EXPECT_DOUBLE_EQ(ComputeBalances(document, c.statement).statementDifference, c.difference)
            << c.statement;
}

// Sorting turns 100, -30, +10 into -30, +10, 100, which makes the running balances -30, -20 and
// 80. Were the two entries of the same day swapped, the first would read 10 instead of -30.
TEST_F(BalancesTest, RunningBalancesFollowTheListOrderAndEqualDatesKeepTheirOrder)
{
    add({kToday, kToday, "", "100,00", ""});
    add({kToday - 5, kToday - 5, "30,00", "", ""});
    add({kToday - 5, kToday - 5, "", "10,00", ""});
    // Running balances accumulate in list order, so this has to come first. Unsorted they would be
    // 100, 70 and 80.
    document.SortEntries();
    ComputeBalances(document, "");
    ASSERT_EQ(document.Apuntes.count(), 3);
    EXPECT_EQ(document.Apuntes.at(0).SequenceNumber, 1);
    EXPECT_EQ(document.Apuntes.at(1).SequenceNumber, 2);
    EXPECT_DOUBLE_EQ(document.Apuntes.at(0).RunningBalance, -30);
    EXPECT_DOUBLE_EQ(document.Apuntes.at(1).RunningBalance, -20);
    EXPECT_DOUBLE_EQ(document.Apuntes.at(2).RunningBalance, 80);
    // The header keeps the balance as an integer in ten-thousandths: 80.00 is stored as 800000.
    EXPECT_EQ(document.Cuenta.StoredBalance, 800000);
}

TEST_F(BalancesTest, RefreshShowsEveryCaption)
{
    document.Cuenta.CONTREVALEUR = true;
    // With 1 the rate multiplies: 1000.00 at a rate of 2 shows as 2.000,00 USD.
    document.Cuenta.CONTREOPP = 1;
    document.Cuenta.CONTRETAUX = 2;
    document.Cuenta.CONTREMONEY = "USD";
    add({kToday, kToday, "", "1200,00", "P"});
    add({kToday - 1, kToday - 1, "200,00", "", ""});
    // One fake fills both view parameters, so its counters below cover the calls made through
    // either. The last argument asks for the entries to be sorted first; the filtered test passes
    // false.
    RefreshBalances(document, "1000", view, view, true);

    EXPECT_EQ(view.captions.valueDate, QString::fromUtf8("Saldo valor: 1.000,00 €"));
    EXPECT_EQ(view.captions.today, QString::fromUtf8("Saldo hoy: 1.000,00 €"));
    EXPECT_EQ(view.captions.pointed, QString::fromUtf8("Saldo punteado: 1.200,00 €"));
    EXPECT_EQ(view.captions.balance, QString::fromUtf8("Saldo: 1.000,00 € / 2.000,00 USD"));
    EXPECT_EQ(view.captions.entryCount, QStringLiteral("2 apuntes"));
    // Pointed 1200.00 minus the statement's 1000.00. The unpointed debit of 200.00 lowers the
    // other balances but not this one.
    EXPECT_EQ(view.captions.statementDifference, QStringLiteral("200,00"));
    EXPECT_FALSE(view.captions.differenceIsZero);
    EXPECT_EQ(document.Apuntes.at(0).SequenceNumber, 1) << "sorted first";
    EXPECT_EQ(view.entryRefreshes, 1);
    EXPECT_EQ(view.poolRefreshes, 1);
    // The lists are refreshed while the busy state is on, and the depth of 0 afterwards shows that
    // each begin was matched by an end.
    EXPECT_EQ(view.busyDepthWhileRefreshing, 1);
    EXPECT_EQ(view.depth(), 0);
}

TEST_F(BalancesTest, FilteredRefreshAddsTheVisiblePointedBalanceAndCount)
{
    document.Cuenta.CONTREVALEUR = true;
    // With 0 the rate divides. The caption's 25,00 is the visible 50.00 divided by 2, while the
    // 150,00 before it covers all entries.
    document.Cuenta.CONTREOPP = 0;
    document.Cuenta.CONTRETAUX = 2;
    document.Cuenta.CONTREMONEY = "Divisa"; // cut to its four characters
    add({kToday, kToday, "", "100,00", "P"});
    add({kToday, kToday, "", "50,00", "P"});
    // Lets through just the second entry, so hidden and visible amounts differ in the figures
    // checked below.
    view.filter = [](const TApunte &entry) {
        return entry.CREDIT == "50,00";
    };
    RefreshBalances(document, "", view, view, false);
    EXPECT_EQ(view.captions.pointed,
              QString::fromUtf8("Saldo punteado: 150,00 € (50,00 € filtrado)"));
    EXPECT_EQ(view.captions.balance, QString::fromUtf8("Saldo: 150,00 € / 25,00 Divi"));
    EXPECT_EQ(view.captions.entryCount, QStringLiteral("1 (2) apuntes"));
    EXPECT_DOUBLE_EQ(document.Apuntes.at(1).RunningBalance, 50) << "visible entries only";
    EXPECT_EQ(document.Cuenta.StoredBalance, 1500000) << "the header keeps the whole total";

    // A second refresh shows the same, it does not pile up.
    RefreshBalances(document, "", view, view, false);
    EXPECT_EQ(view.captions.balance, QString::fromUtf8("Saldo: 150,00 € / 25,00 Divi"));
}

// The amount is converted without its sign, so a debit of 6.01 gives 6.01 / 166.386 = 0.036, shown
// as 0,04. An entry with no amount gives "0,00" without the currency. No entry, or the
// countervalue switched off, gives an empty text.
TEST_F(BalancesTest, CountervalueOfTheFocusedEntry)
{
    TCuenta header;
    header.CONTREVALEUR = true;
    header.CONTREOPP = 0;
    header.CONTRETAUX = 166.386;
    header.CONTREMONEY = "Pts";
    TApunte entry;
    entry.DEBIT = "6,01";
    EXPECT_EQ(EntryCountervalueText(header, &entry), "0,04 Pts");
    entry.DEBIT.clear();
    EXPECT_EQ(EntryCountervalueText(header, &entry), "0,00");
    entry.CREDIT = "1000,00";
    header.CONTREOPP = 1;
    EXPECT_EQ(EntryCountervalueText(header, &entry), "166.386,00 Pts");
    EXPECT_EQ(EntryCountervalueText(header, nullptr), "");
    header.CONTREVALEUR = false;
    EXPECT_EQ(EntryCountervalueText(header, &entry), "");
}

TEST_F(BalancesTest, AlertTexts)
{
    struct Case
    {
        const char *name;
        const char *credit;
        bool overdraftAlert;
        bool maximumAlert;
        const char *maximum;
        const char *expected;
    };
    // The expected texts are single-byte Windows-1252, where \x80 is the euro sign and \xE1 is á.
    // A hex escape swallows any hex digits after it, so take care when changing the character that
    // follows one.
    const Case cases[] = {
        {"no alert kind on", "-100,00", false, false, "0,00", ""},
        {"balance at the overdraft limit", "-500,00", true, false, "0,00", kNoAlert},
        {"one cent past it",
         "-500,01",
         true,
         false,
         "0,00",
         "- El importe de descubierto autorizado (fijado a 500,00 \x80) ha sido superado por "
         "0,01 \x80.\r\r"},
        {"balance equal to the maximum", "1000,00", false, true, "1000,00", kNoAlert},
        {"above the maximum",
         "1500,00",
         false,
         true,
         "1000,00",
         "- El saldo m\xE1ximo fijado a 1000,00 \x80 ha sido superado por 500,00 \x80.\r  Puede "
         "ahorrar o invertir.\r\r"},
        {"a maximum that is not a number", "-900,00", true, false, "mucho", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        document.ClearEntries();
        // A negative credit makes the balance equal to the row's figure, with no need for a debit
        // column.
        add({kToday, kToday, "", c.credit, ""});
        document.Cuenta.DECOUVERTAUTORISE = "500,00";
        document.Cuenta.MONTANTMAX = c.maximum;
        document.Cuenta.ALERTEDECAUTORISE = c.overdraftAlert;
        document.Cuenta.ALERTEMONTANTMAX = c.maximumAlert;
        EXPECT_EQ(BuildAlertText(document, ""), c.expected);
    }
    document.ClearEntries();
    // The last row left "mucho" here, which would make the result empty instead of kNoAlert.
    document.Cuenta.MONTANTMAX = "0,00";
    document.Cuenta.ALERTEDECAUTORISE = true;
    EXPECT_EQ(BuildAlertText(document, ""), kNoAlert) << "an account without entries";
}

// kNoAlert counts as no alert, so it never shows up in front of the list. When both texts exist
// they are joined by two carriage returns, and with the header's flag off the list is dropped
// while the alert stays.
TEST_F(BalancesTest, OpeningAlertAddsTheGeneratedScheduledEntries)
{
    TCuenta header;
    header.ALERTEECHEANCES = true;
    EXPECT_EQ(OpeningAlertText(header, kNoAlert, ""), "");
    EXPECT_EQ(OpeningAlertText(header, kNoAlert, "lista"), "lista");
    EXPECT_EQ(OpeningAlertText(header, "alerta", "lista"), "alerta\r\rlista");
    header.ALERTEECHEANCES = false;
    EXPECT_EQ(OpeningAlertText(header, "alerta", "lista"), "alerta");
}

// The first caption comes from RAPP and reads "No conciliada" until that date is set; the second
// comes from PRECEDENT. An unknown mark gives an empty text.
TEST_F(BalancesTest, StatusCaptionsAndMarks)
{
    TCuenta header;
    header.PRECEDENT = encodeDate(2013, 1, 5);
    EXPECT_EQ(StatusCaptions(header),
              std::make_pair(AnsiString("No conciliada"), AnsiString("Modificada el 05/01/2013")));
    header.RAPP = encodeDate(2013, 1, 2);
    EXPECT_EQ(StatusCaptions(header).first, "Conciliada el 02/01/2013");
    EXPECT_EQ(MarkText("P"), "Punteado");
    EXPECT_EQ(MarkText("R"), "Conciliado");
    EXPECT_EQ(MarkText("x"), "");
}

// An end without a begin must not push the depth below zero, or the next begin would not switch
// the busy state on. Of the nested calls just the outermost pair counts as a change: one on, one
// off.
TEST(BusyIndicator, NestsAndIgnoresAnEndTooMany)
{
    FakeAccountView view;
    view.EndBusy();
    EXPECT_EQ(view.busyChanges, 0);
    view.BeginBusy();
    view.BeginBusy();
    view.EndBusy();
    EXPECT_EQ(view.busyChanges, 1);
    view.EndBusy();
    EXPECT_EQ(view.busyChanges, 2);
    EXPECT_EQ(view.depth(), 0);
}

TEST_F(BalancesTest, SumsAreExactInCents)
{
    // 0.1 has no exact binary form: summed as doubles, ten of them are not 1.
    for (int i = 0; i < 10; ++i)
        add({kToday, kToday, "", "0,10", "P"});
    add({kToday, kToday, "0,30", "", ""});
    const Balances balances = ComputeBalances(document, "0,70");
    // EXPECT_EQ is deliberate: EXPECT_DOUBLE_EQ tolerates a few units in the last place and would
    // accept the rounding error this test is about.
    EXPECT_EQ(balances.total, 0.7);
    EXPECT_EQ(balances.pointed, 1.0);
    // Subtracting the doubles 1.0 and 0.7 does not give exactly the double 0.3, so this one check
    // needs a tolerance.
    EXPECT_NEAR(balances.statementDifference, 0.3, 1e-12);
    EXPECT_EQ(document.Apuntes.at(9).RunningBalance, 1.0);
    EXPECT_EQ(document.Cuenta.StoredBalance, 7000);
    EXPECT_FALSE(balances.outOfRange);
}

// 999999999999,99 is the largest amount accepted; one cent more already counts as 0, as does
// 1e308. So the first total equals the third entry alone.
TEST_F(BalancesTest, AmountsBeyondTheRangeCountNothingAndSumsNeverWrapRound)
{
    add({kToday, kToday, "", "1e308", ""});
    add({kToday, kToday, "", "1000000000000,00", ""});
    add({kToday, kToday, "", "999999999999,99", ""});
    EXPECT_EQ(ComputeBalances(document, "").total, 999999999999.99);

    // Only about 92,000 entries of the largest amount leave the range.
    document.ClearEntries();
    for (int i = 0; i < 93000; ++i)
        add({kToday, kToday, "", "999999999999,99", ""});
    // 93,000 times almost 1e12 is about 9.3e16, or 9.3e18 cents, just over the 9.22e18 that a
    // signed 64-bit integer can hold.
    const Balances balances = ComputeBalances(document, "");
    EXPECT_TRUE(balances.outOfRange);
    EXPECT_GT(balances.total, 9.2e16) << "stopped at the end of the range, not wrapped negative";
    EXPECT_TRUE(MakeBalanceCaptions(document.Cuenta, balances, nullptr, 93000, 93000)
                    .balance.endsWith(QStringLiteral("(fuera de rango)")));
}
