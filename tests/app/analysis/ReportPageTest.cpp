// The report page driven as a user would: the report computed when the page
// shows and again on each change of its kind, category and pooled accounts,
// the grid drawn by row kind, the copy, both exports, a double click on an
// item line, and the account check list pooling another account of the work
// folder (refused when damaged, freed when the account closes).
#include "app/ui/analysis/ReportPage.h"

#include "app/ui/analysis/AccountChecklist.h"
#include "app/ui/analysis/AccountPoolKeeper.h"
#include "app/ui/exchange/ExportCsvForm.h"
#include "app/ui/print/PrintRequest.h"
#include "config/ProgramOptions.h"
#include "ports/Headless.h"
#include "storage/AccountFileWriter.h"
#include "support/EntryBuilder.h"
#include "support/FakeFileDialogs.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestWindowContext.h"
#include "support/Utf8Texts.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Day comes first, as in the dates the page shows, and the year is fixed, so d(12, 3) is the
// 12/03/2026 expected in the balance row.
TDateTime d(int day, int month)
{
    return encodeDate(2026, month, day);
}

// Each test gets a fresh document, work folder and page. SetUp leaves the page inactive, so a test
// must call setActive(true) before it reads the grid or the labels.
class ReportPageTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    TDataObject document;
    TCategoryTree categories;
    ScriptedMessages messages;
    HeadlessAccountView busy;
    ProgramOptions options;
    // The page reads this member through a callback each time it asks for the period, so a test
    // can change it and then call refresh(). Built from 15 March, it still stands for the whole
    // month: the filters expected later run from the 1st to the 31st.
    PeriodSelection period = PeriodSelection::startingAt(d(15, 3));
    GivenPassword *passwords = nullptr;
    // The order of these three matters. Members are destroyed in reverse, so the page goes before
    // the keeper it was given, and both go before the window context they were built from.
    std::unique_ptr<TestWindowContext> window;
    std::unique_ptr<AccountPoolKeeper> keeper;
    std::unique_ptr<ReportPage> page;
    // One element for each viewOperationsRequested signal, so its size tells whether a double
    // click asked for anything.
    std::vector<EntryFilterTexts> requested;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const int food = categories.addCategory(utf8ToAnsi("Alimentación"));
        categories.addSubcategory(food, "Supermercado");
        categories.addCategory("Ocio");
        document.AddPayeeIfMissing("Mercado");
        // March holds an expense of 40,00, an income of 1500,00 and a transfer of 300,00, which
        // leaves 1500 - 40 - 300 = 1160,00. The 12,00 of April lies outside the first period and
        // shows only when the month changes.
        Entry(d(2, 3))
            .debit("40,00")
            .category("Alimentación")
            .subcategory("Supermercado")
            .payee("Mercado")
            .addTo(document);
        // "Nómina" is not among the categories added to the tree above, yet its amount still
        // counts in the income total.
        Entry(d(9, 3)).credit("1500,00").category("Nómina").addTo(document);
        // A filled LIAISON makes this a transfer for the report: the 300,00 is in the subtotal of
        // 340,00 but not in the expense total, which stays at 40,00.
        Entry(d(12, 3)).debit("300,00").category("Ocio").addTo(document).LIAISON = "Ahorros";
        Entry(d(2, 4)).debit("12,00").category("Ocio").addTo(document);
        document.SortEntries();

        // The callback gives the account name found in the labels, the copied text and the
        // proposed export name. The temporary folder is the work folder whose accounts the check
        // list offers.
        window = std::make_unique<TestWindowContext>(
            document, categories, messages, busy, options, folder.path(), [] {
                return QStringLiteral("Corriente");
            });
        auto given = std::make_unique<GivenPassword>();
        passwords = given.get();
        keeper = std::make_unique<AccountPoolKeeper>(
            window->context(), std::move(given), [] { return AnsiString(); });
        page = std::make_unique<ReportPage>(window->context(), *keeper, [this] { return period; });
        QObject::connect(page.get(),
                         &ReportPage::viewOperationsRequested,
                         [this](const EntryFilterTexts &filters, const QString &) {
                             requested.push_back(filters);
                         });
        // The page is still inactive, so this refresh must compute nothing; the first test relies
        // on finding the grid empty.
        page->refresh();
    }

    // Writes an account with a single March expense, dated after the last March entry of the open
    // account, so that pooling it moves both the expense total and the date of the balance row. A
    // failed ASSERT here leaves only this helper, and the calling test goes on.
    void writeAccount(const char *name, const char *debit)
    {
        TDataObject other;
        Entry(d(20, 3)).debit(debit).category("Ocio").addTo(other);
        ASSERT_TRUE(SaveAccountFile(
            other,
            QDir(folder.path()).filePath(QString::fromUtf8(name) + QStringLiteral(".lgr")),
            messages));
    }

    QStringList row(int r) const
    {
        QStringList cells;
        for (int column = 0; column < 3; ++column) {
            const QTableWidgetItem *item = page->grid()->item(r, column);
            cells << (item ? item->text() : QStringLiteral("<none>"));
        }
        return cells;
    }

    // Ticks or unticks an account as a click on its row does.
    void click(const QString &name)
    {
        // The list is filled again first, so that files written to the folder after SetUp are
        // found.
        page->checklist()->fill();
        const QList<QListWidgetItem *> items
            = page->checklist()->list()->findItems(name, Qt::MatchExactly);
        // Exactly one match is required before front() is used; a name that is missing or listed
        // twice ends the helper here.
        ASSERT_EQ(items.size(), 1);
        // Emitting the signal does not itself change the check mark, so the state read afterwards
        // was set by the code that handles the click.
        emit page->checklist()->list()->itemClicked(items.front());
    }
};

