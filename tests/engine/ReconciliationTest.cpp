// Reconciling with a statement: the difference, the reconciled marks and
// dates, the adjustment entry and the refusals.
#include "engine/Reconciliation.h"
#include "engine/AccountStatus.h"
#include "model/FixedTexts.h"
#include "support/EntryBuilder.h"
#include "support/FakeAccountView.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// The three dates lie apart in time, so a check on a stored date tells which one was used: today
// is 16/12/2026, the statement's date 30/11/2026 and the earlier reconciliation 31/10/2026.
const TDateTime kToday = encodeDate(2026, 12, 16);
const TDateTime kStatementDate = encodeDate(2026, 11, 30);
const TDateTime kEarlier = encodeDate(2026, 10, 31);

// GoogleTest builds this fixture anew for each test, so the document and the message list start
// empty. A test that loops over cases shares one fixture and has to clear them itself.
class ReconciliationTest : public ::testing::Test
{
protected:
    TDataObject document;
    ScriptedMessages messages;

    // The fixed date is set through a free function and would outlive the fixture, so TearDown
    // sets it back to NoDate.
    void SetUp() override { setFixedToday(kToday); }
    void TearDown() override { setFixedToday(NoDate); }

    // Amounts are texts with a decimal comma, and an empty text leaves that side unused. The mark
    // is "P" for pointed, "R" for reconciled or empty for neither.
    TApunte &add(TDateTime date,
                 const char *debit,
                 const char *credit,
                 const char *mark,
                 TDateTime pointed = NoDate)
    {
        return Entry(date).debit(debit).credit(credit).mark(mark, pointed).addTo(document);
    }

    // A pointed balance of 150,00: 200,00 in and 125,00 out pointed, 75,00
    // reconciled last month; and an entry not pointed.
    void pointed150()
    {
        // The balance is 200,00 - 125,00 + 75,00 = 150,00; counting the unmarked 12,00 as well
        // would give 138,00. Tests read these entries by index, 0 to 3 in the order added, so a
        // new one belongs at the end.
        add(encodeDate(2026, 11, 2), "", "200,00", "P", encodeDate(2026, 11, 20));
        add(encodeDate(2026, 11, 5), "125,00", "", "P", encodeDate(2026, 11, 20));
        add(encodeDate(2026, 10, 3), "", "75,00", "R", kEarlier);
        add(encodeDate(2026, 11, 28), "12,00", "", "");
    }
};

} // namespace

// A statement text that cannot be read counts as zero here, so "-", "" and "abc" leave the whole
// pointed balance, 150,00, as the difference. The sign follows pointed minus statement: 150,00 -
// 160,00 gives -10,00.
TEST_F(ReconciliationTest, StatementDifferenceIsPointedMinusStatementToTheCent)
{
    pointed150();
    struct Case
    {
        const char *statement;
        const char *difference;
    };
    const Case cases[] = {
        {"150,00", "0,00"},
        {"140,00", "10,00"},
        {"160,00", "-10,00"},
        {"-", "150,00"},
        {"", "150,00"},
        {"abc", "150,00"},
        // A crumb below the cent is no difference and never reads "-0,00".
        {"150,001", "0,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(StatementDifferenceText(document, c.statement), c.difference);
    }
}

TEST_F(ReconciliationTest, DoubleCrumbsAreNoDifference)
{
    // 0,10 + 0,20 is not 0,30 in doubles.
    add(kStatementDate, "", "0,10", "P");
    // The sum is 0.30000000000000004 in doubles, so comparing the raw difference with zero would
    // refuse this statement.
    add(kStatementDate, "", "0,20", "P");
    EXPECT_EQ(StatementDifferenceText(document, "0,30"), "0,00");
    // Reconcile must agree with the text: a difference shown as 0,00 has to be accepted as
    // balanced.
    EXPECT_EQ(Reconcile(document, {kStatementDate, "0,30"}, messages).step,
              ReconcileStep::Reconciled);
}

TEST_F(ReconciliationTest, MatchingStatementReconcilesEveryPointedEntry)
{
    pointed150();
    const ReconcileResult result = Reconcile(document, {kStatementDate, "150,00"}, messages);

    ASSERT_EQ(result.step, ReconcileStep::Reconciled);
    // Marks and dates changed, so a refresh is asked for, but no entry was created and the pointer
    // stays null.
    EXPECT_EQ(result.change.refresh, BalanceRefresh::Sorted);
    EXPECT_EQ(result.change.entry, nullptr);
    EXPECT_EQ(document.Apuntes[0].P, "R");
    // The entry was pointed on 20/11/2026; reconciling replaces that date with the statement's.
    EXPECT_EQ(document.Apuntes[0].DATEP, kStatementDate);
    EXPECT_EQ(document.Apuntes[1].P, "R");
    EXPECT_EQ(document.Apuntes[1].DATEP, kStatementDate);
    // Reconciled earlier: keeps its date. Not pointed: stays so.
    EXPECT_EQ(document.Apuntes[2].DATEP, kEarlier);
    EXPECT_EQ(document.Apuntes[3].P, "");
    EXPECT_EQ(document.Apuntes[3].DATEP, NoDate);
    EXPECT_EQ(document.Cuenta.RAPP, kStatementDate);
    EXPECT_TRUE(document.AccountModified);
    EXPECT_EQ(result.reconciledCaption, QStringLiteral("Conciliada el 30/11/2026"));
    // The caption rebuilt from the account must equal the one returned, or the text would change
    // when the status is next drawn from the account.
    EXPECT_EQ(ansiToQString(StatusCaptions(document.Cuenta).first), result.reconciledCaption);
    // ASSERT ends the test here if the list is empty, because the next lines index its first
    // element.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Inform"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Conciliar"));
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("La conciliación se ha realizado con éxito"));
}

