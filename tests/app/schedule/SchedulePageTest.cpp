// The scheduled-entries page driven as a user would: the grid, the commands'
// enabling, adding and modifying through the form (with the account brought
// up to date on closing), deleting, the pending list with "&Introducir
// vencimiento" and "&Ver solo la selección", and "Añadir al presupuesto".
#include "app/ui/schedule/SchedulePage.h"
#include "app/ui/schedule/ScheduleForm.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/DateEdit.h"
#include "config/ProgramOptions.h"
#include "model/ReferenceDefaults.h"
#include "support/FakeAccountView.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestWindowContext.h"
#include "support/Utf8Texts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Gives a start that is due whatever day the tests run: the 1st is never later than today, and a
// monthly entry starting then has a single occurrence up to today, as the next falls in the
// following month.
TDateTime firstOfThisMonth()
{
    const DateParts now = decodeDate(today());
    return encodeDate(now.year, now.month, 1);
}

// The row must exist: topLevelItem returns null beyond the last one, and the item is used without
// a check.
QStringList rowTexts(const QTreeWidget &view, int row)
{
    QStringList texts;
    const QTreeWidgetItem *item = view.topLevelItem(row);
    for (int column = 0; column < view.columnCount(); ++column)
        texts << item->text(column);
    return texts;
}

// Fills in the expense only; income, category and note keep their defaults. The tests that need an
// income build the whole occurrence themselves.
PendingOccurrence pendingExpense(TDateTime date, const char *payee, const char *amount)
{
    PendingOccurrence occurrence;
    occurrence.date = date;
    occurrence.type = "Gasto";
    occurrence.payee = payee;
    occurrence.expense = amount;
    return occurrence;
}

// The page works on the fixture's own document, so tests can change the data directly and then
// call refresh(). Its two signals are collected in changedEntries and budgetChanges, which tell
// whether the page announced a change and how often.
class SchedulePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        InstallDefaultTypes(document.Tipos);
        InstallDefaultCategories(categories);
        // The open account is always "Corriente" and the last function always answers yes, so
        // neither depends on the test. The window is kept as a member because the page is built
        // from its context.
        window = std::make_unique<TestWindowContext>(
            document,
            categories,
            messages,
            busy,
            options,
            work.path(),
            [] { return QStringLiteral("Corriente"); },
            [](const QString &) { return true; });
        page = std::make_unique<SchedulePage>(window->context());
        // Keeps the pointer and not a copy, so a test can check that the signal carries the entry
        // held by the document.
        QObject::connect(page.get(), &SchedulePage::entriesChanged, [this](TApunte *entry) {
            changedEntries.push_back(entry);
        });
        QObject::connect(page.get(), &SchedulePage::budgetChanged, [this] { ++budgetChanges; });
    }

    // Sorts once the fields are set, since the order depends on them. A caller that later changes
    // a field the order uses, such as OPERATIONECH, has to sort again. The page isn't told either:
    // the tests call refresh() or manualInsertion() afterwards.
    TVencimiento &addScheduled(const char *payee,
                               TDateTime start,
                               const char *amount = "30,00",
                               const char *category = "Ocio")
    {
        TVencimiento &scheduled = document.Vencimientos.add();
        scheduled.DATEDEB = start;
        scheduled.PERIODE = "Mensual";
        scheduled.TYPEECH = "Gasto";
        scheduled.TIERSECH = payee;
        scheduled.MONTECH = amount;
        scheduled.CATECH = category;
        document.SortSchedule();
        return scheduled;
    }

    // Automatic insertion off and the page told so.
    void manualInsertion()
    {
        // The option is written straight into the document, which the page can't notice, hence the
        // refresh. False means that due occurrences are listed for the user and not entered by
        // themselves.
        document.Cuenta.ECHEANCEINSERT = false;
        page->refresh();
    }

    // Column 2 of the pending list is the payee, after the date and the type. Rows are read from
    // top to bottom, so the order is compared too.
    QStringList pendingPayees() const
    {
        QStringList payees;
        for (int i = 0; i < page->pendingList()->topLevelItemCount(); ++i)
            payees << page->pendingList()->topLevelItem(i)->text(2);
        return payees;
    }

    QTemporaryDir work;
    ScriptedMessages messages;
    FakeAccountView busy;
    TDataObject document;
    TCategoryTree categories;
    ProgramOptions options;
    std::unique_ptr<TestWindowContext> window;
    std::unique_ptr<SchedulePage> page;
    std::vector<TApunte *> changedEntries;
    int budgetChanges = 0;
};

