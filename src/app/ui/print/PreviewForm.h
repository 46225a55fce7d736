// "Vista preliminar" (TFormPreview): a listing's pages as the printer will
// print them, with a page list, a zoom list, printing all pages or the one
// shown, the printer's set-up and a PDF of the listing. The listing is
// drawn again for the printer's paper whenever it changes (Letter is
// shorter than A4, so its pages hold fewer rows), never stretched.
#pragma once

#include "app/ui/print/PrintRequest.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class QStatusBar;

namespace balanzo {

class FileDialogs;
class TConfig;
class UserMessages;

// "Zoom": from "400 %" down to "10 %", as percentages.
inline constexpr int kPreviewZoomCount = 33;
const std::array<int, kPreviewZoomCount> &PreviewZoomPercents();
// "100 %", which a stored index outside the list falls back to.
inline constexpr int kDefaultPreviewZoom = 14;
// The zoom list's index kept between previews.
int StoredPreviewZoom(const TConfig &config);

// The windows the preview opens over a printer; tests give their own.
struct PrinterDialogs
{
    // The print dialog: true to print.
    std::function<bool(QPrinter &, QWidget *parent)> print;
    // The printer's set-up: true when accepted.
    std::function<bool(QPrinter &, QWidget *parent)> pageSetup;
};
// QPrintDialog and QPageSetupDialog.
PrinterDialogs SystemPrinterDialogs();

// Where "PDF" proposes to save, and the file name it proposes.
struct PdfTarget
{
    QString folder;
    QString fileName;
};

class TFormPreview final : public QDialog
{
    Q_OBJECT

public:
    // The printer is the program's: its choices outlive the preview. It is
    // set to the listing's orientation and to paint its whole paper.
    TFormPreview(JobMaker makeJob,
                 QPrinter &printer,
                 TConfig &config,
                 UserMessages &messages,
                 FileDialogs &fileDialogs,
                 PdfTarget pdf,
                 PrinterDialogs dialogs = SystemPrinterDialogs(),
                 QWidget *parent = nullptr);

    // The listing shown, laid out for the printer's paper.
    const PrintJob &listing() { return job(); }
    int pageCount() const;
    // From 1.
    int currentPage() const;
    void setCurrentPage(int page);
    // The zoom list's index.
    int zoomIndex() const;
    void setZoomIndex(int index);

    // The toolbar's commands.
    void printAll();
    void printCurrentPage();
    void setUpPrinter();
    void saveAsPdf();

    QPrintPreviewWidget &view() const { return *m_view; }
    // "Página", "de  %d" and the status bar's text.
    QComboBox &pageList() const { return *m_pages; }
    QString pageCountText() const;
    QString statusText() const;

    void done(int result) override;

private:
    // The listing for the printer's paper, made again only when it changed.
    const PrintJob &job();
    void paintOn(QPrinter *printer);
    void followPages();
    void print(int first, int last, const char *title);

    JobMaker m_makeJob;
    QPrinter &m_printer;
    TConfig &m_config;
    UserMessages &m_messages;
    FileDialogs &m_fileDialogs;
    PdfTarget m_pdf;
    PrinterDialogs m_dialogs;
    PageOrientation m_orientation = PageOrientation::Portrait;
    std::optional<PaperSize> m_jobPaper;
    PrintJob m_job;

    QPrintPreviewWidget *m_view;
    QComboBox *m_pages;
    QLabel *m_pageCount;
    QComboBox *m_zoom;
    QStatusBar *m_status;
};

} // namespace balanzo
