/*
 * Answers a print request on one printer object shared by the print dialog, the set-up, the
 * preview and the painting, so a choice made in one holds in the next. A request without an
 * entries maker goes straight to the preview; one with it opens the period dialog first, which can
 * preview over itself or be accepted to print.
 */
#include "app/ui/print/PrintCommand.h"

#include "app/ui/print/PrintForm.h"
#include "app/ui/print/PrintPainter.h"
#include "model/Dates.h"
#include "ports/UserMessages.h"

#include <QPrinter>

namespace balanzo {

PrintCommand::PrintCommand(PrinterDialogs dialogs)
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_dialogs(std::move(dialogs))
{
    m_printer->setFullPage(true);
}

// Defined here, where QPrinter is complete, because the unique_ptr must be able to delete it.
PrintCommand::~PrintCommand() = default;

void PrintCommand::run(const PrintRequest &request, const PrintContext &context, QWidget *window)
{
    if (!request.entries) {
        if (request.listing)
            preview(request.listing, request.documentName, context, window);
        return;
    }
    TFormPrint form(context.messages, context.help, today(), window);
    // The captures by reference hold because exec() below blocks until the form closes.
    form.setPreviewAction([&](const EntriesPrintChoices &choices) {
        preview(request.entries(choices), request.documentName, context, &form);
    });
    if (form.exec() != QDialog::Accepted)
        return;
    if (!m_dialogs.print(*m_printer, window))
        return;
    // The paper is read only after the print dialog, where the user may have changed it; the job
    // is laid out for that paper.
    const PrintJob job = request.entries(form.choices())(PaperOf(m_printer->pageLayout()));
    QString error;
    if (!PrintJobPages(*m_printer, job, 1, int(job.pages.size()), &error))
        context.messages.ShowError(error, QString());
}

void PrintCommand::setUpPrinter(QWidget *window)
{
    m_dialogs.pageSetup(*m_printer, window);
}

void PrintCommand::preview(const JobMaker &listing,
                           const QString &documentName,
                           const PrintContext &context,
                           QWidget *window)
{
    TFormPreview preview(listing,
                         *m_printer,
                         context.config,
                         context.messages,
                         context.fileDialogs,
                         {context.pdfFolder, documentName + QStringLiteral(".pdf")},
                         m_dialogs,
                         window);
    preview.exec();
}

} // namespace balanzo
