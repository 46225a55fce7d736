/*
 * Drives the categories page through its actions, its tree and mouse events, and checks that the
 * tree shown, the selection, the messages and the signals follow each change. A scripted prompt
 * takes the place of the name dialog: answers are queued before a command runs, and what the page
 * asked is kept in prompts. The fixture's tests start from the same three categories and compare
 * the whole tree as one line of text made by shownTree(). The last two tests use the real name
 * dialog, first opened by the page and then built alone.
 */
#include "app/ui/reference/CategoriesPage.h"

#include "app/ui/ribbon/Ribbon.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

using namespace balanzo;

namespace {

// The page's tree as shown: "Casa(Agua,Luz) Ocio".
QString shownTree(const QTreeWidget &tree)
{
    // Two levels are read, and a category without children is written without brackets. Categories
    // are joined by a space, so names that contain spaces run together in the text.
    QStringList categories;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = tree.topLevelItem(i);
        QStringList children;
        for (int j = 0; j < top->childCount(); ++j)
            children << top->child(j)->text(0);
        categories << (children.isEmpty()
                           ? top->text(0)
                           : top->text(0) + QLatin1Char('(') + children.join(QLatin1Char(','))
                                 + QLatin1Char(')'));
    }
    return categories.join(QLatin1Char(' '));
}

struct Prompt
{
    TFormModifCat::Kind kind;
    QString title;
    QString name;
};

