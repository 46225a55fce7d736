// The exception report: the window over an error no command handled, its
// three ways out, the report sent, and a second error while it shows.
#include "app/ui/errors/ExcReportForm.h"
#include "app/ui/errors/ExceptionHandler.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/WindowPictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace balanzo {
namespace {

using test::onNextDialog;
using test::ScriptedMessages;

// Runs the exception handler with its outside effects replaced: the fixture supplies a made-up
// computer description, records reports instead of sending them and counts requests to end the
// program. The window is modal, so a test hands report a callback that works on the window while
// ReportException is still running. What the window shows is checked inside the callback, and what
// came of it, in sent, terminated and the scripted messages, mostly after report returns.
struct SentReport
{
    QString user, email, report, comment;
};

class ExceptionReportTest : public ::testing::Test
{
protected:
    // Starts with an https service, so sending is possible unless a test changes the address or
    // the program number.
    ExceptionReportTest() { useService(QStringLiteral("https://zav.example/receive.php")); }

    // Builds a new handler, so whatever was set on the previous one, such as ProgramID, is lost.
    // Call it before setting anything else.
    void useService(const QString &address)
    {
        handler = std::make_unique<TExceptionHnd>(
            messages, ServiceSettings{address, QByteArrayLiteral("0123456789abcdef")}, nullptr);
        // Fixed values make the report text predictable: 2.4 appears as "2,40 GHz" and the screen
        // as "1280x800".
        handler->describeComputer = [] {
            SystemDescription system;
            system.cpuGHz = 2.4;
            system.systemName = QStringLiteral("Linux de prueba");
            system.screen = QSize(1280, 800);
            return system;
        };
        // Returning true tells the handler that the report went out, so the tests follow the
        // successful path.
        handler->send = [this](const QString &user,
                               const QString &email,
                               const QString &report,
                               const QString &comment) {
            sent.push_back({user, email, report, comment});
            return true;
        };
        // Counts instead of ending the process, which would take the test program with it.
        handler->terminate = [this] {
            ++terminated;
        };
    }

    // Reports an error and runs `act` on its window while it shows.
    bool report(const QString &message, std::function<void(TfrmExcReport &)> act)
    {
        // Stays false if no window appeared. Without checking the result, a test whose callback
        // did not run would pass with none of its expectations tried.
        bool seen = false;
        onNextDialog<TfrmExcReport>(context, seen, std::move(act));
        handler->ReportException(QStringLiteral("std::runtime_error"), message);
        return seen;
    }

