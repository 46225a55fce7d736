/*
 * Runs real Qt windows to check message boxes, error listings, saved window bounds and the help
 * viewer. A modal box holds the test inside its own event loop, so each test that expects one
 * calls answerNextBox first; the queued click ends that loop, and the filled SeenBox is checked
 * afterwards. The bounds tests save one widget's geometry through a TConfig under a form name and
 * restore it into a fresh widget. The help tests point TLXHelp at a folder that does not exist, or
 * at one holding two small pages.
 */
#include "app/ui/ports/QtUserMessages.h"
#include "app/ui/common/FormBounds.h"
#include "app/ui/common/HelpViewer.h"
#include "config/Config.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace balanzo;

namespace {

struct SeenBox
{
    QString title;
    QString text;
    QString detail;
    QStringList buttons;
};

// Answers the next modal message box with the button of that text and
// records what it showed.
void answerNextBox(SeenBox &seen, QMessageBox::StandardButton answer)
{
    // A zero timer fires once an event loop runs, here the loop of the box that the caller opens
    // next. Queue the answer before opening the box, or the test hangs in it. seen is held by
    // reference and must still exist when the timer fires.
    QTimer::singleShot(0, [&seen, answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // ASSERT_NE returns from this lambda only, not from the test; it keeps a null box from
        // being read below.
        ASSERT_NE(box, nullptr) << "no message box shown";
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.detail = box->informativeText();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        // The click closes the box, so it comes after everything has been read from it. The answer
        // must be one of the box's standard buttons, because button() gives null for one it does
        // not have.
        box->button(answer)->click();
    });
}

} // namespace

TEST(QtUserMessages, AskShowsTitleMainTextAndDetailAndTellsYes)
{
    QtUserMessages messages;
    SeenBox seen;
    answerNextBox(seen, QMessageBox::Yes);
    EXPECT_TRUE(messages.Ask(QStringLiteral("Reemplazar archivo"),
                             QStringLiteral("El archivo a ya existe"),
                             QString::fromUtf8("¿Reemplazar el archivo existente?")));
    EXPECT_EQ(seen.title, QStringLiteral("Reemplazar archivo"));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("El archivo a ya existe")));
    EXPECT_EQ(seen.detail, QString::fromUtf8("¿Reemplazar el archivo existente?"));

    answerNextBox(seen, QMessageBox::No);
    EXPECT_FALSE(messages.Ask(QStringLiteral("t"), QStringLiteral("x"), QString()));
}

TEST(QtUserMessages, ClassicBoxesCarryTheirKindsTitleAndLineBreaks)
{
    QtUserMessages messages;
    SeenBox seen;
    answerNextBox(seen, QMessageBox::Ok);
    // Each carriage return becomes one line feed: "uno\r\rdos" is shown as "uno\n\ndos", so the
    // empty line between the words survives.
    EXPECT_EQ(messages.ShowMessageBox(
                  QStringLiteral("uno\r\rdos"), MessageKind::Error, MessageButtons::Ok),
              MessageResult::Ok);
    EXPECT_EQ(seen.title, QStringLiteral("Error"));
    EXPECT_EQ(seen.text, QStringLiteral("uno\n\ndos"));

    answerNextBox(seen, QMessageBox::No);
    // The same No button gives two results depending on the button set: Cancel for YesNoAsCancel
    // here, No for YesNoCancel below.
    EXPECT_EQ(messages.ShowMessageBox(
                  QStringLiteral("?"), MessageKind::Question, MessageButtons::YesNoAsCancel),
              MessageResult::Cancel)
        << "No reported as Cancel";
    EXPECT_EQ(seen.title, QStringLiteral("Pregunta"));

    answerNextBox(seen, QMessageBox::No);
    EXPECT_EQ(messages.ShowMessageBox(
                  QStringLiteral("?"), MessageKind::Warning, MessageButtons::YesNoCancel),
              MessageResult::No);
    EXPECT_EQ(seen.title, QStringLiteral("Advertencia"));
}

TEST(QtUserMessages, ShowErrorsListsEveryErrorAndFocusesTheFirstControlThatCanTakeIt)
{
    QWidget dialog;
    auto *tabs = new QTabWidget(&dialog);
    auto *first = new QWidget;
    auto *second = new QWidget;
    tabs->addTab(first, QStringLiteral("Uno"));
    tabs->addTab(second, QStringLiteral("Dos"));
    // The only control that can take the focus is on the second tab, which is not the current one.
    // The first tab holds just a disabled field and a label, so the test shows both being passed
    // over.
    auto *disabled = new QLineEdit(first);
    disabled->setEnabled(false);
    auto *name = new QLineEdit(second);
    auto *label = new QLabel(first);
    (new QVBoxLayout(&dialog))->addWidget(tabs);
    dialog.show();
    QApplication::setActiveWindow(&dialog);

    // The first three errors have no control, a label and a disabled field, so the search must go
    // on to the fourth, name. The disabled field is used twice to show that a repeated control
    // still gets its own line in the list.
    TAppErrors errors;
    errors.AddError(QStringLiteral("Sin control"));
    errors.AddError(QStringLiteral("Una etiqueta"), label);
    errors.AddError(QStringLiteral("Desactivado"), disabled);
    errors.AddError(QStringLiteral("El nombre falta"), name);
    errors.AddError(QStringLiteral("Otro"), disabled);

    QtUserMessages messages;
    SeenBox seen;
    answerNextBox(seen, QMessageBox::Ok);
    messages.ShowErrors(QStringLiteral("Esta operación no puede validarse"), errors);
    EXPECT_EQ(seen.title, QStringLiteral("Error"));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("Esta operación no puede validarse")));
    EXPECT_EQ(seen.detail,
              QStringLiteral("- Sin control<br>- Una etiqueta<br>- Desactivado<br>- "
                             "El nombre falta<br>- Otro"));
    EXPECT_EQ(tabs->currentWidget(), second) << "the page holding the control comes forward";
    // focusWidget() on the dialog tells which child has the focus within that window, so the check
    // does not depend on the desktop making the window active.
    EXPECT_EQ(dialog.focusWidget(), name);
}