TEST_F(SchedulePageTest, GridShowsEveryScheduledEntryAsItsColumnsSay)
{
    // One amount is given with a thousands point and the other, "2000,5", without it and with one
    // decimal. The grid has to show both alike, as "1.200,00 €" and "2.000,50 €".
    TVencimiento &rent = addScheduled("Casero", encodeDate(2026, 1, 31), "1.200,00", "Vivienda");
    rent.DATEFIN = encodeDate(2026, 12, 31);
    rent.SCATECH = "Alquiler";
    rent.NOTEECH = "Piso";
    TVencimiento &salary = addScheduled("Empresa", encodeDate(2026, 2, 1), "2000,5", "Salario");
    // The entry becomes an income after addScheduled has sorted it as an expense, so the schedule
    // is sorted again before the refresh.
    salary.OPERATIONECH = 1;
    salary.TYPEECH = "Ingreso de efectivo";
    document.SortSchedule();
    page->refresh();

    const QTreeWidget &grid = *page->grid();
    QStringList headings;
    for (int column = 0; column < grid.columnCount(); ++column)
        headings << grid.headerItem()->text(column);
    EXPECT_EQ(headings,
              texts({"Inicio",
                     "Fin",
                     "Periodicidad",
                     "Tipo",
                     "Tercero",
                     "Categoría",
                     "Subcategoría",
                     "Nota",
                     "Importe"}));
    // Stops the test here when the rows are missing, as rowTexts can't read a row that doesn't
    // exist.
    ASSERT_EQ(grid.topLevelItemCount(), 2);
    // Income first.
    EXPECT_EQ(rowTexts(grid, 0),
              texts({"01/02/2026",
                     "",
                     "Mensual",
                     "Ingreso de efectivo",
                     "Empresa",
                     "Salario",
                     "",
                     "",
                     "2.000,50 €"}));
    EXPECT_EQ(rowTexts(grid, 1),
              texts({"31/01/2026",
                     "31/12/2026",
                     "Mensual",
                     "Gasto",
                     "Casero",
                     "Vivienda",
                     "Alquiler",
                     "Piso",
                     "1.200,00 €"}));
}

TEST_F(SchedulePageTest, CommandsFollowThePageTheFocusAndTheAccountsInsertion)
{
    addScheduled("Gimnasio", encodeDate(2026, 1, 1));
    page->refresh();
    // Writes one digit per command in the order of commands(), so "100000" means that only
    // "&Nuevo" is enabled. One comparison covers all six at each step.
    const auto enabled = [this] {
        QString flags;
        for (QAction *action : page->commands())
            flags += action->isEnabled() ? u'1' : u'0';
        return flags;
    };
    // "&Nuevo", "Modificar", "Eliminar", "Añadir al presupuesto",
    // "&Introducir vencimiento", "&Ver solo la selección".
    EXPECT_EQ(enabled(), QStringLiteral("000000")) << "another page is shown";
    page->setActive(true);
    EXPECT_EQ(enabled(), QStringLiteral("100000"));
    // A focused entry enables the three commands that work on it, next to "&Nuevo".
    page->focusScheduled(&document.Vencimientos[0]);
    EXPECT_EQ(enabled(), QStringLiteral("111100"));
    // The page itself is never shown, so isVisible() would be false in any case. isVisibleTo asks
    // whether the panel would be seen if the page were.
    EXPECT_FALSE(page->pendingPanel()->isVisibleTo(page.get()));

    manualInsertion();
    // The last digit is "&Ver solo la selección", which is enabled while occurrences are listed by
    // hand.
    EXPECT_EQ(enabled(), QStringLiteral("111101"));
    EXPECT_TRUE(page->pendingPanel()->isVisibleTo(page.get()));
    // A row in the list isn't enough for "&Introducir vencimiento": the flags stay the same until
    // the row is selected.
    page->setPending({pendingExpense(encodeDate(2026, 1, 1), "Gimnasio", "30,00")});
    EXPECT_EQ(enabled(), QStringLiteral("111101"));
    page->pendingList()->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(enabled(), QStringLiteral("111111"));

    // Ticked first, so that the refresh with automatic insertion has something to release. A
    // disabled command left ticked would keep filtering with no way for the user to turn it off.
    page->selectionOnlyAction()->setChecked(true);
    document.Cuenta.ECHEANCEINSERT = true;
    page->refresh();
    EXPECT_FALSE(page->selectionOnlyAction()->isChecked()) << "released with automatic insertion";
    EXPECT_EQ(enabled(), QStringLiteral("111100"));
}

