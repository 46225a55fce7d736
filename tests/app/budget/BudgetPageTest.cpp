// The budget page and the budget-line form driven as a user would: the
// state of the budget drawn for the selected period, the line grids and
// their commands (add, duplicate, modify, delete), the form's checks,
// "Ver las operaciones", copying and exporting the view and adding an entry
// to the budget.
#include "app/ui/budget/BudgetPage.h"
#include "analysis/BudgetExport.h"
#include "app/ui/analysis/AccountChecklist.h"
#include "app/ui/analysis/AccountPoolKeeper.h"
#include "app/ui/budget/BudgetForm.h"
#include "app/ui/exchange/ExportCsvForm.h"
#include "app/ui/exchange/ExportPeriodBox.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/DateEdit.h"
#include "config/ProgramOptions.h"
#include "model/ReferenceDefaults.h"
#include "ports/Headless.h"
#include "ports/SessionPorts.h"
#include "storage/AccountFileWriter.h"
#include "support/EntryBuilder.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestWindowContext.h"
#include "support/Utf8Texts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Puts a budget page over an in-memory document, with the month set to March 2026 and an account
// called "Corriente". Messages are scripted and the page's requests to other pages are recorded,
// so a test can trigger an action and then read what happened.
class BudgetPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallDefaultCategories(categories);
        period.setMonth(3);
        period.setYear(2026);
        window = std::make_unique<TestWindowContext>(
            document, categories, messages, busy, options, QString(), [] {
                return QStringLiteral("Corriente");
            });
        // The page gets a function and not a copy of the period, so a test may change the field
        // and the next computed view uses it.
        page = std::make_unique<BudgetPage>(window->context(), [this] { return period; });
        QObject::connect(page.get(),
                         &BudgetPage::viewOperationsRequested,
                         [this](const EntryFilterTexts &filters, const QString &message) {
                             // Filters and messages are stored together, so entry n of one list
                             // belongs to entry n of the other.
                             requestedFilters.push_back(filters);
                             requestedMessages << message;
                         });
        QObject::connect(
            page.get(), &BudgetPage::viewOperationsDates, [this](TDateTime from, TDateTime to) {
                requestedDates = {from, to};
            });
    }

    // Adds a monthly line straight to the document, with the amount as text with a decimal comma.
    // It sorts after each addition, so rows follow the category and not the order of the calls:
    // Ocio comes before Vivienda even when added second. The page is not told; the caller
    // refreshes or activates it.
    TPresupuesto &
    addLine(bool income, const char *category, const char *amount, const char *subcategory = "")
    {
        TPresupuesto &line = document.Presupuestos.add();
        line.TYPEOP = income ? 1 : 0;
        line.PERIODEBUD = "Mensual";
        line.CATBUD = category;
        line.SCATBUD = subcategory;
        line.MONTBUD = amount;
        document.SortBudget();
        return line;
    }

    // Dated 12 March 2026, inside the month SetUp selects, so the amount counts as actual. Give a
    // debit for an expense, or an empty debit and a credit for an income.
    TApunte &addEntry(const char *category, const char *debit, const char *credit = "")
    {
        return Entry(encodeDate(2026, 3, 12))
            .category(category)
            .debit(debit)
            .credit(credit)
            .addTo(document);
    }

    // A cell without an item reads as an empty text. The padding spaces are kept, because the
    // expected rows include them.
    QStringList gridRow(int row) const
    {
        QStringList cells;
        for (int column = 0; column < 5; ++column) {
            const QTableWidgetItem *item = page->viewGrid()->item(row, column);
            cells << (item ? item->text() : QString());
        }
        return cells;
    }

    QStringList lineCategories(bool income) const
    {
        QStringList categories;
        const QTreeWidget *grid = page->lineGrid(income);
        for (int i = 0; i < grid->topLevelItemCount(); ++i)
            categories << grid->topLevelItem(i)->text(3);
        return categories;
    }

    // Making a row current is also how the page learns which side was used last, and that decides
    // who holds the shortcut keys.
    void focusRow(bool income, int row)
    {
        page->lineGrid(income)->setCurrentItem(page->lineGrid(income)->topLevelItem(row));
    }

    // The data is declared ahead of window and page, which work on it. Members are destroyed in
    // reverse order, so the page goes before its window and the window before the data.
    ScriptedMessages messages;
    TDataObject document;
    TCategoryTree categories;
    ProgramOptions options;
    PeriodSelection period = PeriodSelection::startingAt(encodeDate(2026, 3, 1));
    HeadlessAccountView busy;
    std::unique_ptr<TestWindowContext> window;
    std::unique_ptr<BudgetPage> page;
    std::vector<EntryFilterTexts> requestedFilters;
    QStringList requestedMessages;
    DateRange requestedDates;
};

