/*
 * Drives a whole TfrmMain as a user would, through its actions, pages, dialogs and session, and
 * checks what the window, the document in memory and the account files then hold. The fixture
 * makes and shows the window before each test and destroys it afterwards; accounts are written as
 * .lgr files into that window's work folder, so the window has to exist first. A modal dialog
 * blocks the call that opens it, so a test sets up its answer on a timer before triggering the
 * command, and the answer runs inside the dialog's own event loop. Entries changed directly in the
 * document reach the grid only once its model is told.
 */
#include "app/ui/shell/MainWindow.h"
#include "app/ui/analysis/BalancesWindow.h"
#include "app/ui/budget/BudgetPage.h"
#include "app/ui/calc/LoanSimulatorForm.h"
#include "app/ui/entries/EntriesPage.h"
#include "app/ui/entryform/EntryForm.h"
#include "app/ui/errors/ExcReportForm.h"
#include "app/ui/exchange/ImportCsvForm.h"
#include "app/ui/exchange/ImportN43Form.h"
#include "app/ui/notes/NotesPage.h"
#include "app/ui/print/PreviewForm.h"
#include "app/ui/print/PrintForm.h"
#include "app/ui/reconcile/ReconciliationWindow.h"
#include "app/ui/reference/PayeesPage.h"
#include "app/ui/ribbon/Ribbon.h"
#include "app/ui/ribbon/RibbonApplicationMenu.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/DateEdit.h"
#include "model/Dates.h"
#include "session/PageRules.h"
#include "storage/AccountFileWriter.h"
#include "storage/SafeFile.h"
#include "support/Aeb43Records.h"
#include "support/ModalDialogs.h"
#include "support/SampleAccount.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Gives the captions in tab order and leaves out hidden tabs, so comparing the whole list also
// catches a tab that shows when it should not.
QStringList visibleTabs(Ribbon &ribbon)
{
    QStringList tabs;
    for (int i = 0; i < ribbon.count(); ++i) {
        if (ribbon.isTabVisible(i))
            tabs << ribbon.tabCaption(i);
    }
    return tabs;
}

// Answers the next message box with that button, within the test's life.
void answerNextBox(QObject &context, QMessageBox::StandardButton answer, QString &seenText)
{
    // A zero timer fires in the next event loop to run, which is the box's own when this is called
    // just before the command that opens it. It fires once, so every expected box needs its own
    // call. The text is written through a reference, so the caller's string must live until then;
    // destroying the context cancels the answer.
    QTimer::singleShot(0, &context, [answer, &seenText] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // With no message box in front the call is used up and the text stays as it was, which
        // lets a test prove that nothing was asked.
        if (!box)
            return;
        // The text is taken before the click, because the click ends the box. The answer has to be
        // a button the box really has, since button() gives null for any other.
        seenText = box->text();
        box->button(answer)->click();
    });
}

// Gives each test a running window on its own home, with no account open. The tests reach
// everything else through the window: the document, the session, the pages and the folders.
class MainWindowTest : public ::testing::Test
{
protected:
    // Declared before the window, so it is set up first and outlives it: members are destroyed in
    // reverse order.
    ScopedHome home;
    // Held by pointer because some tests destroy the window halfway, to read what it left on disk
    // or to start a second one with other settings.
    std::unique_ptr<TfrmMain> window;

    void SetUp() override
    {
        // The welcome window would hold the start; its own tests open it.
        TConfig().WriteUserValue(QStringLiteral("WelcomeScreen"), ConfigValue::boolean(false));
        // Made here and not as a plain member, so that the option above is already written when
        // the window starts.
        window = std::make_unique<TfrmMain>();
        window->show();
        QApplication::processEvents(); // first show: shared lists, start-up
    }
    void TearDown() override
    {
        // No question at the end of the test.
        if (window)
            window->options().confirmExit = false;
        // A test may have destroyed its window already; resetting an empty pointer does nothing.
        window.reset();
        // These settings are shared by the whole process, so they are put back for whatever test
        // runs next.
        formatSettings() = TFormatSettings::spanish();
    }

    // The sample account; without its scheduled entry unless asked, so
    // that the day the tests run adds nothing on opening.
    QString writeAccount(const QString &name, bool keepSchedule = false)
    {
        // A document of its own, not the window's, so writing a file leaves the open account
        // untouched. The name comes without its extension.
        TDataObject document;
        fillSampleAccount(document);
        if (!keepSchedule)
            document.Vencimientos.clear();
        ScriptedMessages messages;
        const QString path = QDir(window->folders().work).filePath(name + QStringLiteral(".lgr"));
        // EXPECT and not ASSERT, because the fatal form returns without a value and this function
        // has to return the path.
        EXPECT_TRUE(SaveAccountFile(document, path, messages));
        return path;
    }
};

} // namespace

TEST_F(MainWindowTest, WithoutAnAccountOnlyTheSharedListsShow)
{
    // The comparison is exact and in order: a missing tab, an extra one or another order fails.
    EXPECT_EQ(visibleTabs(window->ribbon()),
              (QStringList{QStringLiteral("Terceros"),
                           QString::fromUtf8("Categorías"),
                           QStringLiteral("Tipos"),
                           QStringLiteral("Notas")}));
    EXPECT_EQ(window->currentPage(), Pages::Notes);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Balanzo"));
    // A first start installed the default categories and types.
    EXPECT_EQ(window->document().Tipos.count(), 7);
}

TEST_F(MainWindowTest, OpeningAnAccountShowsItsPagesAndEntries)
{
    const QString path = writeAccount(QStringLiteral("Casa"));
    window->session().OpenAccount(path);
    // On a string list startsWith compares the whole first element, so the first visible tab must
    // be exactly "Cuenta".
    EXPECT_TRUE(visibleTabs(window->ribbon()).startsWith(QStringLiteral("Cuenta")));
    EXPECT_EQ(window->currentPage(), Pages::Entries);
    EXPECT_EQ(window->ribbon().currentIndex(), Pages::Entries);
    EXPECT_EQ(window->ribbon().documentName(), QStringLiteral("Casa"));
    // The sample's own three entries. Its scheduled entry was left out of the file, so the number
    // does not depend on the day of the run.
    EXPECT_EQ(window->entriesPage().model().rowCount(), 3);

    // ShowPage has to move the page and the ribbon's tab together, so both are checked after each
    // change.
    window->ShowPage(Pages::Types);
    EXPECT_EQ(window->currentPage(), Pages::Types);
    EXPECT_EQ(window->ribbon().currentIndex(), Pages::Types);
    window->ShowPage(Pages::Charts);
    EXPECT_EQ(window->currentPage(), Pages::Charts);
    EXPECT_EQ(window->ribbon().currentIndex(), Pages::Charts);
}

