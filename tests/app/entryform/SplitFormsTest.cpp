// The split form and the split-line form driven as a user would: lines added
// until the whole amount is split, changed, removed, the checks of both
// forms' "Aceptar", and the category fields of the line form.
#include "app/ui/entryform/SplitForm.h"
#include "app/ui/entryform/SplitLineForm.h"
#include "app/ui/widgets/AmountEdit.h"
#include "support/FieldFocus.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Amounts in the tests are written as plain doubles and turned into Currency here, so the limit
// given to a form and the value expected back from it, as in form.amount() against
// money(c.amount), pass through the same conversion.
Currency money(double value)
{
    return doubleToCurrency(value);
}

// The amount is text with a decimal comma, "40,00", and not a number. That lets a test also hand
// the form a line whose amount cannot be read, such as "x".
TDesglose line(const char *category, const char *subcategory, const char *amount)
{
    TDesglose result;
    result.Category = category;
    result.Subcategory = subcategory;
    result.Amount = amount;
    return result;
}

// The lines as the form lists them: "Casa/Luz/60,00 Ocio//40,00".
QString shownLines(const QTreeWidget &view)
{
    QStringList rows;
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = view.topLevelItem(i);
        // An empty subcategory leaves two slashes side by side, as in "Ocio//40,00", so a text
        // that is missing or sits in the wrong column shows up in the comparison.
        rows << item->text(0) + u'/' + item->text(1) + u'/' + item->text(2);
    }
    return rows.join(u' ');
}

// Writes the result of the form in the same layout as shownLines(), so that one expected string
// can serve for both the view and the stored list. The fields are ANSI strings here and have to be
// converted before they are joined.
QString storedLines(const std::vector<TDesglose> &lines)
{
    QStringList rows;
    for (const TDesglose &each : lines)
        rows << ansiToQString(each.Category.str()) + u'/' + ansiToQString(each.Subcategory.str())
                    + u'/' + ansiToQString(each.Amount.str());
    return rows.join(u' ');
}

// What the line form showed when it opened.
struct SeenLineForm
{
    // Tests assert this first, because the other fields hold plain defaults when no form was
    // opened and could match an expectation by chance.
    bool seen = false;
    QString title;
    QString frame;
    QString category;
    QString subcategory;
    double amount = 0;
};

// Runs `act` on the split-line form the code under test opens next; a form
// still open afterwards is cancelled, so a test never hangs on it.
void onNextLineForm(QObject &context,
                    SeenLineForm &seen,
                    std::function<void(TFormVentileAdd &)> act)
{
    // One SeenLineForm often serves several dialogs in a test. Without this reset the values of
    // the previous form would remain, and a check that no form opened could not work.
    seen = {};
    // `act` is captured by copy because this function returns before the dialog opens. `seen` is
    // captured by reference, so the caller's variable has to live until the dialog has closed.
    onNextDialog<TFormVentileAdd>(context, [act, &seen](TFormVentileAdd &form) {
        // Everything is recorded before `act` runs, since `act` overwrites the fields and usually
        // closes the form.
        seen.seen = true;
        seen.title = form.windowTitle();
        seen.frame = form.frame()->title();
        seen.category = form.categoryCombo()->currentText();
        seen.subcategory = form.subcategoryCombo()->currentText();
        seen.amount = form.amountEdit()->value();
        act(form);
    });
}

// The setters move no focus, so the rules for leaving a field do not run and accept() meets the
// raw texts, trailing blanks included. AcceptStoresWhatTheFieldsHoldWithoutLeavingThem depends on
// that.
void fillLine(TFormVentileAdd &form,
              const QString &category,
              const QString &subcategory,
              double amount)
{
    form.categoryCombo()->setEditText(category);
    form.subcategoryCombo()->setEditText(subcategory);
    form.amountEdit()->setValue(amount);
}