TEST(QtUserMessages, NoErrorsShowNothing)
{
    QtUserMessages messages;
    // No answer is queued here, so a box opened by mistake would block the test at this call.
    messages.ShowErrors(QStringLiteral("x"), TAppErrors());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

class WindowsWithSettings : public ::testing::Test
{
protected:
    QTemporaryDir home;
    TConfig config;
    // Members are constructed before SetUp runs, so config already exists when the variable is
    // set.
    void SetUp() override { qputenv("BALANZO_HOME", home.path().toUtf8()); }
    void TearDown() override { qunsetenv("BALANZO_HOME"); }
};

TEST_F(WindowsWithSettings, BoundsComeBackWhereTheWindowWas)
{
    QWidget window;
    RestoreFormBounds(&window, config, QStringLiteral("frmPrueba"), true);
    const QRect workArea = window.screen()->availableGeometry();
    EXPECT_EQ(window.geometry(), workArea) << "nothing stored: fills the work area";

    window.setGeometry(40, 50, 500, 400);
    SaveFormBounds(&window, config, QStringLiteral("frmPrueba"));
    QWidget again;
    // A new widget has no geometry of its own to fall back on, so the expected rectangle can only
    // come from what was saved.
    RestoreFormBounds(&again, config, QStringLiteral("frmPrueba"), true);
    EXPECT_EQ(again.geometry(), QRect(40, 50, 500, 400));
    EXPECT_FALSE(again.windowState() & Qt::WindowMaximized);

    again.setWindowState(Qt::WindowMaximized);
    SaveFormBounds(&again, config, QStringLiteral("frmPrueba"));
    QWidget third;
    RestoreFormBounds(&third, config, QStringLiteral("frmPrueba"), false);
    EXPECT_TRUE(third.windowState() & Qt::WindowMaximized);
}

// Bounds saved on a larger or another screen open wholly on this one.
TEST_F(WindowsWithSettings, BoundsFitTheScreenTheWindowOpensOn)
{
    QWidget probe;
    const QRect workArea = probe.screen()->availableGeometry();
    struct Case
    {
        const char *name;
        QRect saved;
        QRect restored;
    };
    // QRect::right() is left + width - 1, so a window 400 wide that touches the right edge starts
    // at right() - 399. On a work area from 0 to 1919 that is 1520, and the window covers 1520 to
    // 1919. The bottom edge works the same way with 299. Windows that fit keep their size and are
    // only moved; the larger one shrinks to the work area.
    const Case cases[] = {
        {"larger than the screen",
         QRect(workArea.left(), workArea.top(), workArea.width() + 256, workArea.height() + 160),
         workArea},
        {"partly beyond the right and bottom edges",
         QRect(workArea.right() - 100, workArea.bottom() - 50, 400, 300),
         QRect(workArea.right() - 399, workArea.bottom() - 299, 400, 300)},
        {"on a screen that is gone",
         QRect(workArea.right() + 2000, workArea.top() + 10, 400, 300),
         QRect(workArea.right() - 399, workArea.top() + 10, 400, 300)},
        {"already inside",
         QRect(workArea.left() + 40, workArea.top() + 50, 500, 400),
         QRect(workArea.left() + 40, workArea.top() + 50, 500, 400)},
    };
    // Each round saves under the same form name, so it replaces the bounds of the round before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setGeometry(c.saved);
        SaveFormBounds(&window, config, QStringLiteral("frmPrueba"));
        QWidget restored;
        RestoreFormBounds(&restored, config, QStringLiteral("frmPrueba"), true);
        EXPECT_EQ(restored.geometry(), c.restored);
    }
}

TEST(HelpViewer, WithoutHelpEveryRequestDoesNothing)
{
    QTemporaryDir folder;
    TLXHelp help(folder.filePath(QStringLiteral("no-existe")));
    EXPECT_FALSE(help.available());
    EXPECT_FALSE(help.ShowHelpTopic(401));
    EXPECT_EQ(help.window(), nullptr);
}

TEST(HelpViewer, OpensTheTopicPageOrTheIndex)
{
    QTemporaryDir folder;
    // Each page holds its own file name as text, so the tests can tell from the window's plain
    // text which one was loaded.
    for (const char *page : {"401.html", "1801.html"}) {
        QFile file(folder.filePath(QString::fromUtf8(page)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<html><body>") + page + "</body></html>");
    }
    TLXHelp help(folder.path());
    ASSERT_TRUE(help.ShowHelpTopic(401));
    ASSERT_NE(help.window(), nullptr);
    EXPECT_TRUE(help.window()->toPlainText().contains(QStringLiteral("401.html")));
    // Topic 999 has no page, so 1801.html opens in its place and the call still succeeds.
    ASSERT_TRUE(help.ShowHelpTopic(999));
    EXPECT_TRUE(help.window()->toPlainText().contains(QStringLiteral("1801.html")));
}