// NoDate in the statement's inputs is replaced by today before anything is stored, so the entries,
// the account and the caption all carry 16/12/2026.
TEST_F(ReconciliationTest, EmptyStatementDateReconcilesOnToday)
{
    pointed150();
    const ReconcileResult result = Reconcile(document, {NoDate, "150,00"}, messages);
    ASSERT_EQ(result.step, ReconcileStep::Reconciled);
    EXPECT_EQ(document.Apuntes[0].DATEP, kToday);
    EXPECT_EQ(document.Cuenta.RAPP, kToday);
    EXPECT_EQ(result.reconciledCaption, QStringLiteral("Conciliada el 16/12/2026"));
}

// The difference text reads a missing balance as zero, but Reconcile refuses it with a warning. A
// dash between spaces counts as missing too. An unbalanced statement is reported through the step
// alone, with no message.
TEST_F(ReconciliationTest, RefusalsChangeNothing)
{
    struct Case
    {
        const char *statement;
        ReconcileStep step;
        bool warned;
    };
    const Case cases[] = {
        {"", ReconcileStep::BalanceMissing, true},
        {" - ", ReconcileStep::BalanceMissing, true},
        {"140,00", ReconcileStep::Unbalanced, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        // The cases share one document, so entries, flag and messages are reset before each. RAPP
        // needs no reset because a refusal leaves it at NoDate; a case that succeeds would need
        // one.
        document.ClearEntries();
        document.AccountModified = false;
        messages.shown.clear();
        pointed150();
        const ReconcileResult result = Reconcile(document, {kStatementDate, c.statement}, messages);
        EXPECT_EQ(result.step, c.step);
        EXPECT_FALSE(result.change.changed());
        EXPECT_EQ(document.Apuntes[0].P, "P");
        EXPECT_EQ(document.Cuenta.RAPP, NoDate);
        EXPECT_FALSE(document.AccountModified);
        ASSERT_EQ(messages.shown.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
            EXPECT_EQ(messages.shown[0].text,
                      QString::fromUtf8("La introducción del saldo final del extracto es "
                                        "obligatorio"));
        }
    }
}

// The sign of the difference picks the side of the adjustment. With 150,00 pointed, a statement of
// 140,00 leaves 10,00 too much, booked as a debit; 160,00 leaves -10,00, booked as a credit of
// 10,00.
TEST_F(ReconciliationTest, AdjustmentMakesUpTheDifferenceThenReconciles)
{
    struct Case
    {
        const char *name;
        const char *statement; // pointed: 150,00
        const char *type;
        const char *debit;
        const char *credit;
    };
    const Case cases[] = {
        {"pointed balance too high: an expense", "140,00", kExpenseText, "10,00", ""},
        {"pointed balance too low: an income", "160,00", kIncomeText, "", "10,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        document.ClearEntries();
        messages.shown.clear();
        add(encodeDate(2026, 11, 2), "", "150,00", "P");
        // The plain call has to fail first, which shows that the adjustment is what closes the
        // gap.
        ASSERT_EQ(Reconcile(document, {kStatementDate, c.statement}, messages).step,
                  ReconcileStep::Unbalanced);

        const ReconcileResult result
            = AdjustAndReconcile(document, {kStatementDate, c.statement}, messages);
        ASSERT_EQ(result.step, ReconcileStep::Reconciled);
        EXPECT_EQ(result.change.refresh, BalanceRefresh::Sorted);
        ASSERT_NE(result.change.entry, nullptr);
        const TApunte &adjustment = *result.change.entry;
        EXPECT_EQ(adjustment.DATE, kStatementDate);
        EXPECT_EQ(adjustment.DATEVALUE, kStatementDate);
        EXPECT_EQ(adjustment.TYPE, c.type);
        EXPECT_EQ(adjustment.DEBIT, c.debit);
        EXPECT_EQ(adjustment.CREDIT, c.credit);
        EXPECT_EQ(adjustment.TIERS, "Balanzo");
        // Texts with accents pass through ansi() before they are compared with the document's
        // strings; plain ASCII texts are compared as they stand.
        EXPECT_EQ(adjustment.NOTES, ansi("Ajuste para la conciliación el 30/11/2026"));
        EXPECT_TRUE(adjustment.CAT.empty() && adjustment.Splits.empty());
        EXPECT_TRUE(adjustment.LIAISON.empty() && adjustment.ID_LIEN.empty());
        // Reconciled with the rest, the adjustment included.
        EXPECT_EQ(adjustment.P, "R");
        EXPECT_EQ(adjustment.DATEP, kStatementDate);
        // Numbers start at 0, so the adjustment, added after the single pointed entry, gets 1.
        EXPECT_EQ(adjustment.SequenceNumber, 1);
        EXPECT_EQ(document.Apuntes[0].P, "R");
        // Worked out again from the document: 150,00 - 10,00 - 140,00 in the first case, 150,00 +
        // 10,00 - 160,00 in the second.
        EXPECT_EQ(StatementDifferenceText(document, c.statement), "0,00");
        EXPECT_EQ(document.Cuenta.RAPP, kStatementDate);
        EXPECT_TRUE(document.AccountModified);
    }
}

// The replacement of an empty date by today has to reach the new entry's date and its note as well
// as the account.
TEST_F(ReconciliationTest, AdjustmentWithoutStatementDateIsDatedToday)
{
    add(encodeDate(2026, 11, 2), "", "150,00", "P");
    const ReconcileResult result = AdjustAndReconcile(document, {NoDate, "140,00"}, messages);
    ASSERT_NE(result.change.entry, nullptr);
    EXPECT_EQ(result.change.entry->DATE, kToday);
    EXPECT_EQ(result.change.entry->NOTES, ansi("Ajuste para la conciliación el 16/12/2026"));
    EXPECT_EQ(document.Cuenta.RAPP, kToday);
}

// Reading the empty balance as zero would book an adjustment of 150,00, so the refusal must come
// before any entry is added.
TEST_F(ReconciliationTest, NoAdjustmentWithoutStatementBalance)
{
    add(encodeDate(2026, 11, 2), "", "150,00", "P");
    const ReconcileResult result = AdjustAndReconcile(document, {kStatementDate, ""}, messages);
    EXPECT_EQ(result.step, ReconcileStep::BalanceMissing);
    EXPECT_EQ(document.Apuntes.count(), 1);
    EXPECT_FALSE(document.AccountModified);
}

TEST_F(ReconciliationTest, StatementBalanceFeedsEveryRefresh)
{
    pointed150();
    FakeAccountView view;
    // The one fake is passed for both view parameters, and the captions it keeps show 150,00 -
    // 140,00 = 10,00.
    RefreshBalances(document, "140,00", view, view, false);
    EXPECT_EQ(view.captions.statementDifference, QStringLiteral("10,00"));
    EXPECT_FALSE(view.captions.differenceIsZero);

    // The initial date is read from the fixed today, so this check depends on SetUp having run.
    const StatementInputs initial = StatementInputs::initial();
    EXPECT_EQ(initial.date, kToday);
    EXPECT_EQ(initial.balanceText, "0");
}
