// The welcome window: the account list by group opens what is clicked, the
// notes list shows the near reminders, the tasks close the window with
// their choice, and the chart has a bar per account with a balance.
#include "app/ui/welcome/WelcomeWindow.h"

#include "app/ui/shell/MainWindow.h"
#include "app/ui/wizard/NewAccountForm.h"
#include "config/Config.h"
#include "storage/AccountFileWriter.h"
#include "support/HelpPages.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

// GoogleTest builds a new fixture for each test, so account files and notes never carry over. The
// tests fill the folder and the note list first, then construct the window from them: folder,
// whether to show balances, number of days ahead for notes, and the notes.
class WelcomeWindowTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    TNotasList notes;

    // Returns the full path of the saved file so that a test can compare it with accountPath().
    // The failure check is EXPECT rather than ASSERT because ASSERT cannot be used in a function
    // that returns a value.
    QString write(const char *name, const char *group, bool showsBalance, double balance)
    {
        TDataObject document;
        document.Cuenta.GROUP = ansi(group);
        document.Cuenta.SOLDEAUTORISE = showsBalance;
        document.Cuenta.StoredBalance = doubleToCurrency(balance);
        test::ScriptedMessages messages;
        const QString path
            = QDir(folder.path()).filePath(QString::fromUtf8(name) + QStringLiteral(".lgr"));
        EXPECT_TRUE(SaveAccountFile(document, path, messages));
        return path;
    }

    void addNote(const char *name, TDateTime date)
    {
        TNota &note = notes.add();
        note.NAME = ansi(name);
        note.DATE = date;
    }

    // Joins both columns of a row with a bar, for example " Ahorro|" for a heading. Leading spaces
    // are kept on purpose: one marks a heading and seven mark an account.
    QStringList rows(const TfrmWelcome &welcome) const
    {
        QStringList texts;
        QTreeWidget &list = welcome.accountList();
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            texts << list.topLevelItem(i)->text(0) + QLatin1Char('|')
                         + list.topLevelItem(i)->text(1);
        return texts;
    }

    // The event goes to the viewport because visualItemRect() gives viewport coordinates. The row
    // must exist, as topLevelItem() returns null outside the range.
    void click(QTreeWidget &list, int row)
    {
        QTreeWidgetItem *item = list.topLevelItem(row);
        list.setCurrentItem(item);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
    }
};

TEST_F(WelcomeWindowTest, ListsTheAccountsByGroupWithTheBalancesTheyShow)
{
    write("Libreta", "Ahorro", true, 2500);
    write("Casa", "", true, 1200);
    // Has a stored balance of 99 but does not show it, so its second column must come out empty
    // while the account itself stays listed.
    write("Secreta", "Ahorro", false, 99);
    TfrmWelcome welcome(folder.path(), true, 31, notes);
    welcome.show();
    // The account without a group comes under " Sin grupo", ahead of "Ahorro", although it was
    // written second.
    EXPECT_EQ(rows(welcome),
              (QStringList{QStringLiteral(" Sin grupo|"),
                           QString::fromUtf8("       Casa|1.200,00 €"),
                           QStringLiteral(" Ahorro|"),
                           QString::fromUtf8("       Libreta|2.500,00 €"),
                           QStringLiteral("       Secreta|")}));
    EXPECT_TRUE(welcome.accountList().topLevelItem(0)->font(0).bold());
    EXPECT_FALSE(welcome.accountList().topLevelItem(1)->font(0).bold());
    EXPECT_EQ(welcome.windowTitle(), QStringLiteral("Bienvenido"));
    EXPECT_EQ(welcome.size(), QSize(700, 500));
}

TEST_F(WelcomeWindowTest, AClickOnAnAccountChoosesItAndOnAHeadingDoesNothing)
{
    const QString casa = write("Casa", "", true, 10);
    const QString gone = write("Vieja", "", true, 10);
    TfrmWelcome welcome(folder.path(), true, 31, notes);
    welcome.show();
    // The clicks below are aimed at item rectangles, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&welcome));

    click(welcome.accountList(), 0); // " Sin grupo"
    EXPECT_TRUE(welcome.isVisible());
    EXPECT_EQ(welcome.task(), TfrmWelcome::Task::None);

    // Removed after the list was filled, so row 2 still exists but points to a missing file.
    // Clicking it must leave the window open.
    QFile::remove(gone);
    click(welcome.accountList(), 2); // its file has gone since
    EXPECT_TRUE(welcome.isVisible());

    // The successful click comes last because it closes the window; row 1 is "Casa", just below
    // the heading.
    click(welcome.accountList(), 1);
    EXPECT_FALSE(welcome.isVisible());
    EXPECT_EQ(welcome.result(), QDialog::Accepted);
    EXPECT_EQ(welcome.task(), TfrmWelcome::Task::OpenListed);
    EXPECT_EQ(welcome.accountPath(), casa);
}

