// The main window's two account exports in "&Importar y exportar":
// "Exportar la cuenta a formato texto o CSV" and "Exportar la cuenta a
// formato HTML". Each first closes the main window's editing panels, plays
// the dialog sound and shows its dialog.
#pragma once

#include "app/ui/shell/ProgramCommand.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace balanzo {

class FileDialogs;
struct WindowContext;

// What the exports need besides the main window's context (its document,
// messages, busy cursor, work folder, sounds and help).
struct ExportCommandContext
{
    const WindowContext &window;
    FileDialogs &files;
    QString accountPath; // the open account's file
};

// The delimited-text export: the dialog, then the file written with the
// busy cursor. False when cancelled or not written.
bool ExportAccountAsText(const ExportCommandContext &context, QWidget *parent);

// The HTML export: its dialog writes the page. False when cancelled.
bool ExportAccountAsHtml(const ExportCommandContext &context, QWidget *parent);

// The two commands as the main window offers them, enabled only while an
// account is open.
class AccountExportCommands final : public QObject
{
    Q_OBJECT

public:
    // `context` is asked at each run (the account and folders change);
    // `closePanels` closes the main window's entry form and modeless
    // windows.
    AccountExportCommands(QWidget *window,
                          std::function<ExportCommandContext()> context,
                          std::function<void()> closePanels);

    ProgramCommands menuCommands() const;
    void setAccountOpen(bool open);

    QAction *textAction() const { return m_text; }
    QAction *htmlAction() const { return m_html; }

private:
    void run(bool (*command)(const ExportCommandContext &, QWidget *));

    QWidget *m_window;
    std::function<ExportCommandContext()> m_context;
    std::function<void()> m_closePanels;
    QAction *m_text;
    QAction *m_html;
};

} // namespace balanzo