// Added out of order: the page shows them sorted.
class CategoriesPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        categories.addCategory("Vivienda");
        categories.addSubcategory(0, "Seguro");
        const int casa = categories.addCategory("Casa");
        categories.addSubcategory(casa, "Luz");
        categories.addSubcategory(casa, "Agua");
        categories.addCategory("Ocio");
        page = std::make_unique<CategoriesPage>(categories, document, messages);
        page->setNamePrompt(
            [this](TFormModifCat::Kind kind, const QString &title, const QString &name) {
                prompts.push_back({kind, title, name});
                std::optional<QString> answer;
                // An empty queue answers with no value, which the page takes as a cancel. Tests
                // therefore queue one answer for each command that is to go through.
                if (!answers.empty()) {
                    answer = answers.front();
                    answers.pop_front();
                }
                return answer;
            });
        // Shown at a fixed size because the drag and menu tests need item rectangles on screen;
        // setActive() is what enables the commands.
        page->resize(400, 300);
        page->show();
        page->setActive(true);
    }

    // Without a recursive flag findItems() looks at the top level, so the category is found there
    // by its exact name and the subcategory among its children. Null if either is absent. A change
    // refills the tree, so look the item up again after a command instead of keeping the pointer.
    QTreeWidgetItem *item(const QString &category, const QString &subcategory = {}) const
    {
        const QList<QTreeWidgetItem *> found = page->tree()->findItems(category, Qt::MatchExactly);
        if (found.isEmpty())
            return nullptr;
        if (subcategory.isEmpty())
            return found.first();
        for (int i = 0; i < found.first()->childCount(); ++i) {
            if (found.first()->child(i)->text(0) == subcategory)
                return found.first()->child(i);
        }
        return nullptr;
    }

    void select(const QString &category, const QString &subcategory = {})
    {
        QTreeWidgetItem *target = item(category, subcategory);
        // Ends this helper but not the calling test, which goes on with the earlier selection.
        ASSERT_NE(target, nullptr) << category.toStdString();
        page->tree()->setCurrentItem(target);
    }

    QString selectedText() const
    {
        // Goes through the page's node and the category tree rather than the widget's text, so it
        // also shows that the selected row maps to the right node. Empty when nothing is selected.
        const std::optional<CategoryNode> node = page->selectedNode();
        return node ? ansiToQString(nodeName(categories, *node)) : QString();
    }

    // Sends a drag of `dragged` over the tree and drops it at `position`;
    // true when the tree took the drop.
    bool dragAndDrop(QTreeWidgetItem *dragged, const QPoint &position)
    {
        // Owned here and kept to the end of the function, since the three events carry just a
        // plain pointer to it.
        std::unique_ptr<QMimeData> data(page->tree()->dragData(dragged));
        QWidget *viewport = page->tree()->viewport();
        QDragEnterEvent enter(position, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(position, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        // The answer to the move decides, as in a real drag: when it is refused, no drop is sent.
        if (!move.isAccepted())
            return false;
        QDropEvent drop(position, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        return drop.isAccepted();
    }

    // In viewport coordinates, as the events expect. The item must be visible: a subcategory of a
    // collapsed category has no rectangle, which is why the drag test expands the tree first.
    QPoint onLabel(QTreeWidgetItem *target) const
    {
        return page->tree()->visualItemRect(target).center();
    }

    // Four pixels left of the item's rectangle, on the same row: the strip where a drop makes a
    // category instead of a subcategory.
    QPoint onIndentation(QTreeWidgetItem *target) const
    {
        const QRect rect = page->tree()->visualItemRect(target);
        return {rect.left() - 4, rect.center().y()};
    }

    TCategoryTree categories;
    TDataObject document;
    test::ScriptedMessages messages;
    std::deque<std::optional<QString>> answers;
    std::vector<Prompt> prompts;
    std::unique_ptr<CategoriesPage> page;
};

const char *const kStart = "Casa(Agua,Luz) Ocio Vivienda(Seguro)";

} // namespace

TEST_F(CategoriesPageTest, ShowsTheTreeInAlphabeticalOrderWithItsRibbonGroups)
{
    EXPECT_EQ(shownTree(*page->tree()), QString::fromUtf8(kStart));

    RibbonTab tab(QString::fromUtf8("Categorías"));
    page->populateRibbon(tab);
    ASSERT_EQ(tab.groups().size(), 2u);
    EXPECT_EQ(tab.groups()[0]->caption(), QString::fromUtf8("Categorías"));
    // The trailing space is part of the caption and is compared too.
    EXPECT_EQ(tab.groups()[1]->caption(), QStringLiteral("Opciones "));

    // Empty keys mean that the command must have no shortcut. The ampersands are part of the
    // action's text, marking the menu mnemonic.
    const struct
    {
        QAction *action;
        const char *caption;
        QKeySequence keys;
    } commands[] = {
        {page->newAction(), "Nueva", QKeySequence(Qt::Key_F2)},
        {page->newSubcategoryAction(), "Nueva subcategoría", {}},
        {page->modifyAction(), "&Modificar", QKeySequence(Qt::Key_F3)},
        {page->deleteAction(), "&Eliminar", QKeySequence(Qt::Key_F4)},
        {page->expandAction(), "Expandir todas", {}},
        {page->collapseAction(), "Contraer todas", {}},
        {page->operationsAction(), "&Ver las operaciones", {}},
    };
    for (const auto &command : commands) {
        EXPECT_EQ(command.action->text(), QString::fromUtf8(command.caption));
        EXPECT_EQ(command.action->shortcut(), command.keys) << command.caption;
        EXPECT_TRUE(page->commands().contains(command.action)) << command.caption;
    }

    page->expandAction()->trigger();
    EXPECT_TRUE(item(QStringLiteral("Casa"))->isExpanded());
    EXPECT_TRUE(item(QStringLiteral("Vivienda"))->isExpanded());
    page->collapseAction()->trigger();
    EXPECT_FALSE(item(QStringLiteral("Casa"))->isExpanded());
}

TEST_F(CategoriesPageTest, CommandsFollowThePageAndTheSelection)
{
    // The context menu has its own operations action, apart from operationsAction() on the ribbon.
    // The menu's needs a selected node; the ribbon's stays enabled without one and answers with a
    // message, as ViewOperationsOfTheSelectedNode shows.
    QAction *menuOperations = page->contextActions().last();
    const struct
    {
        bool active;
        bool selected;
        bool nodeCommands; // new subcategory, modify, delete, the menu's operations
        bool pageCommands; // new, expand, collapse, the ribbon's operations
    } cases[] = {
        {false, false, false, false},
        {false, true, false, false},
        {true, false, false, true},
        {true, true, true, true},
    };
    for (const auto &c : cases) {
        // The selection changes first, under the previous case's active state, then the page is
        // switched. The second case thus selects while the page is inactive, which must enable
        // nothing, and the fourth selects while it is active.
        page->tree()->setCurrentItem(c.selected ? item(QStringLiteral("Ocio")) : nullptr);
        page->setActive(c.active);
        for (QAction *action : {page->newSubcategoryAction(),
                                page->modifyAction(),
                                page->deleteAction(),
                                menuOperations})
            EXPECT_EQ(action->isEnabled(), c.nodeCommands)
                << action->text().toStdString() << " active " << c.active << " selected "
                << c.selected;
        for (QAction *action : {page->newAction(),
                                page->expandAction(),
                                page->collapseAction(),
                                page->operationsAction()})
            EXPECT_EQ(action->isEnabled(), c.pageCommands)
                << action->text().toStdString() << " active " << c.active << " selected "
                << c.selected;
    }
}

TEST_F(CategoriesPageTest, NewCategory)
{
    QSignalSpy changed(page.get(), &CategoriesPage::listsChanged);

    // casa when Casa exists.
    answers = {QStringLiteral("casa")};
    page->newAction()->trigger();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].kind, TFormModifCat::Kind::Category);
    EXPECT_EQ(prompts[0].title, QString::fromUtf8("Nueva categoría"));
    EXPECT_EQ(prompts[0].name, QString());
    // Names are compared without regard to case, and the message quotes the name as typed.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Error);
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("La categoría <casa> ya existe"));
    EXPECT_EQ(shownTree(*page->tree()), QString::fromUtf8(kStart));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(document.AccountModified);

    // The ampersand becomes a space, the first letter a capital.
    answers = {QStringLiteral("ocio & viajes")};
    page->newAction()->trigger();
    EXPECT_EQ(shownTree(*page->tree()),
              QStringLiteral("Casa(Agua,Luz) Ocio Ocio   viajes Vivienda(Seguro)"));
    // Three spaces: the two around the ampersand and the one that replaces it. The new category is
    // selected after the refill.
    EXPECT_EQ(selectedText(), QStringLiteral("Ocio   viajes"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(document.AccountModified);
    EXPECT_EQ(messages.shown.size(), 1u);

    // Cancelled: nothing.
    page->newAction()->trigger();
    // The two answers are used up, so the prompt gave no value. The count of 4 below is the three
    // categories from SetUp() and the one just added.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(categories.count(), 4);
}

TEST_F(CategoriesPageTest, NewSubcategoryGoesUnderTheSelectedSubcategorysCategory)
{
    page->expandAction()->trigger();
    // With a subcategory selected, the new name becomes its sibling in Casa, placed by the sort
    // between Agua and Luz.
    select(QStringLiteral("Casa"), QStringLiteral("Luz"));
    answers = {QStringLiteral("gas")};
    page->newSubcategoryAction()->trigger();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].kind, TFormModifCat::Kind::Subcategory);
    EXPECT_EQ(prompts[0].title, QString::fromUtf8("Nueva subcategoría"));
    EXPECT_EQ(shownTree(*page->tree()), QStringLiteral("Casa(Agua,Gas,Luz) Ocio Vivienda(Seguro)"));
    EXPECT_EQ(selectedText(), QStringLiteral("Gas"));
    // Categories stay open across the refill.
    EXPECT_TRUE(item(QStringLiteral("Vivienda"))->isExpanded());

    select(QStringLiteral("Vivienda"));
    answers = {QStringLiteral("SEGURO")};
    page->newSubcategoryAction()->trigger();
    EXPECT_EQ(messages.shown.back().text, QString::fromUtf8("La subcategoría <SEGURO> ya existe"));
    EXPECT_EQ(shownTree(*page->tree()), QStringLiteral("Casa(Agua,Gas,Luz) Ocio Vivienda(Seguro)"));
}

