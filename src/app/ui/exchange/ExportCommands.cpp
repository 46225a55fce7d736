/*
 * Takes the two account exports from menu action to written file. A triggered action goes through
 * run, which closes the panels, asks for a new context and calls the function of that format. The
 * text export copies the choices out of its dialog and writes the file here, while the HTML dialog
 * writes its own page before it closes.
 */
#include "app/ui/exchange/ExportCommands.h"

#include "app/ui/common/EventSounds.h"
#include "app/ui/exchange/ExportCsvForm.h"
#include "app/ui/exchange/ExportHtmlForm.h"
#include "exchange/AccountExport.h"
#include "ports/AccountView.h"
#include "storage/SafeFile.h"

#include <QAction>
#include <QWidget>

namespace balanzo {
namespace {

void playDialogSound(const ExportCommandContext &context)
{
    // `sounds` may be null, and the dialog then opens without a sound.
    if (context.sounds)
        context.sounds->PlayEventSound(QStringLiteral("004.wav"));
}

} // namespace

bool ExportAccountAsText(const ExportCommandContext &context, QWidget *parent)
{
    ExportPeriod period;
    QString path;
    DelimitedExportSettings settings;
    {
        // The inner block destroys the dialog before the writing starts. form.period() refers to a
        // member of the dialog, so the results are copied to the outer variables first.
        TFormExportCSV form(context.accountPath,
                            context.workFolder,
                            context.messages,
                            context.files,
                            parent,
                            context.help);
        playDialogSound(context);
        if (form.exec() != QDialog::Accepted)
            return false;
        period = form.period();
        path = form.fileName();
        settings.separator = form.separator();
        settings.heading = form.heading();
    }
    // Lives until the function returns, so it spans both the building of the text and the writing.
    const BusyScope busy(context.busy);
    return WriteFileOrSay(path,
                          DelimitedExportText(EntriesToExport(context.document, period), settings),
                          context.messages);
}

bool ExportAccountAsHtml(const ExportCommandContext &context, QWidget *parent)
{
    // The values follow the field order of HtmlExportContext, where `files` comes before `busy`;
    // ExportCommandContext has them the other way round.
    TExportHTML form({context.document,
                      context.messages,
                      context.files,
                      context.busy,
                      context.accountPath,
                      context.workFolder,
                      context.help},
                     parent);
    playDialogSound(context);
    // Accepted also means written, because TExportHTML::accept closes the dialog only after the
    // page was saved.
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
    // Both actions start disabled and stay so until setAccountOpen(true).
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
    // The context is asked for only now, after the panels have closed, so it shows the state they
    // left behind. The command's result is not used.
    command(m_context(), m_window);
}

} // namespace balanzo