TEST_F(ReportPageTest, ComputedOnlyWhileShownAndDrawnByRowKind)
{
    EXPECT_EQ(page->grid()->rowCount(), 0) << "not computed before the page shows";
    page->setActive(true);
    EXPECT_EQ(page->accountLabel()->text(), q("Cuenta: Corriente"));
    EXPECT_EQ(page->periodLabel()->text(), q("Mes: Marzo 2026"));
    EXPECT_EQ(page->totalIncomeLabel()->text(), q("1.500,00 €"));
    EXPECT_EQ(page->totalExpenseLabel()->text(), q("40,00 €"));
    EXPECT_EQ(page->headingLabel()->text(), q("Detalle de categorías"));
    ASSERT_EQ(page->grid()->rowCount(), 7);
    EXPECT_EQ(row(0), QStringList({q(" Alimentación "), q(" 0,00 € "), q(" 40,00 € ")}));
    EXPECT_EQ(row(2), QStringList({q(" Subtotal "), q(" 0,00 € "), q(" 340,00 € ")}));
    EXPECT_EQ(row(5), QStringList({q(" Traspasos "), q(" 0,00 € "), q(" 300,00 € ")}));
    // The date is that of the last March entry, not the end of the month, and the amount carries
    // neither a thousands separator nor a currency sign, unlike the total labels.
    EXPECT_EQ(row(6), QStringList({q(" Saldo a 12/03/2026 "), QString(), q(" 1160,00 ")}));

    const QTableWidgetItem *subtotal = page->grid()->item(2, 1);
    EXPECT_TRUE(subtotal->font().bold());
    EXPECT_EQ(subtotal->background().color(), QColor(230, 230, 230));
    EXPECT_TRUE(page->grid()->item(5, 0)->font().italic());
    EXPECT_FALSE(page->grid()->item(0, 1)->font().bold());
    EXPECT_EQ(page->grid()->item(0, 0)->foreground().color(), QColor(0, 0, 128));
    // The alignment is a set of flags that may include a vertical one, so the right flag is tested
    // by itself rather than compared for equality.
    EXPECT_TRUE(page->grid()->item(0, 1)->textAlignment() & Qt::AlignRight);
}

