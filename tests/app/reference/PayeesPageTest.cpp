// The payees page and the payee form driven as a user would: the name that
// must stay unique, the bank code warning, memorising an entry's operation,
// deleting, searching and which commands are enabled.
#include "app/ui/reference/PayeesPage.h"
#include "app/ui/reference/PayeeForm.h"
#include "app/ui/reference/PayeesModel.h"
#include "app/ui/ribbon/Ribbon.h"
#include "app/ui/widgets/AmountEdit.h"
#include "model/FixedTexts.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Fixture for tests that drive the form directly. The document, tree and message recorder are
// members, while each form is a local of its test, so a form is destroyed before the objects it
// was given.
class PayeesPageTest : public ::testing::Test
{
protected:
    TDataObject document;
    TCategoryTree categories;
    // Stands in for message boxes: shown records each message with its kind, title, text and
    // detail, and answers supplies the replies to questions. Tests that loop over cases clear
    // shown first, so that each case counts from zero.
    ScriptedMessages messages;
    QWidget context;

    void SetUp() override
    {
        // The order matters, because tests address payees by index: 0 is El Corte, 1 Luz del Sur,
        // 2 Gas, 3 LUZ norte and 4 Agua. Two names contain "luz" in different case, which the
        // search test relies on. Adding or moving a name here shifts those indexes.
        for (const char *name : {"El Corte", "Luz del Sur", "Gas", "LUZ norte", "Agua"})
            document.Terceros.add().NAMETIERS = ansi(name);
        // Casa gets Luz before Gas, and the memorise test expects the form's list in that same
        // order. Comida has no subcategories.
        const int home = categories.addCategory("Casa");
        categories.addSubcategory(home, "Luz");
        categories.addSubcategory(home, "Gas");
        categories.addCategory("Comida");
        // The entry refers to its payee only by the text "Gas", which is what lets the delete test
        // check that removing the payee leaves the entry as it was.
        auto entry = std::make_unique<TApunte>();
        entry->TIERS = "Gas";
        entry->TYPE = "Recibo";
        entry->DEBIT = "30,00";
        document.AppendEntry(std::move(entry));
    }

    // Shows the form without running it modally, so the test keeps control and can go on reading
    // the form after it was accepted. Pass a null payee in Add mode; in Modify mode the payee must
    // be an element of document.Terceros.
    std::unique_ptr<TTerceroForm> showForm(TTerceroForm::Mode mode, TTercero *payee)
    {
        auto form = std::make_unique<TTerceroForm>(mode, document, payee, categories, messages);
        form->show();
        QApplication::processEvents();
        return form;
    }

    // Names come in document order, so comparing the list checks the order as well as the content.
    QStringList payeeNames() const
    {
        QStringList names;
        for (const TTercero &payee : document.Terceros)
            names << ansiToQString(payee.NAMETIERS);
        return names;
    }
};