TEST_F(CategoriesPageTest, RenameStartsWithTheNameAndResorts)
{
    select(QStringLiteral("Casa"), QStringLiteral("Agua"));
    answers = {QStringLiteral("zumo")};
    page->modifyAction()->trigger();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].kind, TFormModifCat::Kind::Subcategory);
    EXPECT_EQ(prompts[0].title, QString::fromUtf8("Modificar la subcategoría"));
    EXPECT_EQ(prompts[0].name, QStringLiteral("Agua"));
    EXPECT_EQ(shownTree(*page->tree()), QStringLiteral("Casa(Luz,Zumo) Ocio Vivienda(Seguro)"));
    EXPECT_EQ(selectedText(), QStringLiteral("Zumo"));

    select(QStringLiteral("Casa"));
    // This name is reserved, so the rename is refused and Casa stays selected. The next rename
    // relies on that, as it selects nothing itself.
    answers = {QString::fromUtf8("[Operación desglosada]")};
    page->modifyAction()->trigger();
    EXPECT_EQ(prompts.back().title, QString::fromUtf8("Modificar la categoría"));
    EXPECT_EQ(messages.shown.back().text,
              QString::fromUtf8(
                  "El nombre de esta categoría [Operación desglosada] está reservada al programa"));
    EXPECT_EQ(shownTree(*page->tree()), QStringLiteral("Casa(Luz,Zumo) Ocio Vivienda(Seguro)"));

    answers = {QStringLiteral("x-hogar")};
    page->modifyAction()->trigger();
    EXPECT_EQ(shownTree(*page->tree()), QStringLiteral("Ocio Vivienda(Seguro) X-hogar(Luz,Zumo)"));
    EXPECT_EQ(selectedText(), QStringLiteral("X-hogar"));
}

