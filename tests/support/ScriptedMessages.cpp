/*
 * Plays the user's part at the message port. Calls append a record to shown in the order they
 * come, and those that need a choice then take it from the front of answers through nextAnswer. A
 * test therefore queues its answers in the order the questions will come up.
 */
#include "support/ScriptedMessages.h"

namespace balanzo::test {

bool ScriptedMessages::nextAnswer()
{
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

bool ScriptedMessages::Ask(const QString &title, const QString &text, const QString &detail)
{
    shown.push_back({QStringLiteral("Ask"), title, text, detail});
    return nextAnswer();
}

void ScriptedMessages::Inform(const QString &title, const QString &text, const QString &detail)
{
    shown.push_back({QStringLiteral("Inform"), title, text, detail});
}

void ScriptedMessages::Warn(const QString &text, const QString &detail)
{
    shown.push_back({QStringLiteral("Warn"), {}, text, detail});
}

void ScriptedMessages::ShowError(const QString &text, const QString &detail)
{
    shown.push_back({QStringLiteral("ShowError"), {}, text, detail});
}

void ScriptedMessages::ShowErrors(const QString &heading, const TAppErrors &errors)
{
    // An empty list leaves no record, so a test can check for success by finding shown empty.
    if (!errors.empty())
        shown.push_back(
            {QStringLiteral("ShowErrors"), QStringLiteral("Error"), heading, errors.DetailText()});
}

MessageResult
ScriptedMessages::ShowMessageBox(const QString &text, MessageKind kind, MessageButtons buttons)
{
    shown.push_back({QStringLiteral("MessageBox"), messageBoxTitle(kind), text, {}, kind});
    switch (buttons) {
    case MessageButtons::Ok:
        // Takes nothing from answers, which stays intact for the next real question.
        return MessageResult::Ok;
    case MessageButtons::OkCancel:
        return nextAnswer() ? MessageResult::Ok : MessageResult::Cancel;
    case MessageButtons::YesNo:
        return nextAnswer() ? MessageResult::Yes : MessageResult::No;
    // Neither kind ever returns No: queued answers true, false give Yes, then Cancel.
    case MessageButtons::YesNoCancel:
    case MessageButtons::YesNoAsCancel:
        return nextAnswer() ? MessageResult::Yes : MessageResult::Cancel;
    }
    return MessageResult::Cancel;
}

} // namespace balanzo::test
