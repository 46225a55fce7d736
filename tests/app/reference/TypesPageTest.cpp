// The types page and the operation-type form driven as a user would: the
// grid grouped by kind, the name that must stay unique, the value-date
// fields, deleting and which commands are enabled.
#include "app/ui/reference/TypesPage.h"
#include "app/ui/reference/TypeForm.h"
#include "app/ui/ribbon/Ribbon.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// One seeded type as plain literals. SetUp copies `kind` into OPERATIONTYPE, where 0 puts the type
// under the "Gasto" caption of the grid and 1 under "Ingreso".
struct TypeRow
{
    const char *name;
    const char *comment;
    std::uint8_t kind;
};

// Every test gets a fresh fixture with four types and one entry. Members are destroyed in reverse
// order, so the page goes before the messages and the document it was built with; keep `page`
// declared last.
class TypesPageTest : public ::testing::Test
{
protected:
    TDataObject document;
    ScriptedMessages messages;
    // Handed to onNextDialog by the tests in which the page itself opens the form. It is not shown
    // and is not the page's parent.
    QWidget context;
    std::unique_ptr<TypesPage> page;

    void SetUp() override
    {
        // The kinds alternate on purpose for the grid test: list order and grouped order differ.
        // Tests address these rows by index through Tipos.at(): 0 Cheque, 1 Ingreso, 2 Cajero, 3
        // Remesa. Inserting or reordering rows here breaks those tests.
        const TypeRow rows[] = {
            {"Cheque", "Pago por cheque", 0},
            {"Ingreso", "Transferencia bancaria", 1},
            {"Cajero", "Retiro de dinero", 0},
            {"Remesa", "Cheques depositados", 1},
        };
        for (const TypeRow &row : rows) {
            TTipo &type = document.Tipos.add();
            type.NAME = row.name;
            type.COMMENT = row.comment;
            type.OPERATIONTYPE = row.kind;
            type.MODEVALUE = "Ninguno";
        }
        // One entry that uses "Cajero", so that the delete test can check that removing a type
        // leaves the entry's own TYPE text alone. The document takes over the entry, hence the
        // move.
        auto entry = std::make_unique<TApunte>();
        entry->TYPE = "Cajero";
        entry->DEBIT = "50,00";
        document.AppendEntry(std::move(entry));
        // The page is built only after the document has been filled, so its first grid already
        // holds the four types.
        page = std::make_unique<TypesPage>(document, messages);
        page->resize(700, 400);
        page->show();
        // An inactive page keeps all its commands disabled, so without this call the tests that
        // trigger an action would get no response.
        page->setActive(true);
        // Lets the pending show and layout events run, so that item rectangles used for mouse
        // clicks are real.
        QApplication::processEvents();
    }

    // The grid as text: group captions, and each row's cells indented.
    QStringList gridText() const
    {
        QStringList lines;
        QTreeWidget *grid = page->grid();
        // Two levels are enough: the top items are the kinds and their children the types. The
        // seeded document gives 2 captions plus 4 rows, so 6 lines.
        for (int g = 0; g < grid->topLevelItemCount(); ++g) {
            QTreeWidgetItem *group = grid->topLevelItem(g);
            lines << group->text(0);
            for (int r = 0; r < group->childCount(); ++r)
                lines << QStringLiteral("  ") + group->child(r)->text(0) + QStringLiteral(" | ")
                             + group->child(r)->text(1);
        }
        return lines;
    }

    // Opens the form with show() rather than as a modal dialog, so the call returns at once and
    // the test drives the form directly. A null type means adding a new one, otherwise that type
    // is edited. The caller owns the form, which closes when the pointer goes out of scope.
    std::unique_ptr<TFormType> showForm(TTipo *type)
    {
        auto form = std::make_unique<TFormType>(document, type, messages);
        form->show();
        QApplication::processEvents();
        return form;
    }
};

