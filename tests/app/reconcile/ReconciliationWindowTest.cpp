// The reconciliation window driven as a user would beside the main window:
// the statement typed, the difference following each key, reconciling a
// balanced statement, the choice between pointing on and the adjustment
// entry, the refusals, and the fields every balance refresh reads.
#include "app/ui/reconcile/ReconciliationWindow.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/DateEdit.h"
#include "engine/AccountStatus.h"
#include "model/FixedTexts.h"
#include "ports/Headless.h"
#include "support/ScriptedMessages.h"
#include "support/Utf8Texts.h"
#include "support/WindowPictures.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Three distinct days, so that an assertion on a date tells where it came from: today, the
// statement, or a reconciliation made earlier.
const TDateTime kToday = encodeDate(2026, 12, 16);
const TDateTime kStatementDate = encodeDate(2026, 11, 30);
const TDateTime kEarlier = encodeDate(2026, 10, 31);

// The main window's side, as it must be wired: every refresh reads the
// statement the window edits and hands the difference back to it.
class MainWindowSide final : public HeadlessAccountView
{
public:
    // Not owned. build() must point it at the new window before the first refresh, because
    // showBalances() uses it without a null check.
    TFormRapp *window = nullptr;
    std::function<bool(const TApunte &)> filter; // the grid's; none: not filtered

    bool entriesFiltered() const override { return bool(filter); }
    bool isEntryShown(const TApunte &entry) const override { return !filter || filter(entry); }
    // Closes the loop that a key press starts: the window emits balancesChanged, the fixture calls
    // RefreshBalances(), and the result comes back here to be written on the window's label. The
    // copy in captions lets a test compare what was computed with what the window shows.
    void showBalances(const BalanceCaptions &shown) override
    {
        captions = shown;
        window->showDifference(shown.statementDifference, shown.differenceIsZero);
    }
};

// Owns a document and the window that edits its statement, and connects the window's signals as a
// main window would. A test may call build() again to get back the same four entries.
class ReconciliationWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixed before build(), since the initial statement takes its date from today.
        setFixedToday(kToday);
        build();
    }

    // A new account and window: a pointed balance of 150,00 (200,00 in and
    // 125,00 out pointed, 75,00 reconciled last month) and an entry not
    // pointed.
    void build()
    {
        // The old window was given the old document, so it is destroyed before that document is
        // replaced below. side keeps its filter and last captions across a rebuild.
        window.reset();
        messages.shown.clear();
        refreshes.clear();
        added.clear();
        caption.clear();
        documentHeld = std::make_unique<TDataObject>();
        add(encodeDate(2026, 11, 2), "", "200,00", "P", encodeDate(2026, 11, 20));
        add(encodeDate(2026, 11, 5), "125,00", "", "P", encodeDate(2026, 11, 20));
        add(encodeDate(2026, 10, 3), "", "75,00", "R", kEarlier);
        // Unmarked, so it stays out of the pointed balance: 200 - 125 + 75 = 150, where counting
        // this entry would give 138.
        add(encodeDate(2026, 11, 28), "12,00", "", "");

        statement = StatementInputs::initial();
        window = std::make_unique<TFormRapp>(document(), statement, messages);
        side.window = window.get();
        // The refresh reads statement.balanceText at the moment of the signal, so the window has
        // to store the new text before it emits. side goes in twice: the same object answers the
        // filter questions and receives the captions.
        QObject::connect(window.get(), &TFormRapp::balancesChanged, [this](bool sortFirst) {
            refreshes.push_back(sortFirst);
            RefreshBalances(document(), statement.balanceText, side, side, sortFirst);
        });
        QObject::connect(window.get(), &TFormRapp::entryAdded, [this](TApunte *entry) {
            added.push_back(entry);
        });
        QObject::connect(window.get(),
                         &TFormRapp::reconciledCaptionChanged,
                         [this](const QString &shown) { caption = shown; });
    }
    void TearDown() override { setFixedToday(NoDate); }

    void add(TDateTime date,
             const char *debit,
             const char *credit,
             const char *mark,
             TDateTime pointed = NoDate)
    {
        auto entry = std::make_unique<TApunte>();
        entry->DATE = date;
        entry->DATEVALUE = date;
        entry->DEBIT = debit;
        entry->CREDIT = credit;
        entry->P = mark;
        entry->DATEP = pointed;
        document().AppendEntry(std::move(entry));
    }

    // Types the statement balance over what the field holds.
    void typeBalance(const char *balance)
    {
        // With everything selected, the first key replaces the old text instead of joining it.
        // Keys are sent one by one, so "150" passes through 1 and 15, with a refresh at each step.
        window->balanceEdit()->setFocus();
        window->balanceEdit()->selectAll();
        QTest::keyClicks(window->balanceEdit(), QString::fromLatin1(balance));
    }

    // Finds an entry by its exact amount texts: the first match in list order, or null if there is
    // none. The tests dereference the result directly, so the pair has to exist; the four pairs
    // set by build() are distinct.
    const TApunte *entryWith(const char *debit, const char *credit) const
    {
        for (const TApunte &entry : documentHeld->Apuntes)
            if (entry.DEBIT == debit && entry.CREDIT == credit)
                return &entry;
        return nullptr;
    }

    int countMarked(const char *mark) const
    {
        int count = 0;
        for (const TApunte &entry : documentHeld->Apuntes)
            count += entry.P == mark ? 1 : 0;
        return count;
    }

    TDataObject &document() { return *documentHeld; }

    // Declared before the window so that it outlives it: members are destroyed in reverse order,
    // and the window was built on the document, the messages and the statement.
    std::unique_ptr<TDataObject> documentHeld;
    ScriptedMessages messages;
    MainWindowSide side;
    StatementInputs statement;
    std::unique_ptr<TFormRapp> window;
    std::vector<bool> refreshes;
    std::vector<TApunte *> added;
    QString caption;
};

} // namespace