TEST_F(MainWindowTest, AccountSelectorSwitchesAccountsButNotToTheOpenOne)
{
    const QString first = writeAccount(QStringLiteral("Ahorro"));
    const QString second = writeAccount(QStringLiteral("Casa"));
    window->session().OpenAccount(first);
    auto *selector = window->ribbon().findChild<QComboBox *>(QStringLiteral("AccountSelector"));
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->currentText(), QStringLiteral("Ahorro"));
    ASSERT_EQ(selector->count(), 2);

    // The flag serves as a marker: opening an account leaves it false, so finding it still true
    // after choosing the open account shows that the file was not loaded again.
    window->document().AccountModified = true;
    // The signal is emitted by hand because a combo box sends activated only for a choice made by
    // the user, not for an index set from code.
    emit selector->activated(selector->findText(QStringLiteral("Ahorro")));
    EXPECT_EQ(window->session().currentAccountPath(), first);
    EXPECT_TRUE(window->document().AccountModified) << "not reopened";

    emit selector->activated(selector->findText(QStringLiteral("Casa")));
    EXPECT_EQ(window->session().currentAccountPath(), second);
    // The flag raised above gives the switch something to save. Today's date is looked for in the
    // file of the account left, not in the one just opened.
    EXPECT_NE(readWholeFile(first).find("<PRECEDENT>" + isoDateText(today()) + "</PRECEDENT>"),
              std::string::npos)
        << "the account left was saved";
}