// The cases share one document, so what an earlier case saves is there for the later ones: "El
// Cortes" stays in the list as a sixth payee while the two Modify cases run.
TEST_F(PayeesPageTest, NameMustBeUniqueIgnoringCaseExceptForThePayeeItself)
{
    struct Case
    {
        TTerceroForm::Mode mode;
        int editing; // -1 when adding
        const char *typed;
        bool saved;
    };
    // "luz del sur " clashes with row 1 once its trailing blank and its case are ignored. "El
    // Cortes" merely begins like an existing name and is accepted. "el corte" typed for row 0
    // meets only that payee itself, whereas "AGUA" typed for row 2 meets row 4.
    const Case cases[] = {
        {TTerceroForm::Mode::Add, -1, "EL CORTE", false},
        {TTerceroForm::Mode::Add, -1, "luz del sur ", false},
        {TTerceroForm::Mode::Add, -1, "El Cortes", true},
        {TTerceroForm::Mode::Modify, 0, "el corte", true},
        {TTerceroForm::Mode::Modify, 2, "AGUA", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        messages.shown.clear();
        // Taken anew for each case, since a saved Add makes the list longer for the next one.
        const int before = document.Terceros.count();
        TTercero *payee = c.editing >= 0 ? &document.Terceros.at(c.editing) : nullptr;
        auto form = showForm(c.mode, payee);
        form->nameEdit()->setText(QString::fromUtf8(c.typed));
        ASSERT_TRUE(form->acceptButton()->isEnabled());
        form->acceptButton()->click();
        if (c.saved) {
            EXPECT_EQ(form->result(), QDialog::Accepted);
            EXPECT_TRUE(messages.shown.empty());
            // Adding makes the list one longer; modifying changes the payee in place and leaves
            // the count alone.
            EXPECT_EQ(document.Terceros.count(), before + (payee ? 0 : 1));
            // The name is stored trimmed but with its case as typed, so row 0 becomes "el corte".
            EXPECT_EQ(form->savedPayee()->NAMETIERS, trimmed(ansi(c.typed)));
        } else {
            EXPECT_TRUE(form->isVisible());
            // This has to be an ASSERT, because the lines below index shown[0].
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("Este tercero ya existe en la lista"));
            EXPECT_EQ(document.Terceros.count(), before);
            // Refused until the name changes.
            EXPECT_FALSE(form->acceptButton()->isEnabled());
            // Changing the text is enough to lift the refusal. The form is then dropped without
            // being accepted, so this name never reaches the document.
            form->nameEdit()->setText(QStringLiteral("Otro nombre"));
            EXPECT_TRUE(form->acceptButton()->isEnabled());
        }
    }
}

TEST_F(PayeesPageTest, NameFieldStartsWithACapitalAndAnEmptyNameCannotBeAccepted)
{
    auto form = showForm(TTerceroForm::Mode::Add, nullptr);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Añadir un tercero"));
    EXPECT_FALSE(form->acceptButton()->isEnabled());
    // Keys are sent one by one, as when typing. The leading blank is dropped and the first letter
    // becomes a capital, so " farmacia" ends as "Farmacia".
    QTest::keyClicks(form->nameEdit(), QStringLiteral(" farmacia"));
    EXPECT_EQ(form->nameEdit()->text(), QStringLiteral("Farmacia"));
    EXPECT_TRUE(form->acceptButton()->isEnabled());
    // A name made only of blanks counts as empty, even though the field was given text.
    form->nameEdit()->setText(QStringLiteral("   "));
    EXPECT_FALSE(form->acceptButton()->isEnabled());
}

TEST_F(PayeesPageTest, WrongBankCodeWarnsAndThePayeeIsStillSaved)
{
    struct Case
    {
        // For bank 1234, branch 5678 and account 1234567890 the valid digits are 06. The weighted
        // sum of bank and branch is 231, which leaves 0 modulo 11 and gives 0; that of the account
        // is 280, which leaves 5 and gives 11 - 5 = 6. So "07" is wrong in its second digit only.
        const char *checkDigits;
        bool leavePage; // leave "Personal" before "&Aceptar"
        int warnings;
    };
    const Case cases[] = {
        {"06", false, 0},
        {"07", false, 1},
        {"07", true, 1}, // warned on leaving the page, not again on "&Aceptar"
        {"06", true, 0},
    };
    // Makes every name different, "Banco 1" to "Banco 4", so that the duplicate name check does
    // not refuse the later cases. The trace prints it before the increment, so a failure in the
    // first case shows 0.
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(number);
        messages.shown.clear();
        auto form = showForm(TTerceroForm::Mode::Add, nullptr);
        form->nameEdit()->setText(QStringLiteral("Banco %1").arg(++number));
        form->bankCodeEdit()->setText(QStringLiteral("1234"));
        form->branchEdit()->setText(QStringLiteral("5678"));
        form->checkDigitsEdit()->setText(QString::fromLatin1(c.checkDigits));
        form->accountNumberEdit()->setText(QStringLiteral("1234567890"));
        if (c.leavePage)
            form->pages()->setCurrentIndex(TTerceroForm::OperationPage);
        form->acceptButton()->click();
        // Comparing the exact number also catches a second warning when the page was left before
        // accepting.
        ASSERT_EQ(int(messages.shown.size()), c.warnings);
        if (c.warnings) {
            EXPECT_EQ(messages.shown[0].text,
                      QString::fromUtf8("El número de cuenta bancaria (CCC) no es válido"));
            EXPECT_EQ(messages.shown[0].detail,
                      QString::fromUtf8("Los dígitos introducidos no pueden validarse con el "
                                        "dígito de control."));
        }
        // Holds for the wrong digits too: the warning informs but does not stop the save.
        ASSERT_EQ(form->result(), QDialog::Accepted);
        // A new payee is appended, so the one just saved is the last.
        const TTercero &saved = document.Terceros.at(document.Terceros.count() - 1);
        EXPECT_EQ(saved.CODBANCOTIERS, "1234");
        EXPECT_EQ(saved.OFICINATIERS, "5678");
        // Wrong digits are stored as typed, neither corrected nor emptied.
        EXPECT_EQ(saved.DCTIERS, c.checkDigits);
        EXPECT_EQ(saved.CUENTATIERS, "1234567890");
    }
}