// Each test gets a fresh fixture: a tree with Casa (Agua, Luz) and Ocio without subcategories, and
// a recorder that answers in place of real message boxes. The forms work on this same tree, so a
// test can read there which categories were added, and nothing added reaches the next test.
class SplitFormsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The index is used up before the next category is added, so it does not matter whether
        // that addition moves Casa to another position.
        const int casa = tree.addCategory("Casa");
        tree.addSubcategory(casa, "Agua");
        tree.addSubcategory(casa, "Luz");
        tree.addCategory("Ocio");
    }

    // Counts the boxes with this heading, to tell one refusal from two. Each comparison adds 0 or
    // 1.
    int errorCount(const QString &heading) const
    {
        int count = 0;
        for (const RecordedMessage &message : messages.shown)
            count += message.kind == QStringLiteral("ShowErrors") && message.text == heading;
        return count;
    }

    // The error lines of the last error box, or "" when none was shown.
    QString lastErrors() const
    {
        // The search runs backwards because messages pile up during a test and only the newest box
        // matters.
        for (auto it = messages.shown.rbegin(); it != messages.shown.rend(); ++it) {
            if (it->kind == QStringLiteral("ShowErrors")) {
                // The heading is checked here so that callers need only compare the error lines.
                // It is an EXPECT because an ASSERT cannot be used in a function that returns a
                // value.
                EXPECT_EQ(it->text, QStringLiteral("Este desglose no puede validarse"));
                return it->detail;
            }
        }
        return {};
    }

    // The row is the position in the sorted view, not in the list given to the constructor. With
    // Ocio passed before Casa, row 1 is Ocio.
    void select(TFormVentile &form, int row)
    {
        form.linesView()->setCurrentItem(form.linesView()->topLevelItem(row));
    }

    TCategoryTree tree;
    ScriptedMessages messages;
    // Handed to onNextLineForm() as the object the pending dialog callbacks belong to.
    QWidget context;
};