TEST_F(MainWindowTest, ConfirmExitAnsweredNoKeepsTheAccountOpenAndUnsaved)
{
    const QString path = writeAccount(QStringLiteral("Casa"));
    // The bytes of the file as written, to compare after each answer: equal after "No", different
    // after "Yes".
    const std::string before = readWholeFile(path);
    window->session().OpenAccount(path);
    window->document().AccountModified = true;

    QObject context;
    QString question;
    // The answer is set up before close(), which does not return until the question has been
    // answered.
    answerNextBox(context, QMessageBox::No, question);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(
        question.contains(QString::fromUtf8("¿Está seguro de que desea salir de Balanzo?")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->session().accountOpen());
    // "No" must undo the whole close: the window stays, the account stays open and nothing has
    // been written yet.
    EXPECT_EQ(readWholeFile(path), before);

    // A new call for the second question, since the first answer was used up by the first box.
    answerNextBox(context, QMessageBox::Yes, question);
    EXPECT_TRUE(window->close());
    // No entry was edited here, only the flag raised, so the difference comes from what opening
    // and saving write by themselves.
    EXPECT_NE(readWholeFile(path), before) << "saved on the way out";
}

// The system ends the program (SIGTERM, SIGHUP): no question is asked, the
// account is saved as at a normal close and goes to the recent list.
TEST_F(MainWindowTest, ShutDownSavesWithoutTheExitQuestion)
{
    const QString path = writeAccount(QStringLiteral("Casa"));
    const std::string before = readWholeFile(path);
    window->session().OpenAccount(path);
    window->document().AccountModified = true;

    QObject context;
    QString question;
    // Here the answer is a trap. If a question did come it would be answered "No" instead of
    // hanging the test, and its text would show in the check below.
    answerNextBox(context, QMessageBox::No, question);
    window->shutDown();
    // Lets the waiting answer fire now if shutDown ran no event loop, so that it cannot reach a
    // later box.
    QApplication::processEvents();
    EXPECT_TRUE(question.isEmpty()) << "asked: " << question.toStdString();
    EXPECT_NE(readWholeFile(path), before) << "not saved";
    // The window goes first, so the settings file is read with everything written that it writes
    // on its way out.
    window.reset();
    // The path must stand in the first position of the list, number 0.
    EXPECT_TRUE(QString::fromUtf8(fileBytes(TConfig().userIniFile()))
                    .contains(QStringLiteral("ExtraPane0-str=") + path));
    // The shut-down asked the application to quit, with no event loop
    // running to take it: every later loop (a modal dialog's) would end at
    // once. The application's own loop takes the quit here, so the tests
    // after this one in the same process run as they do alone.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST_F(MainWindowTest, GridLinesFollowTheOption)
{
    EXPECT_TRUE(window->entriesPage().view().showGrid()) << "on unless switched off";
    // The window writes its options back as it goes, so the change is made
    // once it is gone, as the options dialog of another run would.
    window.reset();
    TConfig().WriteMachineValue(QStringLiteral("Ok_Line"), ConfigValue::boolean(false));
    window = std::make_unique<TfrmMain>();
    window->show();
    QApplication::processEvents();
    EXPECT_FALSE(window->entriesPage().view().showGrid());
}

TEST_F(MainWindowTest, ViewOperationsFiltersTheEntriesOfTheFocusedPayee)
{
    QObject context;
    QString warning;
    // No account: the warning, and the filter stays empty.
    answerNextBox(context, QMessageBox::Ok, warning);
    // Without an account the call reports failure and changes no filter. It returns only after the
    // warning has been answered.
    EXPECT_FALSE(window->viewOperations(PayeeFilter("Mercadona"), QString()));
    EXPECT_TRUE(warning.contains(QStringLiteral("Ninguna cuenta seleccionada")));
    EXPECT_FALSE(window->entriesPage().filter().filtered());

    window->session().OpenAccount(writeAccount(QStringLiteral("Casa")));
    // Makes sure the payee is in the shared list, whether or not opening the account has put it
    // there; the search by name below relies on it.
    window->document().AddPayeeIfMissing("Mercadona");
    window->ShowPage(Pages::Payees);
    auto *payees = window->findChild<PayeesPage *>();
    ASSERT_NE(payees, nullptr);
    QAction *viewOperations = payees->operationsAction();

    // Nothing focused on the payees page: nothing to show.
    payees->table()->clearSelection();
    // A view keeps its selection and its current index apart, so clearing the selection alone
    // would leave a row focused.
    payees->table()->setCurrentIndex(QModelIndex());
    EXPECT_FALSE(viewOperations->isEnabled());

    const int index = window->document().Terceros.FindPayee("Mercadona");
    ASSERT_GE(index, 0);
    // The page is given the address of the payee inside the document's own list, so the index is
    // checked first: a name not found would give a negative one.
    payees->focusPayee(&window->document().Terceros[index]);
    viewOperations->trigger();
    EXPECT_EQ(window->currentPage(), Pages::Entries);
    EXPECT_EQ(window->ribbon().currentIndex(), Pages::Entries);
    // The payee's name goes into the filter behind an equals sign, unlike a budget line's
    // category, which is set between asterisks.
    EXPECT_EQ(window->entriesPage().filter().filterText(ApunteTerceroCol),
              QStringLiteral("=Mercadona"));
    // One of the account's three entries has this payee. The filter's rows are counted, not the
    // model's, which still holds all three.
    EXPECT_EQ(window->entriesPage().filter().rowCount(), 1);
}

TEST_F(MainWindowTest, EntryCommandsActOnTheFocusedEntryOnlyOnTheEntriesPage)
{
    window->session().OpenAccount(writeAccount(QStringLiteral("Casa")));
    EntriesPage &page = window->entriesPage();
    const int before = window->document().Apuntes.count();
    ASSERT_GT(before, 1);
    // Looks among the window's own actions for one with exactly this caption and gives null when
    // there is none, so the results are checked together before any is used.
    const auto command = [this](const char *caption) -> QAction * {
        for (QAction *action : window->actions()) {
            if (action->text() == QString::fromUtf8(caption))
                return action;
        }
        return nullptr;
    };
    QAction *duplicate = command("Duplicar");
    QAction *remove = command("Eliminar");
    QAction *point = command("Marcar como punteado (P)");
    QAction *unpoint = command("Marcar como no punteado");
    ASSERT_TRUE(duplicate && remove && point && unpoint);

    // Nothing focused: nothing to act on.
    page.view().setCurrentIndex(QModelIndex());
    EXPECT_FALSE(remove->isEnabled());

    // The last entry of the list; the count was checked above, so the index is valid.
    TApunte &last = window->document().Apuntes[before - 1];
    ASSERT_TRUE(page.focusEntry(last));
    EXPECT_TRUE(duplicate->isEnabled());
    duplicate->trigger();
    EXPECT_EQ(window->document().Apuntes.count(), before + 1);
    // The list and the grid are counted apart: a command that added the entry without telling the
    // model would pass the first check and fail this one.
    EXPECT_EQ(page.model().rowCount(), before + 1) << "the grid follows the list";
    EXPECT_TRUE(window->document().AccountModified);

    // The copy is focused; pointing it enables the way back.
    const TApunte *copy = page.focusedEntry();
    ASSERT_NE(copy, nullptr);
    // The copy has to start unpointed, or pointing it would prove nothing.
    ASSERT_TRUE(copy->P.empty());
    point->trigger();
    EXPECT_EQ(copy->P, "P");
    // No statement has been entered in the reconciliation window, so the date is today's. With a
    // statement, its date is taken instead, as the reconciliation test shows.
    EXPECT_EQ(copy->DATEP, today());
    // The two commands exclude each other: pointing an entry disables one and enables the other
    // without the focus moving.
    EXPECT_FALSE(point->isEnabled());
    EXPECT_TRUE(unpoint->isEnabled());
    unpoint->trigger();
    EXPECT_TRUE(copy->P.empty());

    // F4 belongs to the shown page: on the payees page it leaves the
    // entries alone.
    window->ShowPage(Pages::Payees);
    EXPECT_FALSE(remove->isEnabled());
    window->ShowPage(Pages::Entries);
    // The entry is focused again after the change of page, because the command acts on the focused
    // entry and the test must remove the copy, not one of the sample's.
    ASSERT_TRUE(page.focusEntry(*copy));

    QObject context;
    QString question;
    answerNextBox(context, QMessageBox::No, question);
    remove->trigger();
    EXPECT_EQ(window->document().Apuntes.count(), before + 1) << "No keeps it";
    answerNextBox(context, QMessageBox::Yes, question);
    // The copy leaves the list here, so the pointer to it must not be read from now on. Both
    // counts have to be back at their first value.
    remove->trigger();
    EXPECT_EQ(window->document().Apuntes.count(), before);
    EXPECT_EQ(page.model().rowCount(), before);
}

TEST_F(MainWindowTest, BareNumbersInTheTypeColumnBecomeCheques)
{
    TDataObject document;
    fillSampleAccount(document);
    // The file is written by hand because one type has to be a bare number before the account is
    // opened. The other entries stay as they are, so one replacement is expected.
    document.Apuntes[1].TYPE = "1234";
    ScriptedMessages messages;
    const QString path = QDir(window->folders().work).filePath(QStringLiteral("Cheques.lgr"));
    ASSERT_TRUE(SaveAccountFile(document, path, messages));
    window->session().OpenAccount(path);

    // Both boxes (the explanation, then the count) answered with their
    // default button from inside their own loops.
    QStringList boxes;
    QTimer answerer;
    // The timer ticks every 5 ms and may find the same box again before it has gone, so the last
    // one answered is remembered. A QPointer turns null when its box is destroyed, so a second box
    // made at the same address is not taken for the first.
    QPointer<QMessageBox> last;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == last)
            return;
        last = box;
        boxes << box->text();
        // A box without a default button gets its first one, so neither box can hold the test.
        box->defaultButton() ? box->defaultButton()->click() : box->buttons().front()->click();
    });
    answerer.start(5);
    QAction *convert = nullptr;
    for (QAction *action : window->actions()) {
        // Compared by its beginning only, as the full caption is longer.
        if (action->text().startsWith(QString::fromUtf8("Buscar nº")))
            convert = action;
    }
    ASSERT_NE(convert, nullptr);
    ASSERT_TRUE(convert->isEnabled());
    convert->trigger();
    // trigger() returns only when both boxes are closed, so the list is complete here. The size is
    // fatal because the second text is read next.
    ASSERT_EQ(boxes.size(), 2) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes[1].contains(QStringLiteral("1 reemplazo(s)")));
    bool found = false;
    // The number is filled with zeros to seven digits: 1234 becomes "Cheque 0001234". All entries
    // are searched, so the check does not depend on the order in the list.
    for (const TApunte &entry : window->document().Apuntes)
        found = found || entry.TYPE == "Cheque 0001234";
    EXPECT_TRUE(found);
    EXPECT_TRUE(window->document().AccountModified);
}