TEST_F(PayeesPageTest, MemoriseModeFillsTheFormWithTheEntrysOperation)
{
    // The payee is updated in place, so this reference sees the result after the dialog has
    // closed. The old category, note and amount must be replaced, while the phone, which an entry
    // does not supply, must survive.
    TTercero &gas = document.Terceros.at(2);
    gas.TELTIERS = "900 100 200";
    gas.CATTIERS = "Comida";
    gas.NOTETIERS = "Antigua";
    gas.MONTTIERS = "10,00";
    TApunte entry;
    // Written in another case than the stored "Gas" to show that the lookup ignores case. The form
    // then displays the payee's own spelling.
    entry.TIERS = "GAS";
    entry.CAT = "Casa";
    entry.SCAT = "Gas";
    entry.NOTES = "Factura de marzo";
    entry.DEBIT = "45,10";

    // Proves that the dialog opened; otherwise the expectations inside the handler could be
    // skipped without any failure.
    bool seen = false;
    // The handler has to be in place before MemoriseOperation is called, because that call returns
    // only after the dialog has closed. The checks and the click on accept therefore run while the
    // call is still waiting.
    onNextDialog<TTerceroForm>(context, seen, [](TTerceroForm &form) {
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Memorizar esta operación"));
        EXPECT_EQ(form.nameEdit()->text(), QStringLiteral("Gas"));
        EXPECT_TRUE(form.nameEdit()->isReadOnly());
        EXPECT_EQ(form.pages()->currentIndex(), int(TTerceroForm::OperationPage));
        // An editable combo box may hand the focus to its inner line edit, so either widget is
        // right.
        QWidget *focused = form.focusWidget();
        EXPECT_TRUE(focused == form.categoryCombo() || focused == form.categoryCombo()->lineEdit());
        EXPECT_TRUE(form.memoriseCheck()->isChecked());
        EXPECT_EQ(form.categoryCombo()->currentText(), QStringLiteral("Casa"));
        // The subcategory list is the category's.
        ASSERT_EQ(form.subcategoryCombo()->count(), 2);
        // The items keep the order of the tree, Luz before Gas, and are not sorted.
        EXPECT_EQ(form.subcategoryCombo()->itemText(0), QStringLiteral("Luz"));
        EXPECT_EQ(form.subcategoryCombo()->currentText(), QStringLiteral("Gas"));
        EXPECT_EQ(form.noteEdit()->text(), QStringLiteral("Factura de marzo"));
        // The entry holds the amount as text with a decimal comma: "45,10" is read as 45.1 and
        // written back to the payee as "45,10".
        EXPECT_DOUBLE_EQ(form.amountEdit()->value(), 45.1);
        EXPECT_EQ(form.phoneEdit()->text(), QStringLiteral("900 100 200"));
        form.acceptButton()->click();
    });
    EXPECT_TRUE(TTerceroForm::MemoriseOperation(document, entry, categories, messages, &context));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(gas.AUTOCOMPLETETIERS);
    EXPECT_EQ(gas.CATTIERS, "Casa");
    EXPECT_EQ(gas.SCATTIERS, "Gas");
    EXPECT_EQ(gas.NOTETIERS, "Factura de marzo");
    EXPECT_EQ(gas.MONTTIERS, "45,10");
    EXPECT_EQ(gas.TELTIERS, "900 100 200");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PayeesPageTest, MemoriseModeNeedsAPayeeOfThatName)
{
    TApunte entry;
    entry.TIERS = "Desconocido";
    bool seen = false;
    // The handler does nothing; it is here only so that seen would be set if a form opened.
    onNextDialog<TTerceroForm>(context, seen, [](TTerceroForm &) {});
    EXPECT_FALSE(TTerceroForm::MemoriseOperation(document, entry, categories, messages, &context));
    // An empty name is tried separately from an unknown one: it must match no payee either.
    entry.TIERS = "";
    EXPECT_FALSE(TTerceroForm::MemoriseOperation(document, entry, categories, messages, &context));
    // Lets pending events run before seen is read, so that a dialog opening late would be noticed.
    QApplication::processEvents();
    EXPECT_FALSE(seen);
    // A name that is not found does not create a payee.
    EXPECT_EQ(document.Terceros.count(), 5);
}