// A hidden page does no work on its view: the grid stays empty or keeps its old state until the
// page is activated, which brings it up to date.
TEST_F(BudgetPageTest, ViewIsComputedOnlyWhileThePageIsShown)
{
    addLine(false, "Vivienda", "100,00");
    page->refresh();
    EXPECT_EQ(page->viewGrid()->rowCount(), 0);
    EXPECT_EQ(page->viewCaption()->text(), QStringLiteral("Estado del presupuesto en curso"));

    page->setActive(true);
    EXPECT_GT(page->viewGrid()->rowCount(), 0);
    EXPECT_EQ(page->viewCaption()->text(),
              QStringLiteral("Cuentas: Corriente\nEstado del presupuesto, mes: Marzo 2026"));

    page->setActive(false);
    period.setMonth(0);
    // Asked for while the page is hidden, so it changes nothing: the caption still says March
    // although the period now has month 0, which stands for all months.
    page->refreshView();
    EXPECT_TRUE(page->viewCaption()->text().endsWith(QStringLiteral("Marzo 2026")));
    page->setActive(true);
    EXPECT_TRUE(page->viewCaption()->text().endsWith(QStringLiteral("-Todos- 2026")));
}

// One income on target and one expense over budget give both colours of the difference. An expense
// counts budget minus actual: 100,00 - 120,00 = -20,00.
TEST_F(BudgetPageTest, ViewDrawsSectionsTotalsAndUnfavourableDifferences)
{
    addLine(false, "Vivienda", "100,00");
    addLine(true, "Salario", "1000,00");
    addEntry("Vivienda", "120,00");
    addEntry("Salario", "", "1000,00");
    page->setActive(true);

    const QTableWidget &grid = *page->viewGrid();
    QStringList titles;
    for (int column = 0; column < 5; ++column)
        titles << grid.horizontalHeaderItem(column)->text().trimmed();
    EXPECT_EQ(titles, texts({"Categoría", "Subcategoría", "Real", "Presupuestado", "Diferencia"}));
    // Fatal, because fixed row numbers follow: title and line for income, the same for expenses, a
    // blank row, then the two totals and the balance.
    ASSERT_EQ(grid.rowCount(), 8);
    EXPECT_EQ(gridRow(0), texts({" INGRESOS  ", "", "", "", ""}));
    EXPECT_EQ(gridRow(1), texts({" Salario ", "", " 1000,00 ", " 1000,00 ", " 0,00 "}));
    EXPECT_EQ(gridRow(2), texts({" GASTOS  ", "", "", "", ""}));
    EXPECT_EQ(gridRow(3), texts({" Vivienda ", "", " 120,00 ", " 100,00 ", " -20,00 "}));
    EXPECT_EQ(gridRow(4), texts({"", "", "", "", ""}));
    EXPECT_EQ(gridRow(5).first(), QStringLiteral(" TOTAL INGRESOS  "));
    EXPECT_EQ(gridRow(6).last(), QStringLiteral(" -20,00 "));
    EXPECT_EQ(gridRow(7).first(), QStringLiteral(" SALDO  "));
    // The balance is 1000 - 120 = 880 actual against 1000 - 100 = 900 budgeted, so the difference
    // is again -20,00.
    EXPECT_TRUE(gridRow(7).last().contains(QStringLiteral("-20,00")));

    const QColor grey(230, 230, 230);
    const QColor navy(0, 0, 128);
    for (const int row : {0, 2, 5, 6, 7})
        EXPECT_EQ(grid.item(row, 0)->background().color(), grey) << row;
    // Plain rows have no brush at all, rather than a white one, so the grid's own background shows
    // through. The blank row counts as one of them.
    for (const int row : {1, 3, 4})
        EXPECT_EQ(grid.item(row, 0)->background().style(), Qt::NoBrush) << row;
    // The difference: bold, red with a minus sign, navy otherwise.
    EXPECT_EQ(grid.item(3, 4)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(grid.item(6, 4)->foreground().color(), QColor(Qt::red));
    // A difference of exactly 0,00 has no minus sign and is therefore navy.
    EXPECT_EQ(grid.item(1, 4)->foreground().color(), navy);
    EXPECT_TRUE(grid.item(1, 4)->font().bold());
    EXPECT_FALSE(grid.item(1, 2)->font().bold());
    EXPECT_EQ(grid.item(1, 0)->foreground().color(), navy);
    // Tested as a bit, since the value may carry a vertical alignment as well.
    EXPECT_TRUE(grid.item(1, 2)->textAlignment() & Qt::AlignRight);
    EXPECT_TRUE(grid.item(1, 0)->textAlignment() & Qt::AlignLeft);
    EXPECT_EQ(grid.item(1, 0)->font().family(), QStringLiteral("Arial"));
}

// The period runs from 31 March back to 1 March. The page warns once and draws no rows although
// the budget has a line, and copying is off because there is nothing to copy.
TEST_F(BudgetPageTest, ReversedOtherPeriodWarnsAndLeavesTheViewEmpty)
{
    addLine(false, "Vivienda", "100,00");
    period.setOtherPeriod(true);
    period.setStart(encodeDate(2026, 3, 31));
    period.setEnd(encodeDate(2026, 3, 1));
    page->setActive(true);
    EXPECT_EQ(page->viewGrid()->rowCount(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Periodo seleccionado incorrecto"));
    EXPECT_FALSE(page->copyAction()->isEnabled());
}

TEST_F(BudgetPageTest, LineCommandsNeedTheModifyTabAndALineOfTheirSide)
{
    addLine(true, "Salario", "1000,00");
    addLine(false, "Vivienda", "100,00");
    page->refresh();
    page->setActive(true);
    // Writes one digit per command in the order of commands(), 1 for enabled, so that a single
    // comparison shows the whole state.
    const auto enabled = [this] {
        QString flags;
        for (QAction *action : page->commands())
            flags += action->isEnabled() ? u'1' : u'0';
        return flags;
    };
    // "Añadir ingreso", "Modificar ingreso", "Eliminar ingreso", "Añadir
    // gasto", "Modificar gasto", "Eliminar gasto", "Ver las operaciones".
    focusRow(true, 0);
    EXPECT_EQ(enabled(), QStringLiteral("1001001"))
        << "the Ver tab: only adding, and the entries of the focused line";
    page->showTab(BudgetPage::LinesTab);
    // Only an income line is focused, so modify and delete come on for income and stay off for
    // expenses.
    EXPECT_EQ(enabled(), QStringLiteral("1111001"));
    focusRow(false, 0);
    // Focusing an expense does not drop the focused income line, so both sides can now be changed.
    EXPECT_EQ(enabled(), QStringLiteral("1111111"));
    EXPECT_TRUE(page->duplicateAction(false)->isEnabled());
    // F2 to F4 follow the side last used.
    EXPECT_EQ(page->modifyAction(false)->shortcut(), QKeySequence(Qt::Key_F3));
    // The key has to leave the other side: two enabled actions with one shortcut are ambiguous to
    // Qt, and neither would be triggered.
    EXPECT_TRUE(page->modifyAction(true)->shortcut().isEmpty());
    // Both lines are still focused, yet every command goes off, adding included.
    page->setActive(false);
    EXPECT_EQ(enabled(), QStringLiteral("0000000"));
}

// The same values are entered twice. The first time they become a focused line and mark the
// account as changed; the second time the document must stay as it was.
TEST_F(BudgetPageTest, AddingALineGoesThroughTheFormAndRefusesADuplicate)
{
    page->setActive(true);
    page->showTab(BudgetPage::LinesTab);
    // Shared by both rounds, so the second is an exact duplicate. The texts are typed into the
    // combos rather than picked, and accept() runs the form's own checks.
    const auto fill = [](TFormBudget &form) {
        EXPECT_EQ(form.windowTitle(), q("Añadir una operación en los gastos"));
        EXPECT_EQ(form.periodicityCombo()->currentText(), QStringLiteral("Mensual"));
        form.categoryCombo()->setEditText(QStringLiteral("Ocio"));
        form.subcategoryCombo()->setEditText(QStringLiteral("Cine"));
        form.amountEdit()->setValue(40);
        form.accept();
    };
    bool seen = false;
    // Registered before the trigger, because the form is modal and the trigger does not return
    // until it has been answered.
    onNextDialog<TFormBudget>(*page, seen, fill);
    page->addLineAction(false)->trigger();
    ASSERT_TRUE(seen);
    ASSERT_EQ(document.Presupuestos.count(), 1);
    const TPresupuesto &line = document.Presupuestos[0];
    EXPECT_EQ(line.TYPEOP, 0);
    EXPECT_EQ(line.CATBUD, "Ocio");
    EXPECT_EQ(line.SCATBUD, "Cine");
    // The number 40 is stored as text with two decimals and a comma; the currency sign below is
    // added by the grid alone.
    EXPECT_EQ(line.MONTBUD, "40,00");
    EXPECT_EQ(line.PERIODEBUD, "Mensual");
    EXPECT_EQ(lineCategories(false), texts({"Ocio"}));
    EXPECT_EQ(page->lineGrid(false)->topLevelItem(0)->text(5), q("40,00 €"));
    // Compared by address: the focused line has to be the document's own object, not an equal
    // copy, since later commands change it in place.
    EXPECT_EQ(page->focusedLine(false), &line);
    EXPECT_TRUE(document.AccountModified);
    EXPECT_TRUE(page->view().rows.size() > 1) << "the view follows";

    onNextDialog<TFormBudget>(*page, seen, fill);
    page->addLineAction(false)->trigger();
    EXPECT_EQ(document.Presupuestos.count(), 1);
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Presupuesto"));
    EXPECT_EQ(messages.shown.back().text, q("Esta operación ya existe en el presupuesto"));
}

// Each wrong case breaks one rule alone, so the message has a single entry. The first is monthly,
// for instance, because any other periodicity would also need a start date. The last shows that a
// monthly line needs no dates.
TEST_F(BudgetPageTest, FormRefusesWrongValuesAndStaysOpen)
{
    struct Case
    {
        const char *name;
        TDateTime start;
        TDateTime end;
        const char *periodicity;
        const char *category;
        const char *errors; // lines joined by "|"
    };
    const TDateTime march = encodeDate(2026, 3, 1);
    const TDateTime february = encodeDate(2026, 2, 1);
    const Case cases[] = {
        {"end without start",
         NoDate,
         march,
         "Mensual",
         "Ocio",
         "La fecha de inicio no ha sido indicada\r\n(obligatorio si la fecha de fin está "
         "introducida)"},
        {"no dates, not monthly",
         NoDate,
         NoDate,
         "Anual",
         "Ocio",
         "La fecha de inicio no ha sido indicada\r\n(obligatorio salvo si la periodicidad es "
         "mensual)"},
        {"end before start",
         march,
         february,
         "Mensual",
         "Ocio",
         "La fecha de fin no es superior o igual a la fecha de inicio"},
        {"no category", march, NoDate, "Mensual", "", "Categoría no introducida"},
        {"monthly without dates", NoDate, NoDate, "Mensual", "Ocio", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Dropped for each case, so that the count below covers this form's messages and nothing
        // earlier.
        messages.shown.clear();
        TFormBudget form(q("Añadir una operación en los gastos"), categories, messages, true);
        form.show();
        BudgetFormValues values;
        values.start = c.start;
        values.end = c.end;
        values.periodicity = c.periodicity;
        values.category = c.category;
        form.setValues(values);
        form.accept();
        // An empty error text marks the case that has to be accepted without a message.
        if (*c.errors == 0) {
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        // The form stays on screen after a refusal, so the user can correct the values instead of
        // typing them again.
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Esta operación no puede validarse"));
        EXPECT_EQ(messages.shown[0].detail, QStringLiteral("- ") + q(c.errors));
    }
}

// The end date is set first and the periodicity second, because it is the change to "Una vez" that
// must clear it. A line that happens once has no use for an end.
TEST_F(BudgetPageTest, FormEmptiesTheEndDateForAOneOffLine)
{
    TFormBudget form(q("Añadir una operación en los gastos"), categories, messages, true);
    form.endEdit()->setDate(encodeDate(2026, 5, 31));
    form.periodicityCombo()->setCurrentText(QStringLiteral("Una vez"));
    EXPECT_EQ(form.endEdit()->date(), NoDate);
    EXPECT_EQ(form.values().periodicity, "Una vez");
}

// Runs the three commands in a row on one budget, so each step relies on the lines and the focus
// left by the step before.
TEST_F(BudgetPageTest, DuplicateModifyAndDeleteWorkOnTheFocusedLine)
{
    addLine(false, "Vivienda", "100,00");
    addLine(false, "Ocio", "40,00");
    page->refresh();
    page->setActive(true);
    page->showTab(BudgetPage::LinesTab);
    EXPECT_EQ(lineCategories(false), texts({"Ocio", "Vivienda"}));

    // An unchanged copy is refused; a changed one is added.
    focusRow(false, 1);
    bool seen = false;
    // The form opens filled from the focused line. Accepting it unchanged would make a second
    // identical line, so the count stays at 2.
    onNextDialog<TFormBudget>(*page, seen, [](TFormBudget &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Duplicar una operación de gastos"));
        EXPECT_EQ(form.categoryCombo()->currentText(), QStringLiteral("Vivienda"));
        form.accept();
    });
    page->duplicateAction(false)->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(document.Presupuestos.count(), 2);
    onNextDialog<TFormBudget>(*page, seen, [](TFormBudget &form) {
        // A different subcategory is enough to make the line a new one, though category and amount
        // are the same.
        form.subcategoryCombo()->setEditText(QStringLiteral("Seguro"));
        form.accept();
    });
    page->duplicateAction(false)->trigger();
    EXPECT_EQ(lineCategories(false), texts({"Ocio", "Vivienda", "Vivienda"}));
    ASSERT_NE(page->focusedLine(false), nullptr);
    EXPECT_EQ(page->focusedLine(false)->SCATBUD, "Seguro");

    // Modify by a double click, in place.
    focusRow(false, 0);
    onNextDialog<TFormBudget>(*page, seen, [](TFormBudget &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Modificar una operación de gastos"));
        form.amountEdit()->setValue(55);
        form.accept();
    });
    // The signal is emitted directly, which spares the test from working out mouse positions.
    page->lineGrid(false)->itemDoubleClicked(page->lineGrid(false)->currentItem(), 0);
    EXPECT_TRUE(seen);
    EXPECT_EQ(page->focusedLine(false)->MONTBUD, "55,00");
    // Still three lines: modifying changes the focused one and does not add another.
    EXPECT_EQ(document.Presupuestos.count(), 3);

    // Delete after the question.
    messages.answers = {false, true};
    page->deleteAction(false)->trigger();
    EXPECT_EQ(document.Presupuestos.count(), 3);
    EXPECT_EQ(messages.shown.back().text, q("¿Confirma la eliminación de esta operación?"));
    page->deleteAction(false)->trigger();
    EXPECT_EQ(lineCategories(false), texts({"Vivienda", "Vivienda"}));
    // Ocio was row 0, and the line that moves up into its place takes the focus, so a further
    // command has something to work on.
    EXPECT_EQ(page->focusedLine(false), &document.Presupuestos[0]) << "its neighbour";
}

// The page does not show entries itself. It sends out filters and dates for someone else to apply,
// or a message saying why it cannot.
TEST_F(BudgetPageTest, ViewOperationsAsksForTheLinesEntries)
{
    TPresupuesto &rent = addLine(false, "Vivienda", "100,00", "Alquiler");
    // Set before the refresh, so that the page reads the line with its start date.
    rent.DATEDBUD = encodeDate(2026, 1, 1);
    addLine(true, "Salario", "1000,00");
    page->refresh();
    page->setActive(true);
    page->showTab(BudgetPage::LinesTab);

    // Nothing is focused yet, and the page takes the income side by default. The request is still
    // sent, with a message, so this call fills index 0 and the next one index 1.
    page->viewOperations();
    ASSERT_EQ(requestedMessages.size(), 1);
    EXPECT_EQ(requestedMessages[0], q("No hay ningún ingreso seleccionado"));

    focusRow(false, 0);
    page->operationsAction()->trigger();
    ASSERT_EQ(requestedMessages.size(), 2);
    EXPECT_EQ(requestedMessages[1], QString());
    // Category and subcategory are wrapped in asterisks, while the third-party filter stays empty
    // and so does not narrow the search.
    EXPECT_EQ(requestedFilters[1][ApunteCatCol], "*Vivienda*");
    EXPECT_EQ(requestedFilters[1][ApunteSCatCol], "*Alquiler*");
    EXPECT_EQ(requestedFilters[1][ApunteTerceroCol], "");
    // The line has no end date, and this is passed on as NoDate: the range starts on 1 January
    // 2026 and stays open.
    EXPECT_EQ(requestedDates, (DateRange{encodeDate(2026, 1, 1), NoDate}));
}

// The whole text is compared with what the export function gives for the same view, so a change of
// layout is made in one place. The second check makes sure that the heading is there.
TEST_F(BudgetPageTest, CopyPutsTheViewOnTheClipboard)
{
    addLine(false, "Vivienda", "100,00");
    page->setActive(true);
    ASSERT_TRUE(page->copyAction()->isEnabled());
    page->copyAction()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              ansiToQString(BudgetClipboardText(page->view())));
    EXPECT_TRUE(
        QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Cuentas: Corriente")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, q("El presupuesto ha sido copiado en el portapapeles"));
}

// Answers the page's save dialog with the test's file and remembers how it
// was asked.
class AnsweringFileDialogs final : public FileDialogs
{
public:
    // Left unset, it is handed back as no choice at all.
    std::optional<QString> answer;
    QStringList asked; // title, filter, suffix, proposed name of each

    std::optional<QString>
    chooseOpenFile(const QString &, const QString &, const QString &, const QString &) override
    {
        // A non-fatal failure, so the function can still return a value and the test runs on to
        // its end.
        ADD_FAILURE() << "an export never opens a file";
        return std::nullopt;
    }
    std::optional<QString> chooseSaveFile(const QString &title,
                                          const QString &filter,
                                          const QString &suffix,
                                          const QString &,
                                          const QString &fileName) override
    {
        // Adds four entries per call. The unnamed argument is not recorded, so leave it out when
        // comparing the list.
        asked << title << filter << suffix << fileName;
        return answer;
    }
};

// A missing or unreadable file gives the same empty result as an empty one, so a check for absent
// text needs another beside it that expects some.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Exports through the real form, with its controls set as a user would, then compares the file
// with the text built from the same view.
TEST_F(BudgetPageTest, ExportTextWritesTheViewThroughTheDialogWithoutPeriod)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("presupuesto.txt"));
    addLine(false, "Vivienda", "100,00");
    EXPECT_FALSE(page->exportTextAction()->isEnabled()) << "the page is not shown";
    page->setActive(true);
    ASSERT_TRUE(page->exportTextAction()->isVisible());
    ASSERT_TRUE(page->exportTextAction()->isEnabled());

    bool seen = false;
    onNextDialog<TFormExportCSV>(*page, seen, [&](TFormExportCSV &form) {
        // The view already has its period, so the form must not offer another. The titles remain a
        // choice.
        EXPECT_FALSE(form.periodBox()->monthBox()->isEnabled());
        EXPECT_FALSE(form.periodBox()->otherPeriodCheck()->isEnabled());
        EXPECT_TRUE(form.headingCheck()->isEnabled());
        form.outputList()->setCurrentRow(1);
        form.separatorList()->setCurrentRow(3); // "Punto"
        form.headingCheck()->setChecked(false);
        // Typed straight into the field, so no save dialog comes up.
        form.fileNameEdit()->setText(path);
        form.acceptButton()->click();
    });
    page->exportTextAction()->trigger();
    ASSERT_TRUE(seen);

    const QByteArray written = bytesOf(path);
    // The separator and the missing titles mirror the choices made in the form. A point is
    // workable here because amounts use a decimal comma and no thousands point.
    EXPECT_EQ(written, QByteArray::fromStdString(BudgetDelimitedText(page->view(), ".", false)));
    // The word stops short of its accented letter, so the check does not depend on the file's
    // encoding.
    EXPECT_FALSE(written.startsWith("Categor")) << "no titles asked";
    EXPECT_TRUE(written.contains("Vivienda.")) << "fields joined by the chosen separator";
}

// The target file exists already, so the answer to the question decides whether its old content
// survives.
TEST_F(BudgetPageTest, ExportHtmlProposesItsNameAndAsksBeforeReplacing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Presupuesto.htm"));
    {
        // The block closes the file before the export, so the old bytes are on disk and the file
        // is free to be written.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("antes");
    }
    // Shared with the page, so the test can still read what was asked after handing it over.
    auto files = std::make_shared<AnsweringFileDialogs>();
    files->answer = path;
    page->setFileDialogs(files);
    addLine(false, "Vivienda", "100,00");
    page->setActive(true);

    messages.answers = {false};
    page->exportHtmlAction()->trigger();
    // Checked after the first export, since the second one appends four more texts. The proposed
    // name carries the account's name, while the file written is the one the dialog answers.
    EXPECT_EQ(files->asked,
              texts({"Guardar el presupuesto en formato HTML",
                     "Archivo HTML(*.htm)",
                     "htm",
                     "Presupuesto - Corriente.htm"}));
    EXPECT_EQ(bytesOf(path), QByteArray("antes"));

    messages.answers = {true};
    page->exportHtmlAction()->trigger();
    const QByteArray html = bytesOf(path);
    EXPECT_TRUE(html.startsWith("<html>"));
    EXPECT_TRUE(html.contains("Corriente"));
    EXPECT_TRUE(html.contains("Vivienda"));
}

// Covers adding an entry from outside the page. A split entry is turned down at once; a plain one
// goes through the form and is accepted a single time.
TEST_F(BudgetPageTest, AnEntryJoinsTheBudgetOnceAndASplitOneNever)
{
    page->setActive(true);
    TApunte split;
    split.CAT = "Desglose";
    split.Splits.push_back(TDesglose());
    EXPECT_FALSE(page->addEntry(split));
    EXPECT_EQ(messages.shown.back().text,
              q("Una operación desglosada no puede añadirse al presupuesto"));

    TApunte entry;
    entry.CAT = "Sanidad";
    entry.SCAT = "Doctor";
    // A credit and no debit puts the line on the income side, which the form's title and the
    // TYPEOP of 1 confirm. The text "60,00" reaches the form as the number 60.
    entry.CREDIT = "60,00";
    const auto accept = [](TFormBudget &form) {
        EXPECT_EQ(form.windowTitle(), q("Añadir una operación en ingresos"));
        EXPECT_EQ(form.amountEdit()->value(), 60.0);
        form.accept();
    };
    bool seen = false;
    onNextDialog<TFormBudget>(*page, seen, accept);
    EXPECT_TRUE(page->addEntry(entry));
    EXPECT_TRUE(seen);
    // The page moves to the lines tab by itself, so the user sees the new line.
    EXPECT_EQ(page->currentTab(), BudgetPage::LinesTab);
    ASSERT_EQ(document.Presupuestos.count(), 1);
    EXPECT_EQ(document.Presupuestos[0].TYPEOP, 1);
    EXPECT_EQ(lineCategories(true), texts({"Sanidad"}));

    onNextDialog<TFormBudget>(*page, seen, accept);
    EXPECT_FALSE(page->addEntry(entry));
    EXPECT_EQ(document.Presupuestos.count(), 1);
    // The wording differs from the refusal of a duplicate added by hand, so the two texts must be
    // kept apart.
    EXPECT_EQ(messages.shown.back().text, q("Esta operación ya estaba incluida en el presupuesto"));
}

} // namespace

// A second account on disk adds its entries to the actual amounts when it is ticked, while the
// budget itself still comes from the current document alone.
TEST_F(BudgetPageTest, TickedAccountsGiveTheViewTheirActualAmounts)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        // Saved and then dropped with the block, so its amount can reach the view only by way of
        // the file. The entry falls in March, like the selected period.
        TDataObject other;
        Entry(encodeDate(2026, 3, 20)).category("Vivienda").debit("30,00").addTo(other);
        ScriptedMessages written;
        ASSERT_TRUE(SaveAccountFile(
            other, QDir(folder.path()).filePath(QStringLiteral("Ahorro.lgr")), written));
    }
    // Built here because the fixture's window knows no folder. It shares the document, while
    // window, keeper and page are declared in this order so that the page is destroyed first and
    // the keeper before its window.
    TestWindowContext pooledWindow(
        document, categories, messages, busy, options, folder.path(), [] {
            return QStringLiteral("Corriente");
        });
    AccountPoolKeeper keeper(
        pooledWindow.context(), std::make_unique<GivenPassword>(), [] { return AnsiString(); });
    BudgetPage pooled(pooledWindow.context(), [this] { return period; });
    pooled.setPool(keeper);
    ASSERT_TRUE(pooled.checklist());
    addLine(false, "Vivienda", "100,00");
    addEntry("Vivienda", "50,00");
    pooled.setActive(true);
    // Finds the row by category instead of by number and reads the grid anew on each call, so it
    // shows what is displayed at that moment. It gives an empty text if the category is missing.
    const auto actual = [&pooled] {
        for (int row = 0; row < pooled.viewGrid()->rowCount(); ++row) {
            if (pooled.viewGrid()->item(row, 0)->text().trimmed() == QStringLiteral("Vivienda"))
                return pooled.viewGrid()->item(row, 2)->text().trimmed();
        }
        return QString();
    };
    EXPECT_EQ(actual(), QStringLiteral("50,00"));

    ASSERT_TRUE(keeper.setPooled(QStringLiteral("Ahorro"), true));
    // 50,00 of the current account + 30,00 of Ahorro = 80,00, with no refresh called in between.
    EXPECT_EQ(actual(), QStringLiteral("80,00")) << "the view follows the tick at once";
    EXPECT_TRUE(pooled.viewCaption()->text().startsWith(
        q("Cuentas: Corriente, Ahorro\nDesde el presupuesto de la cuenta: Corriente\n")));

    keeper.setPooled(QStringLiteral("Ahorro"), false);
    // Unticking takes the 30,00 out again, so the sum is built anew and does not keep adding up.
    EXPECT_EQ(actual(), QStringLiteral("50,00"));
}