TEST_F(MainWindowTest, NewAndModifyOpenTheEntryFormAndTheGridFollows)
{
    window->session().OpenAccount(writeAccount(QStringLiteral("Casa")));
    EntriesPage &page = window->entriesPage();
    const int before = window->document().Apuntes.count();
    const auto command = [this](const char *caption) -> QAction * {
        for (QAction *action : window->actions()) {
            if (action->text() == QString::fromUtf8(caption))
                return action;
        }
        return nullptr;
    };
    QAction *add = command("Nuevo");
    QAction *modify = command("Modificar");
    QAction *duplicate = command("Duplicar");
    ASSERT_TRUE(add && modify && duplicate);
    EXPECT_EQ(add->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(modify->shortcut(), QKeySequence(Qt::Key_F3));

    // "Nuevo": beside the window, not over it; several entries in a row.
    add->trigger();
    // A QPointer, because the test later has to see that the form was destroyed: it turns null by
    // itself, where a plain pointer would dangle.
    QPointer<TFormEdit> form = window->entryForm();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    // The same form is accepted twice without being opened again. Each accept has to store one
    // entry and leave the form ready for the next.
    for (const double amount : {12.5, 7.0}) {
        form->amountEdit()->setValue(amount);
        form->payeeCombo()->setEditText(QStringLiteral("Kiosco"));
        form->accept();
    }
    ASSERT_EQ(window->document().Apuntes.count(), before + 2);
    EXPECT_EQ(page.model().rowCount(), before + 2) << "the grid follows the list";
    ASSERT_NE(page.focusedEntry(), nullptr);
    // The focus follows the entry stored last: 7.0, kept as text with a decimal comma and two
    // places.
    EXPECT_EQ(page.focusedEntry()->DEBIT, "7,00");

    // Another command closes the form first.
    duplicate->trigger();
    // The form need not be gone when the command returns, so pending events run before the pointer
    // is read.
    QApplication::processEvents();
    EXPECT_FALSE(form);
    // Two entries from the form and the duplicate of the focused one: three more than at the
    // start.
    EXPECT_EQ(window->document().Apuntes.count(), before + 3);

    // "Modificar" (also a double click): modal, closes on "Aceptar".
    TApunte *focused = const_cast<TApunte *>(page.focusedEntry());
    // The page gives a const entry. The address is kept to check afterwards that the form changed
    // this same entry and did not put another in its place.
    ASSERT_NE(focused, nullptr);
    bool wasModal = false;
    // The form is modal, so trigger() below blocks until this has filled it and accepted it. The
    // flag turns true only for a modal entry form in modify mode, and so covers a form that never
    // came.
    QTimer::singleShot(0, window.get(), [&wasModal] {
        auto *modifying = qobject_cast<TFormEdit *>(QApplication::activeModalWidget());
        if (!modifying)
            return;
        wasModal = modifying->mode() == TFormEdit::Mode::Modify;
        modifying->amountEdit()->setValue(8);
        modifying->accept();
    });
    modify->trigger();
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(focused->DEBIT, "8,00");
    // Once accepted, the modifying form is not kept as the window's entry form.
    EXPECT_EQ(window->entryForm(), nullptr);
}

TEST_F(MainWindowTest, OpeningAnAccountGeneratesItsScheduledEntriesDue)
{
    // The sample's scheduled entry falls due on 1 November and 1 December.
    setFixedToday(encodeDate(2026, 12, 16));
    TDataObject sample;
    fillSampleAccount(sample);
    // The count comes from a separate sample, not from the window's document, which already holds
    // the generated entries once the account is open.
    const int stored = sample.Apuntes.count();
    window->session().OpenAccount(writeAccount(QStringLiteral("Casa"), true));
    setFixedToday(NoDate);
    // On the fixed day, 16 December 2026, both 1 November and 1 December have passed, so exactly
    // two entries are added.
    EXPECT_EQ(window->document().Apuntes.count(), stored + 2);
    EXPECT_EQ(window->entriesPage().model().rowCount(), stored + 2);
    // Entries were added, yet the account must not be left marked as modified.
    EXPECT_FALSE(window->document().AccountModified);
}

TEST_F(MainWindowTest, BudgetLineShowsItsEntriesWithinItsDates)
{
    window->session().OpenAccount(writeAccount(QStringLiteral("Casa")));
    const QStringList tabs = visibleTabs(window->ribbon());
    EXPECT_TRUE(tabs.contains(QStringLiteral("Vencimientos")));
    EXPECT_TRUE(tabs.contains(QStringLiteral("Presupuesto")));

    // Two food entries, one within the line's year and one after it.
    for (const TDateTime date : {encodeDate(2013, 6, 3), encodeDate(2014, 1, 2)}) {
        // The list takes over the new entry and gives back a reference to it, so the fields are
        // filled in place after it was added.
        TApunte &food = window->document().AppendEntry(std::make_unique<TApunte>());
        food.DATE = date;
        food.CAT = ansi("Alimentación");
        food.DEBIT = "10,00";
    }
    // The entries went straight into the document, so the model has to be told; otherwise the grid
    // and its filter would still work on the old rows.
    window->entriesPage().model().DataChanged();

    window->ShowPage(Pages::Budget);
    ASSERT_EQ(window->currentPage(), Pages::Budget);
    auto *budget = qobject_cast<BudgetPage *>(window->centralWidget()->findChild<BudgetPage *>());
    ASSERT_NE(budget, nullptr);
    budget->showTab(BudgetPage::LinesTab);
    // The budget page needs a focused line before its operations are asked for, since the filter
    // is built from that line.
    budget->focusLine(&window->document().Presupuestos[0]);
    budget->viewOperations();

    EXPECT_EQ(window->currentPage(), Pages::Entries);
    const EntryFilterTexts &filters = window->entriesPage().filter().filterTexts();
    // The line's dates become a range. The entry of 3 June 2013 lies inside it and the one of 2
    // January 2014 after it, so of two entries with the right category one remains.
    EXPECT_EQ(filters[ApunteFechaCol], "01/01/2013..31/12/2013");
    EXPECT_EQ(filters[ApunteCatCol], ansi("*Alimentación*"));
    ASSERT_EQ(window->entriesPage().filter().rowCount(), 1);
    EXPECT_EQ(window->entriesPage().filter().entryAt(0)->DATE, encodeDate(2013, 6, 3));
}

TEST_F(MainWindowTest, ReconciliationWindowFeedsTheBalancesAndThePointingDate)
{
    window->session().OpenAccount(writeAccount(QStringLiteral("Casa")));
    // The reconciliation window is already a child of the main window before its command is used;
    // the command only opens it.
    TFormRapp *reconciliation = window->findChild<TFormRapp *>();
    ASSERT_NE(reconciliation, nullptr);
    QAction *reconcile = nullptr;
    QAction *point = nullptr;
    for (QAction *action : window->actions()) {
        if (action->text() == QStringLiteral("Conciliar"))
            reconcile = action;
        if (action->text() == QStringLiteral("Marcar como punteado (P)"))
            point = action;
    }
    ASSERT_TRUE(reconcile && point);
    EXPECT_EQ(reconcile->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));

    reconcile->trigger();
    EXPECT_TRUE(reconciliation->isOpen());
    reconciliation->dateEdit()->setDate(encodeDate(2013, 2, 28));
    reconciliation->balanceEdit()->setValue(123.45);
    // Setting the value is followed by a commit, as when the user leaves the field, before the
    // statement's text is read.
    reconciliation->balanceEdit()->commit();
    EXPECT_EQ(reconciliation->statementText(), QStringLiteral("123,45"));

    // Pointing takes the statement's date.
    EntriesPage &page = window->entriesPage();
    TApunte *unpointed = nullptr;
    // The loop does not stop at the first match, so the last unpointed entry is the one taken.
    for (TApunte &entry : window->document().Apuntes) {
        if (entry.P.empty())
            unpointed = &entry;
    }
    ASSERT_NE(unpointed, nullptr);
    ASSERT_TRUE(page.focusEntry(*unpointed));
    // The date must be the statement's, 28 February 2013, and not today's, which pointing gives
    // when no statement was entered.
    point->trigger();
    EXPECT_EQ(unpointed->P, "P");
    EXPECT_EQ(unpointed->DATEP, encodeDate(2013, 2, 28));

    // Another page closes it; the statement stays for the balances.
    window->ShowPage(Pages::Payees);
    EXPECT_FALSE(reconciliation->isOpen());
    // Closing hides the window but keeps what was typed, so the date can still be read after the
    // change of page.
    EXPECT_EQ(reconciliation->statement().date, encodeDate(2013, 2, 28));
}

