/*
 * Shows an error to the user in a report window and carries out what they choose there: go on, end
 * the program or send the report. ReportException() keeps a second window from opening over the
 * first, and showReport() does the work. Describing the computer, terminating and sending are held
 * as callables set in the constructor, and showReport() reaches them only through those.
 */
#include "app/ui/errors/ExceptionHandler.h"

#include "app/ui/errors/ExcReportForm.h"
#include "ports/UserMessages.h"

#include <QApplication>
#include <QScreen>

#include <cstdlib>
#include <memory>

namespace balanzo {

TExceptionHnd::TExceptionHnd(UserMessages &messages, ServiceSettings settings, QWidget *owner)
    : describeComputer([] {
        // Without a primary screen the description gets a size of 0 x 0.
        const QScreen *screen = QGuiApplication::primaryScreen();
        return ReadSystemDescription(screen ? screen->size() : QSize(0, 0));
    })
    , terminate([] {
        // At once: nothing is saved after an error that may have left the
        // account half changed.
        std::_Exit(EXIT_FAILURE);
    })
    , m_messages(messages)
    , m_settings(std::move(settings))
    , m_owner(owner)
{
    // Captures this, so the callable must not be used after the handler is gone.
    send = [this](const QString &user,
                  const QString &email,
                  const QString &report,
                  const QString &comment) {
        TZAVFeedback client(ProgramID, QString(), ProgramName, m_settings);
        return client.SendErrorReport(user, email, report, comment);
    };
}

bool TExceptionHnd::canSend() const
{
    // Only an https service ever takes a report.
    return ProgramID > 0 && m_settings.usableAddress().scheme() == QLatin1String("https");
}

void TExceptionHnd::ReportException(const QString &kind, const QString &message)
{
    // The window's exec() runs an event loop, so another error can arrive while it is open; that
    // one gets a plain message.
    if (m_handling) {
        m_messages.ShowError(QStringLiteral("Se ha producido un error"), message);
        return;
    }
    m_handling = true;
    // Clears the flag on leaving the function, even by an exception; otherwise later errors would
    // never get the full window again.
    struct Reset
    {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_handling};
    showReport(kind, message);
}

void TExceptionHnd::showReport(const QString &kind, const QString &message)
{
    const QStringList lines = ErrorReportLines(kind, message, AditionalText, describeComputer());
    const QString reportText = ReportText(lines);
    // Freed however it closes.
    const auto window = std::make_unique<TfrmExcReport>(
        kind, message, lines.join(QLatin1Char('\n')), canSend(), m_messages, m_owner.data());
    if (m_sentBefore)
        window->prefill(m_senderName, m_senderEmail);
    window->exec();

    switch (window->choice()) {
    case TfrmExcReport::Choice::Continue:
        return;
    case TfrmExcReport::Choice::Terminate:
        terminate();
        return;
    case TfrmExcReport::Choice::Send:
        break;
    }
    // Shown while the report goes, "Enviando informe..." with the hourglass.
    window->setModal(false);
    // Closing hid the window, but the object and its field texts remain, so it can be shown again
    // without exec().
    window->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the window paint before send() is called, while clicks and keys wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Remembered before the result is known, so the next report is prefilled even if this sending
    // fails.
    m_sentBefore = true;
    m_senderName = window->senderName();
    m_senderEmail = window->senderEmail();
    m_comment = window->description();
    // A failed sending is silent: the program goes on.
    send(m_senderName, m_senderEmail, reportText, m_comment);
    QApplication::restoreOverrideCursor();
}

} // namespace balanzo
