#pragma once

#include "ports/UserMessages.h"

#include <QStringList>

namespace balanzo {

// Messages of the command line: every message is one line on standard error;
// questions take the answer given on the command line.
class CliMessages final : public UserMessages
{
public:
    explicit CliMessages(bool answerYes)
        : m_answerYes(answerYes)
    {
    }

    bool Ask(const QString &title, const QString &text, const QString &detail) override;
    void Inform(const QString &title, const QString &text, const QString &detail) override;
    void Warn(const QString &text, const QString &detail) override;
    void ShowError(const QString &text, const QString &detail) override;
    void ShowErrors(const QString &heading, const TAppErrors &errors) override;
    MessageResult
    ShowMessageBox(const QString &text, MessageKind kind, MessageButtons buttons) override;

private:
    bool m_answerYes;
};

// The message as one line: line breaks become spaces.
QString oneLine(const QString &text);
void printError(const QString &text);

} // namespace balanzo