TEST_F(SplitFormsTest, LinesAddedUntilTheWholeAmountIsSplit)
{
    // With no lines yet, the remaining amount equals the whole one, so adding is possible.
    // Changing and removing are off because no line is selected.
    TFormVentile form(tree, money(100), {}, messages, true);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Desglosar este operación"));
    EXPECT_EQ(form.amountField()->text(), QStringLiteral("100,00"));
    EXPECT_EQ(form.remainingField()->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(form.addButton()->isEnabled());
    EXPECT_FALSE(form.changeButton()->isEnabled());
    EXPECT_FALSE(form.removeButton()->isEnabled());

    SeenLineForm seen;
    onNextLineForm(context, seen, [](TFormVentileAdd &line) {
        fillLine(line, QStringLiteral("Ocio"), {}, 40);
        line.accept();
    });
    // addLine() returns only when the line form has closed. The callback therefore has to be
    // registered before the call, and `seen` can be read right after it.
    form.addLine();
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, QString::fromUtf8("Añadir un desglose"));
    EXPECT_EQ(seen.frame, QString::fromUtf8("Importe pendiente: 100,00 €"));
    EXPECT_EQ(seen.category, QString());
    // The new form proposes all that is left, 100, and the 40 typed over it leaves 60,00.
    EXPECT_DOUBLE_EQ(seen.amount, 100);
    EXPECT_EQ(form.remainingField()->text(), QStringLiteral("60,00"));
    EXPECT_TRUE(form.addButton()->isEnabled());

    // Cents that a double sum would blur still close the split exactly.
    onNextLineForm(context, seen, [](TFormVentileAdd &line) {
        fillLine(line, QStringLiteral("Casa"), QStringLiteral("Luz"), 59.9);
        line.accept();
    });
    form.addLine();
    EXPECT_DOUBLE_EQ(seen.amount, 60);
    onNextLineForm(context, seen, [](TFormVentileAdd &line) {
        // In doubles, 60 - 59.9 gives about 0.1000000000000014, slightly more than 0.1. The zero
        // remainder and the disabled button below hold only if the sums are kept exact.
        fillLine(line, QStringLiteral("Casa"), QStringLiteral("Agua"), 0.1);
        line.accept();
    });
    form.addLine();
    EXPECT_EQ(seen.frame, QString::fromUtf8("Importe pendiente: 0,10 €"));

    // Listed by category, then subcategory; the new line is selected.
    EXPECT_EQ(shownLines(*form.linesView()),
              QStringLiteral("Casa/Agua/0,10 Casa/Luz/59,90 Ocio//40,00"));
    // Casa/Agua was added last but sorts first, so the selection has to be found by the line
    // itself and not by taking the last row.
    EXPECT_EQ(form.linesView()->currentItem(), form.linesView()->topLevelItem(0));
    EXPECT_EQ(form.remainingField()->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(form.addButton()->isEnabled());
    EXPECT_TRUE(form.changeButton()->isEnabled());

    // With nothing left, "&Añadir" opens no form even when called.
    onNextLineForm(context, seen, [](TFormVentileAdd &) {});
    form.addLine();
    // Lets queued events run, so that a form or callback still waiting would show itself before
    // `seen` is checked.
    QApplication::processEvents();
    EXPECT_FALSE(seen.seen);

    // 0,10 + 59,90 + 40,00 is exactly 100,00, so the form closes without a message.
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(storedLines(form.lines()),
              QStringLiteral("Casa/Agua/0,10 Casa/Luz/59,90 Ocio//40,00"));
}

TEST_F(SplitFormsTest, ACancelledLineFormAddsNothing)
{
    TFormVentile form(tree, money(100), {}, messages, true);
    SeenLineForm seen;
    onNextLineForm(context, seen, [](TFormVentileAdd &line) {
        // The fields are filled before the form is cancelled, so the test shows that typed values
        // are dropped and not merely that an empty form adds nothing.
        fillLine(line, QStringLiteral("Ocio"), {}, 40);
        line.reject();
    });
    form.addLine();
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(form.linesView()->topLevelItemCount(), 0);
    EXPECT_EQ(form.remainingField()->text(), QStringLiteral("100,00"));
}

TEST_F(SplitFormsTest, ChangingALineTellsTheFormItsAmountIsFree)
{
    // The lines go in unsorted and use up the whole amount: 40,00 + 60,00 leaves 0,00. Any change
    // is therefore possible only if the line's own amount is given back first.
    TFormVentile form(tree,
                      money(100),
                      {line("Ocio", "", "40,00"), line("Casa", "Luz", "60,00")},
                      messages,
                      true);
    EXPECT_EQ(shownLines(*form.linesView()), QStringLiteral("Casa/Luz/60,00 Ocio//40,00"));
    EXPECT_EQ(form.remainingField()->text(), QStringLiteral("0,00"));

    // After sorting, row 1 is Ocio with 40,00.
    select(form, 1);
    SeenLineForm seen;
    onNextLineForm(context, seen, [](TFormVentileAdd &changed) {
        changed.categoryCombo()->setEditText(QStringLiteral("Agua"));
        changed.amountEdit()->setValue(30);
        changed.accept();
    });
    form.changeLine();
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, QStringLiteral("Modificar un desglose"));
    // Nothing is left over, but the line's own 40,00 counts as free while it is being changed:
    // 0,00 + 40,00. Taking 30 of it leaves 10,00.
    EXPECT_EQ(seen.frame, QString::fromUtf8("Importe pendiente: 40,00 €"));
    EXPECT_EQ(seen.category, QStringLiteral("Ocio"));
    EXPECT_DOUBLE_EQ(seen.amount, 40);
    // The changed line moves to its place and stays selected.
    EXPECT_EQ(shownLines(*form.linesView()), QStringLiteral("Agua//30,00 Casa/Luz/60,00"));
    EXPECT_EQ(form.linesView()->currentItem(), form.linesView()->topLevelItem(0));
    EXPECT_EQ(form.remainingField()->text(), QStringLiteral("10,00"));
    EXPECT_TRUE(form.addButton()->isEnabled());

    // Cancelled: the line keeps its amount and counts again.
    select(form, 1);
    onNextLineForm(context, seen, [](TFormVentileAdd &changed) {
        changed.amountEdit()->setValue(1);
        changed.reject();
    });
    form.changeLine();
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(shownLines(*form.linesView()), QStringLiteral("Agua//30,00 Casa/Luz/60,00"));
    // If the cancelled line were not counted again, its 60,00 would still be free and this would
    // show 70,00.
    EXPECT_EQ(form.remainingField()->text(), QStringLiteral("10,00"));

    // A double click changes the line under it.
    onNextLineForm(context, seen, [](TFormVentileAdd &changed) {
        // 70 is the most this line can take: the 10,00 left plus its own 60,00. It brings the
        // remainder to zero and switches the add button off.
        changed.amountEdit()->setValue(70);
        changed.accept();
    });
    QTreeWidgetItem *casa = form.linesView()->topLevelItem(1);
    // The signal is emitted directly in place of a mouse double click. The line form opens and
    // closes inside this call, so `seen` is already filled on the next line.
    emit form.linesView()->itemDoubleClicked(casa, 0);
    EXPECT_EQ(seen.category, QStringLiteral("Casa"));
    EXPECT_EQ(shownLines(*form.linesView()), QStringLiteral("Agua//30,00 Casa/Luz/70,00"));
    EXPECT_EQ(form.remainingField()->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(form.addButton()->isEnabled());
}

TEST_F(SplitFormsTest, RemovingALineAsksFirst)
{
    TFormVentile form(tree,
                      money(100),
                      {line("Ocio", "", "40,00"), line("Casa", "Luz", "60,00")},
                      messages,
                      true);

    // Without a selected line there is a notice and no question, so no scripted answer is needed
    // yet.
    form.removeLine();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("Ningún elemento seleccionado"));

    select(form, 0);
    EXPECT_TRUE(form.removeButton()->isEnabled());
    // Holds the replies to the coming questions. One reply is set before each removal that asks.
    messages.answers = {false};
    form.removeLine();
    // The recorder still holds the earlier notice, so the question is the last entry.
    EXPECT_EQ(messages.shown.back().text,
              QString::fromUtf8("¿Está seguro/a de querer eliminar este elemento?"));
    EXPECT_EQ(form.linesView()->topLevelItemCount(), 2);

    messages.answers = {true};
    // Row 0, Casa/Luz, is still selected after the refusal. Removing it gives its 60,00 back to
    // the remainder.
    form.removeLine();
    EXPECT_EQ(shownLines(*form.linesView()), QStringLiteral("Ocio//40,00"));
    EXPECT_EQ(form.remainingField()->text(), QStringLiteral("60,00"));
    EXPECT_TRUE(form.addButton()->isEnabled());

    // The last line goes too, and then nothing is selected.
    select(form, 0);
    messages.answers = {true};
    form.removeLine();
    EXPECT_EQ(form.linesView()->topLevelItemCount(), 0);
    EXPECT_FALSE(form.removeButton()->isEnabled());
    EXPECT_FALSE(form.changeButton()->isEnabled());
}

