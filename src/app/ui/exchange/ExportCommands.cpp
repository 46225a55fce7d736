/*
 * Runs the account's two exports from the main window's menu, from dialog to file. A triggered
 * action goes to run(), which closes the editing panels, builds a new context and calls one of the
 * two export functions. The text export takes the choices out of its dialog and writes the file
 * itself; the HTML dialog does its own writing and only its result is passed on. The actions begin
 * disabled and follow setAccountOpen().
 */
#include "app/ui/exchange/ExportCommands.h"

#include "app/ui/common/EventSounds.h"
#include "app/ui/exchange/ExportCsvForm.h"
#include "app/ui/exchange/ExportHtmlForm.h"
#include "app/ui/shell/WindowContext.h"
#include "config/Folders.h"
#include "exchange/AccountExport.h"
#include "ports/AccountView.h"
#include "storage/SafeFile.h"

#include <QAction>
#include <QWidget>

namespace balanzo {
namespace {

void playDialogSound(const ExportCommandContext &context)
{
    context.window.sounds.PlayEventSound(QStringLiteral("004.wav"));
}

} // namespace

bool ExportAccountAsText(const ExportCommandContext &context, QWidget *parent)
{
    const WindowContext &window = context.window;
    ExportPeriod period;
    QString path;
    DelimitedExportSettings settings;
    {
        // The inner block destroys the dialog before the file is written, so the choices are
        // copied out into locals first.
        TFormExportCSV form(context.accountPath,
                            window.folders.work,
                            window.messages,
                            context.files,
                            parent,
                            &window.help);
        playDialogSound(context);
        if (form.exec() != QDialog::Accepted)
            return false;
        period = form.period();
        path = form.fileName();
        settings.separator = form.separator();
        settings.heading = form.heading();
    }
    // The scope object lives until the return expression is evaluated, so it covers building the
    // text as well as writing it.
    const BusyScope busy(window.busy);
    return WriteFileOrSay(path,
                          DelimitedExportText(EntriesToExport(window.document, period), settings),
                          window.messages);
}

bool ExportAccountAsHtml(const ExportCommandContext &context, QWidget *parent)
{
    const WindowContext &window = context.window;
    TExportHTML form({window.document,
                      window.messages,
                      context.files,
                      window.busy,
                      context.accountPath,
                      window.folders.work,
                      &window.help},
                     parent);
    playDialogSound(context);
    return form.exec() == QDialog::Accepted;
}

AccountExportCommands::AccountExportCommands(QWidget *window,
                                             std::function<ExportCommandContext()> context,
                                             std::function<void()> closePanels)
    : QObject(window)
    , m_window(window)
    , m_context(std::move(context))
    , m_closePanels(std::move(closePanels))
    , m_text(new QAction(QStringLiteral("Exportar la cuenta a formato texto o CSV"), window))
    , m_html(new QAction(QStringLiteral("Exportar la cuenta a formato HTML"), window))
{
    connect(m_text, &QAction::triggered, this, [this] { run(&ExportAccountAsText); });
    connect(m_html, &QAction::triggered, this, [this] { run(&ExportAccountAsHtml); });
    // No account counts as open until the window says so through setAccountOpen(true).
    setAccountOpen(false);
}

ProgramCommands AccountExportCommands::menuCommands() const
{
    // After "Insertar los registros de un archivo" and the imports.
    return {ProgramCommand{m_text, MenuPlace::Exchange, 40, true},
            ProgramCommand{m_html, MenuPlace::Exchange, 50}};
}

void AccountExportCommands::setAccountOpen(bool open)
{
    m_text->setEnabled(open);
    m_html->setEnabled(open);
}

void AccountExportCommands::run(bool (*command)(const ExportCommandContext &, QWidget *))
{
    if (m_closePanels)
        m_closePanels();
    // The context is asked for only after the panels have closed, so it reflects what closing them
    // changed. The command's result is not used.
    command(m_context(), m_window);
}

} // namespace balanzo
