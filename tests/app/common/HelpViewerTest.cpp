// F1 and "&Ayuda" reach the help window with the topic of the window they
// are in, in a dialog and in the main window.
#include "app/ui/common/HelpViewer.h"
#include "app/ui/alerts/AlertsWindow.h"
#include "app/ui/convert/ConvertForm.h"
#include "app/ui/print/PrintForm.h"
#include "app/ui/shell/MainWindow.h"
#include "config/Config.h"
#include "model/Dates.h"
#include "ports/HelpTopics.h"
#include "session/PageRules.h"
#include "support/HelpPages.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// A null string stands in when no help window exists, so a comparison with page() fails as a plain
// mismatch instead of following a null pointer.
QString shownPage(const TLXHelp &help)
{
    return help.window() ? help.window()->source().fileName() : QString();
}

// A help page's file is named after its topic number, so topic 12 would be "12.html".
QString page(int topic)
{
    return QString::number(topic) + QStringLiteral(".html");
}

// QPushButton::text() keeps the mnemonic's "&", hence its removal before the comparison. It works
// on the copy that text() returns, so the button itself is unchanged. The first match wins, and
// nullptr means the window has no such button.
QPushButton *helpButton(QWidget &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Ayuda"))
            return button;
    }
    return nullptr;
}

} // namespace

TEST(HelpViewerTest, F1AndAyudaOpenTheTopicOfEachWindow)
{
    ScriptedMessages messages;
    struct Case
    {
        const char *window;
        int topic;
        // The dialogs take different constructor arguments, so each case brings its own factory.
        // Two of them capture messages by reference, which is declared first and outlives the
        // table.
        std::function<std::unique_ptr<QDialog>(TLXHelp &)> make;
    };
    const Case cases[] = {
        {"Alertas",
         HelpTopic::Alerts,
         [](TLXHelp &help) {
             return std::make_unique<TFormAlertes>(nullptr, &help);
         }},
        {"Convertir la cuenta en otra divisa",
         HelpTopic::CurrencyConversion,
         [&](TLXHelp &help) {
             return std::make_unique<TFormConvert>(messages, nullptr, &help);
         }},
        {"Imprimir la cuenta",
         HelpTopic::Printing,
         [&](TLXHelp &help) {
             return std::make_unique<TFormPrint>(messages, &help, encodeDate(2026, 5, 4));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        // A new viewer for each case starts without a page, so a topic left by the previous dialog
        // cannot satisfy this one's check.
        TLXHelp help(helpPagesFolder());
        std::unique_ptr<QDialog> window = c.make(help);
        window->show();
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(window.get(), Qt::Key_F1);
        EXPECT_EQ(shownPage(help), page(c.topic)) << "F1";

        // F1 has just loaded the expected page. Emptying the source first means the second check
        // can pass only if the button loads it again.
        help.window()->setSource(QUrl());
        QPushButton *button = helpButton(*window);
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_EQ(shownPage(help), page(c.topic)) << "the button";
    }
}

// The main window's help comes from the installed pages (the tests' program
// has none beside it): F1 on the page shown, and the contents command.
TEST(HelpViewerTest, TheMainWindowOpensThePageShownAndTheContents)
{
    ScopedHome home;
    ScopedHelpPages pages;
    TConfig().WriteUserValue(QStringLiteral("WelcomeScreen"), ConfigValue::boolean(false));
    auto window = std::make_unique<TfrmMain>();
    window->show();
    // Lets the events queued by show() be handled before the window is made active and gets its
    // key.
    QApplication::processEvents();
    QApplication::setActiveWindow(window.get());

    QTest::keyClick(window.get(), Qt::Key_F1);
    // QPointer turns null by itself when the browser is destroyed, which the last check of this
    // test relies on. A plain pointer would dangle there.
    QPointer<QTextBrowser> browser;
    // The test has no handle on the main window's viewer, so it looks for a visible text browser
    // among the application's top-level widgets.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<QTextBrowser *>(top); found && found->isVisible())
            browser = found;
    }
    ASSERT_NE(browser, nullptr) << "F1 opened no help";
    EXPECT_EQ(browser->source().fileName(), page(HelpTopicFor(Pages::Notes)));
    EXPECT_TRUE(browser->source().toLocalFile().startsWith(pages.folder()));

    // Found by its full menu text, "&" included, because QAction::text() returns the mnemonic
    // marker as well.
    QAction *contents = nullptr;
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->text() == QString::fromUtf8("&Índice de la ayuda"))
            contents = action;
    }
    ASSERT_NE(contents, nullptr);
    contents->trigger();
    EXPECT_EQ(browser->source().fileName(), page(HelpTopic::Index));

    window->options().confirmExit = false;
    window.reset();
    EXPECT_TRUE(browser.isNull()) << "the help closes with the program";
}

// A modal dialog blocks every other window: the help opened over it must
// still take the keys, and stay open once the dialog has gone.
TEST(HelpViewerTest, OverAModalDialogTheHelpTakesTheKeysAndStaysAfterIt)
{
    TLXHelp help(helpPagesFolder());
    auto dialog = std::make_unique<QDialog>();
    // Qt applies a change of modality when the window is shown, so this has to come before show().
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    ASSERT_TRUE(help.ShowHelpTopic(HelpTopic::DelimitedImport));
    QPointer<QTextBrowser> browser = help.window();
    // The small size makes the page longer than the view. Without a scroll range Page Down could
    // not move the bar, and the test would say nothing about the keys; the checks on maximum() and
    // value() below guard that.
    browser->resize(400, 300);
    // windowHandle() gives a window only once the native one has been created, so the key below
    // has to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser));
    QScrollBar *bar = browser->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), 0);
    // Through the window system, as a user's key, which a blocked window
    // never sees.
    QApplication::setActiveWindow(browser);
    browser->setFocus();
    QTest::keyClick(browser->window()->windowHandle(), Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0) << "the modal dialog blocks the help";

    // A browser that was a child of the dialog would be deleted here with it, and the QPointer
    // would turn null. That is why the parent is checked too.
    dialog.reset();
    ASSERT_FALSE(browser.isNull()) << "closed with the dialog";
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->parentWidget(), nullptr);
}