TEST_F(SplitFormsTest, AcceptRefusesAListThatDoesNotSplitTheWholeAmount)
{
    struct Case
    {
        const char *name;
        std::vector<TDesglose> lines;
        const char *error; // nullptr: accepted
    };
    // One cent short, 99,99 of 100, is refused. The amount "x" counts as zero, so 100,00 + 0 still
    // splits the whole amount and the list is accepted.
    const Case cases[] = {
        {"empty", {}, "- La lista de desgloses está vacía"},
        {"short of the amount",
         {line("Ocio", "", "99,99")},
         "- El total del importe no está desglosado"},
        {"a line that is not a number adds nothing",
         {line("Ocio", "", "100,00"), line("Casa", "", "x")},
         nullptr},
        {"whole", {line("Ocio", "", "60,00"), line("Casa", "", "40,00")}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all cases of the loop. Left uncleared, an accepted case would
        // find the box of a refused one.
        messages.shown.clear();
        TFormVentile form(tree, money(100), c.lines, messages, true);
        // A form that was never shown is invisible in any case. Showing it first makes isVisible()
        // tell whether accept() left it open.
        form.show();
        form.accept();
        if (c.error) {
            EXPECT_EQ(lastErrors(), QString::fromUtf8(c.error));
            EXPECT_TRUE(form.isVisible());
            EXPECT_NE(form.result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(form.result(), QDialog::Accepted);
        }
    }
}

TEST_F(SplitFormsTest, LineFormChecksTheAmountAgainstWhatWasLeftWhenItOpened)
{
    struct Case
    {
        const char *name;
        const char *category;
        double amount;
        const char *errors; // nullptr: accepted
    };
    // The limit is inclusive: with 25 left, 25 passes and 25.01 fails. Two spaces count as no
    // category. When both checks fail, one box holds both lines, the category first, parted by CR
    // LF.
    const Case cases[] = {
        {"equal to what is left", "Ocio", 25, nullptr},
        {"less", "Ocio", 0.01, nullptr},
        {"one cent over",
         "Ocio",
         25.01,
         "- El importe no es inferior o igual al resto a desglosar"},
        {"blank category", "  ", 10, "- Categoría no introducida"},
        {"both",
         "",
         30,
         "- Categoría no introducida\r\n- El importe no es inferior o igual al resto a desglosar"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // The line form is built directly, without the split form, so that the remaining amount is
        // a fixed 25.
        TFormVentileAdd form(TFormVentileAdd::Mode::Add, tree, money(25), messages, true);
        form.show();
        fillLine(form, QString::fromUtf8(c.category), {}, c.amount);
        form.accept();
        if (c.errors) {
            EXPECT_EQ(lastErrors(), QString::fromUtf8(c.errors));
            EXPECT_TRUE(form.isVisible());
        } else {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(form.result(), QDialog::Accepted);
            // Compared as Currency and not as double, so 0.01 has to come back exactly.
            EXPECT_EQ(form.amount(), money(c.amount));
        }
    }
}

TEST_F(SplitFormsTest, ASecondAcceptComparesWithTheSameRemainingAmount)
{
    TFormVentileAdd form(TFormVentileAdd::Mode::Add, tree, money(25), messages, true);
    form.show();
    fillLine(form, QStringLiteral("Ocio"), {}, 30);
    form.accept();
    // 30 is over the limit of 25 both times. A failed check must leave the limit as it was, which
    // the two boxes and the later success with exactly 25 confirm.
    form.accept();
    EXPECT_EQ(errorCount(QStringLiteral("Este desglose no puede validarse")), 2);
    EXPECT_TRUE(form.isVisible());
    form.amountEdit()->setValue(25);
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(SplitFormsTest, LineFormCaption)
{
    struct Case
    {
        double remaining;
        const char *caption;
    };
    // Only a positive remainder is written as an amount, with a point for thousands and two
    // decimals: 1234.5 becomes 1.234,50. Zero and the overdrawn -5 share the other caption.
    for (const Case &c : {Case{1234.5, "Importe pendiente: 1.234,50 €"},
                          Case{0, "Saldo correcto"},
                          Case{-5, "Saldo correcto"}}) {
        TFormVentileAdd form(
            TFormVentileAdd::Mode::Change, tree, money(c.remaining), messages, true);
        EXPECT_EQ(form.frame()->title(), QString::fromUtf8(c.caption)) << c.remaining;
    }
}

TEST_F(SplitFormsTest, LineFormCategoryFieldsFollowTheFieldRules)
{
    TFormVentileAdd form(TFormVentileAdd::Mode::Add, tree, money(25), messages, true);
    QComboBox *category = form.categoryCombo();
    QComboBox *subcategory = form.subcategoryCombo();
    // The list is filled from the tree when the form is built: Casa and Ocio.
    EXPECT_EQ(category->count(), 2);

    // A first letter typed becomes a capital; a leading space is refused.
    form.show();
    category->setFocus();
    // Real key clicks are needed here, because the rules apply to each character as it is typed.
    // The space is refused while the field is empty, "c" becomes "C", and the two closing spaces
    // stay until the field is left.
    QTest::keyClicks(category, QStringLiteral(" casa  "));
    EXPECT_EQ(category->currentText(), QStringLiteral("Casa  "));

    // Leaving drops the trailing blanks; a known category is not added again.
    leave(category->lineEdit());
    EXPECT_EQ(category->currentText(), QStringLiteral("Casa"));
    // Still two, so "Casa  " was matched without its blanks and not stored as another category.
    EXPECT_EQ(tree.count(), 2);

    // Entering the subcategory lists the category's subcategories.
    enter(subcategory->lineEdit());
    // The list depends on the category field at the moment of entering, which holds "Casa" here.
    ASSERT_EQ(subcategory->count(), 2);
    EXPECT_EQ(subcategory->itemText(0), QStringLiteral("Agua"));

    // A new subcategory joins its category in the tree when left.
    subcategory->setEditText(QStringLiteral("Gas "));
    leave(subcategory->lineEdit());
    EXPECT_EQ(subcategory->currentText(), QStringLiteral("Gas"));
    // "Gas" is stored without its blank and between Agua and Luz, so the subcategories stay in
    // alphabetical order.
    EXPECT_EQ(tree.at(tree.findCategory("Casa")).subcategories,
              (std::vector<AnsiString>{"Agua", "Gas", "Luz"}));

    // A new category joins the tree and the field's list; a blank one
    // empties the subcategory.
    category->setEditText(QStringLiteral("Viajes"));
    leave(category->lineEdit());
    // findCategory() gives a position, and a negative result means the name is not there.
    EXPECT_GE(tree.findCategory("Viajes"), 0);
    EXPECT_GE(category->findText(QStringLiteral("Viajes")), 0);
    EXPECT_EQ(category->currentText(), QStringLiteral("Viajes"));
    category->setEditText(QString());
    leave(category->lineEdit());
    EXPECT_EQ(subcategory->currentText(), QString());
}

TEST_F(SplitFormsTest, AcceptStoresWhatTheFieldsHoldWithoutLeavingThem)
{
    struct Case
    {
        // Goes to the last constructor argument of the split form. When it is true, new names join
        // the tree on accept. When it is false, the line is stored all the same but the tree stays
        // as it was.
        bool completeLists;
        bool added;
    };
    for (const Case &c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.completeLists);
        // Each case has its own tree. With the fixture's, "Viajes" added by the first case would
        // still be there when the second expects it to be absent.
        TCategoryTree categories;
        categories.addCategory("Ocio");
        TFormVentile form(categories, money(50), {}, messages, c.completeLists);
        SeenLineForm seen;
        onNextLineForm(context, seen, [](TFormVentileAdd &line) {
            // "Tren;Bus " loses its last blank and has its semicolon turned into a space, which
            // gives "Tren Bus" in the line and, where names are added, in the tree.
            fillLine(line, QStringLiteral("Viajes  "), QStringLiteral("Tren;Bus "), 50);
            line.accept();
        });
        form.addLine();
        ASSERT_TRUE(seen.seen);
        // Trailing blanks go and the separator of split texts is cleaned.
        EXPECT_EQ(storedLines(form.lines()), QStringLiteral("Viajes/Tren Bus/50,00"));
        const int index = categories.findCategory("Viajes");
        // Comparing with the flag covers both directions: the category must be there in the first
        // case and must not be in the second.
        EXPECT_EQ(index >= 0, c.added);
        if (index >= 0) {
            EXPECT_EQ(categories.at(index).subcategories, std::vector<AnsiString>{"Tren Bus"});
        }
    }
}

} // namespace