TEST_F(SchedulePageTest, NewAddsThroughTheFormAndFocusesTheNewRow)
{
    addScheduled("Gimnasio", encodeDate(2026, 1, 1));
    page->refresh();
    page->setActive(true);
    bool seen = false;
    // Prepared before the command is triggered, because the form has already been opened and
    // closed by the time trigger() returns.
    onNextDialog<TVencimientoForm>(*page, seen, [](TVencimientoForm &form) {
        EXPECT_EQ(form.windowTitle(), q("Añadir un vencimiento"));
        form.startEdit()->setDate(encodeDate(2026, 5, 10));
        // As an income the new entry goes to the top row, ahead of an expense that starts four
        // months earlier.
        form.incomeButton()->click();
        form.payeeCombo()->setEditText(QStringLiteral("Empresa"));
        form.categoryCombo()->setEditText(QStringLiteral("Salario"));
        form.amountEdit()->setValue(1500);
        form.accept();
    });
    page->newAction()->trigger();
    EXPECT_TRUE(seen);
    ASSERT_EQ(document.Vencimientos.count(), 2);
    // Guards the next line, which reads through this pointer.
    ASSERT_NE(page->focusedScheduled(), nullptr);
    EXPECT_EQ(page->focusedScheduled()->TIERSECH, "Empresa");
    EXPECT_EQ(page->grid()->topLevelItem(0)->text(4), QStringLiteral("Empresa"));
    // The box to update the account wasn't ticked, so no change is announced and no entry is made.
    EXPECT_TRUE(changedEntries.empty()) << "the account was not brought up to date";
    EXPECT_EQ(document.Apuntes.count(), 0);
}

TEST_F(SchedulePageTest, CancelledFormChangesNothing)
{
    page->setActive(true);
    bool seen = false;
    onNextDialog<TVencimientoForm>(*page, seen, [](TVencimientoForm &form) {
        // A value is typed before cancelling, to show that what was entered in the form doesn't
        // reach the document.
        form.startEdit()->setDate(encodeDate(2026, 5, 10));
        form.reject();
    });
    page->addScheduled();
    EXPECT_TRUE(seen);
    EXPECT_EQ(document.Vencimientos.count(), 0);
    EXPECT_FALSE(document.AccountModified);
}