TEST_F(WelcomeWindowTest, EnterOpensTheSelectedAccount)
{
    const QString casa = write("Casa", "", true, 10);
    TfrmWelcome welcome(folder.path(), true, 31, notes);
    welcome.show();
    // Row 0 is the group heading, so the first account is row 1.
    welcome.accountList().setCurrentItem(welcome.accountList().topLevelItem(1));
    QTest::keyClick(&welcome.accountList(), Qt::Key_Return);
    EXPECT_EQ(welcome.task(), TfrmWelcome::Task::OpenListed);
    EXPECT_EQ(welcome.accountPath(), casa);
}

TEST_F(WelcomeWindowTest, NotesOfTheComingDaysAndAClickShowsOne)
{
    // With a span of 10 days both ends count: today and today + 10 are listed, while yesterday and
    // today + 11 are left out.
    addNote("Pagar el seguro", today());
    addNote("Pasado", today() - 1);
    addNote("Muy lejos", today() + 11);
    addNote("Renovar DNI", today() + 10);
    TfrmWelcome welcome(folder.path(), true, 10, notes);
    welcome.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&welcome));
    QListWidget &list = welcome.noteList();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Pagar el seguro"));
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("Renovar DNI"));

    QTest::mouseClick(
        list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    EXPECT_EQ(welcome.task(), TfrmWelcome::Task::ShowNote);
    // The window hands back a pointer into the caller's own list, not a copy. The clicked row is
    // 1, but the note was the fourth one added, so the row number must not be used as an index
    // into the notes.
    EXPECT_EQ(welcome.note(), &notes[3]);
}

TEST_F(WelcomeWindowTest, EachTaskClosesTheWindowWithItsChoice)
{
    for (const auto task : {TfrmWelcome::Task::NewAccount,
                            TfrmWelcome::Task::OpenAccount,
                            TfrmWelcome::Task::Exit,
                            TfrmWelcome::Task::BackupAll}) {
        // A new window for each task, since choosing one closes the window and sets its result.
        TfrmWelcome welcome(folder.path(), true, 31, notes);
        welcome.show();
        QToolButton *button = welcome.taskButton(task);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
        button->click();
        EXPECT_EQ(welcome.task(), task);
        EXPECT_EQ(welcome.result(), QDialog::Accepted);
    }
}

TEST_F(WelcomeWindowTest, HelpAsksForTheHelpAndLeavesTheWindowOpen)
{
    TfrmWelcome welcome(folder.path(), true, 31, notes);
    welcome.show();
    int asked = 0;
    QObject::connect(&welcome, &TfrmWelcome::helpRequested, [&asked] { ++asked; });
    // The signal runs the lambda directly during click(), so the counter can be checked without
    // waiting for events.
    welcome.taskButton(TfrmWelcome::Task::Help)->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(welcome.isVisible());
    EXPECT_EQ(welcome.task(), TfrmWelcome::Task::None);
    // 0 is also QDialog::Rejected, so this alone would not prove that the window stayed open; the
    // visibility check above does.
    EXPECT_EQ(welcome.result(), 0);
}

TEST_F(WelcomeWindowTest, TheChartHasABarPerAccountWithABalance)
{
    write("Casa", "", true, 1200);
    write("Oculta", "", false, 5);
    write("Tarjeta", "", true, -300);
    {
        // The inner scope destroys this window before the second one is built with balances
        // switched off.
        TfrmWelcome welcome(folder.path(), true, 31, notes);
        welcome.show();
        const QList<QAbstractSeries *> series = welcome.chart().chart()->series();
        // Both bars belong to a single series, as one set per account. "Oculta" does not show its
        // balance and gets no set.
        ASSERT_EQ(series.size(), 1);
        const QList<QBarSet *> sets = static_cast<QAbstractBarSeries *>(series[0])->barSets();
        // Rows count from the bottom: the first account is the last row.
        ASSERT_EQ(sets.size(), 2);
        EXPECT_EQ(sets[1]->label(), QStringLiteral("Casa "));
        // A set holds a value for each row and is zero outside its own. "Casa" is in row 1, so its
        // values are 0 and 1200, and its bar appears beside its own label.
        EXPECT_DOUBLE_EQ(sets[1]->at(1), 1200);
        EXPECT_DOUBLE_EQ(sets[1]->at(0), 0);
        // Colours follow the order of the accounts, not that of the sets: "Casa" is set 1 but
        // takes colour 0.
        EXPECT_EQ(sets[1]->color(), TfrmWelcome::BarPalette()[0]);
        EXPECT_EQ(sets[0]->label(), QStringLiteral("Tarjeta "));
        EXPECT_DOUBLE_EQ(sets[0]->at(0), -300);
        EXPECT_EQ(sets[0]->color(), TfrmWelcome::BarPalette()[1]);
        // The amounts along the bottom are written as the program writes them.
        auto *values
            = qobject_cast<QCategoryAxis *>(welcome.chart().chart()->axes(Qt::Horizontal).value(0));
        ASSERT_NE(values, nullptr);
        const QStringList labels = values->categoriesLabels();
        EXPECT_TRUE(labels.contains(QStringLiteral("0,00")));
        // Dots between groups of three digits and a comma before two decimals: "1.200,00" and
        // "-300,00" match, "1200,00" does not.
        const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d\\d$"));
        for (const QString &label : labels)
            EXPECT_TRUE(amount.match(label).hasMatch()) << label.toStdString();
        // The axis has to reach both the largest and the smallest balance, or a bar would be cut
        // off.
        EXPECT_GE(values->max(), 1200);
        EXPECT_LE(values->min(), -300);
    }
    // With balances switched off there is nothing to draw.
    TfrmWelcome welcome(folder.path(), false, 31, notes);
    welcome.show();
    EXPECT_TRUE(welcome.chart().chart()->series().isEmpty());
    // "Casa" allows its balance to be shown, yet the window's own switch wins; the account stays
    // in the list.
    EXPECT_EQ(rows(welcome).at(1), QStringLiteral("       Casa|"));
}

