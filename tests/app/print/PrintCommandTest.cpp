// "&Imprimir": the entries page goes through "Imprimir la cuenta", whose
// choices make the listing printed; the other pages open their listing in
// the preview.
#include "app/ui/print/PrintCommand.h"

#include "app/ui/print/PrintForm.h"
#include "config/Config.h"
#include "print/ListPages.h"
#include "support/FakeFileDialogs.h"
#include "support/ModalDialogs.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace balanzo {
namespace {

// Numbers its pages from 1, so pagesJob(2) gives pages 1 and 2 and pagesJob(0) a titled job
// without pages. The header spells ó as the single byte \xf3, while the title goes through ansi().
PrintJob pagesJob(int count)
{
    PrintJob job;
    job.title = ansi("Impresión de tipos");
    for (int number = 1; number <= count; ++number) {
        PrintPage page;
        AddPortraitHeader(page, number, "Impresi\xf3n de tipos");
        job.pages.push_back(page);
    }
    return job;
}

// Counts page objects in the raw PDF: [^s] turns away the /Type /Pages node of the page tree,
// which would otherwise add one. Latin-1 maps each byte to one character, so binary streams do not
// upset the search.
int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

// Replaces both printer dialogs: the first callback counts its calls, sends the printer to a PDF
// at printed and accepts; the second declines. The first reads printed through this only when it
// is called.
class PrintCommandTest : public testing::Test
{
protected:
    PrintCommandTest()
        : command(PrinterDialogs{[this](QPrinter &printer, QWidget *) {
                                     ++printDialogs;
                                     printer.setOutputFormat(QPrinter::PdfFormat);
                                     printer.setOutputFileName(printed);
                                     return true;
                                 },
                                 [](QPrinter &, QWidget *) {
                                     return false;
                                 }})
    {
    }

    PrintContext context() { return {messages, config, fileDialogs, nullptr, folder.path()}; }

    test::ScopedHome home;
    QTemporaryDir folder;
    // Built from folder, so it must stay declared below it: members are initialised in declaration
    // order.
    QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    TConfig config;
    test::ScriptedMessages messages;
    test::FakeFileDialogs fileDialogs;
    int printDialogs = 0;
    PrintCommand command;
    QWidget window;
};

TEST_F(PrintCommandTest, TheEntriesChoicesMakeTheListingPrinted)
{
    std::vector<EntriesPrintChoices> asked;
    PrintRequest request;
    request.documentName = QStringLiteral("Casa");
    request.entries = [&](const EntriesPrintChoices &choices) -> JobMaker {
        asked.push_back(choices);
        return [](const PaperSize &) {
            return pagesJob(2);
        };
    };
    test::onNextDialog<TFormPrint>(window, [](TFormPrint &form) {
        form.chkPrintFiltered->setChecked(true);
        form.ButtonOk->click();
    });
    command.run(request, context(), &window);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].shownEntries);
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(pdfPages(test::fileBytes(printed)), 2);
    // The document name comes from the job's title, not from the request's "Casa".
    EXPECT_EQ(command.printer().docName(), QString::fromUtf8("Impresión de tipos"));
}

TEST_F(PrintCommandTest, CancellingTheOptionsPrintsNothing)
{
    bool made = false;
    PrintRequest request;
    // Sets made as soon as the choices arrive, before a job exists, so cancelling has to stop
    // ahead of this call.
    request.entries = [&](const EntriesPrintChoices &) -> JobMaker {
        made = true;
        return [](const PaperSize &) {
            return pagesJob(1);
        };
    };
    test::onNextDialog<TFormPrint>(window, [](TFormPrint &form) { form.reject(); });
    command.run(request, context(), &window);
    EXPECT_FALSE(made);
    EXPECT_EQ(printDialogs, 0);
    EXPECT_FALSE(QFile::exists(printed));
}

TEST_F(PrintCommandTest, AnotherPagesListingOpensInThePreviewOnThePrintersPaper)
{
    std::vector<PaperSize> papers;
    PrintRequest request;
    request.documentName = QStringLiteral("Tipos");
    request.listing = [&](const PaperSize &paper) {
        papers.push_back(paper);
        return pagesJob(2);
    };
    command.printer().setPageSize(QPageSize(QPageSize::Letter));
    // The page count is checked inside the callback, which would be skipped unnoticed if no
    // preview opened; this flag shows that it ran.
    bool previewed = false;
    test::onNextDialog<TFormPreview>(
        window, previewed, [](TFormPreview &preview) { EXPECT_EQ(preview.pageCount(), 2); });
    command.run(request, context(), &window);
    EXPECT_TRUE(previewed);
    ASSERT_FALSE(papers.empty());
    // Letter is 279.4 mm high and A4 297 mm, so a tolerance of 0.1 still tells them apart. The
    // assertion above keeps back() off an empty vector.
    EXPECT_NEAR(papers.back().height, kPaperLetter.height, 0.1);
    EXPECT_EQ(printDialogs, 0) << "the preview prints only when asked";
}

} // namespace
} // namespace balanzo
