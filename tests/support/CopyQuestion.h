// The question "¿Desea realizar una copia de la cuenta ahora?" answered
// Yes, No or Cancel as a test chooses (the scripted fake answers its three
// buttons with Yes or Cancel only); every other message goes to the script.
#pragma once

#include "support/ScriptedMessages.h"

namespace balanzo::test {

class CopyQuestionAnswer final : public UserMessages
{
public:
    CopyQuestionAnswer(ScriptedMessages &script, MessageResult answer)
        : m_script(script)
        , m_answer(answer)
    {
    }

    bool Ask(const QString &title, const QString &text, const QString &detail) override
    {
        return m_script.Ask(title, text, detail);
    }
    void Inform(const QString &title, const QString &text, const QString &detail) override
    {
        m_script.Inform(title, text, detail);
    }
    void Warn(const QString &text, const QString &detail) override { m_script.Warn(text, detail); }
    void ShowError(const QString &text, const QString &detail) override
    {
        m_script.ShowError(text, detail);
    }
    void ShowErrors(const QString &heading, const TAppErrors &errors) override
    {
        m_script.ShowErrors(heading, errors);
    }
    MessageResult
    ShowMessageBox(const QString &text, MessageKind kind, MessageButtons buttons) override
    {
        if (buttons != MessageButtons::YesNoCancel)
            return m_script.ShowMessageBox(text, kind, buttons);
        m_script.shown.push_back(
            {QStringLiteral("MessageBox"), messageBoxTitle(kind), text, {}, kind});
        return m_answer;
    }

private:
    ScriptedMessages &m_script;
    MessageResult m_answer;
};

} // namespace balanzo::test