TEST_F(ReconciliationWindowTest, ABalancedStatementReconcilesThePointedEntriesOnItsDate)
{
    window->showWindow();
    EXPECT_TRUE(window->isOpen());
    EXPECT_FALSE(window->isExpanded());
    grabFor(*window, "reconcile-compact");
    window->dateEdit()->setDate(kStatementDate);
    typeBalance("150");
    EXPECT_EQ(window->differenceLabel()->text(), QStringLiteral("0,00"));

    QTest::mouseClick(window->reconcileButton(), Qt::LeftButton);

    EXPECT_EQ(countMarked("P"), 0);
    EXPECT_EQ(countMarked("R"), 3);
    EXPECT_EQ(entryWith("", "200,00")->DATEP, kStatementDate);
    EXPECT_EQ(entryWith("125,00", "")->DATEP, kStatementDate);
    // Reconciled last month: the old date stays.
    EXPECT_EQ(entryWith("", "75,00")->DATEP, kEarlier);
    EXPECT_EQ(entryWith("12,00", "")->P, "");
    EXPECT_EQ(document().Cuenta.RAPP, kStatementDate);
    EXPECT_TRUE(document().AccountModified);
    EXPECT_EQ(caption, QStringLiteral("Conciliada el 30/11/2026"));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().kind, QStringLiteral("Inform"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Conciliar"));
    EXPECT_EQ(messages.shown.back().text, q("La conciliación se ha realizado con éxito"));
    ASSERT_FALSE(refreshes.empty());
    EXPECT_TRUE(refreshes.back()) << "reconciled entries are sorted again";
    EXPECT_TRUE(added.empty());
    EXPECT_FALSE(window->isOpen());
}

TEST_F(ReconciliationWindowTest, AStatementThatDiffersOffersTheAdjustmentEntry)
{
    // The difference is the pointed balance less the statement, and the adjustment has to cancel
    // it. 150 - 140 = 10 is too much in the account, so an expense with a debit of 10,00 brings it
    // to 140; 150 - 160 = -10 needs an income, with the amount written unsigned as a credit. One
    // cent is enough to be offered the choice.
    struct Case
    {
        const char *statement;
        const char *difference;
        const char *type;
        const char *debit;
        const char *credit;
    };
    // The pointed balance is 150,00.
    const Case cases[] = {
        {"140", "10,00", kExpenseText, "10,00", ""},
        {"160", "-10,00", kIncomeText, "", "10,00"},
        {"149,99", "0,01", kExpenseText, "0,01", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        // The previous case left its entries reconciled and one adjustment added, so the balance
        // of 150,00 must be rebuilt.
        build();
        window->showWindow();
        window->dateEdit()->setDate(kStatementDate);
        typeBalance(c.statement);
        const int entries = document().Apuntes.count();

        QTest::mouseClick(window->reconcileButton(), Qt::LeftButton);
        // Nothing changes until the user chooses.
        EXPECT_TRUE(window->isExpanded());
        EXPECT_TRUE(window->choiceGroup()->isVisible());
        EXPECT_TRUE(window->isOpen());
        EXPECT_EQ(window->differenceLabel()->text(), QString::fromLatin1(c.difference));
        EXPECT_EQ(window->differenceLabel()->palette().color(QPalette::WindowText),
                  QColor(Qt::red));
        EXPECT_EQ(document().Apuntes.count(), entries);
        EXPECT_EQ(countMarked("P"), 2);
        EXPECT_TRUE(messages.shown.empty());
        grabFor(*window, "reconcile-full");

        // The choice alone changes nothing until Next is pressed; pointing on is what is checked
        // by default.
        window->adjustButton()->setChecked(true);
        QTest::mouseClick(window->nextButton(), Qt::LeftButton);

        ASSERT_EQ(document().Apuntes.count(), entries + 1);
        ASSERT_EQ(added.size(), 1u);
        const TApunte &adjustment = *added.front();
        EXPECT_EQ(adjustment.TYPE, c.type);
        EXPECT_EQ(adjustment.DEBIT, c.debit);
        EXPECT_EQ(adjustment.CREDIT, c.credit);
        EXPECT_EQ(adjustment.DATE, kStatementDate);
        EXPECT_EQ(adjustment.TIERS, kProgramName);
        EXPECT_EQ(adjustment.NOTES, ansi("Ajuste para la conciliación el 30/11/2026"));
        // Reconciled with the others.
        EXPECT_EQ(adjustment.P, "R");
        EXPECT_EQ(countMarked("P"), 0);
        EXPECT_EQ(document().Cuenta.RAPP, kStatementDate);
        EXPECT_EQ(caption, QStringLiteral("Conciliada el 30/11/2026"));
        EXPECT_FALSE(window->isOpen());
        EXPECT_FALSE(window->isExpanded());
        // The pointed balance now agrees with the statement.
        EXPECT_EQ(ansiToQString(
                      StatementDifferenceText(document(), qstringToAnsi(window->statementText()))),
                  QStringLiteral("0,00"));
    }
}

TEST_F(ReconciliationWindowTest, PointingOnGoesBackToTheCompactWindowAndChangesNothing)
{
    window->showWindow();
    // Expanding and compacting change the layout, and Qt recomputes it later from the event queue.
    // Activating it here settles the height before it is measured.
    window->layout()->activate();
    const int compact = window->height();
    typeBalance("140");
    QTest::mouseClick(window->reconcileButton(), Qt::LeftButton);
    window->layout()->activate();
    EXPECT_GT(window->height(), compact);
    EXPECT_TRUE(window->keepPointingButton()->isChecked());

    QTest::mouseClick(window->nextButton(), Qt::LeftButton);
    window->layout()->activate();
    EXPECT_FALSE(window->isExpanded());
    EXPECT_EQ(window->height(), compact);
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(document().Apuntes.count(), 4);
    EXPECT_EQ(countMarked("P"), 2);
    EXPECT_FALSE(document().AccountModified);

    // Shown again after an adjustment was chosen: pointing on, compact.
    QTest::mouseClick(window->reconcileButton(), Qt::LeftButton);
    // Left on the adjustment and closed without Next, so that opening again has to find both the
    // choice and the size put back.
    window->adjustButton()->setChecked(true);
    window->close();
    EXPECT_FALSE(window->isOpen());
    window->showWindow();
    EXPECT_TRUE(window->keepPointingButton()->isChecked());
    EXPECT_FALSE(window->isExpanded());
    EXPECT_EQ(document().Apuntes.count(), 4);
}

TEST_F(ReconciliationWindowTest, AnEmptyStatementDateReconcilesOnToday)
{
    window->showWindow();
    // Emptying the text leaves the field with no date. The typed balance matches, so just the date
    // is in question, and it falls back to the fixed today, 16/12/2026.
    window->dateEdit()->lineEdit()->clear();
    typeBalance("150");
    QTest::mouseClick(window->reconcileButton(), Qt::LeftButton);
    EXPECT_EQ(entryWith("", "200,00")->DATEP, kToday);
    EXPECT_EQ(document().Cuenta.RAPP, kToday);
    EXPECT_EQ(caption, QStringLiteral("Conciliada el 16/12/2026"));
}

TEST_F(ReconciliationWindowTest, AMissingStatementBalanceIsRefused)
{
    // None of these holds an amount. The cases share one window and document, which works because
    // a refusal changes neither the entries nor the account.
    for (const char *balance : {"", "-", " "}) {
        SCOPED_TRACE(balance);
        messages.shown.clear();
        window->showWindow();
        // Opening the window refreshes too, so the list is emptied after it; a refresh found later
        // would come from the steps below.
        refreshes.clear();
        window->balanceEdit()->setText(QString::fromLatin1(balance));
        // The button pressed without leaving the field.
        window->reconcileButton()->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
        EXPECT_EQ(messages.shown[0].text,
                  q("La introducción del saldo final del extracto es obligatorio"));
        EXPECT_TRUE(refreshes.empty());
        EXPECT_TRUE(window->isOpen());
        EXPECT_FALSE(window->isExpanded());
        EXPECT_EQ(countMarked("P"), 2);
        EXPECT_EQ(document().Cuenta.RAPP, NoDate);
    }
}

TEST_F(ReconciliationWindowTest, EachKeyOfTheBalanceRefreshesTheDifference)
{
    window->showWindow();
    // The window shows the difference it opens with: against "0".
    EXPECT_EQ(window->differenceLabel()->text(), QStringLiteral("150,00"));
    refreshes.clear();
    window->balanceEdit()->setFocus();
    window->balanceEdit()->selectAll();
    QTest::keyClick(window->balanceEdit(), Qt::Key_1);
    EXPECT_EQ(window->differenceLabel()->text(), QStringLiteral("149,00"));
    EXPECT_EQ(side.captions.statementDifference, QStringLiteral("149,00"));
    QTest::keyClick(window->balanceEdit(), Qt::Key_4);
    EXPECT_EQ(window->differenceLabel()->text(), QStringLiteral("136,00"));
    // One refresh for each of the two keys, neither asking for a sort: typing a balance moves no
    // entry, unlike reconciling, which ends with a true.
    EXPECT_EQ(refreshes, (std::vector<bool>{false, false}));
    QTest::keyClicks(window->balanceEdit(), QStringLiteral("8,5"));
    EXPECT_EQ(window->differenceLabel()->text(), QStringLiteral("1,50"));
    EXPECT_EQ(window->differenceLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Back to "1", then "60": the statement is above the pointed balance.
    for (int key = 0; key < 4; ++key)
        QTest::keyClick(window->balanceEdit(), Qt::Key_Backspace);
    // Four Backspaces took "148,5" down to "1", so this gives 160, and 150 - 160 = -10.
    QTest::keyClicks(window->balanceEdit(), QStringLiteral("60"));
    EXPECT_EQ(window->differenceLabel()->text(), QStringLiteral("-10,00"));
    // Nothing was pointed or reconciled meanwhile.
    EXPECT_EQ(countMarked("P"), 2);
    EXPECT_FALSE(document().AccountModified);
}

TEST_F(ReconciliationWindowTest, TheRefreshReadsTheBalanceAsANumberItCanRead)
{
    // The typed text against what the refresh receives: the thousands point is dropped and two
    // decimals are filled in, so "1.234,5" becomes "1234,50". An empty text or a lone minus passes
    // as it is instead of turning into 0,00.
    struct Case
    {
        const char *typed;
        const char *read;
    };
    const Case cases[] = {
        {"150", "150,00"},
        // Thousands separators are the field's, not the refresh's.
        {"1.234,5", "1234,50"},
        {"-20", "-20,00"},
        {"", ""},
        {"-", "-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        window->balanceEdit()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(window->statementText(), QString::fromLatin1(c.read));
        EXPECT_EQ(window->statement().balanceText, c.read);
    }
}

TEST_F(ReconciliationWindowTest, ResettingTheStatementGivesTodayAndZero)
{
    EXPECT_EQ(window->statement().date, kToday);
    EXPECT_EQ(window->statementText(), QStringLiteral("0,00"));
    window->dateEdit()->setDate(kStatementDate);
    window->balanceEdit()->setValue(99);
    EXPECT_EQ(window->statement().date, kStatementDate);
    window->resetStatement();
    EXPECT_EQ(window->statement().date, kToday);
    EXPECT_EQ(window->statementText(), QStringLiteral("0,00"));
    // Blank rather than a number: a refresh now would give 150,00, so the reset does not ask for
    // one.
    EXPECT_EQ(window->differenceLabel()->text(), QString());
}

TEST_F(ReconciliationWindowTest, AnUnbalancedStatementLeavesTheGridsFilteredRunningBalances)
{
    // The grid shows the incomes only: 200,00 then 75,00, in list order.
    side.filter = [](const TApunte &entry) {
        return entry.DEBIT.empty();
    };
    window->showWindow();
    typeBalance("140");
    QTest::mouseClick(window->reconcileButton(), Qt::LeftButton);
    ASSERT_TRUE(window->isExpanded());
    // Running balances add up the shown entries in list order, though the 75,00 is dated earlier:
    // 200, then 200 + 75 = 275. With the hidden 125,00 counted, the second would be 150.
    EXPECT_DOUBLE_EQ(entryWith("", "200,00")->RunningBalance, 200);
    EXPECT_DOUBLE_EQ(entryWith("", "75,00")->RunningBalance, 275);
    // The filter does not touch the difference, which still takes in the hidden 125,00: 150 - 140
    // = 10.
    EXPECT_EQ(window->differenceLabel()->text(), QStringLiteral("10,00"));
}

TEST_F(ReconciliationWindowTest, ADifferenceThatReadsAsZeroIsNoDifference)
{
    // The flag and the text can disagree: "-0,00" arrives with isZero false, yet is shown without
    // its sign and not in red. The text therefore counts as well as the flag.
    struct Case
    {
        const char *difference;
        bool isZero;
        const char *shown;
        bool red;
    };
    const Case cases[] = {
        {"0,00", true, "0,00", false},
        // What "%.2f" makes of a crumb such as -1e-13.
        {"-0,00", false, "0,00", false},
        {"0,01", false, "0,01", true},
        {"-10,00", false, "-10,00", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.difference);
        window->showDifference(QString::fromLatin1(c.difference), c.isZero);
        EXPECT_EQ(window->differenceLabel()->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(window->differenceLabel()->palette().color(QPalette::WindowText)
                      == QColor(Qt::red),
                  c.red);
    }
}
