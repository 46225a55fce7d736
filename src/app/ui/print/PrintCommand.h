// "&Imprimir" (Ctrl+I): the listing of the page shown. The entries page
// asks "Imprimir la cuenta" first, then prints or previews its choice; the
// other pages open their listing in the preview, which prints it or keeps
// it as a PDF. The printer is kept for the run, so its choices stay.
#pragma once

#include "app/ui/print/PreviewForm.h"
#include "app/ui/print/PrintRequest.h"

#include <memory>

class QPrinter;
class QWidget;

namespace balanzo {

class FileDialogs;
class TConfig;
class TLXHelp;
class UserMessages;

struct PrintContext
{
    UserMessages &messages;
    TConfig &config;
    FileDialogs &fileDialogs;
    TLXHelp *help;
    // Where "PDF" proposes to save.
    QString pdfFolder;
};

class PrintCommand final
{
public:
    explicit PrintCommand(PrinterDialogs dialogs = SystemPrinterDialogs());
    ~PrintCommand();

    void run(const PrintRequest &request, const PrintContext &context, QWidget *window);

    // "Configurar la impresora": the printer's set-up, kept for the next
    // print.
    void setUpPrinter(QWidget *window);

    QPrinter &printer() { return *m_printer; }

private:
    void preview(const JobMaker &listing,
                 const QString &documentName,
                 const PrintContext &context,
                 QWidget *window);

    std::unique_ptr<QPrinter> m_printer;
    PrinterDialogs m_dialogs;
};

} // namespace balanzo
