// TExceptionHnd: where every error no command handled ends (the program's
// application object hands them over). It shows the report window, and
// sends the report when the user asks, through the web-service client.
// An error raised while the window is up gets a plain error box; nothing
// here ends the program but the user's own "Terminar".
#pragma once

#include "online/ErrorReport.h"
#include "online/ZAVFeedback.h"
#include "ports/SessionPorts.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QWidget;

namespace balanzo {

class TfrmExcReport;
class UserMessages;

class TExceptionHnd final : public ErrorReporter
{
public:
    // Sends one report: user, e-mail, report text, description; whether
    // the service took it.
    using Sender = std::function<bool(
        const QString &user, const QString &email, const QString &report, const QString &comment)>;

    TExceptionHnd(UserMessages &messages, ServiceSettings settings, QWidget *owner);

    int ProgramID = 2;
    QString ProgramName = QStringLiteral("Balanzo");
    QStringList AditionalText;

    void ReportException(const QString &kind, const QString &message) override;

    // What the tests replace: the computer described, the sending and the
    // end of the program.
    std::function<SystemDescription()> describeComputer;
    Sender send;
    std::function<void()> terminate;

private:
    bool canSend() const;
    void showReport(const QString &kind, const QString &message);

    UserMessages &m_messages;
    ServiceSettings m_settings;
    QPointer<QWidget> m_owner;
    bool m_handling = false;
    bool m_sentBefore = false;
    QString m_senderName;
    QString m_senderEmail;
    QString m_comment;
};

} // namespace balanzo
