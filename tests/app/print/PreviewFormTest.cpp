// "Vista preliminar": the zoom kept between previews (and what a stored
// zoom outside the list becomes), the pages, the listing made again for the
// paper the printer's set-up chose, printing all pages or one, and "PDF".
#include "app/ui/print/PreviewForm.h"

#include "app/ui/print/PrintPainter.h"
#include "config/Config.h"
#include "engine/Balances.h"
#include "print/EntryListings.h"
#include "print/ListPages.h"
#include "support/EntryBuilder.h"
#include "support/FakeFileDialogs.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"
#include "support/WindowPictures.h"

#include <QComboBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QScreen>

#include <gtest/gtest.h>

namespace balanzo {
namespace {

// A landscape listing of three pages, each saying its paper's height, and
// the papers it was asked for.
struct Listing
{
    std::vector<PaperSize> papers;

    // The maker keeps a pointer to this Listing, so the Listing must outlive every preview that
    // was given the maker.
    JobMaker maker()
    {
        return [this](const PaperSize &paper) {
            // Recorded on each call, so the last element is the paper of the latest layout and a
            // test can see that the listing was made again.
            papers.push_back(paper);
            PrintJob job;
            job.title = ansi("Impresión :Casa.lgr");
            job.orientation = PageOrientation::Landscape;
            for (int number = 1; number <= 3; ++number) {
                PrintPage page;
                page.addText(
                    267, 6, ArialFont(8, false, true), "P\xe1gina " + std::to_string(number));
                page.addText(10, 6, ArialFont(12, true), "Casa     -     Marzo  2026");
                page.addRule(10, 279, 20);
                page.addRightText(279, 22, ArialFont(9), std::to_string(int(paper.height)));
                job.pages.push_back(page);
            }
            return job;
        };
    }
};

// Counts the page objects in the raw PDF. The class [^s] leaves out the "/Type /Pages" node that
// groups them, so a file of three pages gives 3 and not 4. Latin-1 turns each byte into one
// character, so binary parts of the file cannot upset the search.
int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

class PreviewFormTest : public testing::Test
{
protected:
    std::unique_ptr<TFormPreview> open(PrinterDialogs dialogs = {})
    {
        // Only the dialogs a test leaves empty are filled in. The defaults answer false, as if
        // cancelled, so no real dialog can open and block the run; the print one also counts its
        // calls.
        if (!dialogs.print)
            dialogs.print = [this](QPrinter &, QWidget *) {
                ++printDialogs;
                return false;
            };
        if (!dialogs.pageSetup)
            dialogs.pageSetup = [](QPrinter &, QWidget *) {
                return false;
            };
        return std::make_unique<TFormPreview>(listing.maker(),
                                              printer,
                                              config,
                                              messages,
                                              fileDialogs,
                                              PdfTarget{folder.path(), QStringLiteral("Casa.pdf")},
                                              dialogs);
    }