TEST_F(CategoriesPageTest, DeleteAsksAndSelectsTheCategoryOfADeletedSubcategory)
{
    QSignalSpy changed(page.get(), &CategoriesPage::listsChanged);
    select(QStringLiteral("Casa"), QStringLiteral("Luz"));
    // One scripted reply to the question: false declines, and Luz stays selected for the second
    // attempt.
    messages.answers = {false};
    page->deleteAction()->trigger();
    EXPECT_EQ(shownTree(*page->tree()), QString::fromUtf8(kStart));
    EXPECT_EQ(changed.count(), 0);

    messages.answers = {true};
    page->deleteAction()->trigger();
    EXPECT_EQ(messages.shown.back().boxKind, MessageKind::Question);
    EXPECT_EQ(shownTree(*page->tree()), QStringLiteral("Casa(Agua) Ocio Vivienda(Seguro)"));
    // The selection moves up to the category, so the next delete, with no new selection, takes
    // Casa and the Agua still in it.
    EXPECT_EQ(selectedText(), QStringLiteral("Casa"));
    EXPECT_EQ(changed.count(), 1);

    messages.answers = {true};
    page->deleteAction()->trigger();
    EXPECT_EQ(shownTree(*page->tree()), QStringLiteral("Ocio Vivienda(Seguro)"));
    EXPECT_FALSE(page->selectedNode());
    EXPECT_FALSE(page->modifyAction()->isEnabled());
}

TEST_F(CategoriesPageTest, DraggingMovesNodesOntoCategories)
{
    page->expandAction()->trigger();
    // A category with subcategories cannot be dragged at all.
    EXPECT_FALSE(item(QStringLiteral("Casa"))->flags() & Qt::ItemIsDragEnabled);
    EXPECT_TRUE(item(QStringLiteral("Ocio"))->flags() & Qt::ItemIsDragEnabled);
    EXPECT_TRUE(item(QStringLiteral("Casa"), QStringLiteral("Luz"))->flags()
                & Qt::ItemIsDragEnabled);
    // Nor would its drop be taken.
    EXPECT_FALSE(dragAndDrop(item(QStringLiteral("Casa")), onLabel(item(QStringLiteral("Ocio")))));
    // Only categories take a drop.
    EXPECT_FALSE(dragAndDrop(item(QStringLiteral("Ocio")),
                             onLabel(item(QStringLiteral("Casa"), QStringLiteral("Agua")))));
    EXPECT_EQ(shownTree(*page->tree()), QString::fromUtf8(kStart));
    EXPECT_FALSE(document.AccountModified);

    // On the label: a subcategory of that category.
    EXPECT_TRUE(dragAndDrop(item(QStringLiteral("Vivienda"), QStringLiteral("Seguro")),
                            onLabel(item(QStringLiteral("Casa")))));
    // Vivienda has lost its one subcategory, so it is written without brackets. The later drops
    // build on this state.
    EXPECT_EQ(shownTree(*page->tree()), QStringLiteral("Casa(Agua,Luz,Seguro) Ocio Vivienda"));
    EXPECT_EQ(selectedText(), QStringLiteral("Seguro"));
    EXPECT_TRUE(document.AccountModified);

    // On the indentation: a category beside it.
    EXPECT_TRUE(dragAndDrop(item(QStringLiteral("Casa"), QStringLiteral("Luz")),
                            onIndentation(item(QStringLiteral("Vivienda")))));
    // Luz is now a category of its own. Its place comes from the sort, not from where it was
    // dropped: it lands before Ocio though the drop was on Vivienda.
    EXPECT_EQ(shownTree(*page->tree()), QStringLiteral("Casa(Agua,Seguro) Luz Ocio Vivienda"));

    // A category without subcategories into another.
    EXPECT_TRUE(dragAndDrop(item(QStringLiteral("Ocio")), onLabel(item(QStringLiteral("Luz")))));
    EXPECT_EQ(shownTree(*page->tree()), QStringLiteral("Casa(Agua,Seguro) Luz(Ocio) Vivienda"));
}

