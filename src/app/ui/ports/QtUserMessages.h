// The message port in windows: task-dialog style boxes (a window title, a
// main instruction and a secondary text) owned by the active window.
#pragma once

#include "ports/UserMessages.h"

class QMessageBox;

namespace balanzo {

class QtUserMessages final : public UserMessages
{
public:
    bool Ask(const QString &title, const QString &text, const QString &detail) override;
    void Inform(const QString &title, const QString &text, const QString &detail) override;
    void Warn(const QString &text, const QString &detail) override;
    void ShowError(const QString &text, const QString &detail) override;
    void ShowErrors(const QString &heading, const TAppErrors &errors) override;
    MessageResult
    ShowMessageBox(const QString &text, MessageKind kind, MessageButtons buttons) override;
};

// The program's texts break lines with CR; the toolkit wants LF.
QString displayText(const QString &programText);

// Makes the control visible (bringing forward the tab pages that hold it)
// and gives it the focus. False when it cannot take the focus.
bool focusControl(QObject *control);

} // namespace balanzo