    // home is constructed before config and destroyed after it. A preview from open() is local to
    // its test, so it is gone before the printer, config and listing it refers to.
    test::ScopedHome home;
    QTemporaryDir folder;
    TConfig config;
    QPrinter printer{QPrinter::HighResolution};
    test::ScriptedMessages messages;
    test::FakeFileDialogs fileDialogs;
    Listing listing;
    int printDialogs = 0;
};

struct StoredZoom
{
    int stored; // -1: nothing stored
    int shown;
};

class PreviewZoom : public PreviewFormTest, public testing::WithParamInterface<StoredZoom>
{
};

TEST_P(PreviewZoom, OpensAtTheStoredZoomOrAtOneHundred)
{
    const StoredZoom zoom = GetParam();
    // With -1 nothing is written at all, which tests a missing value; -5 in the list below is
    // really stored and tests a value out of range.
    if (zoom.stored != -1)
        config.WriteUserValue(QStringLiteral("PreviewZoom"), ConfigValue::integer(zoom.stored));
    const auto preview = open();
    EXPECT_EQ(preview->zoomIndex(), zoom.shown);
    // The index is turned into a factor through the list of percentages: index 14 is 100 %, so the
    // view's factor must be 1.0, and index 24 is 50 %, so 0.5.
    EXPECT_NEAR(
        preview->view().zoomFactor(), PreviewZoomPercents()[size_t(zoom.shown)] / 100.0, 1e-9);
}

// 0 and 32 are the two ends of the list and are kept. 33, the first index past the end, -5 and
// 1000 fall outside it and open at 14, just as a missing value does.
INSTANTIATE_TEST_SUITE_P(Stored,
                         PreviewZoom,
                         testing::Values(StoredZoom{-1, 14},
                                         StoredZoom{24, 24},
                                         StoredZoom{0, 0},
                                         StoredZoom{32, 32},
                                         StoredZoom{33, 14},
                                         StoredZoom{-5, 14},
                                         StoredZoom{1000, 14}));

TEST_F(PreviewFormTest, OpensOnTheWholeWorkAreaThenWhereItWasClosed)
{
    {
        // The block destroys the first preview before the next one opens, so the size has to
        // travel through the config they share.
        const auto first = open();
        EXPECT_EQ(first->geometry(), first->screen()->availableGeometry())
            << "every button of the bar shows on a small screen";
        first->setGeometry(40, 50, 500, 400);
        first->reject();
    }
    const auto next = open();
    EXPECT_EQ(next->size(), QSize(500, 400));
}

TEST_F(PreviewFormTest, TheZoomListGoesFromFourHundredToTen)
{
    const auto &percents = PreviewZoomPercents();
    EXPECT_EQ(percents.front(), 400);
    EXPECT_EQ(percents[kDefaultPreviewZoom], 100);
    EXPECT_EQ(percents.back(), 10);
    // The reversed range must be ascending, which means the list itself never goes up from front
    // to back.
    EXPECT_TRUE(std::is_sorted(percents.rbegin(), percents.rend()));
}

TEST_F(PreviewFormTest, TheZoomChosenIsTheNextPreviewsZoom)
{
    {
        const auto preview = open();
        preview->setZoomIndex(24); // "50 %"
        preview->reject();
    }
    // Read from the config before another preview is opened, which shows that the closed preview
    // stored the index itself.
    EXPECT_EQ(StoredPreviewZoom(config), 24);
    const auto next = open();
    EXPECT_EQ(next->zoomIndex(), 24);
}

TEST_F(PreviewFormTest, ShowsThePagesWithTheirCountAndStatus)
{
    const auto preview = open();
    preview->show();
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Vista preliminar"));
    EXPECT_EQ(preview->pageCount(), 3);
    EXPECT_EQ(preview->pageList().count(), 3);
    EXPECT_EQ(preview->pageCountText(), QStringLiteral("de  3"));
    EXPECT_EQ(preview->statusText(), QString::fromUtf8("Página 1 de 3"));
    // Pages count from 1 here, in the list and in the status text, so 2 is the middle page of
    // three.
    preview->setCurrentPage(2);
    EXPECT_EQ(preview->pageList().currentText(), QStringLiteral("2"));
    EXPECT_EQ(preview->statusText(), QString::fromUtf8("Página 2 de 3"));
    // The test never sets the printer's orientation; landscape comes from the listing, which asks
    // for it in its PrintJob.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    test::grabFor(*preview, "preview-three-pages");
}

TEST_F(PreviewFormTest, PortraitSetUpIsRefusedAndTheListingIsMadeForTheNewPaper)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    PrinterDialogs dialogs;
    // Acts as a user who picks Letter and portrait and accepts. The two choices are treated
    // differently: the paper is kept, the orientation is refused.
    dialogs.pageSetup = [](QPrinter &chosen, QWidget *) {
        chosen.setPageSize(QPageSize(QPageSize::Letter));
        chosen.setPageOrientation(QPageLayout::Portrait);
        return true;
    };
    const auto preview = open(dialogs);
    // Starts from the last page, so the return to page 1 after the new layout can be seen.
    preview->setCurrentPage(3);
    preview->setUpPrinter();

    // The size is asserted first because the lines below read element 0.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Inform"));
    EXPECT_EQ(messages.shown[0].title, QString::fromUtf8("Configurar impresión"));
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("Solo se permite orientación horizontal para este informe"));
    // Landscape is put back on the printer after the message, so the refused portrait does not
    // reach the next print.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    ASSERT_FALSE(listing.papers.empty());
    // The tolerance leaves room for rounding when the paper size passes through the printer's own
    // units.
    EXPECT_NEAR(listing.papers.back().height, kPaperLetter.height, 0.1)
        << "laid out again on the paper chosen, not stretched";
    EXPECT_EQ(preview->currentPage(), 1);
}

TEST_F(PreviewFormTest, PrintsAllPagesOrTheCurrentOneAfterThePrintDialog)
{
    const QString all = folder.filePath(QStringLiteral("all.pdf"));
    const QString one = folder.filePath(QStringLiteral("one.pdf"));
    QString target;
    PrinterDialogs dialogs;
    // target is captured by reference and read when the dialog is called, so the same preview can
    // print to all.pdf first and to one.pdf later. PDF output lets the pages be counted without a
    // real printer.
    dialogs.print = [&](QPrinter &chosen, QWidget *) {
        chosen.setOutputFormat(QPrinter::PdfFormat);
        chosen.setOutputFileName(target);
        return true;
    };
    const auto preview = open(dialogs);
    target = all;
    preview->printAll();
    EXPECT_EQ(pdfPages(test::fileBytes(all)), 3);
    EXPECT_EQ(printer.docName(), QString::fromUtf8("Impresión de páginas"));

    // The middle page is chosen so that the single print differs from both the first page and the
    // whole job.
    preview->setCurrentPage(2);
    target = one;
    preview->printCurrentPage();
    EXPECT_EQ(pdfPages(test::fileBytes(one)), 1);
    EXPECT_EQ(printer.docName(), QString::fromUtf8("Impresión de la página"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PreviewFormTest, ACancelledPrintDialogPrintsNothing)
{
    const auto preview = open();
    // The printer already points at a file, so if anything were printed despite the cancelled
    // dialog, none.pdf would exist.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("none.pdf")));
    preview->printAll();
    EXPECT_EQ(printDialogs, 1);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("none.pdf"))));
}