TEST_F(SchedulePageTest, UpdatingTheAccountOnCloseInsertsOrListsWhatIsDue)
{
    // The same steps run under both insertion settings. With automatic insertion the due
    // occurrence becomes an entry of the account; without it, a row of the pending list.
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "automatic insertion" : "pending list");
        // Both rounds use the same document and page, so what the first one left has to go, or the
        // counts below would include it.
        document.ClearSchedule();
        document.ClearEntries();
        changedEntries.clear();
        document.Cuenta.ECHEANCEINSERT = automatic;
        page->refresh();
        page->setActive(true);
        bool seen = false;
        onNextDialog<TVencimientoForm>(*page, seen, [](TVencimientoForm &form) {
            // Due today and only once, so exactly one entry or one pending row is expected on any
            // date.
            form.startEdit()->setDate(firstOfThisMonth());
            form.payeeCombo()->setEditText(QStringLiteral("Gimnasio"));
            form.categoryCombo()->setEditText(QStringLiteral("Ocio"));
            form.amountEdit()->setValue(30);
            form.updateAccountCheck()->setChecked(true);
            form.accept();
        });
        page->addScheduled();
        ASSERT_TRUE(seen);
        // The signal comes once in both rounds, even when no entry was inserted and the occurrence
        // was only listed.
        EXPECT_EQ(changedEntries.size(), 1u);
        // The counter isn't reset between rounds. Each update changes the busy state twice, so it
        // reads 2 after the first round and 4 after the second.
        EXPECT_EQ(busy.busyChanges, automatic ? 2 : 4) << "under the hourglass";
        if (automatic) {
            ASSERT_EQ(document.Apuntes.count(), 1);
            EXPECT_EQ(document.Apuntes[0].DATE, firstOfThisMonth());
            EXPECT_EQ(document.Apuntes[0].DEBIT, "30,00");
            EXPECT_TRUE(page->pending().empty());
        } else {
            EXPECT_EQ(document.Apuntes.count(), 0);
            EXPECT_EQ(pendingPayees(), texts({"Gimnasio"}));
        }
    }
}

TEST_F(SchedulePageTest, ModifyChangesTheFocusedScheduledEntry)
{
    addScheduled("Gimnasio", encodeDate(2026, 1, 1));
    addScheduled("Piscina", encodeDate(2026, 2, 1));
    page->refresh();
    page->setActive(true);
    // "Piscina" starts later and so sits at index 1 until the form gives it a new date.
    page->focusScheduled(&document.Vencimientos[1]);
    bool seen = false;
    onNextDialog<TVencimientoForm>(*page, seen, [](TVencimientoForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Modificar un vencimiento"));
        EXPECT_EQ(form.payeeCombo()->currentText(), QStringLiteral("Piscina"));
        // December 2025 is earlier than the other entry's January 2026, so accepting has to move
        // this one from the second place to the first.
        form.startEdit()->setDate(encodeDate(2025, 12, 1));
        form.accept();
    });
    // Signals are public functions in Qt, so calling this one emits the double click without
    // needing a visible grid or a mouse position. The current item is the one focusScheduled
    // chose.
    page->grid()->itemDoubleClicked(page->grid()->currentItem(), 0);
    ASSERT_TRUE(seen);
    // Sorted again: it now comes first, and stays focused.
    EXPECT_EQ(document.Vencimientos[0].TIERSECH, "Piscina");
    // The focus follows the entry and not the row number: staying on row 1 would leave "Gimnasio"
    // focused.
    EXPECT_EQ(page->focusedScheduled(), &document.Vencimientos[0]);
    EXPECT_EQ(page->grid()->topLevelItem(0)->text(0), QStringLiteral("01/12/2025"));
}

TEST_F(SchedulePageTest, PendingOccurrenceIsEnteredAndLeavesTheList)
{
    manualInsertion();
    page->setActive(true);
    // The list is set by hand and the schedule is empty, so the entry made below can only take its
    // data from the occurrence itself.
    page->setPending({pendingExpense(encodeDate(2026, 3, 1), "Gimnasio", "30,00"),
                      PendingOccurrence{encodeDate(2026, 3, 5),
                                        "Ingreso de efectivo",
                                        "Empresa",
                                        "",
                                        "1500,00",
                                        "Salario",
                                        "",
                                        "Marzo",
                                        ""}});
    // The columns are date, type, payee, expense and income. The amount appears as it was given,
    // "1500,00", without the thousands point and euro sign of the grid.
    EXPECT_EQ(rowTexts(*page->pendingList(), 1),
              texts({"05/03/2026", "Ingreso de efectivo", "Empresa", "", "1500,00"}));

    // With no row selected the command is disabled, and triggering a disabled action does nothing.
    page->enterAction()->trigger();
    EXPECT_EQ(document.Apuntes.count(), 0) << "no row selected";

    page->pendingList()->topLevelItem(1)->setSelected(true);
    page->enterAction()->trigger();

    ASSERT_EQ(document.Apuntes.count(), 1);
    const TApunte &entry = document.Apuntes[0];
    EXPECT_EQ(entry.DATE, encodeDate(2026, 3, 5));
    EXPECT_EQ(entry.TIERS, "Empresa");
    EXPECT_EQ(entry.CREDIT, "1500,00");
    EXPECT_EQ(entry.CAT, "Salario");
    EXPECT_EQ(entry.NOTES, "Marzo");
    ASSERT_EQ(changedEntries.size(), 1u);
    // The signal has to carry the document's own entry, so addresses are compared and not
    // contents.
    EXPECT_EQ(changedEntries[0], &entry);
    EXPECT_EQ(pendingPayees(), texts({"Gimnasio"}));
    EXPECT_EQ(page->pending().size(), 1u);
    // The entered row was the selected one. With it gone nothing is selected, and the command is
    // disabled again.
    EXPECT_FALSE(page->enterAction()->isEnabled());
}