// Answers every welcome window that shows, from inside its modal loop.
class WelcomeAnswerer
{
public:
    // What to do with the window; by default close it with the close box.
    std::function<void(TfrmWelcome &)> answer = [](TfrmWelcome &welcome) {
        welcome.reject();
    };
    // Counts windows, not timer ticks: one that stays open over several ticks adds one.
    int shown = 0;

    WelcomeAnswerer()
    {
        // A modal window blocks the test code until it closes, but its event loop still runs
        // timers, so the answer has to come from a timeout.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *welcome = qobject_cast<TfrmWelcome *>(QApplication::activeModalWidget());
            if (welcome && welcome->isVisible() && welcome != m_last) {
                // Noted before the answer runs, so that the same window is not answered again on a
                // later tick. The QPointer clears itself when the window is destroyed, so a new
                // window at the same address still counts.
                m_last = welcome;
                ++shown;
                answer(*welcome);
            }
        });
        m_timer.start(5);
    }

private:
    QTimer m_timer;
    QPointer<TfrmWelcome> m_last;
};

// The main window shows the welcome window where the option says, and opens
// what was chosen in it.
class WelcomeInMainWindowTest : public ::testing::Test
{
protected:
    test::ScopedHome home;
    WelcomeAnswerer answerer;
    // Left empty here so that a test can prepare the answer or the help pages before the main
    // window shows.
    std::unique_ptr<TfrmMain> window;

    // GoogleTest runs this even after a failed ASSERT. The window must have been created by then,
    // since its options are reached through it, and they are changed before it is destroyed.
    void TearDown() override
    {
        window->options().confirmExit = false;
        window.reset();
    }

    // Finds the command by its visible text and silently does nothing if no action matches, so the
    // callers check the effect.
    void closeAccountCommand()
    {
        for (QAction *action : window->actions()) {
            if (action->text() == QStringLiteral("Cerrar la cuenta"))
                action->trigger();
        }
    }
};

TEST_F(WelcomeInMainWindowTest, ShowsAtStartAfterClosingAndOpensTheChosenAccount)
{
    window = std::make_unique<TfrmMain>();
    window->show();
    // The welcome window appears and is rejected by the default answer during this wait.
    QTest::qWait(100);
    EXPECT_EQ(answerer.shown, 1) << "at start, without an account";
    EXPECT_EQ(window->welcome(), nullptr) << "gone once closed";

    // An account in the work folder, chosen from the list.
    TDataObject document;
    test::ScriptedMessages messages;
    const QString path = QDir(window->folders().work).filePath(QStringLiteral("Casa.lgr"));
    ASSERT_TRUE(SaveAccountFile(document, path, messages));
    answerer.answer = [](TfrmWelcome &welcome) {
        QTreeWidget &list = welcome.accountList();
        // Row 0 is the group heading; the only account in the work folder is row 1.
        QTreeWidgetItem *item = list.topLevelItem(1);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
    };
    // Comes back after the window has been answered, so the count and the open account can be
    // checked at once.
    window->showWelcome();
    EXPECT_EQ(answerer.shown, 2);
    EXPECT_EQ(window->session().currentAccountPath(), path);

    // Closing the account brings it back; with no account open the command
    // does nothing.
    answerer.answer = [](TfrmWelcome &welcome) {
        welcome.reject();
    };
    closeAccountCommand();
    EXPECT_EQ(answerer.shown, 3);
    EXPECT_FALSE(window->session().accountOpen());
    closeAccountCommand();
    EXPECT_EQ(answerer.shown, 3);

    // Switched off, it stays away.
    window->options().welcomeScreen = false;
    // Opened through the session this time, because the welcome window is no longer there to
    // choose it from.
    window->session().OpenAccount(path);
    closeAccountCommand();
    EXPECT_EQ(answerer.shown, 3);
}