TEST_F(MainWindowTest, DelimitedImportCommandFollowsTheOpenAccount)
{
    QAction *import = nullptr;
    for (QAction *action : window->actions()) {
        if (action->text() == QStringLiteral("Importar formato CSV o Texto delimitado"))
            import = action;
    }
    ASSERT_TRUE(import);
    EXPECT_FALSE(import->isEnabled());
    window->session().OpenAccount(writeAccount(QStringLiteral("Casa")));
    EXPECT_TRUE(import->isEnabled());

    // "Cambiar de línea en la cuenta" moves the entry grid within its rows.
    QTableView &view = window->entriesPage().view();
    const int rows = view.model()->rowCount();
    ASSERT_GT(rows, 1);
    view.setCurrentIndex(view.model()->index(rows - 1, 0));
    // Moves stop at both ends. With three rows the focus starts on row 2: one down stays on 2, one
    // up gives 1; then, from row 0, one up stays on 0.
    window->moveEntriesGrid(1);
    EXPECT_EQ(view.currentIndex().row(), rows - 1);
    window->moveEntriesGrid(-1);
    EXPECT_EQ(view.currentIndex().row(), rows - 2);
    view.setCurrentIndex(view.model()->index(0, 0));
    window->moveEntriesGrid(-1);
    EXPECT_EQ(view.currentIndex().row(), 0);
}