TEST_F(ReportPageTest, KindAndCategoryRecomputeAndTheCategoryListFollowsTheKind)
{
    page->setActive(true);
    EXPECT_FALSE(page->categoryList()->isEnabled());
    EXPECT_EQ(page->kindList()->count(), kReportKindCount);
    EXPECT_EQ(page->kindList()->itemText(1), q("Ingresos y gastos por subcategoría"));

    // The enum value is used directly as the list index, so the order of the kinds in the list
    // must match the order of ReportKind.
    page->kindList()->setCurrentIndex(int(ReportKind::Subcategories));
    EXPECT_TRUE(page->categoryList()->isEnabled());
    // Only categories with subcategories can be chosen.
    ASSERT_EQ(page->categoryList()->count(), 1);
    // Clearing the choice shows the heading's prompt and also makes the later choice of index 0 a
    // real change; a combo box signals no change when the index stays the same.
    page->categoryList()->setCurrentIndex(-1);
    EXPECT_EQ(page->headingLabel()->text(), q("Detalle -SELECCIONE CATEGORIA-"));
    page->categoryList()->setCurrentIndex(0);
    EXPECT_EQ(page->headingLabel()->text(), q("Detalle de las subcategorías de Alimentación"));
    EXPECT_EQ(row(0), QStringList({q(" Supermercado "), q(" 0,00 € "), q(" 40,00 € ")}));

    // Changing the period alone does not reach the page; refresh() makes it read the callback
    // again. April has only the 12,00 entry.
    period.setMonth(4);
    page->refresh();
    EXPECT_EQ(page->periodLabel()->text(), q("Mes: Abril 2026"));
    EXPECT_EQ(page->totalExpenseLabel()->text(), q("12,00 €"));
}

TEST_F(ReportPageTest, CopyPutsTheTextOnTheClipboardAndSaysSo)
{
    page->setActive(true);
    // The commands are reached by position: 0 copies, 1 opens the text export and 2 saves as HTML.
    // A command inserted before these breaks the tests that index them.
    page->contextActions()[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              ansiToQString(ReportClipboardText(page->report())));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(q("Cuenta: Corriente\r\n")));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, q("El estado ha sido copiado en el portapapeles"));
}

TEST_F(ReportPageTest, ImprimirLaCuentaPrintsTheReportThroughTheWindow)
{
    page->setActive(true);
    EXPECT_EQ(page->contextActions().size(), 3) << "no printer: no print command";

    std::vector<PrintRequest> printed;
    window->setPrint([&printed](const PrintRequest &request) { printed.push_back(request); });
    // The list is asked for again because the print command is in it only once the window can
    // print, and then it comes last.
    const QList<QAction *> actions = page->contextActions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions.back()->text(), q("Imprimir la cuenta"));
    actions.back()->trigger();
    ASSERT_EQ(printed.size(), 1u);
    // The request carries a function that lays out the pages for a given paper, so it is checked
    // before it is called.
    ASSERT_TRUE(printed[0].listing);
    const std::string pages = DumpText(printed[0].listing(kPaperA4));
    EXPECT_NE(pages.find("Detalle de categorías"), std::string::npos);
    EXPECT_NE(pages.find("1.500,00 €"), std::string::npos) << pages;
}

TEST_F(ReportPageTest, ExportsThroughTheDialogs)
{
    page->setActive(true);
    const QString text = QDir(folder.path()).filePath(QStringLiteral("estado.txt"));
    bool seen = false;
    // The handler must be in place before the command is triggered, because the dialog is modal
    // and trigger() returns only after it closes. The flag shows that the dialog really came.
    onNextDialog<TFormExportCSV>(*page, seen, [&](TFormExportCSV &form) {
        EXPECT_FALSE(form.headingCheck()->isEnabled()) << "a report has no heading line";
        form.outputList()->setCurrentRow(1);
        form.separatorList()->setCurrentRow(0); // "Tabulación"
        form.fileNameEdit()->setText(text);
        form.acceptButton()->click();
    });
    page->contextActions()[1]->trigger();
    ASSERT_TRUE(seen);
    QFile written(text);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so the comparison covers line ends and encoding
    // byte for byte.
    EXPECT_EQ(written.readAll(),
              QByteArray::fromStdString(ReportDelimitedText(page->report(), "\t")));

    // Shared ownership lets the test read what was asked after handing the same fake to the page.
    auto files = std::make_shared<FakeFileDialogs>();
    const QString html = QDir(folder.path()).filePath(QStringLiteral("estado.htm"));
    files->answer = html;
    page->setFileDialogs(files);
    page->contextActions()[2]->trigger();
    ASSERT_EQ(files->asked.size(), 1u);
    EXPECT_EQ(files->asked[0].title, q("Guardar el estado en formato HTML"));
    EXPECT_EQ(files->asked[0].fileName, q("Estado - Corriente.htm"));
    EXPECT_EQ(files->asked[0].folder, folder.path());
    QFile page2(html);
    ASSERT_TRUE(page2.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page2.readAll().contains("Informe de la cuenta: Corriente"));
}