    // Handed to onNextDialog in place of a parent window, because the report window does not exist
    // until ReportException creates it.
    QObject context;
    ScriptedMessages messages;
    std::unique_ptr<TExceptionHnd> handler;
    std::vector<SentReport> sent;
    int terminated = 0;
};

TEST_F(ExceptionReportTest, ShowsTheErrorAndContinues)
{
    EXPECT_TRUE(report(QStringLiteral("El archivo no es una cuenta"), [](TfrmExcReport &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Error"));
        EXPECT_EQ(window.lblMsg->text(), QStringLiteral("El archivo no es una cuenta"));
        EXPECT_EQ(window.lblType->text(), QStringLiteral("std::runtime_error"));
        EXPECT_EQ(window.lblMsg->palette().color(QPalette::WindowText), QColor(0, 90, 206));
        EXPECT_TRUE(window.btnSend->isEnabled());
        EXPECT_EQ(window.btnSend->toolTip(), QStringLiteral("Debe estar conectado a Internet"));
        EXPECT_FALSE(window.sendingPageShown());
        test::grabFor(window, "informe-error");
        window.btnContinue->click();
        EXPECT_FALSE(window.isVisible());
    }));
    // Continuing has no side effect: nothing is sent and the program is not ended.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(terminated, 0);
}

TEST_F(ExceptionReportTest, ALongMessageIsShownWhole)
{
    // Forty sentences, far more than fit on a line, force the message to wrap and the window to
    // grow.
    QString message;
    for (int i = 0; i < 40; ++i)
        message += QStringLiteral("No se ha podido leer el archivo %1. ").arg(i);
    EXPECT_TRUE(report(message, [](TfrmExcReport &window) {
        // Lets pending layout work finish; the sizes below could otherwise be read before the
        // window has grown.
        QApplication::processEvents();
        EXPECT_GT(window.height(), 250);
        // heightForWidth gives the height the wrapped text needs at the label's present width, so
        // a smaller label would cut the message.
        EXPECT_GE(window.lblMsg->height(), window.lblMsg->heightForWidth(window.lblMsg->width()));
        EXPECT_LE(window.lblType->geometry().bottom(), window.btnSend->y());
        test::grabFor(window, "informe-error-largo");
    }));
}

TEST_F(ExceptionReportTest, EscapeAndEnterCloseAsContinueDoes)
{
    // Return has to act as Continue even though the window also has buttons that send the report
    // or end the program.
    for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
        EXPECT_TRUE(report(QStringLiteral("x"), [key](TfrmExcReport &window) {
            QTest::keyClick(&window, Qt::Key(key));
            EXPECT_FALSE(window.isVisible()) << key;
        }));
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(terminated, 0);
}

// Nothing can be sent without a program number, nor without an https
// service to send it to.
TEST_F(ExceptionReportTest, SendingNeedsTheProgramIdAndAnHttpsService)
{
    // The first row meets both conditions and the others break one: a program number of 0, a plain
    // http address, and no address at all.
    const struct
    {
        int programId;
        const char *address;
        bool canSend;
    } cases[] = {
        {2, "https://zav.example/receive.php", true},
        {0, "https://zav.example/receive.php", false},
        {2, "http://127.0.0.1:8080/receive.php", false},
        {2, "", false},
    };
    for (const auto &c : cases) {
        useService(QString::fromUtf8(c.address));
        // Set after useService, which has just replaced the handler.
        handler->ProgramID = c.programId;
        EXPECT_TRUE(report(QStringLiteral("x"), [&c](TfrmExcReport &window) {
            EXPECT_EQ(window.btnSend->isEnabled(), c.canSend) << c.address;
            // When sending is not possible the other two ways out must still be there.
            EXPECT_TRUE(window.btnContinue->isVisible());
            EXPECT_TRUE(window.btnClose->isVisible());
        }));
    }
}

TEST_F(ExceptionReportTest, TerminateAsksFirst)
{
    EXPECT_TRUE(report(QStringLiteral("x"), [this](TfrmExcReport &window) {
        // The answer is scripted before the click because the question is asked and answered
        // within it.
        messages.answers = {false};
        window.btnClose->click();
        EXPECT_TRUE(window.isVisible()) << "No leaves the window open";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QString::fromUtf8("Terminar aplicación"));
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("¿Está seguro?"));
        EXPECT_EQ(
            messages.shown[0].detail,
            QString::fromUtf8("Si cierra la aplicación ahora perderá los datos no guardados."));
        EXPECT_EQ(terminated, 0);
        messages.answers = {true};
        window.btnClose->click();
    }));
    // Two clicks but one termination: the refused one did not count.
    EXPECT_EQ(terminated, 1);
    EXPECT_TRUE(sent.empty());
}