TEST_F(MainWindowTest, DelimitedImportSavesTheCopyAndShowsTheNewEntries)
{
    const QString account = writeAccount(QStringLiteral("Casa"));
    window->session().OpenAccount(account);
    const QString statement = QDir(window->folders().work).filePath(QStringLiteral("marzo.csv"));
    {
        // The inner block closes the file before the import opens it, so everything written has
        // reached the disk.
        QFile file(statement);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One line of headings, then two movements with the later date first, so that the date
        // order checked below cannot come from the order of the file.
        file.write("Fecha;Concepto;Importe\r\n"
                   "20/12/2012;NOMINA DICIEMBRE;1.850,00\r\n"
                   "02/12/2012;MERCADONA VALENCIA;-45,10\r\n");
    }
    QAction *import = nullptr;
    for (QAction *action : window->actions()) {
        if (action->text() == QStringLiteral("Importar formato CSV o Texto delimitado"))
            import = action;
    }
    ASSERT_TRUE(import);

    // The user's answers, in the order the windows come: the import window,
    // the copy question, the save dialog with the name it proposes.
    QStringList seen;
    // A repeating timer, because three windows follow one another within a single trigger(). Each
    // tick looks at the modal window in front and answers it by its kind.
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *form = qobject_cast<TFormImportCSV *>(modal)) {
            // The form can still be in front at a later tick. It is marked before it is filled, so
            // it is never filled twice.
            if (seen.contains(QStringLiteral("import")))
                return;
            seen << QStringLiteral("import");
            ASSERT_TRUE(form->loadFile(statement));
            ImportSettings settings = form->settings();
            // The first line holds the headings, so reading starts at the second.
            settings.firstLine = 2;
            settings.setColumn(ImportField::Fecha, 0);
            settings.setColumn(ImportField::Tercero, 1);
            // Expense and income are both read from column 2, which holds signed amounts: -45,10
            // is money out and 1.850,00 money in.
            settings.setColumn(ImportField::Gasto, 2);
            settings.setColumn(ImportField::Ingreso, 2);
            form->setSettings(settings);
            // Two steps forward lead to the end of the import window, where it can be accepted.
            form->next();
            form->next();
            form->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen << box->windowTitle();
            EXPECT_TRUE(box->text().contains(
                QString::fromUtf8("¿Desea realizar una copia de la cuenta ahora?")));
            box->button(QMessageBox::Yes)->click();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            seen << dialog->windowTitle();
            // QFileDialog makes accept() protected, but it is public in QDialog. The call is
            // virtual, so the file dialog's own version still runs and takes the name it proposed.
            static_cast<QDialog *>(dialog)->accept(); // "Guardar"
        }
    });
    user.start();
    import->trigger();
    // All windows have been answered when trigger() returns. The timer is stopped so that it
    // cannot answer anything opened later.
    user.stop();

    // The exact list shows that each window came once and in this order: the copy is offered after
    // the import window was filled and not before.
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("import"),
                           QStringLiteral("Importar"),
                           QStringLiteral("Guardar la Cuenta como...")}));
    // The copy holds the account as it was before the import, and the
    // account list offers it.
    const QString copy = QDir(window->folders().work).filePath(QStringLiteral("Copia_Casa.lgr"));
    ASSERT_TRUE(QFileInfo::exists(copy));
    // The search tells capitals from small letters: the sample's own "Mercadona" does not match,
    // only a payee from the imported file would.
    EXPECT_EQ(readWholeFile(copy).find("MERCADONA"), std::string::npos);
    auto *selector = window->ribbon().findChild<QComboBox *>(QStringLiteral("AccountSelector"));
    ASSERT_NE(selector, nullptr);
    EXPECT_GE(selector->findText(QStringLiteral("Copia_Casa")), 0);

    // The grid shows the new entries at once, the lists know the new payees,
    // and the account is to be saved.
    EXPECT_EQ(window->currentPage(), Pages::Entries);
    // Three entries of the sample and two from the file.
    EXPECT_EQ(window->entriesPage().model().rowCount(), 5);
    // In date order among the entries already there, the balances with them.
    QTableView &grid = window->entriesPage().view();
    QStringList payees;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        payees << grid.model()->index(row, ApunteTerceroCol).data().toString();
    // The first row is left out. MERCADONA VALENCIA, of 2 December, falls between two older
    // entries, and the salary of 20 December comes last, although the file has it first.
    EXPECT_EQ(payees.mid(1),
              (QStringList{QStringLiteral("Mercadona"),
                           QStringLiteral("MERCADONA VALENCIA"),
                           QStringLiteral("Ahorro"),
                           QStringLiteral("NOMINA DICIEMBRE")}));
    // The last line of the file is the entry in focus.
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_GE(window->document().Terceros.FindPayee("MERCADONA VALENCIA"), 0);
    EXPECT_TRUE(window->document().AccountModified);
    // Saving the copy must not switch the session to it: the original stays open and receives the
    // entries.
    EXPECT_EQ(window->session().currentAccountPath(), account);
}

TEST_F(MainWindowTest, Aeb43ImportShowsTheMovementsInTheAccount)
{
    QAction *import = nullptr;
    for (QAction *action : window->actions()) {
        if (action->text() == QStringLiteral("Importar un archivo bancario N43"))
            import = action;
    }
    ASSERT_TRUE(import);
    EXPECT_FALSE(import->isEnabled());
    window->session().OpenAccount(writeAccount(QStringLiteral("Casa")));
    ASSERT_TRUE(import->isEnabled());
    const QString statement = QDir(window->folders().work).filePath(QStringLiteral("extracto.n43"));
    {
        QFile file(statement);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        using namespace aeb43;
        // The smallest useful statement: the header of one account, one movement and the footer
        // that closes it.
        file.write(
            aeb43::file({header("0200051332", "GARCIA LOPEZ JUAN"),
                         movement("121205", "121205", "12", "1", "00000000004510", "MERCADONA VLC"),
                         footer("2", "00000000000000")}));
    }
    bool seen = false;
    // Set up before the command because the import window is modal. The flag shows afterwards that
    // the window really came; without it, checks that never ran would pass unnoticed.
    onNextDialog<TFormImportN43>(*window, seen, [&statement](TFormImportN43 &form) {
        ASSERT_TRUE(form.loadFile(statement));
        form.importButton()->click();
    });
    import->trigger();
    EXPECT_TRUE(seen);

    // Between the entries of its dates, in focus, its payee in the list.
    EXPECT_EQ(window->currentPage(), Pages::Entries);
    QTableView &grid = window->entriesPage().view();
    // Three entries of the sample and the one imported. The size is fatal because row 2 is read
    // next.
    ASSERT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.model()->index(2, ApunteTerceroCol).data().toString(),
              QStringLiteral("MERCADONA VLC"));
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_GE(window->document().Terceros.FindPayee("MERCADONA VLC"), 0);
    EXPECT_TRUE(window->document().AccountModified);
}

