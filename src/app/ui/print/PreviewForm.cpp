/*
 * Previews a listing on screen and sends it to the printer or to a PDF file. The caller supplies a
 * function that lays the listing out for a given paper; job() calls it and keeps the result until
 * the paper's size changes, and the preview, the printing and the PDF all draw from it. The view
 * paints through paintOn and reports back through followPages, which keeps the page list and the
 * status line in step. The dialog and the view share one QPrinter, so a change to its layout shows
 * after updatePreview.
 */
#include "app/ui/print/PreviewForm.h"

#include "app/ui/common/FormBounds.h"
#include "app/ui/print/PrintPainter.h"
#include "config/Config.h"
#include "model/AnsiText.h"
#include "ports/SessionPorts.h"
#include "ports/UserMessages.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace balanzo {

namespace {

// The value kept under this key is a position in the zoom list, not a percentage.
const QString kZoomKey = QStringLiteral("PreviewZoom");
const QString kFormName = QStringLiteral("TFormPreview");

// Anything but Landscape is taken as Portrait.
QPageLayout::Orientation layoutOrientation(PageOrientation orientation)
{
    return orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait;
}

} // namespace

// The stored zoom is an index into this list, so adding, removing or moving an entry changes what
// saved settings mean. Index 0 is 400 %, 5 is 275 %, 6 is 225 % and 14 is 100 %.
const std::array<int, kPreviewZoomCount> &PreviewZoomPercents()
{
    // No 250 %: the list has always gone from 275 % to 225 %.
    static const std::array<int, kPreviewZoomCount> percents{
        400, 375, 350, 325, 300, 275, 225, 200, 175, 150, 125, 120, 115, 110, 100, 95, 90,
        85,  80,  75,  70,  65,  60,  55,  50,  45,  40,  35,  30,  25,  20,  15,  10};
    return percents;
}

int StoredPreviewZoom(const TConfig &config)
{
    // A missing value gives the default, and so does one outside the list, so the result can index
    // PreviewZoomPercents directly.
    const int stored = config.readInteger(ConfigScope::User, kZoomKey, kDefaultPreviewZoom);
    return stored >= 0 && stored < kPreviewZoomCount ? stored : kDefaultPreviewZoom;
}

// The system's dialogs as two replaceable functions, print first and page setup second. Each
// returns true when the user accepted.
PrinterDialogs SystemPrinterDialogs()
{
    return {[](QPrinter &printer, QWidget *parent) {
                QPrintDialog dialog(&printer, parent);
                return dialog.exec() == QDialog::Accepted;
            },
            [](QPrinter &printer, QWidget *parent) {
                QPageSetupDialog dialog(&printer, parent);
                return dialog.exec() == QDialog::Accepted;
            }};
}