TEST_F(SchedulePageTest, SelectionOnlyShowsTheFocusedScheduledEntrysOccurrences)
{
    addScheduled("Gimnasio", firstOfThisMonth());
    addScheduled("Piscina", firstOfThisMonth());
    // Besides switching the option, this refreshes the page, which has not yet been told of the
    // two entries.
    manualInsertion();
    page->setActive(true);
    // Filtering with nothing focused gives an empty list, not the whole one.
    page->selectionOnlyAction()->setChecked(true);
    EXPECT_TRUE(pendingPayees().isEmpty()) << "nothing focused";

    // Moving the focus is enough to rebuild the filtered list; no refresh is called in between.
    page->focusScheduled(&document.Vencimientos[1]);
    EXPECT_EQ(pendingPayees(), texts({"Piscina"}));
    page->focusScheduled(&document.Vencimientos[0]);
    EXPECT_EQ(pendingPayees(), texts({"Gimnasio"}));

    // Without the filter the occurrences of both entries come back.
    page->selectionOnlyAction()->setChecked(false);
    EXPECT_EQ(pendingPayees(), texts({"Gimnasio", "Piscina"}));
    // Filtering and listing never enter anything in the account.
    EXPECT_EQ(document.Apuntes.count(), 0);
}

TEST_F(SchedulePageTest, DeleteAsksFirstAndRebuildsThePendingList)
{
    addScheduled("Gimnasio", firstOfThisMonth());
    addScheduled("Piscina", firstOfThisMonth());
    manualInsertion();
    page->setActive(true);
    // One occurrence for each entry, so that after deleting one of them it can be seen that its
    // row went and the other stayed.
    page->setPending({pendingExpense(firstOfThisMonth(), "Gimnasio", "30,00"),
                      pendingExpense(firstOfThisMonth(), "Piscina", "30,00")});
    page->focusScheduled(&document.Vencimientos[0]);

    // The first answer is no: the question has been shown, but both entries must still be there.
    messages.answers = {false};
    page->deleteAction()->trigger();
    EXPECT_EQ(document.Vencimientos.count(), 2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Eliminar"));
    EXPECT_EQ(messages.shown[0].text, q("¿Eliminar el vencimiento?"));
    // The detail names the entry by its periodicity and payee, which lets the user see which one
    // is about to go.
    EXPECT_EQ(messages.shown[0].detail, QStringLiteral("Mensual de Gimnasio"));

    messages.answers = {true};
    page->deleteAction()->trigger();
    ASSERT_EQ(document.Vencimientos.count(), 1);
    EXPECT_EQ(document.Vencimientos[0].TIERSECH, "Piscina");
    // With the first entry gone, "Piscina" has moved to index 0 and takes the focus, so a further
    // command has an entry to work on.
    EXPECT_EQ(page->focusedScheduled(), &document.Vencimientos[0]) << "its neighbour";
    EXPECT_EQ(pendingPayees(), texts({"Piscina"}));
    EXPECT_TRUE(document.AccountModified);
}

TEST_F(SchedulePageTest, AddToBudgetNeedsACategory)
{
    addScheduled("Gimnasio", encodeDate(2026, 1, 1), "30,00", "Ocio");
    // The empty category is what makes this entry unfit for the budget. Its later date puts it at
    // index 1.
    addScheduled("Varios", encodeDate(2026, 2, 1), "10,00", "");
    page->refresh();
    page->setActive(true);

    page->focusScheduled(&document.Vencimientos[1]);
    page->budgetAction()->trigger();
    EXPECT_EQ(document.Presupuestos.count(), 0);
    EXPECT_EQ(budgetChanges, 0);
    // The size is asserted before reading the first message, as indexing an empty list would be
    // undefined.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, q("Categoría en blanco"));

    page->focusScheduled(&document.Vencimientos[0]);
    page->budgetAction()->trigger();
    ASSERT_EQ(document.Presupuestos.count(), 1);
    EXPECT_EQ(document.Presupuestos[0].CATBUD, "Ocio");
    EXPECT_EQ(document.Presupuestos[0].MONTBUD, "30,00");
    EXPECT_EQ(budgetChanges, 1);
    EXPECT_EQ(messages.shown.back().title, q("Operación añadida"));

    // Adding the same entry twice leaves one budget line and emits no second signal; the user only
    // gets a message.
    page->budgetAction()->trigger();
    EXPECT_EQ(document.Presupuestos.count(), 1);
    EXPECT_EQ(budgetChanges, 1);
    EXPECT_EQ(messages.shown.back().text, q("Esta operación ya estaba incluida en el presupuesto"));
}

TEST_F(SchedulePageTest, AddFromAnEntryFillsTheFormAndRefusesASplitEntry)
{
    page->setActive(true);
    TApunte split;
    split.CAT = "Desglose";
    // One part is enough to make the entry a split one.
    split.Splits.push_back(TDesglose());
    bool seen = false;
    // Would set seen if a form did open. None is expected, so here the handler only serves to
    // catch a wrong opening.
    onNextDialog<TVencimientoForm>(*page, seen, [](TVencimientoForm &form) { form.accept(); });
    EXPECT_FALSE(page->addFromEntry(split));
    // Lets events still waiting be handled first, so that seen being false isn't merely a matter
    // of having looked too early.
    QApplication::processEvents();
    EXPECT_FALSE(seen);
    EXPECT_EQ(messages.shown.back().text,
              q("Una operación desglosada no puede añadirse como vencimiento"));

    // A local entry that isn't in the document. Having its amount in DEBIT makes it an expense,
    // and the form is expected to show that button checked.
    TApunte entry;
    entry.DATE = encodeDate(2026, 4, 15);
    entry.TYPE = "Gasto";
    entry.TIERS = "Academia";
    entry.CAT = "Familia";
    entry.SCAT = "Colegio";
    entry.DEBIT = "80,00";
    onNextDialog<TVencimientoForm>(*page, seen, [](TVencimientoForm &form) {
        EXPECT_EQ(form.windowTitle(), q("Añadir un vencimiento"));
        EXPECT_EQ(form.payeeCombo()->currentText(), QStringLiteral("Academia"));
        // An entry has no periodicity of its own, so the form keeps its usual preset.
        EXPECT_EQ(form.periodicityCombo()->currentText(), QStringLiteral("Mensual"));
        EXPECT_TRUE(form.expenseButton()->isChecked());
        // Accepted without typing anything: the date, payee, category, type and amount brought
        // over from the entry have to be enough to pass the form's checks.
        form.accept();
    });
    EXPECT_TRUE(page->addFromEntry(entry));
    EXPECT_TRUE(seen);
    ASSERT_EQ(document.Vencimientos.count(), 1);
    EXPECT_EQ(document.Vencimientos[0].DATEDEB, encodeDate(2026, 4, 15));
    EXPECT_EQ(document.Vencimientos[0].SCATECH, "Colegio");
    EXPECT_EQ(document.Vencimientos[0].MONTECH, "80,00");
}

} // namespace