TEST_F(MainWindowTest, F11ListsEveryAccountWithTheOpenOneAtItsBalanceNow)
{
    // Two accounts on disk, of which only the second is opened: the list has to take one from its
    // file and the other from memory.
    writeAccount(QStringLiteral("Ahorro"));
    window->session().OpenAccount(writeAccount(QStringLiteral("Casa")));
    // Its balance now, which its file does not hold yet.
    window->document().Cuenta.StoredBalance = doubleToCurrency(12345.67);
    // This amount was set in the document only and never saved, so the row can show it only if it
    // was read from the open account.
    const QString casaNow = QString::fromUtf8("12.345,67 €");
    QAction *balances = nullptr;
    // Found by its key and checked by its caption afterwards, so a change in either one fails.
    for (QAction *action : window->actions()) {
        if (action->shortcut() == QKeySequence(Qt::Key_F11))
            balances = action;
    }
    ASSERT_TRUE(balances);
    EXPECT_EQ(balances->text(), QStringLiteral("Saldo multi-cuentas"));

    QStringList rows;
    bool seen = false;
    onNextDialog<TFormSolde>(*window, seen, [&rows](TFormSolde &form) {
        // The list is read once the window shows.
        for (int i = 0; i < 50 && form.list()->topLevelItemCount() == 0; ++i) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
        for (int i = 0; i < form.list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = form.list()->topLevelItem(i);
            // Name and balance are joined as "Casa|12.345,67 €", so one comparison covers both
            // columns.
            rows << row->text(0).trimmed() + u'|' + row->text(1).trimmed();
        }
        // Closes the window, which lets the blocked trigger() return.
        form.accept();
    });
    balances->trigger();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(rows.contains(QStringLiteral("Casa|") + casaNow)) << rows.join(u'\n').toStdString();
    bool ahorro = false;
    // For the closed account only its presence is checked, not its balance.
    for (const QString &row : rows)
        ahorro = ahorro || row.startsWith(QStringLiteral("Ahorro|"));
    EXPECT_TRUE(ahorro) << rows.join(u'\n').toStdString();
}

// Ctrl+I prints the listing of the page shown: "Imprimir la cuenta" on the
// entries page, the preview of the page's own listing elsewhere.
TEST_F(MainWindowTest, PrintShowsTheListingOfEachPage)
{
    const QString path = writeAccount(QStringLiteral("Casa"));
    window->session().OpenAccount(path);
    QAction *print = nullptr;
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_I)
            && action->text() == QStringLiteral("&Imprimir"))
            print = action;
    }
    ASSERT_NE(print, nullptr);

    bool seen = false;
    onNextDialog<TFormPrint>(*window, seen, [](TFormPrint &) {});
    print->trigger();
    EXPECT_TRUE(seen) << "the entries page asks what to print first";

    const struct
    {
        // One action serves every page, so each row pairs a page with the title its listing must
        // carry. The reports page names the open file.
        int page;
        const char *title;
    } listings[] = {
        {Pages::Charts, "Impresión del gráfico"},
        {Pages::Reports, "Impresión :Casa.lgr"},
        {Pages::Schedule, "Impresión de vencimientos"},
        {Pages::Budget, "Impresión del Presupuesto"},
        {Pages::Payees, "Impresión de terceros"},
        {Pages::Categories, "Impresión de categorías"},
        {Pages::Types, "Impresión de tipos"},
    };
    for (const auto &listing : listings) {
        window->ShowPage(listing.page);
        // Fatal, because on a page that did not change the command would print some other listing.
        ASSERT_EQ(window->currentPage(), listing.page);
        // Both start anew in each round, so a preview that never opened leaves an empty title and
        // fails, whatever the round before found.
        AnsiString title;
        int pages = 0;
        onNextDialog<TFormPreview>(*window, seen, [&](TFormPreview &preview) {
            title = preview.listing().title;
            pages = preview.pageCount();
        });
        print->trigger();
        EXPECT_TRUE(seen) << listing.title;
        EXPECT_EQ(title, ansi(listing.title));
        EXPECT_GE(pages, 1) << listing.title;
    }

    window->ShowPage(Pages::Notes);
    QString told;
    // With no note focused there is no listing, so a message box comes instead of the preview and
    // has to be answered as one.
    answerNextBox(*window, QMessageBox::Ok, told);
    print->trigger();
    EXPECT_TRUE(told.contains(QStringLiteral("Ninguna nota seleccionada"))) << told.toStdString();
}