// The sending page shows exactly what is sent; once sent, the next report
// starts on the error page with the name and e-mail filled in.
TEST_F(ExceptionReportTest, SendsTheReportShownAndRemembersTheSender)
{
    EXPECT_TRUE(report(QStringLiteral("Fallo al guardar"), [](TfrmExcReport &window) {
        // The first click turns to the sending page; the same button sends the report on the
        // second click, further down.
        window.btnSend->click();
        EXPECT_TRUE(window.sendingPageShown());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Formulario"));
        EXPECT_FALSE(window.btnContinue->isVisible());
        EXPECT_FALSE(window.btnClose->isVisible());
        EXPECT_TRUE(window.isVisible());
        const QString shown = window.report->toPlainText();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("std::runtime_error\nFallo al guardar\n\n"
                                                    "Velocidad de la CPU: 2,40 GHz\n")))
            << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QString::fromUtf8("Resolución pantalla: 1280x800")));
        test::grabFor(window, "informe-envio");
        QTest::keyClicks(window.edtName, QStringLiteral("Ana"));
        QTest::keyClicks(window.edtEmail, QStringLiteral("ana@x.es"));
        QTest::keyClicks(window.mmoMsg, QString::fromUtf8("Guardaba la cuenta"));
        window.btnSend->click();
        // Still inside the callback, the window already shows the sending state, and the disabled
        // button prevents a second report.
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Enviando informe..."));
        EXPECT_FALSE(window.btnSend->isEnabled());
    }));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].user, QStringLiteral("Ana"));
    EXPECT_EQ(sent[0].email, QStringLiteral("ana@x.es"));
    EXPECT_EQ(sent[0].comment, QString::fromUtf8("Guardaba la cuenta"));
    // The text is the one shown, but with CR LF line ends and a closing line break; the window has
    // plain line feeds and no break at the end.
    EXPECT_TRUE(sent[0].report.startsWith(
        QStringLiteral("std::runtime_error\r\nFallo al guardar\r\n\r\nVelocidad de la CPU: ")));
    EXPECT_TRUE(sent[0].report.endsWith(QString::fromUtf8("Resolución pantalla: 1280x800\r\n")));

    // The second report goes through the same handler, which is what carries the name and e-mail
    // over. The comment belongs to one error and starts empty.
    EXPECT_TRUE(report(QStringLiteral("Otro fallo"), [](TfrmExcReport &window) {
        EXPECT_FALSE(window.sendingPageShown());
        EXPECT_EQ(window.edtName->text(), QStringLiteral("Ana"));
        EXPECT_EQ(window.edtEmail->text(), QStringLiteral("ana@x.es"));
        EXPECT_TRUE(window.mmoMsg->toPlainText().isEmpty());
    }));
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ExceptionReportTest, ExtraTextFollowsTheMessage)
{
    // The extra text becomes a paragraph of its own, between the message and the description of
    // the computer.
    handler->AditionalText = {QStringLiteral("Cuenta: Ahorro")};
    EXPECT_TRUE(report(QStringLiteral("x"), [](TfrmExcReport &window) {
        EXPECT_TRUE(window.report->toPlainText().startsWith(
            QStringLiteral("std::runtime_error\nx\n\nCuenta: Ahorro\n\nVelocidad")));
    }));
}

// An error while the window is up is a plain error box: no second window,
// and the first one goes on.
TEST_F(ExceptionReportTest, ASecondErrorWhileShownIsAPlainBox)
{
    EXPECT_TRUE(report(QStringLiteral("Primero"), [this](TfrmExcReport &window) {
        // Called from inside the callback, so the first ReportException has not returned yet. This
        // one has to notice that and use the message box.
        handler->ReportException(QStringLiteral("std::logic_error"), QStringLiteral("Segundo"));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, QStringLiteral("ShowError"));
        EXPECT_EQ(messages.shown[0].detail, QStringLiteral("Segundo"));
        EXPECT_TRUE(window.isVisible());
        // The second error must not replace the text of the first.
        EXPECT_EQ(window.lblMsg->text(), QStringLiteral("Primero"));
        window.btnContinue->click();
    }));
    // Once closed, the next error has its window again.
    EXPECT_TRUE(report(QStringLiteral("Tercero"), [](TfrmExcReport &window) {
        EXPECT_EQ(window.lblMsg->text(), QStringLiteral("Tercero"));
    }));
    // Still the single box from the second error, so the third was shown in its window and not in
    // another box.
    EXPECT_EQ(messages.shown.size(), 1u);
}

} // namespace
} // namespace balanzo