TEST_F(PayeesPageTest, UncheckingMemoriseEmptiesTheOperation)
{
    TTercero &gas = document.Terceros.at(2);
    // The payee starts with a complete operation, so the form opens with its fields enabled and
    // there is something to empty.
    gas.AUTOCOMPLETETIERS = true;
    gas.CATTIERS = "Casa";
    gas.SCATTIERS = "Gas";
    gas.NOTETIERS = "Recibo";
    gas.MONTTIERS = "30,00";
    auto form = showForm(TTerceroForm::Mode::Modify, &gas);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Modificar el tercero"));
    EXPECT_EQ(form->categoryCombo()->currentText(), QStringLiteral("Casa"));
    EXPECT_TRUE(form->categoryCombo()->isEnabled());

    form->memoriseCheck()->setChecked(false);
    // The list type is spelled out because the fields have different widget classes, from which no
    // common pointer type could be deduced.
    for (QWidget *field : std::initializer_list<QWidget *>{
             form->categoryCombo(), form->subcategoryCombo(), form->noteEdit(), form->amountEdit()})
        EXPECT_FALSE(field->isEnabled());
    // The fields are emptied at once when the box is unchecked, not later when the form is saved.
    EXPECT_EQ(form->categoryCombo()->currentText(), QString());
    EXPECT_EQ(form->subcategoryCombo()->currentText(), QString());
    EXPECT_EQ(form->noteEdit()->text(), QString());
    EXPECT_DOUBLE_EQ(form->amountEdit()->value(), 0);
    // Checking it again does not bring the old values back.
    form->memoriseCheck()->setChecked(true);
    EXPECT_TRUE(form->categoryCombo()->isEnabled());
    EXPECT_EQ(form->categoryCombo()->currentText(), QString());
    // Unchecked once more so that the form is accepted in the state under test, with no operation.
    form->memoriseCheck()->setChecked(false);

    form->acceptButton()->click();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(gas.AUTOCOMPLETETIERS);
    EXPECT_EQ(gas.CATTIERS, "");
    EXPECT_EQ(gas.SCATTIERS, "");
    EXPECT_EQ(gas.NOTETIERS, "");
    // An amount of 0 without an operation is saved as empty text, not as "0,00".
    EXPECT_EQ(gas.MONTTIERS, "");
}

// Adds a live page to the filled document. Members of a derived class are destroyed before those
// of its base, so the page goes before the document, categories and messages it was built on.
class PayeesPageCommandsTest : public PayeesPageTest
{
protected:
    std::unique_ptr<PayeesPage> page;