TEST_F(PreviewFormTest, PdfSavesTheListingWhereTheUserChose)
{
    const auto preview = open();
    // An empty answer stands for a cancelled file dialog. The suggested name and folder come from
    // the PdfTarget that open() passes.
    fileDialogs.answer = std::nullopt;
    preview->saveAsPdf();
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_EQ(fileDialogs.asked[0].kind, QStringLiteral("save"));
    EXPECT_EQ(fileDialogs.asked[0].fileName, QStringLiteral("Casa.pdf"));
    EXPECT_EQ(fileDialogs.asked[0].folder, folder.path());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty()) << "cancelled: no file";

    const QString path = folder.filePath(QStringLiteral("Casa.pdf"));
    fileDialogs.answer = path;
    preview->saveAsPdf();
    const QByteArray written = test::fileBytes(path);
    EXPECT_TRUE(written.startsWith("%PDF"));
    EXPECT_EQ(pdfPages(written), 3);

    // The folder "missing" does not exist, so the file cannot be created. One message in total
    // also shows that neither the cancelled save nor the good one reported anything.
    fileDialogs.answer = folder.filePath(QStringLiteral("missing/Casa.pdf"));
    preview->saveAsPdf();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("ShowError"));
}

// The entries listing of a small account, to look at: the preview's picture
// and the PDF go to BALANZO_GRAB_DIR when it is set.
TEST_F(PreviewFormTest, TheEntriesListingForAPersonToLookAt)
{
    TDataObject document;
    const char *payees[] = {"Mercadona", "Empresa S.A.", "Fontanero García", "Repsol"};
    for (int day = 1; day <= 40; ++day) {
        // The remainder keeps each date in March: day 27 gives 28 March, day 28 goes back to 1
        // March, and day 40 gives 13 March. All 40 entries therefore fall in the period chosen
        // below, though not in date order.
        test::Entry entry(encodeDate(2026, 3, 1 + day % 28));
        entry.type(day % 3 ? "Tarjeta" : "Transferencia")
            .payee(payees[day % 4])
            .category(day % 2 ? "Alimentación" : "Hogar")
            .subcategory(day % 2 ? "Supermercado" : "Reparaciones")
            .notes("Compra de la semana");
        // Every fifth entry is a marked credit, which makes 8 credits and 32 debits.
        if (day % 5 == 0)
            entry.credit("1850,00").mark("R");
        else
            entry.debit("82,35");
        entry.addTo(document);
    }
    ComputeBalances(document, "");
    EntriesPeriod period;
    period.year = 2026;
    period.periodIndex = 3;
    // Gives a maker for one layout. The period and layout are copied into it, but document is held
    // by reference; it is declared before the preview and so outlives it.
    const auto make = [&](EntriesLayout layout) {
        return [&document, period, layout](const PaperSize &paper) {
            return PrintEntries(document, "Casa.lgr", period, layout, paper);
        };
    };
    // The dialogs can stay empty because this test neither prints nor sets up the printer.
    TFormPreview preview(make(EntriesLayout::Categories),
                         printer,
                         config,
                         messages,
                         fileDialogs,
                         PdfTarget{folder.path(), QStringLiteral("Casa.pdf")},
                         PrinterDialogs{});
    preview.resize(1200, 780);
    preview.show();
    // 40 entries at 36 a page fill one page and leave 4 for the second.
    EXPECT_EQ(preview.pageCount(), 2) << "36 one-line entries a page";
    test::grabFor(preview, "preview-entries-categories");

    const QString grabs = qEnvironmentVariable("BALANZO_GRAB_DIR");
    for (const EntriesLayout layout : {EntriesLayout::Categories, EntriesLayout::Ledger}) {
        // Without a grab folder both layouts use the same name in the temporary folder, and the
        // second file replaces the first. With one, each layout gets its own name, so both are
        // left to look at.
        const QString path
            = grabs.isEmpty()
                  ? folder.filePath(QStringLiteral("entries.pdf"))
                  : QDir(grabs).filePath(layout == EntriesLayout::Ledger
                                             ? QStringLiteral("entries-ledger.pdf")
                                             : QStringLiteral("entries-categories.pdf"));
        QString error;
        // The same paper goes to the layout and to the PDF writer, so the pages are drawn at the
        // size they were laid out for.
        EXPECT_TRUE(WriteJobPdf(make(layout)(kPaperA4), kPaperA4, path, &error))
            << error.toStdString();
    }
}

} // namespace
} // namespace balanzo
