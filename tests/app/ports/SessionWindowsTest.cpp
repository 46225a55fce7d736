/*
 * Drives the password dialog, the alerts window and the opening progress window as a user would.
 * The password dialog is modal, so answerPasswordDialogs queues a timer that types and clicks
 * inside the dialog's own loop, then queues itself again for the next attempt. What each attempt
 * showed is gathered in lists owned by the test and compared once the prompt returns. The other
 * two windows do not block and are checked directly after each call.
 */
#include "app/ui/alerts/AlertsWindow.h"
#include "app/ui/ports/OpeningProgress.h"
#include "app/ui/ports/PasswordDialog.h"
#include "session/PasswordPrompt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

using namespace balanzo;

namespace {

// Types each queued text into the next password dialog and presses the
// button; nothing queued presses Cancel.
// The context ends the answering with the test.
void answerPasswordDialogs(QObject &context,
                           std::deque<QString> &answers,
                           QStringList &attemptLines,
                           std::vector<bool> &errorPictures)
{
    // The lambda works on the caller's own objects, which must outlive the timer. Qt drops the
    // pending call when context is destroyed.
    QTimer::singleShot(0, &context, [&] {
        auto *dialog = qobject_cast<TPasswordDlg *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        attemptLines << dialog->attemptLabel()->text();
        errorPictures.push_back(dialog->errorPictureShown());
        EXPECT_TRUE(dialog->passwordField()->text().isEmpty()) << "cleared for each attempt";
        EXPECT_FALSE(dialog->okButton()->isEnabled());
        // With nothing left to type the dialog is cancelled and no further answer is queued, which
        // ends the chain.
        if (answers.empty()) {
            dialog->reject();
            return;
        }
        QTest::keyClicks(dialog->passwordField(), answers.front());
        answers.pop_front();
        EXPECT_TRUE(dialog->okButton()->isEnabled());
        // The next answer is queued before the click, because the click lets the prompt go on to
        // another dialog whose loop must find the timer waiting. After the last accepted password
        // one call stays pending, and context cancels it.
        answerPasswordDialogs(context, answers, attemptLines, errorPictures);
        dialog->okButton()->click();
    });
}

} // namespace

TEST(PasswordDialog, ThreeAttemptsThroughTheRealDialog)
{
    QtPasswordDialog port(nullptr);
    std::deque<QString> answers{QStringLiteral("mal"), QStringLiteral("Bien")};
    QStringList lines;
    std::vector<bool> pictures;
    // Declared last and so destroyed first: a pending answer can never reach answers, lines or
    // pictures after they are gone.
    QObject context;
    answerPasswordDialogs(context, answers, lines, pictures);
    // "mal" fails the check and brings a second dialog with the error picture; "Bien" passes and
    // is returned.
    const auto accepted = PasswordPrompt(port,
                                         QString::fromUtf8("Esta cuenta está protegida"),
                                         [](const AnsiString &text) { return text == "Bien"; });
    ASSERT_TRUE(accepted);
    EXPECT_EQ(*accepted, "Bien");
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("Primer intento"),
                           QString::fromUtf8("¡Contraseña incorrecta! (2º intento)")}));
    EXPECT_EQ(pictures, (std::vector<bool>{false, true}));
}

TEST(PasswordDialog, CancelRefuses)
{
    QtPasswordDialog port(nullptr);
    std::deque<QString> answers;
    QStringList lines;
    std::vector<bool> pictures;
    QObject context;
    answerPasswordDialogs(context, answers, lines, pictures);
    EXPECT_FALSE(port.askPassword(QStringLiteral("x"), QStringLiteral("Primer intento"), false));
}

TEST(PasswordDialog, TakesAtMostTenCharacters)
{
    TPasswordDlg dialog;
    // Twelve keys are typed and the last two are dropped.
    QTest::keyClicks(dialog.passwordField(), QStringLiteral("123456789012"));
    EXPECT_EQ(dialog.password(), QStringLiteral("1234567890"));
}

TEST(AlertsWindow, ShowsTheTextWithoutBlockingAndKeepsColumnsAligned)
{
    QWidget main;
    main.resize(800, 600);
    main.show();
    TFormAlertes alerts(&main);
    alerts.showAlerts(QStringLiteral("- uno\r\r- dos  10,00"));
    EXPECT_TRUE(alerts.isVisible());
    EXPECT_FALSE(alerts.isModal());
    EXPECT_EQ(alerts.windowTitle(), QStringLiteral("Alertas"));
    EXPECT_EQ(alerts.text(), QStringLiteral("- uno\n\n- dos  10,00"));
    // QFontInfo describes the font really in use, while QFont only tells what was asked for.
    // Columns padded with spaces line up only if that font has a fixed pitch.
    const QFontInfo font(alerts.findChild<QPlainTextEdit *>()->font());
    EXPECT_TRUE(font.fixedPitch());
    alerts.showAlerts(QStringLiteral("otra"));
    EXPECT_EQ(alerts.text(), QStringLiteral("otra"));
}

TEST(OpeningProgress, BarsFollowTheReaders)
{
    TFormOpenProgress window;
    window.showOpening();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Apertura de la cuenta en curso ..."));
    // The maximum goes first: a QProgressBar starts with a range of 0 to 100 and ignores values
    // outside it, so 150 would be lost before the range reaches 200.
    window.setMaximum(2, 200);
    window.setPosition(2, 150);
    EXPECT_EQ(window.bar(2)->maximum(), 200);
    EXPECT_EQ(window.bar(2)->value(), 150);
    window.hideOpening();
    EXPECT_FALSE(window.isVisible());
}