    void SetUp() override
    {
        // GoogleTest calls only this override, so the base has to be called by hand. It comes
        // first so that the page is built on a document that already has its five payees.
        PayeesPageTest::SetUp();
        page = std::make_unique<PayeesPage>(document, categories, messages);
        // Gives the rows real space on screen; the double click test takes its mouse position from
        // a row's rectangle.
        page->resize(800, 500);
        page->show();
        // The commands stay disabled while the page is not active.
        page->setActive(true);
        QApplication::processEvents();
    }

    // Turns the focused payee into its position in the document, or -1 when nothing is focused, so
    // that tests can compare plain row numbers in both views.
    int focusedRow() const
    {
        const TTercero *payee = page->focusedPayee();
        return payee ? document.Terceros.indexOf(payee) : -1;
    }

    // Goes through the table's current index rather than focusPayee, so the page has to follow the
    // table's own selection.
    void focus(int row) { page->table()->setCurrentIndex(page->table()->model()->index(row, 0)); }
};

TEST_F(PayeesPageCommandsTest, CommandsNeedTheActivePageAndAFocusedRow)
{
    struct State
    {
        bool active;
        int row;
        bool newEnabled, rowCommands;
    };
    // A row of -1 means no focused payee. New and card view depend only on the page being active,
    // while modify, delete and operations need a focused row as well: an inactive page with row 1
    // focused enables none of them.
    const State states[] = {
        {true, -1, true, false},
        {true, 1, true, true},
        {false, 1, false, false},
        {false, -1, false, false},
    };
    for (const State &s : states) {
        SCOPED_TRACE(testing::Message() << s.active << " " << s.row);
        page->setActive(s.active);
        // Passing null clears the focus left by the previous case.
        page->focusPayee(s.row >= 0 ? &document.Terceros.at(s.row) : nullptr);
        EXPECT_EQ(page->newAction()->isEnabled(), s.newEnabled);
        EXPECT_EQ(page->cardViewAction()->isEnabled(), s.newEnabled);
        EXPECT_EQ(page->modifyAction()->isEnabled(), s.rowCommands);
        EXPECT_EQ(page->deleteAction()->isEnabled(), s.rowCommands);
        EXPECT_EQ(page->operationsAction()->isEnabled(), s.rowCommands);
    }
    EXPECT_EQ(page->newAction()->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(page->modifyAction()->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(page->deleteAction()->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_EQ(page->commands().size(), 6);

    // The list refilled elsewhere without the focused payee: nothing focused.
    page->setActive(true);
    // The payee is removed behind the page's back, so refresh must follow before the page is asked
    // for its focus. The page is expected to drop the focus here, not to move it to a neighbour.
    page->focusPayee(&document.Terceros.at(4));
    document.Terceros.remove(4);
    page->refresh();
    EXPECT_EQ(page->focusedPayee(), nullptr);
    EXPECT_FALSE(page->modifyAction()->isEnabled());
}

TEST_F(PayeesPageCommandsTest, RibbonGroupHoldsTheCommandsAndTheSearchBox)
{
    RibbonTab tab(QStringLiteral("Terceros"));
    page->populateRibbon(tab);
    ASSERT_EQ(tab.groups().size(), 1u);
    EXPECT_EQ(tab.groups()[0]->caption(), QStringLiteral("Tercero"));
    // The search box belongs to the page's interface but sits in the ribbon, so it must share the
    // tab's window.
    EXPECT_EQ(page->searchEdit()->parentWidget()->window(), tab.window());
}

TEST_F(PayeesPageCommandsTest, DeleteAsksAndNoChangesNothingYesRemovesOnlyThePayee)
{
    QSignalSpy changed(page.get(), &PayeesPage::listsChanged);
    focus(2);
    // One scripted reply for the next question; false stands for No.
    messages.answers = {false};
    page->deleteAction()->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Eliminar tercero"));
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("¿Está seguro?"));
    EXPECT_EQ(messages.shown[0].detail, QString::fromUtf8("Eliminará el tercero Gas."));
    EXPECT_EQ(document.Terceros.count(), 5);
    EXPECT_EQ(changed.count(), 0);

    messages.answers = {true};
    page->deleteAction()->trigger();
    // Only row 2 is gone and the others keep their order, so LUZ norte moves up from 3 to 2.
    EXPECT_EQ(payeeNames(),
              QStringList({QStringLiteral("El Corte"),
                           QStringLiteral("Luz del Sur"),
                           QStringLiteral("LUZ norte"),
                           QStringLiteral("Agua")}));
    // The page refills its own table after deleting; the test does not call refresh.
    EXPECT_EQ(page->table()->model()->rowCount(), 4);
    // Still counted from the start of the test, so this shows that the refused deletion sent no
    // signal and the confirmed one sent exactly one.
    EXPECT_EQ(changed.count(), 1);
    // The entry keeps its payee's name.
    EXPECT_EQ(document.Apuntes.at(0).TIERS, "Gas");
    // The row that took its place is focused.
    EXPECT_EQ(focusedRow(), 2);
}

TEST_F(PayeesPageCommandsTest, SearchFocusesEachMatchInTurn)
{
    QSignalSpy changed(page.get(), &PayeesPage::listsChanged);
    page->searchEdit()->setText(QStringLiteral("luz"));
    // The text alone does not search; Return commits it. Ignoring case, "luz" matches rows 1 and
    // 3, and the first of them is focused.
    QTest::keyClick(page->searchEdit(), Qt::Key_Return);
    EXPECT_EQ(focusedRow(), 1);
    // The keyboard focus leaves the search box for the list, so the next keys act on the payees.
    EXPECT_EQ(page->focusWidget(), page->table());
    EXPECT_TRUE(page->findNextAction()->isEnabled());

    page->findNextAction()->trigger();
    EXPECT_EQ(focusedRow(), 3);
    // Below row 3 there is only Agua, and the search does not wrap round to row 1. Only this
    // failed step disables the command.
    page->findNextAction()->trigger();
    EXPECT_EQ(focusedRow(), 3); // nothing further down: the focus stays
    EXPECT_FALSE(page->findNextAction()->isEnabled());

    // Committing again starts at the first row, in the card view too.
    page->cardViewAction()->trigger();
    EXPECT_TRUE(page->cardView());
    QTest::keyClick(page->searchEdit(), Qt::Key_Return);
    // The focus was on row 3, so landing on row 1 shows that a new commit does not continue from
    // the focused row.
    EXPECT_EQ(focusedRow(), 1);
    EXPECT_EQ(page->focusWidget(), page->cards());

    page->searchEdit()->setText(QStringLiteral("nadie"));
    QTest::keyClick(page->searchEdit(), Qt::Key_Return);
    // A search without a match leaves the focus where it was.
    EXPECT_EQ(focusedRow(), 1);
    EXPECT_FALSE(page->findNextAction()->isEnabled());
    // Moving the focus and switching views do not count as changes to the lists.
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PayeesPageCommandsTest, CardViewKeepsTheFocusedPayee)
{
    // Uses a row other than the first, so a view that fell back to its first payee would be
    // caught.
    focus(3);
    page->cardViewAction()->trigger();
    EXPECT_TRUE(page->cardView());
    EXPECT_EQ(focusedRow(), 3);
    EXPECT_TRUE(page->modifyAction()->isEnabled());
    page->cardViewAction()->trigger();
    EXPECT_FALSE(page->cardView());
    EXPECT_EQ(focusedRow(), 3);
}

TEST_F(PayeesPageCommandsTest, NewAndDoubleClickOpenTheFormAndRefillThePage)
{
    QSignalSpy changed(page.get(), &PayeesPage::listsChanged);
    bool seen = false;
    onNextDialog<TTerceroForm>(context, seen, [](TTerceroForm &form) {
        EXPECT_EQ(form.mode(), TTerceroForm::Mode::Add);
        form.nameEdit()->setText(QStringLiteral("Farmacia"));
        form.phoneEdit()->setText(QStringLiteral("911"));
        form.acceptButton()->click();
    });
    page->newAction()->trigger();
    EXPECT_TRUE(seen);
    ASSERT_EQ(document.Terceros.count(), 6);
    EXPECT_EQ(page->table()->model()->rowCount(), 6);
    // The new payee is appended after the existing five and takes the focus.
    EXPECT_EQ(focusedRow(), 5);
    EXPECT_EQ(page->table()->model()->index(5, 1).data().toString(), QStringLiteral("911"));
    EXPECT_EQ(changed.count(), 1);

    onNextDialog<TTerceroForm>(context, seen, [](TTerceroForm &form) {
        EXPECT_EQ(form.mode(), TTerceroForm::Mode::Modify);
        EXPECT_EQ(form.nameEdit()->text(), QStringLiteral("Luz del Sur"));
        form.commentEdit()->setText(QStringLiteral("Cliente"));
        form.acceptButton()->click();
    });
    const QModelIndex row1 = page->table()->model()->index(1, 0);
    // visualRect is given in viewport coordinates, which is why the mouse events go to the
    // viewport and not to the table itself.
    const QPoint at = page->table()->visualRect(row1).center();
    // A plain click comes first, as in a real double click, and makes the row current before the
    // form is opened for it.
    QTest::mouseClick(page->table()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(page->table()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(seen);
    EXPECT_EQ(document.Terceros.at(1).COMMENTTIERS, "Cliente");
    EXPECT_EQ(page->table()->model()->index(1, PayeesModel::Comment).data().toString(),
              QStringLiteral("Cliente"));
    EXPECT_EQ(changed.count(), 2);

    // Cancelled: nothing changes.
    onNextDialog<TTerceroForm>(
        context, seen, [](TTerceroForm &form) { form.nameEdit()->setText(QStringLiteral("X")); });
    // The handler types a name but does not accept, so the text is not stored and listsChanged is
    // not sent.
    page->newAction()->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(document.Terceros.count(), 6);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(PayeesPageCommandsTest, ViewOperationsAsksForTheFocusedPayeesEntries)
{
    // The page does not filter entries itself; it emits a request, which is collected here with
    // its filter and message.
    std::vector<std::pair<EntryFilterTexts, QString>> requested;
    QObject::connect(page.get(),
                     &PayeesPage::viewOperationsRequested,
                     [&requested](const EntryFilterTexts &filters, const QString &message) {
                         requested.emplace_back(filters, message);
                     });
    focus(2);
    page->operationsAction()->trigger();
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0].first, PayeeFilter("Gas"));
    EXPECT_EQ(requested[0].second, QString());
}

} // namespace

TEST_F(PayeesPageTest, TypedCategoriesJoinTheTreeOnlyWithTheOptionOn)
{
    for (const bool completeLists : {true, false}) {
        // Each pass works on its own copy, so the category added with the option on cannot be
        // found in the pass with it off.
        TCategoryTree tree = categories;
        TTercero &gas = document.Terceros.at(2);
        TTerceroForm form(
            TTerceroForm::Mode::Modify, document, &gas, tree, messages, nullptr, completeLists);
        // The operation fields are enabled only while this is checked, and the payee starts
        // without an operation.
        form.memoriseCheck()->setChecked(true);
        form.categoryCombo()->setEditText(QStringLiteral("Hogar"));
        // The form is never shown, so focus does not really move and the events are sent by hand.
        // Their order is that of a user tabbing on: the category is left first, so that it is in
        // the tree before the subcategory is entered under it.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(form.categoryCombo(), &out);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(form.subcategoryCombo(), &in);
        form.subcategoryCombo()->setEditText(QStringLiteral("Reparaciones"));
        QApplication::sendEvent(form.subcategoryCombo(), &out);

        // A negative index means that the category is not in the tree.
        const int added = tree.findCategory("Hogar");
        if (completeLists) {
            ASSERT_GE(added, 0);
            // The exact list shows that the subcategory was added once, under the new category.
            EXPECT_EQ(tree.at(added).subcategories, std::vector<AnsiString>({"Reparaciones"}));
        } else {
            EXPECT_LT(added, 0);
        }
        // The payee keeps what was typed either way.
        form.acceptButton()->click();
        EXPECT_EQ(gas.CATTIERS, "Hogar");
        EXPECT_EQ(gas.SCATTIERS, "Reparaciones");
    }
}