TEST_F(ReportPageTest, ADoubleClickOnAnItemAsksForItsEntriesOfThePeriod)
{
    // The kind is chosen while the page is inactive, so the first computation is already by payee
    // and row 0 is "Mercado".
    page->kindList()->setCurrentIndex(int(ReportKind::Payees));
    page->setActive(true);
    page->showItemEntries(0);
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0][ApunteTerceroCol], AnsiString("=Mercado"));
    EXPECT_EQ(requested[0][ApunteFechaCol], DateRangeCondition(d(1, 3), d(31, 3)));
    // The summary rows show nothing.
    page->showItemEntries(page->grid()->rowCount() - 1);
    page->showItemEntries(1);
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(ReportPageTest, TickedAccountsArePooledAndRefusedOnesStayUnticked)
{
    writeAccount("Ahorros", "7,00");
    writeAccount("Corriente", "1,00"); // the open account itself is not offered
    QFile damaged(QDir(folder.path()).filePath(QStringLiteral("Rota.lgr")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The XML starts like an account but its elements are left open, so it is offered by name and
    // refused only when it is read.
    damaged.write("<?xml version=\"1.0\"?><COMPTE><INFOSDATA>");
    damaged.close();
    page->setActive(true);

    page->checklist()->fill();
    QStringList offered;
    for (int i = 0; i < page->checklist()->list()->count(); ++i)
        offered << page->checklist()->list()->item(i)->text();
    // The later checks use these positions: "Ahorros" is item 0 and "Rota" is item 1.
    EXPECT_EQ(offered, QStringList({QStringLiteral("Ahorros"), QStringLiteral("Rota")}));

    click(QStringLiteral("Ahorros"));
    EXPECT_TRUE(keeper->active());
    EXPECT_EQ(page->accountLabel()->text(), q("Cuentas: Corriente, Ahorros"));
    // 40,00 of the open account plus 7,00 of "Ahorros".
    EXPECT_EQ(page->totalExpenseLabel()->text(), q("47,00 €"));
    EXPECT_EQ(page->checklist()->list()->item(0)->checkState(), Qt::Checked);
    // With accounts pooled, the balance row keeps its date, now that of the "Ahorros" entry, but
    // shows no amount.
    EXPECT_EQ(row(page->grid()->rowCount() - 1),
              QStringList({q(" Saldo a 20/03/2026 "), QString(), QString()}));

    click(QStringLiteral("Rota"));
    EXPECT_EQ(page->checklist()->list()->item(1)->checkState(), Qt::Unchecked);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, q("No se ha podido abrir el archivo"));

    // A second click on a ticked account takes it out. "Rota" was refused and does not count, so
    // the pool is empty again and the keeper is inactive.
    click(QStringLiteral("Ahorros"));
    EXPECT_FALSE(keeper->active());
    EXPECT_EQ(page->accountLabel()->text(), q("Cuenta: Corriente"));

    click(QStringLiteral("Ahorros"));
    // Called directly, as happens when the open account closes; the tick must go together with the
    // pool.
    keeper->accountChanged();
    EXPECT_FALSE(keeper->active()) << "closing the account frees the pool";
    EXPECT_EQ(page->checklist()->list()->item(0)->checkState(), Qt::Unchecked);
}

} // namespace