TFormPreview::TFormPreview(JobMaker makeJob,
                           QPrinter &printer,
                           TConfig &config,
                           UserMessages &messages,
                           FileDialogs &fileDialogs,
                           PdfTarget pdf,
                           PrinterDialogs dialogs,
                           QWidget *parent)
    : QDialog(parent)
    , m_makeJob(std::move(makeJob))
    , m_printer(printer)
    , m_config(config)
    , m_messages(messages)
    , m_fileDialogs(fileDialogs)
    , m_pdf(std::move(pdf))
    , m_dialogs(std::move(dialogs))
{
    setObjectName(QStringLiteral("FormPreview"));
    setWindowTitle(QStringLiteral("Vista preliminar"));
    setWindowState(Qt::WindowMaximized);

    // The listing decides the orientation: its columns were laid out for it.
    m_orientation = job().orientation;
    // With the full page, the painter's origin is the corner of the paper and not that of the
    // printable area.
    m_printer.setFullPage(true);
    m_printer.setPageOrientation(layoutOrientation(m_orientation));

    auto *toolbar = new QToolBar(this);
    toolbar->addWidget(new QLabel(QString::fromUtf8("Página "), toolbar));
    m_pages = new QComboBox(toolbar);
    m_pages->setObjectName(QStringLiteral("ComboPage"));
    toolbar->addWidget(m_pages);
    m_pageCount = new QLabel(toolbar);
    toolbar->addWidget(m_pageCount);
    toolbar->addSeparator();
    toolbar->addWidget(new QLabel(QStringLiteral("Zoom "), toolbar));
    m_zoom = new QComboBox(toolbar);
    m_zoom->setObjectName(QStringLiteral("ComboZoom"));
    for (const int percent : PreviewZoomPercents())
        m_zoom->addItem(QString::number(percent) + QStringLiteral(" %"));
    toolbar->addWidget(m_zoom);
    toolbar->addSeparator();
    // Makes a toolbar button with its object name and its slot, and returns it so that a tooltip
    // can be added.
    const auto button = [&](const QString &caption, const char *name, auto slot) {
        auto *pushButton = new QPushButton(caption, toolbar);
        pushButton->setObjectName(QString::fromUtf8(name));
        // Push buttons in a QDialog are auto-default, so without this Enter could press one of
        // them, such as a print button.
        pushButton->setAutoDefault(false);
        toolbar->addWidget(pushButton);
        connect(pushButton, &QPushButton::clicked, this, slot);
        return pushButton;
    };
    button(QStringLiteral("Imprimir todo"), "ButtonPrintAll", &TFormPreview::printAll);
    button(
        QString::fromUtf8("Imprimir página"), "ButtonPrintPage", &TFormPreview::printCurrentPage);
    button(QStringLiteral("Configurar"), "ButtonSetup", &TFormPreview::setUpPrinter)
        ->setToolTip(QString::fromUtf8("Configurar la impresión"));
    button(QStringLiteral("PDF"), "ButtonPdf", &TFormPreview::saveAsPdf)
        ->setToolTip(QStringLiteral("Guardar el listado como archivo PDF"));
    button(QStringLiteral("Cerrar"), "ButtonClose", &QDialog::reject);

    m_view = new QPrintPreviewWidget(&m_printer, this);
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // Both connections must exist before updatePreview is called below: that call asks for the
    // painting, then reports the new pages.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &TFormPreview::paintOn);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &TFormPreview::followPages);

    const auto menuAction = [this](const QString &caption, auto slot) {
        auto *action = new QAction(caption, m_view);
        connect(action, &QAction::triggered, this, slot);
        m_view->addAction(action);
    };
    // The view builds its context menu from the actions that menuAction adds to it.
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    menuAction(QString::fromUtf8("Imprimir todas las páginas"), &TFormPreview::printAll);
    menuAction(QString::fromUtf8("Imprimir la página en curso"), &TFormPreview::printCurrentPage);
    menuAction(QStringLiteral("Configurar la impresora"), &TFormPreview::setUpPrinter);
    menuAction(QStringLiteral("Cerrar la vista preliminar"), &QDialog::reject);

    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);
    m_status->showMessage(QStringLiteral("Vista preliminar"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolbar);
    column->addWidget(m_view, 1);
    column->addWidget(m_status);

    // activated comes from the user's choice alone, so the index that followPages sets does not
    // lead back here. Item 0 is page 1.
    connect(m_pages, &QComboBox::activated, this, [this](int index) { setCurrentPage(index + 1); });
    // currentIndexChanged also fires when the program changes the index, so setZoomIndex passes
    // through here too. An index of -1 means no item. The percentage becomes a factor: 125 % gives
    // 1.25.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_view->setZoomFactor(PreviewZoomPercents()[size_t(index)] / 100.0);
    });
    setZoomIndex(StoredPreviewZoom(m_config));
    // Paints the pages, after which their number is known and the first page can be selected.
    m_view->updatePreview();
    setCurrentPage(1);
    // Where it was last closed; the first time, the whole work area, so
    // that the page and every button of the bar show.
    RestoreFormBounds(this, m_config, kFormName, true);
}

// Lays the listing out again only when the paper's width or height differs from that of the kept
// one; repeated paints on the same paper reuse it. The reference points at the kept job, whose
// contents are replaced by a later call with another paper.
const PrintJob &TFormPreview::job()
{
    const PaperSize paper = PaperOf(m_printer.pageLayout());
    if (!m_jobPaper || m_jobPaper->width != paper.width || m_jobPaper->height != paper.height) {
        m_job = m_makeJob(paper);
        m_jobPaper = paper;
    }
    return m_job;
}

void TFormPreview::paintOn(QPrinter *printer)
{
    // Every page is painted whichever one is being viewed; the view records them all and turns the
    // pages itself. Pages are numbered from 1, and the last one is included.
    const PrintJob &pages = job();
    QPainter painter(printer);
    PaintPages(painter, *printer, pages, 1, int(pages.pages.size()));
}

void TFormPreview::followPages()
{
    const int count = m_view->pageCount();
    // The items depend on nothing but the count, so the list is refilled just when that changes.
    if (m_pages->count() != count) {
        m_pages->clear();
        for (int page = 1; page <= count; ++page)
            m_pages->addItem(QString::number(page));
    }
    const int current = m_view->currentPage();
    // Pages count from 1 and list items from 0: page 3 is item 2.
    m_pages->setCurrentIndex(current - 1);
    m_pageCount->setText(pageCountText());
    m_status->showMessage(statusText());
}

