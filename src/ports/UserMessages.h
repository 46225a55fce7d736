// How the rules talk to the user without knowing the toolkit. The program
// implements this with dialogs, the command line with its standard streams,
// and the tests with a scripted fake that records every message.
#pragma once

#include "ports/AppErrors.h"

#include <QString>

namespace balanzo {

enum class MessageKind { Warning = 0, Error = 1, Information = 2, Question = 3, Plain = 4 };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoAsCancel };
enum class MessageResult { Ok, Cancel, Yes, No };

class UserMessages
{
public:
    virtual ~UserMessages() = default;

    // A question with a title, a main text and a secondary text; true for Yes.
    virtual bool Ask(const QString &title, const QString &text, const QString &detail) = 0;
    virtual void Inform(const QString &title, const QString &text, const QString &detail) = 0;
    virtual void Warn(const QString &text, const QString &detail) = 0;
    virtual void ShowError(const QString &text, const QString &detail) = 0;
    // Shows the collected errors under the heading in one error box (nothing
    // when there are none) and focuses the first one's control.
    virtual void ShowErrors(const QString &heading, const TAppErrors &errors) = 0;
    // The classic message box without a secondary text.
    virtual MessageResult
    ShowMessageBox(const QString &text, MessageKind kind, MessageButtons buttons)
        = 0;
};

// The title a classic message box of that kind carries.
QString messageBoxTitle(MessageKind kind);

// True when the file does not exist, else when the user agrees to replace it.
bool ConfirmOverwrite(UserMessages &messages, const QString &path);

} // namespace balanzo