TEST_F(CategoriesPageTest, ViewOperationsOfTheSelectedNode)
{
    QSignalSpy requested(page.get(), &CategoriesPage::viewOperationsRequested);
    // The order matters: the first case needs a page with nothing selected, and nothing in the
    // loop clears a selection. It expects empty filters with a message; the others expect filters
    // with an empty message.
    const struct
    {
        const char *category;
        const char *subcategory;
        EntryFilterTexts filters;
        const char *message;
    } cases[] = {
        {nullptr, nullptr, {}, "Ninguna categoría o subcategoría ha sido seleccionada"},
        {"Casa", nullptr, CategoryFilter("Casa"), ""},
        {"Casa", "Luz", SubcategoryFilter("Casa", "Luz"), ""},
    };
    for (const auto &c : cases) {
        if (c.category)
            select(QString::fromUtf8(c.category),
                   c.subcategory ? QString::fromUtf8(c.subcategory) : QString());
        page->operationsAction()->trigger();
        ASSERT_EQ(requested.count(), 1);
        // Taking the signal out empties the spy, so each case can expect a count of 1.
        const QList<QVariant> arguments = requested.takeFirst();
        EXPECT_EQ(arguments.at(0).value<EntryFilterTexts>(), c.filters);
        EXPECT_EQ(arguments.at(1).toString(), QString::fromUtf8(c.message));
    }
}

TEST_F(CategoriesPageTest, RightClickSelectsTheNodeUnderThePointerBeforeTheMenu)
{
    QAction *menuOperations = page->contextActions().last();
    const QPoint position = onLabel(item(QStringLiteral("Ocio")));
    bool menuShown = false;
    bool operationsEnabled = false;
    // The menu runs its own event loop inside sendEvent(), so this must be queued before the event
    // is sent. It fires while the menu is open, reads the state and closes the menu, without which
    // sendEvent() would not return.
    QTimer::singleShot(0, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menuShown = true;
            // Nothing was selected before the click, so the action is enabled here only if the
            // node was selected before the menu opened.
            operationsEnabled = menuOperations->isEnabled();
            popup->close();
        }
    });
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, position, page->tree()->viewport()->mapToGlobal(position));
    QApplication::sendEvent(page->tree()->viewport(), &event);
    EXPECT_TRUE(menuShown);
    EXPECT_TRUE(operationsEnabled);
    EXPECT_EQ(selectedText(), QStringLiteral("Ocio"));
}

TEST_F(CategoriesPageTest, TheNameDialogAsksForTheName)
{
    page->setNamePrompt(nullptr);
    QString title;
    // Without a prompt the page opens its own modal dialog, and trigger() does not come back until
    // that is closed. The steps that fill it in are therefore queued first and run from inside its
    // loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TFormModifCat *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->nameField()->setText(QStringLiteral("banco"));
        dialog->okButton()->click();
    });
    page->newAction()->trigger();
    EXPECT_EQ(title, QString::fromUtf8("Nueva categoría"));
    // The capital does not come from the dialog, which hands back the name as typed, as the next
    // test shows.
    EXPECT_EQ(shownTree(*page->tree()),
              QStringLiteral("Banco Casa(Agua,Luz) Ocio Vivienda(Seguro)"));
}

TEST(CategoryNameDialog, RefusesABlankName)
{
    const struct
    {
        TFormModifCat::Kind kind;
        const char *heading;
        const char *detail;
    } cases[] = {
        {TFormModifCat::Kind::Category,
         "Esta categoría no puede validarse",
         "- El nombre de la categoría no ha sido introducido"},
        {TFormModifCat::Kind::Subcategory,
         "Esta subcategoría no puede validarse",
         "- El nombre de la subcategoría no ha sido introducido"},
    };
    for (const auto &c : cases) {
        test::ScriptedMessages messages;
        TFormModifCat dialog(c.kind, messages);
        dialog.show();
        // Spaces alone count as no name. The dialog reports it and stays open, so that the name
        // can be corrected.
        dialog.setName(QStringLiteral("   "));
        dialog.okButton()->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, QStringLiteral("ShowErrors"));
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.heading));
        EXPECT_EQ(messages.shown[0].detail, QString::fromUtf8(c.detail));
        EXPECT_TRUE(dialog.isVisible());

        dialog.setName(QStringLiteral(" ocio "));
        dialog.okButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        // Returned with its spaces and small letter: the dialog checks the name but does not tidy
        // it.
        EXPECT_EQ(dialog.name(), QStringLiteral(" ocio "));
        EXPECT_EQ(messages.shown.size(), 1u);
    }
}