// On the notes page Ctrl+I is italics while the text is being written, and
// prints the note anywhere else.
TEST_F(MainWindowTest, CtrlIOnTheNotesPageIsItalicsInTheTextAndPrintsElsewhere)
{
    TNota &note = window->document().Notas.add();
    note.NAME = "Caldera";
    note.MEMO = "Revisar";
    window->ShowPage(Pages::Notes);
    auto *notes = window->findChild<NotesPage *>();
    ASSERT_NE(notes, nullptr);
    // The note was added straight to the document, so the page has to read the list again before
    // the note can be focused.
    notes->refresh();
    notes->focusNote(&note);
    // The meaning of the key depends on which widget has the focus, and a widget gets it only in
    // the active window.
    window->activateWindow();

    bool seen = false;
    // Here to catch a preview that should not open: it would set the flag, which must stay false.
    onNextDialog<TFormPreview>(*window, seen, [](TFormPreview &) {});
    notes->editor()->setFocus();
    // The text is selected so that the key has something to turn italic, which is then read back
    // at the cursor.
    notes->editor()->selectAll();
    QTest::keyClick(notes->editor(), Qt::Key_I, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(seen);
    EXPECT_TRUE(notes->editor()->textCursor().charFormat().fontItalic());

    AnsiString title;
    onNextDialog<TFormPreview>(
        *window, seen, [&](TFormPreview &preview) { title = preview.listing().title; });
    // Only the focus changes: the same key on the same note, sent to the list, now has to print.
    notes->list()->setFocus();
    QTest::keyClick(notes->list(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(seen);
    EXPECT_EQ(title, ansi("Impresión de una nota"));
}

// The account's own commands are enabled only while an account is open, and
// a closed account goes to "Documentos recientes" at once.
TEST_F(MainWindowTest, AccountCommandsFollowTheOpenAccountAndTheRecentPaneFollowsAClose)
{
    // Searches all children, not just the window's own actions, and reports a missing caption by
    // name, as the null it returns would not tell which one failed.
    const auto command = [this](const char *caption) -> QAction * {
        for (QAction *action : window->findChildren<QAction *>()) {
            if (action->text() == QString::fromUtf8(caption))
                return action;
        }
        ADD_FAILURE() << caption;
        return nullptr;
    };
    const char *const accountCommands[] = {"Guardar la cuenta ahora",
                                           "Guardar la cuenta como...",
                                           "Cerrar la cuenta",
                                           "Eliminar la cuenta",
                                           "Archivar registros",
                                           "Insertar los registros de un archivo",
                                           "Importar formato CSV o Texto delimitado",
                                           "Convertir esta cuenta a otra divisa"};
    for (const char *caption : accountCommands) {
        QAction *action = command(caption);
        // Fatal, because the loops further down use the same captions without checking the pointer
        // again.
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->isEnabled()) << caption;
    }
    EXPECT_TRUE(command("Abrir una cuenta")->isEnabled());
    EXPECT_TRUE(command("Crear una nueva cuenta")->isEnabled());

    const QString path = writeAccount(QStringLiteral("Casa"));
    window->session().OpenAccount(path);
    // The same captions are gone through three times, before opening, while open and after
    // closing, so a command enabled once and never disabled again is caught.
    for (const char *caption : accountCommands)
        EXPECT_TRUE(command(caption)->isEnabled()) << caption;

    command("Cerrar la cuenta")->trigger();
    EXPECT_FALSE(window->session().accountOpen());
    for (const char *caption : accountCommands)
        EXPECT_FALSE(command(caption)->isEnabled()) << caption;
    // Read while the window is still running: the closed account must be in the list already, and
    // be its only one.
    EXPECT_EQ(window->ribbon().applicationMenu()->recentDocuments(), QStringList{path});
}

TEST_F(MainWindowTest, SimulacionShowsOneSimulatorKeptForTheRun)
{
    QAction *simulation = nullptr;
    for (QAction *action : window->actions()) {
        if (action->text() == QString::fromUtf8("Simulación"))
            simulation = action;
    }
    ASSERT_TRUE(simulation);
    // In "&Herramientas" before the financial calculator, and first of the
    // status bar's shortcuts.
    QMenu *tools = nullptr;
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        if (menu->title() == QStringLiteral("&Herramientas"))
            tools = menu;
    }
    ASSERT_TRUE(tools);
    const QList<QAction *> toolActions = tools->actions();
    const qsizetype simulationAt = toolActions.indexOf(simulation);
    // Both limits are checked before the next action is read, so a missing or last command fails
    // here and not by reading past the list.
    ASSERT_GE(simulationAt, 0);
    ASSERT_LT(simulationAt + 1, toolActions.size());
    EXPECT_EQ(toolActions[simulationAt + 1]->text(), QStringLiteral("Calculadora financiera"));
    QToolBar *shortcuts = nullptr;
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (bar->windowTitle() == QStringLiteral("Accesos directos"))
            shortcuts = bar;
    }
    ASSERT_TRUE(shortcuts);
    ASSERT_FALSE(shortcuts->actions().isEmpty());
    EXPECT_EQ(shortcuts->actions().front(), simulation);

    EXPECT_FALSE(window->loanSimulator()) << "made on first use";
    simulation->trigger();
    // A QPointer, so that the test can tell a simulator that was hidden from one that was
    // destroyed.
    QPointer<TfrmSimPrestamo> simulator = window->loanSimulator();
    ASSERT_TRUE(simulator);
    EXPECT_TRUE(simulator->isVisible());
    EXPECT_FALSE(simulator->isModal());
    EXPECT_EQ(simulator->windowTitle(), QString::fromUtf8("Simulación de un préstamo"));
    simulator->amountEdit()->setValue(100000);
    simulator->rateEdit()->setValue(6);
    simulator->calculateButton()->click();
    // Calculating fills twelve rows. They serve below as a sign that the simulator shown again
    // still holds its results.
    ASSERT_EQ(simulator->tableGrid()->rowCount(), 12);
    simulator->close();
    // Pending events run first, so a deletion put off until now would show as a null pointer in
    // the next check.
    QApplication::processEvents();
    ASSERT_TRUE(simulator) << "closing hides it";
    EXPECT_FALSE(simulator->isVisible());

    // Another page shown in between changes nothing.
    window->ShowPage(Pages::Payees);
    simulation->trigger();
    // The same object comes back, with the amount and the table it had when it was closed.
    EXPECT_EQ(window->loanSimulator(), simulator.data());
    EXPECT_TRUE(simulator->isVisible());
    EXPECT_EQ(simulator->amountEdit()->value(), 100000);
    EXPECT_EQ(simulator->tableGrid()->rowCount(), 12);
}

// An error no command handled reaches the exception report; sending it
// waits for an https service in the machine's settings.
TEST_F(MainWindowTest, AnUnhandledErrorOpensTheReportWindow)
{
    // The order matters: the first round uses the fixture's window with no service set, and the
    // second replaces it after the settings have been written.
    for (const bool serviceSetUp : {false, true}) {
        if (serviceSetUp) {
            // The old window goes before the settings are written, since it writes its own options
            // back, and the new one is made afterwards so that it starts with them.
            window.reset();
            TConfig config;
            config.WriteMachineValue(QStringLiteral("ServiceAddress"),
                                     ConfigValue::string(QStringLiteral("https://zav.example/r")));
            config.WriteMachineValue(QStringLiteral("ServiceSharedText"),
                                     ConfigValue::string(QStringLiteral("0123456789abcdef")));
            window = std::make_unique<TfrmMain>();
        }
        bool seen = false;
        onNextDialog<TfrmExcReport>(*window, seen, [&](TfrmExcReport &report) {
            EXPECT_EQ(report.windowTitle(), QStringLiteral("Error"));
            EXPECT_EQ(report.lblMsg->text(), QStringLiteral("Algo ha fallado"));
            // The only difference between the rounds: sending is possible once a service is set
            // up, while the title and the message stay the same.
            EXPECT_EQ(report.btnSend->isEnabled(), serviceSetUp);
            // Continuing closes the report, which lets the blocked call below return.
            report.btnContinue->click();
        });
        // The error is handed to the reporter directly, with its type and its text, so nothing has
        // to be thrown through the event loop.
        window->errorReporter().ReportException(QStringLiteral("std::runtime_error"),
                                                QStringLiteral("Algo ha fallado"));
        EXPECT_TRUE(seen);
    }
}
