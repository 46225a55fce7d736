// The message port for tests: records every message and answers questions
// from a queue (an empty queue answers No / Cancel).
#pragma once

#include "ports/UserMessages.h"
#include "support/QtPrinters.h"

#include <QStringList>

#include <deque>

namespace balanzo::test {

struct RecordedMessage
{
    QString kind; // "Ask", "Inform", "Warn", "ShowError", "ShowErrors", "MessageBox"
    QString title;
    QString text;
    QString detail;
    MessageKind boxKind = MessageKind::Plain;
};

class ScriptedMessages final : public UserMessages
{
public:
    std::deque<bool> answers; // for Ask and Yes/No boxes
    std::vector<RecordedMessage> shown;

    bool Ask(const QString &title, const QString &text, const QString &detail) override;
    void Inform(const QString &title, const QString &text, const QString &detail) override;
    void Warn(const QString &text, const QString &detail) override;
    void ShowError(const QString &text, const QString &detail) override;
    // Recorded as a "ShowError" with the heading and the error lines.
    void ShowErrors(const QString &heading, const TAppErrors &errors) override;
    MessageResult
    ShowMessageBox(const QString &text, MessageKind kind, MessageButtons buttons) override;

private:
    bool nextAnswer();
};

} // namespace balanzo::test