int TFormPreview::pageCount() const
{
    return m_view->pageCount();
}

int TFormPreview::currentPage() const
{
    return m_view->currentPage();
}

void TFormPreview::setCurrentPage(int page)
{
    m_view->setCurrentPage(page);
    // Refreshes the list and the status line directly, without relying on a signal from the view.
    // They show the page the view reports, which may not be the one asked for.
    followPages();
}

int TFormPreview::zoomIndex() const
{
    return m_zoom->currentIndex();
}

void TFormPreview::setZoomIndex(int index)
{
    // An index outside the list falls back to the default zoom.
    m_zoom->setCurrentIndex(index >= 0 && index < kPreviewZoomCount ? index : kDefaultPreviewZoom);
    // The list may have been on that item already, without a change to
    // signal.
    m_view->setZoomFactor(PreviewZoomPercents()[size_t(zoomIndex())] / 100.0);
}

QString TFormPreview::pageCountText() const
{
    return QStringLiteral("de  %1").arg(pageCount());
}

QString TFormPreview::statusText() const
{
    return QString::fromUtf8("Página %1 de %2").arg(currentPage()).arg(pageCount());
}

// Prints the pages from first to last, both included, after the print dialog. With no pages it
// says so before any dialog opens, and cancelling the dialog ends it without a message.
void TFormPreview::print(int first, int last, const char *title)
{
    if (pageCount() < 1 || first < 1) {
        m_messages.Inform(QString(), QString::fromUtf8("Ninguna página para imprimir"), QString());
        return;
    }
    if (!m_dialogs.print(m_printer, this))
        return;
    // The print dialog may have chosen another printer and paper: the
    // listing is laid out again for it.
    m_printer.setPageOrientation(layoutOrientation(m_orientation));
    // A copy, so that the title set for this printing does not stay in the job kept for the
    // preview and the PDF.
    PrintJob printed = job();
    printed.title = ansi(title);
    QString error;
    if (!PrintJobPages(m_printer, printed, first, last, &error))
        m_messages.ShowError(QString::fromUtf8("Imposible cargar la página"), error);
    // Done after a failure too: the dialog worked on the printer that the view draws from, and its
    // paper may have changed.
    m_view->updatePreview();
}

void TFormPreview::printAll()
{
    print(1, pageCount(), "Impresión de páginas");
}

void TFormPreview::printCurrentPage()
{
    // The same page as first and last prints that page alone.
    print(currentPage(), currentPage(), "Impresión de la página");
}

void TFormPreview::setUpPrinter()
{
    if (!m_dialogs.pageSetup(m_printer, this))
        return;
    // The listing's orientation wins over the one chosen in the dialog. A landscape listing
    // explains this to the user; a portrait one is put back silently.
    if (m_printer.pageLayout().orientation() != layoutOrientation(m_orientation)) {
        if (m_orientation == PageOrientation::Landscape)
            m_messages.Inform(
                QString::fromUtf8("Configurar impresión"),
                QString::fromUtf8("Solo se permite orientación horizontal para este informe"),
                QString());
        m_printer.setPageOrientation(layoutOrientation(m_orientation));
    }
    m_printer.setFullPage(true);
    // The new paper can change the number of pages, so the preview is rebuilt before going back to
    // page 1.
    m_view->updatePreview();
    setCurrentPage(1);
    // Selects the same zoom item again, which applies its factor to the rebuilt preview although
    // the list does not change.
    setZoomIndex(zoomIndex());
}

void TFormPreview::saveAsPdf()
{
    // The folder and file name given at construction are proposed; without a chosen path nothing
    // is written.
    const std::optional<QString> path
        = m_fileDialogs.chooseSaveFile(QStringLiteral("Guardar como PDF"),
                                       QStringLiteral("Documentos PDF (*.pdf)"),
                                       QStringLiteral("pdf"),
                                       m_pdf.folder,
                                       m_pdf.fileName);
    if (!path)
        return;
    const PaperSize paper = PaperOf(m_printer.pageLayout());
    QString error;
    // job() lays out for the paper of the same printer layout, so the pages and the PDF's paper
    // agree.
    if (!WriteJobPdf(job(), paper, *path, &error))
        m_messages.ShowError(QStringLiteral("Imposible guardar el archivo ") + *path, error);
}

// Closing the dialog by its button, the menu or Escape ends here through reject, so the zoom and
// the bounds are saved each time. They are saved before QDialog::done hides the window.
void TFormPreview::done(int result)
{
    m_config.WriteUserValue(kZoomKey, ConfigValue::integer(zoomIndex()));
    SaveFormBounds(this, m_config, kFormName);
    QDialog::done(result);
}

} // namespace balanzo
