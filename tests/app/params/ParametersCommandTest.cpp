// "Parámetros" (Ctrl+F7) in the main window: where it shows, when it
// opens, and what the window does once the parameters are accepted (the
// account saved at once when its group changed, the money symbol at once).
#include "app/ui/params/AccountParametersForm.h"
#include "app/ui/ribbon/Ribbon.h"
#include "app/ui/ribbon/RibbonApplicationMenu.h"
#include "app/ui/ribbon/RibbonGroup.h"
#include "app/ui/shell/MainWindow.h"
#include "model/FormatSettings.h"
#include "session/PageRules.h"
#include "storage/AccountFileReader.h"
#include "storage/AccountFileWriter.h"
#include "support/ModalDialogs.h"
#include "support/SampleAccount.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Runs the command in a real main window, over a sample account saved to disk. The tests open that
// file themselves, so each starts with no account open.
class ParametersCommandTest : public ::testing::Test
{
protected:
    // Declared before the window, so it is built first and destroyed last.
    ScopedHome home;
    std::unique_ptr<TfrmMain> window;
    QString path;

    void SetUp() override
    {
        // The welcome window would hold the start.
        TConfig().WriteUserValue(QStringLiteral("WelcomeScreen"), ConfigValue::boolean(false));
        // Built only after the setting above is written, since the window would find it too late
        // otherwise.
        window = std::make_unique<TfrmMain>();
        window->show();
        QApplication::processEvents();
        TDataObject document;
        fillSampleAccount(document);
        document.Vencimientos.clear(); // nothing generated on the day the test runs
        ScriptedMessages messages;
        // The folder comes from the window, which therefore has to exist before the account is
        // saved.
        path = QDir(window->folders().work).filePath(QStringLiteral("Casa.lgr"));
        ASSERT_TRUE(SaveAccountFile(document, path, messages));
    }
    // Turns off the question on leaving before the window is destroyed, as a modified account
    // would raise it and nobody is there to answer. The format settings are shared by the program
    // and go back to Spanish for the next test.
    void TearDown() override
    {
        if (window)
            window->options().confirmExit = false;
        window.reset();
        formatSettings() = TFormatSettings::spanish();
    }

    // Finds the command by its caption among the window's own actions.
    QAction *parameters() const
    {
        for (QAction *action : window->actions()) {
            if (action->text() == QString::fromUtf8("Parámetros"))
                return action;
        }
        ADD_FAILURE() << "no \"Parámetros\" command";
        return nullptr;
    }

    // Compares the action itself and not the caption, so the button must run this very command.
    static bool shows(QWidget *where, QAction *action)
    {
        for (RibbonButton *button : where->findChildren<RibbonButton *>()) {
            if (button->defaultAction() == action)
                return true;
        }
        return false;
    }

    // Runs the command, doing `act` in the window if it comes; whether it came.
    bool runParameters(std::function<void(TFormParam &)> act)
    {
        bool seen = false;
        // Must be set up before trigger(): the form is modal and trigger() returns only after it
        // closes. `seen` is read after that.
        onNextDialog<TFormParam>(*window, seen, std::move(act));
        parameters()->trigger();
        return seen;
    }

    // Empty when no label matches, so the comparisons that use it fail instead of passing by
    // accident.
    QString balanceCaption() const
    {
        for (QLabel *label : window->statusBar()->findChildren<QLabel *>()) {
            if (label->text().startsWith(QStringLiteral("Saldo: ")))
                return label->text();
        }
        return {};
    }
};

} // namespace