TEST_F(TypesPageTest, GridGroupsTheTypesByKindInListOrder)
{
    EXPECT_EQ(page->grid()->headerItem()->text(0), QStringLiteral("Nombre"));
    EXPECT_EQ(page->grid()->headerItem()->text(1), QString::fromUtf8("Descripción"));
    // The list order Cheque, Ingreso, Cajero, Remesa is split by kind, and within each group the
    // types keep their relative order instead of being sorted by name: Cheque stays before Cajero.
    EXPECT_EQ(gridText(),
              QStringList({QString::fromUtf8("Tipo de operación: Gasto"),
                           QStringLiteral("  Cheque | Pago por cheque"),
                           QStringLiteral("  Cajero | Retiro de dinero"),
                           QString::fromUtf8("Tipo de operación: Ingreso"),
                           QStringLiteral("  Ingreso | Transferencia bancaria"),
                           QStringLiteral("  Remesa | Cheques depositados")}));
}

TEST_F(TypesPageTest, CommandsNeedTheActivePageAndAFocusedType)
{
    // Nothing is focused after SetUp. Adding needs only an active page, while modifying also needs
    // a type to work on.
    EXPECT_TRUE(page->newAction()->isEnabled());
    EXPECT_FALSE(page->modifyAction()->isEnabled());

    page->grid()->setCurrentItem(page->grid()->topLevelItem(0)); // a group row
    EXPECT_EQ(page->focusedType(), nullptr);
    EXPECT_FALSE(page->modifyAction()->isEnabled());
    EXPECT_FALSE(page->deleteAction()->isEnabled());
    EXPECT_FALSE(page->operationsAction()->isEnabled());

    // Focusing a type by its address must select its row: index 3 is Remesa, the second child of
    // the second group.
    page->focusType(&document.Tipos.at(3));
    EXPECT_EQ(page->grid()->currentItem()->text(0), QStringLiteral("Remesa"));
    EXPECT_TRUE(page->modifyAction()->isEnabled());
    EXPECT_TRUE(page->deleteAction()->isEnabled());
    EXPECT_TRUE(page->operationsAction()->isEnabled());

    // Deactivating disables every command, "new" included, although Remesa stays focused.
    // Activating again restores the modify command without a new selection.
    page->setActive(false);
    for (QAction *action : page->commands())
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    page->setActive(true);
    EXPECT_TRUE(page->modifyAction()->isEnabled());

    EXPECT_TRUE(page->newAction()->shortcut().isEmpty());
    EXPECT_EQ(page->modifyAction()->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(page->deleteAction()->shortcut(), QKeySequence(Qt::Key_F4));

    RibbonTab tab(QStringLiteral("Tipos"));
    page->populateRibbon(tab);
    // Stops the test here if the count is wrong, because the next line indexes the first group.
    ASSERT_EQ(tab.groups().size(), 1u);
    EXPECT_EQ(tab.groups()[0]->caption(), QString::fromUtf8("Tipo de operación"));
}

// The check ignores case and trailing blanks, and leaves out the type being edited so that it can
// be saved under its own name.
TEST_F(TypesPageTest, NameMustBeUniqueIgnoringCaseExceptForTheTypeItself)
{
    struct Case
    {
        int editing; // -1 when adding
        const char *typed;
        bool saved;
    };
    // The cases share one document, so their order matters. "CHEQUE" and "cajero  " clash with
    // rows 0 and 2; "Cheques" is new and takes the list from 4 to 5; row 0 may become "cheque"
    // because the only match is itself; row 1 may not become "REMESA", which is row 3.
    const Case cases[] = {
        {-1, "CHEQUE", false},
        {-1, "cajero  ", false},
        {-1, "Cheques", true},
        {0, "cheque", true},
        {1, "REMESA", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages pile up across the loop, so they are cleared to make a size of 1 mean one
        // warning from this case.
        messages.shown.clear();
        const int before = document.Tipos.count();
        auto form = showForm(c.editing >= 0 ? &document.Tipos.at(c.editing) : nullptr);
        form->nameEdit()->setText(QString::fromLatin1(c.typed));
        form->acceptButton()->click();
        if (c.saved) {
            EXPECT_EQ(form->result(), QDialog::Accepted);
            EXPECT_TRUE(messages.shown.empty());
            // Adding grows the list by one, whereas editing changes the type in place and keeps
            // the count.
            EXPECT_EQ(document.Tipos.count(), before + (c.editing >= 0 ? 0 : 1));
        } else {
            EXPECT_TRUE(form->isVisible());
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("Ese nombre de tipo ya existe"));
            EXPECT_EQ(document.Tipos.count(), before);
            // After a refusal the accept button stays disabled until the name is edited. "Otro" is
            // only typed, not accepted, so it does not reach the list and the next case starts
            // from the same count.
            EXPECT_FALSE(form->acceptButton()->isEnabled());
            form->nameEdit()->setText(QStringLiteral("Otro"));
            EXPECT_TRUE(form->acceptButton()->isEnabled());
        }
    }
}

TEST_F(TypesPageTest, ValueDateModeEnablesItsDayFields)
{
    auto form = showForm(nullptr);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Añadir un tipo de operación"));
    EXPECT_EQ(form->valueModeCombo()->currentText(), QStringLiteral("Ninguno"));
    EXPECT_TRUE(form->expenseRadio()->isChecked());
    // The name is still empty, so there is nothing to accept yet.
    EXPECT_FALSE(form->acceptButton()->isEnabled());
    struct Case
    {
        int mode;
        bool day, closingDay;
    };
    // Mode 1 uses both the day and the closing day, modes 2 and 3 only the day, and mode 0
    // ("Ninguno") neither. Mode 0 comes last so that the fields have to be disabled again after
    // having been enabled.
    const Case cases[] = {{1, true, true}, {2, true, false}, {3, true, false}, {0, false, false}};
    for (const Case &c : cases) {
        form->valueModeCombo()->setCurrentIndex(c.mode);
        EXPECT_EQ(form->dayEdit()->isEnabled(), c.day) << c.mode;
        EXPECT_EQ(form->closingDayEdit()->isEnabled(), c.closingDay) << c.mode;
    }
}

TEST_F(TypesPageTest, ModifyLoadsTheTypeAndSavesTheForm)
{
    // The reference is used until the end of the test, which works because saving writes into this
    // same object and nothing more is added to the list.
    TTipo &card = document.Tipos.add();
    card.NAME = "Tarjeta";
    card.COMMENT = "Visa";
    card.OPERATIONTYPE = 0;
    card.MODEVALUE = ansi("Después");
    card.JOURVALUE = "3";
    card.ARRETEVALUE = "";
    // The type was added behind the page's back, after the grid had been filled. The refresh gives
    // it a row that focusType can select.
    page->refresh();
    page->focusType(&card);

    QSignalSpy changed(page.get(), &TypesPage::listsChanged);
    bool seen = false;
    // The handler has to be in place before the double click, because the form opens from within
    // that click. Its own checks run while the form is open.
    onNextDialog<TFormType>(context, seen, [](TFormType &form) {
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Modificar tipo de operación"));
        EXPECT_EQ(form.nameEdit()->text(), QStringLiteral("Tarjeta"));
        EXPECT_EQ(form.commentEdit()->text(), QStringLiteral("Visa"));
        EXPECT_TRUE(form.expenseRadio()->isChecked());
        // The stored text and the combo's caption differ: "Después" in the document appears as
        // "Después del" in the form.
        EXPECT_EQ(form.valueModeCombo()->currentText(), QString::fromUtf8("Después del"));
        EXPECT_EQ(form.dayEdit()->value(), 3);
        EXPECT_FALSE(form.closingDayEdit()->isEnabled());
        form.valueModeCombo()->setCurrentIndex(1); // "El"
        form.dayEdit()->setValue(5);
        form.closingDayEdit()->setValue(25);
        form.incomeRadio()->setChecked(true);
        form.commentEdit()->setText(QStringLiteral("Visa & Oro"));
        form.acceptButton()->click();
    });
    // A double click on the row opens it, as "&Modificar" does.
    QTreeWidgetItem *row = page->itemOf(&card);
    ASSERT_NE(row, nullptr);
    // visualItemRect gives viewport coordinates, so the mouse events below go to the viewport and
    // not to the tree widget.
    const QPoint at = page->grid()->visualItemRect(row).center();
    QTest::mouseClick(page->grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(page->grid()->viewport(), Qt::LeftButton, {}, at);
    // Without this check, a form that failed to open would leave the expectations in the handler
    // unrun.
    EXPECT_TRUE(seen);
    // The ampersand is saved as a blank. With the blanks on either side of it, "Visa & Oro"
    // becomes "Visa", three blanks and "Oro".
    EXPECT_EQ(card.COMMENT, "Visa   Oro");
    EXPECT_EQ(card.OPERATIONTYPE, 1);
    EXPECT_EQ(card.MODEVALUE, "El");
    EXPECT_EQ(card.JOURVALUE, "5");
    EXPECT_EQ(card.ARRETEVALUE, "25");
    EXPECT_EQ(changed.count(), 1);
    // Refilled: the type now stands among the incomes, still focused.
    EXPECT_EQ(page->focusedType(), &card);
    EXPECT_EQ(page->grid()->currentItem()->parent()->text(0),
              QString::fromUtf8("Tipo de operación: Ingreso"));
}

TEST_F(TypesPageTest, NewAddsTheTypeAndFocusesIt)
{
    QSignalSpy changed(page.get(), &TypesPage::listsChanged);
    bool seen = false;
    onNextDialog<TFormType>(context, seen, [](TFormType &form) {
        form.nameEdit()->setText(QStringLiteral("Bizum"));
        form.incomeRadio()->setChecked(true);
        form.acceptButton()->click();
    });
    page->newAction()->trigger();
    EXPECT_TRUE(seen);
    // Stops before at(4) could be asked for an element that is not there. The four seeded types
    // hold indexes 0 to 3, so the new one, placed at the end, is 4.
    ASSERT_EQ(document.Tipos.count(), 5);
    const TTipo &added = document.Tipos.at(4);
    EXPECT_EQ(added.NAME, "Bizum");
    EXPECT_EQ(added.OPERATIONTYPE, 1);
    EXPECT_EQ(added.MODEVALUE, "Ninguno");
    EXPECT_EQ(page->focusedType(), &added);
    EXPECT_EQ(changed.count(), 1);

    // Cancelled: nothing is added.
    onNextDialog<TFormType>(
        context, seen, [](TFormType &form) { form.nameEdit()->setText(QStringLiteral("Otro")); });
    // The name is typed but the accept button is not clicked. Both the list and the running signal
    // total stay as they were, so the count is still 1 from the first addition.
    page->newAction()->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(document.Tipos.count(), 5);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(TypesPageTest, DeleteAsksAndNoChangesNothingYesRemovesOnlyTheType)
{
    QSignalSpy changed(page.get(), &TypesPage::listsChanged);
    page->focusType(&document.Tipos.at(2)); // Cajero
    // Scripts the reply to the next question: false stands for "No", and true further down for
    // "Yes".
    messages.answers = {false};
    page->deleteAction()->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Eliminar tipo"));
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("¿Está seguro?"));
    EXPECT_EQ(messages.shown[0].detail, QString::fromUtf8("Eliminará el tipo Cajero."));
    EXPECT_EQ(document.Tipos.count(), 4);
    EXPECT_EQ(changed.count(), 0);

    messages.answers = {true};
    page->deleteAction()->trigger();
    EXPECT_EQ(document.Tipos.count(), 3);
    EXPECT_EQ(document.Tipos.FindType("Cajero"), -1);
    // Deleting a type does not touch the entries that name it; the seeded entry still says
    // "Cajero".
    EXPECT_EQ(document.Apuntes.at(0).TYPE, "Cajero");
    EXPECT_EQ(changed.count(), 1);
    // Two captions and the three remaining types make 5 lines.
    EXPECT_EQ(gridText().size(), 5);
    // The other expense takes the focus.
    ASSERT_NE(page->focusedType(), nullptr);
    EXPECT_EQ(page->focusedType()->NAME, "Cheque");
}

TEST_F(TypesPageTest, ViewOperationsAsksForTheFocusedTypesEntries)
{
    std::vector<std::pair<EntryFilterTexts, QString>> requested;
    QObject::connect(page.get(),
                     &TypesPage::viewOperationsRequested,
                     [&requested](const EntryFilterTexts &filters, const QString &message) {
                         requested.emplace_back(filters, message);
                     });
    // Index 1 is the type named "Ingreso", and the filter expected below is built from that name.
    // The caption of its group contains the same word but is not what is sent.
    page->focusType(&document.Tipos.at(1));
    page->operationsAction()->trigger();
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0].first, TypeFilter("Ingreso"));
    EXPECT_EQ(requested[0].second, QString());
}

} // namespace