TEST_F(WelcomeInMainWindowTest, HelpOpensTheContentsBesideTheWelcomeWindow)
{
    test::ScopedHelpPages pages;
    QPointer<QTextBrowser> browser;
    bool stillOpen = false;
    answerer.answer = [&](TfrmWelcome &welcome) {
        welcome.taskButton(TfrmWelcome::Task::Help)->click();
        // Looks among top-level widgets, so the help is found only if it is a window of its own
        // and not part of another.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<QTextBrowser *>(top); found && found->isVisible())
                browser = found;
        }
        // Read before reject(), which closes the window.
        stillOpen = welcome.isVisible();
        welcome.reject();
    };
    window = std::make_unique<TfrmMain>();
    window->show();
    QTest::qWait(100);
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_TRUE(stillOpen);
    // The QPointer is null both when no browser was found and when it was destroyed since, so this
    // guards the uses below.
    ASSERT_FALSE(browser.isNull());
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("1801.html"));
    EXPECT_TRUE(browser->isVisible()) << "the help stays after the welcome window";
}

} // namespace

namespace {

// Drives the new-account wizard from inside its modal loop: a name, then
// "&Siguiente" up to "&Finalizar".
void finishWizardWhenShown(const QString &name)
{
    // On the heap because the function returns before the wizard appears; the timer keeps polling
    // until then and afterwards deletes itself.
    auto *timer = new QTimer;
    // The name is captured by value, since the caller's string may be gone when the timer fires.
    QObject::connect(timer, &QTimer::timeout, [timer, name] {
        auto *wizard = qobject_cast<TCuentaNewFrm *>(QApplication::activeModalWidget());
        if (!wizard || !wizard->isVisible())
            return;
        // Stopped before the clicks so that no further tick can drive the wizard again.
        // deleteLater() is needed because this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        wizard->nameEdit()->setText(name);
        // The same button moves on and finishes, so the number of clicks must match the number of
        // pages.
        for (int page = 0; page < 4; ++page)
            wizard->nextButton()->click();
    });
    timer->start(5);
}

} // namespace

TEST_F(WelcomeInMainWindowTest, ANewAccountFromTheWelcomeWindowIsCreatedAndOpened)
{
    window = std::make_unique<TfrmMain>();
    answerer.answer = [](TfrmWelcome &welcome) {
        // Armed before the click, so that the timer is already polling when the wizard opens.
        finishWizardWhenShown(QStringLiteral("Viajes"));
        welcome.taskButton(TfrmWelcome::Task::NewAccount)->click();
    };
    window->show();
    QTest::qWait(200);
    ASSERT_EQ(answerer.shown, 1);
    const QString path = QDir(window->folders().work).filePath(QStringLiteral("Viajes.lgr"));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(window->session().currentAccountPath(), path);
    // A new account starts with one entry, the creation record; ASSERT protects the index below.
    ASSERT_EQ(window->document().Apuntes.count(), 1);
    EXPECT_EQ(ansiToQString(window->document().Apuntes[0].TIERS),
              QString::fromUtf8("Creación de la cuenta"));

    // From the menu with an account open: it is closed first, without the
    // welcome window in between.
    finishWizardWhenShown(QStringLiteral("Coche"));
    window->createAccount();
    // Still 1: closing "Viajes" on the way to the new account did not bring the welcome window
    // back.
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_EQ(window->session().currentAccountPath(),
              QDir(window->folders().work).filePath(QStringLiteral("Coche.lgr")));
}

TEST(WelcomePalette, SixteenSoftColoursOrEightPlainOnesOnA256ColourScreen)
{
    // The argument is the colour depth in bits: 32 and 16 give sixteen colours, 8 gives eight.
    EXPECT_EQ(TfrmWelcome::BarPalette(32).size(), 16);
    EXPECT_EQ(TfrmWelcome::BarPalette(32).front(), QColor(242, 197, 111));
    EXPECT_EQ(TfrmWelcome::BarPalette(16).size(), 16);
    EXPECT_EQ(TfrmWelcome::BarPalette(8).size(), 8);
    EXPECT_EQ(TfrmWelcome::BarPalette(8).front(), QColor(Qt::red));
}