TEST_F(ParametersCommandTest, InTheRibbonAndTheApplicationMenuForAnOpenAccount)
{
    QAction *command = parameters();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F7));
    EXPECT_TRUE(shows(window->ribbon().tab(Pages::Entries), command)) << "group \"Opciones\"";
    EXPECT_TRUE(shows(window->ribbon().applicationMenu(), command));

    EXPECT_FALSE(command->isEnabled()) << "no account";
    // trigger() does nothing on a disabled action, so no form comes.
    EXPECT_FALSE(runParameters([](TFormParam &) {}));

    window->session().OpenAccount(path);
    // Another page than the one whose ribbon tab holds the button: the command depends on the open
    // account, not on the page.
    window->ShowPage(Pages::Types);
    EXPECT_TRUE(command->isEnabled());
    EXPECT_TRUE(runParameters([](TFormParam &form) {
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Parámetros de la cuenta [Casa.lgr]"));
    }));
}

TEST_F(ParametersCommandTest, TheEntryFormClosesFirstAndAMissingFileOpensNothing)
{
    window->session().OpenAccount(path);
    window->newEntry();
    ASSERT_NE(window->entryForm(), nullptr);
    // Starts as true, so a false afterwards proves that the form came and found the entry form
    // already closed.
    bool entryFormOpen = true;
    EXPECT_TRUE(
        runParameters([&](TFormParam &) { entryFormOpen = window->entryForm() != nullptr; }));
    EXPECT_FALSE(entryFormOpen);

    // The account is still open in the window; only its file has gone.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(runParameters([](TFormParam &) {}));
}

TEST_F(ParametersCommandTest, AGroupChangeSavesTheAccountAtOnce)
{
    window->session().OpenAccount(path);
    // Makes sure the sample starts in another group, or there would be no change to save.
    ASSERT_EQ(ReadAccountSummary(path).group, "Bancos");
    EXPECT_TRUE(runParameters([](TFormParam &form) {
        auto *group = form.findChild<QComboBox *>(QStringLiteral("ComboGroup"));
        group->setEditText(QStringLiteral("Vivienda"));
        form.okButton()->click();
    }));
    // Read back from the disk with no save asked for in the test.
    EXPECT_EQ(ReadAccountSummary(path).group, "Vivienda");
    EXPECT_TRUE(window->document().AccountModified);
}

TEST_F(ParametersCommandTest, OtherChangesShowAtOnceAndWaitForTheNextSave)
{
    window->session().OpenAccount(path);
    // The whole file is kept, to compare it byte by byte at the end.
    const QByteArray before = fileBytes(path);
    EXPECT_TRUE(balanceCaption().startsWith(QString::fromUtf8("Saldo: 1.200,00 € /")))
        << balanceCaption().toStdString();

    // Cancelled: nothing changes.
    EXPECT_TRUE(runParameters([](TFormParam &form) {
        form.findChild<QComboBox *>(QStringLiteral("EditMoney"))->setEditText(QStringLiteral("$"));
        form.reject();
    }));
    EXPECT_FALSE(window->document().AccountModified);
    // "\x80" is the euro sign in Windows-1252, the form in which the header keeps it.
    EXPECT_EQ(window->document().Cuenta.CURRENCYSTRING.str(), "\x80");

    EXPECT_TRUE(runParameters([](TFormParam &form) {
        form.findChild<QComboBox *>(QStringLiteral("EditMoney"))->setEditText(QStringLiteral("$"));
        // A change with nothing to show in the main window, beside one that shows in the status
        // bar.
        form.findChild<QLineEdit *>(QStringLiteral("EditVille"))->setText(QStringLiteral("Lugo"));
        form.okButton()->click();
    }));
    EXPECT_TRUE(window->document().AccountModified);
    EXPECT_EQ(window->document().Cuenta.CITY.str(), "Lugo");
    EXPECT_EQ(formatSettings().CurrencyString, "$");
    // The amount stays at 1.200,00: a new symbol converts nothing.
    EXPECT_TRUE(balanceCaption().startsWith(QStringLiteral("Saldo: 1.200,00 $ /")))
        << balanceCaption().toStdString();
    EXPECT_EQ(fileBytes(path), before) << "the group did not change: saved on closing";
}
