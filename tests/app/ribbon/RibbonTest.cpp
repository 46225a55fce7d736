/*
 * Builds a ribbon filled with sample tabs, groups, buttons and menus, then checks layout,
 * selection, captions, tooltips, triggering, recent documents and icons through the widgets'
 * public interface. Most tests create their own DemoWindow, whose constructor fills the ribbon,
 * and call showAt before reading geometry or real visibility. Actions are kept by caption, so a
 * test can look one up, find the button that shows it and compare the two. Some tests also save
 * pictures of the widgets, which carry no assertion themselves.
 */
#include "app/ui/ribbon/Ribbon.h"
#include "support/WindowPictures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace balanzo;

namespace {

// The order is part of the tests: tab indexes are positions in this list.
// TabSelectionAndVisibility hides indexes 0 to 4 and expects kTabs.mid(5), that is "Terceros",
// "Categorías", "Tipos" and "Notas", so an insertion here shifts its numbers.
const QStringList kTabs = {QStringLiteral("Cuenta"),
                           QStringLiteral("Gráficos"),
                           QStringLiteral("Informes"),
                           QStringLiteral("Vencimientos"),
                           QStringLiteral("Presupuesto"),
                           QStringLiteral("Terceros"),
                           QStringLiteral("Categorías"),
                           QStringLiteral("Tipos"),
                           QStringLiteral("Notas")};

// The name carries the size as its last part: "document-new-32" becomes
// ":/icons/document-new-32.svg". IconsLoad relies on that same naming to know at which size to
// draw a file.
QIcon icon(const char *name)
{
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(name) + QStringLiteral(".svg"));
}

// The ribbon as the main window builds it: the window owns the actions, the
// ribbon shows them. Only the "Cuenta" tab has its groups here.
struct DemoWindow
{
    // The recent accounts live in a folder of the test's own.
    QTemporaryDir folder;
    // Declared before the ribbon because the ribbon's initializer takes its address, and members
    // are initialized in declaration order.
    QWidget host;
    Ribbon *ribbon = new Ribbon(&host);
    // Keyed by the caption exactly as written, ampersands and trailing spaces included, so a
    // lookup needs "&Salir" and not "Salir". A second action with the same caption would replace
    // the first one here.
    std::map<QString, QAction *> actions;
    QLineEdit *search = new QLineEdit;
    QComboBox *account = new QComboBox;
    // The two submenus are plain members without a parent, so they live exactly as long as the
    // DemoWindow whose menu shows them.
    QMenu importExport{QStringLiteral("&Importar y exportar")};
    QMenu tools{QStringLiteral("&Herramientas")};
    // Filled in the order of the texts in the constructor: info[0] is the "Conciliada" label and
    // info[5] the "Contravalor" one, which the popup test addresses by index.
    std::vector<QLabel *> info;

    // Only composes a path below the temporary folder. No file is created, so the recent documents
    // of the demonstration name files that do not exist.
    QString recent(const QString &name) const { return folder.filePath(name); }

    // Creates an action, registers it under its caption and returns it, so that the call can be
    // nested in the one that puts it in the ribbon. The host is its parent and deletes it. Adding
    // it to the host as well is what gives the shortcut a widget to work in; with the default
    // argument the action has no shortcut.
    QAction *action(const QString &caption, const QIcon &actionIcon, const QKeySequence &keys = {})
    {
        auto *result = new QAction(actionIcon, caption, &host);
        result->setShortcut(keys);
        host.addAction(result);
        actions[caption] = result;
        return result;
    }

    DemoWindow()
    {
        // The tabs come first because the groups below are added to tab 0, which must exist by
        // then.
        for (const QString &caption : kTabs)
            ribbon->addTab(caption);
        RibbonTab *cuenta = ribbon->tab(0);

        RibbonGroup *apunte = cuenta->addGroup(QStringLiteral("Apunte"));
        apunte->addLargeAction(
            action(QStringLiteral("Nuevo"), icon("document-new-32"), Qt::Key_F2));
        apunte->addLargeAction(
            action(QStringLiteral("Modificar"), icon("document-edit-32"), Qt::Key_F3));
        apunte->addLargeAction(
            action(QStringLiteral("Eliminar"), icon("edit-delete-32"), Qt::Key_F4));
        apunte->addLargeAction(action(QStringLiteral("Duplicar"), icon("edit-copy-32")));
        // A fixed width pins both the minimum and the maximum, so this field adds the same 120
        // pixels to the group whatever the style would prefer.
        search->setFixedWidth(120);
        apunte->addWidget(search, QStringLiteral("Buscar"));
        apunte->addSmallAction(
            action(QStringLiteral("Buscar siguiente"), icon("go-down-search-16")));
        apunte->addSmallAction(action(QStringLiteral("Reemplazar"),
                                      icon("edit-find-replace-16"),
                                      QKeySequence(u"Ctrl+R"_qs)));
        // The one action made with an empty icon. IconsLoad skips it by this caption, so renaming
        // it here means renaming it there.
        apunte->setCornerAction(action(QStringLiteral("Buscar un registro"), {}));

        RibbonGroup *opciones = cuenta->addGroup(QStringLiteral("Opciones"));
        account->addItems({QStringLiteral("Cuenta corriente"), QStringLiteral("Ahorro")});
        account->setMinimumWidth(140);
        opciones->addWidget(account, QStringLiteral("Cuenta"));
        opciones->addSmallAction(action(QStringLiteral("Parámetros"),
                                        icon("document-properties-16"),
                                        QKeySequence(u"Ctrl+F7"_qs)));
        opciones->addSmallAction(action(QStringLiteral("Alertas"), icon("notifications-16")));
        opciones->addLargeAction(action(
            QStringLiteral("Conciliar"), icon("dialog-ok-apply-32"), QKeySequence(u"Ctrl+P"_qs)));

        RibbonGroup *informacion = cuenta->addGroup(QStringLiteral("Información"));
        informacion->setIcon(icon("help-about-32"));
        // The texts are UTF-8 because of the euro sign, hence fromUtf8 below. This last group is
        // also the first to fold when the window gets narrow.
        for (const char *text : {"Conciliada el 31/01/2024",
                                 "Modificada el 14/02/2024",
                                 "Saldo punteado 1.204,50 €",
                                 "Saldo valor 1.310,25 €",
                                 "Saldo hoy 1.287,75 €",
                                 "Contravalor 1.392,10 $"})
            info.push_back(informacion->addLabel(QString::fromUtf8(text)));

        ribbon->addQuickAccessAction(action(
            QStringLiteral("Saldo multi-cuentas"), icon("view-financial-account-16"), Qt::Key_F11));
        ribbon->addQuickAccessAction(
            action(QStringLiteral("Pantalla de &bienvenida"), icon("go-home-16")));
        ribbon->addQuickAccessAction(
            action(QStringLiteral("&Imprimir"), icon("document-print-16")));
        ribbon->addQuickAccessAction(action(QStringLiteral("Web"), icon("globe-16")));
        ribbon->setHelpAction(
            action(QStringLiteral("Ayuda"), icon("help-contents-16"), Qt::Key_F1));

        RibbonApplicationMenu *menu = ribbon->applicationMenu();
        menu->addAction(action(QStringLiteral("Crear una nueva cuenta"),
                               icon("document-new-22"),
                               QKeySequence(u"Ctrl+N"_qs)));
        menu->addAction(action(QStringLiteral("Abrir una cuenta"),
                               icon("document-open-22"),
                               QKeySequence(u"Ctrl+O"_qs)));
        menu->addAction(action(QStringLiteral("Guardar la cuenta ahora"),
                               icon("document-save-22"),
                               QKeySequence(u"Ctrl+G"_qs)));
        menu->addAction(
            action(QStringLiteral("Guardar la cuenta como..."), icon("document-save-as-22")));
        menu->addAction(action(QStringLiteral("Cerrar la cuenta"),
                               icon("document-close-22"),
                               QKeySequence(u"Ctrl+W"_qs)));
        menu->addAction(action(QStringLiteral("Eliminar la cuenta"), icon("edit-delete-22")));
        menu->addSeparator();
        importExport.setIcon(icon("document-import-22"));
        importExport.addAction(QStringLiteral("Importar formato CSV o Texto delimitado"));
        menu->addMenu(&importExport);
        // The trailing space keeps this caption apart from the "&Imprimir" of the quick access
        // bar. With equal captions the map would hold just the later action, and the earlier one
        // could no longer be looked up.
        menu->addAction(action(QStringLiteral("&Imprimir "), icon("document-print-22")));
        menu->addAction(
            action(QStringLiteral("Configurar la impresora"), icon("document-print-preview-22")));
        tools.setIcon(icon("tools-22"));
        tools.addAction(QStringLiteral("Simulación"));
        menu->addMenu(&tools);
        menu->addAction(action(QStringLiteral("&Acerca de..."), icon("help-about-22")));
        menu->addFooterAction(
            action(QStringLiteral("Opciones del programa"), icon("configure-22"), Qt::Key_F10));
        menu->addFooterAction(action(QStringLiteral("&Salir"), icon("application-exit-22")));
        // Three paths in two folders, so that a test can tell the short name shown in the list
        // from the full path behind it.
        menu->setRecentDocuments({recent(QStringLiteral("Cuentas/Casa.lgr")),
                                  recent(QStringLiteral("Cuentas/Cuenta corriente.lgr")),
                                  recent(QStringLiteral("Viejas/Ahorro 2019.lgr"))});
        ribbon->setDocumentName(QStringLiteral("Cuenta corriente"));
    }

    // Lays the ribbon out at a width, as in a window of that width.
    void showAt(int width)
    {
        // The height follows the ribbon's own hint, so the width is the one thing a test varies.
        // It may be called again on the same window, as the popup test does to go from 790 to
        // 1280.
        host.resize(width, ribbon->sizeHint().height());
        ribbon->setGeometry(0, 0, width, ribbon->sizeHint().height());
        host.show();
        // Delivers the pending show, resize and layout events. Without it a test could read sizes
        // and folded states from before the layout.
        QApplication::processEvents();
    }

    // Finds the button by the identity of its action and not by its text, since the shown caption
    // drops the ampersand. It returns null when no button below the ribbon shows the action, while
    // an unknown caption makes at() throw std::out_of_range.
    RibbonButton *button(const QString &caption) const
    {
        const auto buttons = ribbon->findChildren<RibbonButton *>();
        for (RibbonButton *candidate : buttons) {
            if (candidate->defaultAction() == actions.at(caption))
                return candidate;
        }
        return nullptr;
    }
};

// Grabs are looked at by hand, under each style the program may run with.
class StyleScope
{
public:
    // Remembers the current style by name, not by pointer, because the application owns its style
    // object and deletes it when another one is set. The destructor therefore creates a fresh
    // style from that name.
    explicit StyleScope(const QString &name)
        : m_previous(QApplication::style()->name())
    {
        QApplication::setStyle(QStyleFactory::create(name));
    }
    ~StyleScope() { QApplication::setStyle(QStyleFactory::create(m_previous)); }

private:
    QString m_previous;
};

} // namespace

TEST(Ribbon, DemonstrationFitsAtTheWidthsOfTheMainWindow)
{
    for (const QString &style : {QStringLiteral("Fusion"), QStringLiteral("Windows")}) {
        // Lives in the outer loop, so each DemoWindow below is built and destroyed while its style
        // is in force, and the previous style returns before the next one is tried.
        StyleScope scope(style);
        for (const int width : {1280, 790}) {
            SCOPED_TRACE(style.toStdString() + " at " + std::to_string(width));
            DemoWindow demo;
            demo.showAt(width);
            // Gives names such as "ribbon-fusion-1280", so the four combinations do not overwrite
            // each other.
            test::grabFor(*demo.ribbon,
                          QStringLiteral("ribbon-%1-%2").arg(style.toLower()).arg(width));

            RibbonTab *cuenta = demo.ribbon->tab(0);
            for (RibbonGroup *group : cuenta->groups()) {
                SCOPED_TRACE(group->caption().toStdString());
                EXPECT_LE(group->geometry().right(), cuenta->width()) << "clipped at the right";
                // A folded group needs only the width of its single button, an open one that of
                // its whole content; the group must have at least the one that applies.
                const int needed
                    = group->isCollapsed() ? group->collapsedWidth() : group->expandedWidth();
                EXPECT_GE(group->width(), needed);
            }
            // Nothing collapses on a wide window; on the narrowest only what
            // must, from the right: expanding the leftmost collapsed group
            // would not fit.
            const auto &groups = cuenta->groups();
            const auto firstCollapsed = std::find_if(
                groups.begin(), groups.end(), [](auto *g) { return g->isCollapsed(); });
            // Compares two booleans, so it checks both directions: at 1280 no group may be folded,
            // and at 790 at least one must be.
            EXPECT_EQ(firstCollapsed == groups.end(), width == 1280);
            EXPECT_FALSE(groups.front()->isCollapsed()) << "\"Apunte\" always shows";
            if (firstCollapsed != groups.end()) {
                // From the first folded group on, the rest must be folded too, which proves that
                // folding proceeds from the right without gaps.
                EXPECT_TRUE(std::all_of(
                    firstCollapsed, groups.end(), [](auto *g) { return g->isCollapsed(); }));
                // QRect::right() is the last column inside, left + width - 1, so the 1 turns it
                // into the width in use. If that were 700 and the first folded group took 60
                // folded and 200 open, opening it would need 840, more than a tab 790 wide, so its
                // folding was justified.
                const int used = groups.back()->geometry().right() + 1;
                EXPECT_GT(used + (*firstCollapsed)->expandedWidth()
                              - (*firstCollapsed)->collapsedWidth(),
                          cuenta->width());
            }

            const auto buttons = demo.ribbon->findChildren<RibbonButton *>();
            for (RibbonButton *button : buttons) {
                // Buttons of hidden tabs and folded groups are passed over, since they have no
                // meaningful width. Visibility is asked relative to the ribbon, so the state of
                // the host does not matter.
                if (button->isVisibleTo(demo.ribbon)) {
                    EXPECT_GE(button->width(), button->sizeHint().width()) << "caption cut";
                }
            }
        }
    }
    // Built after the loops, when the style scopes have ended, so the menu is pictured under the
    // style the tests were started with.
    DemoWindow demo;
    demo.showAt(1280);
    RibbonApplicationMenu *menu = demo.ribbon->applicationMenu();
    menu->popup(demo.ribbon->mapToGlobal(QPoint(4, 52)));
    QApplication::processEvents();
    test::grabFor(*menu, "application-menu");
    menu->hide();
}

// Reads size hints alone, so nothing has to be shown. The figure 790 is the narrow width of the
// layout tests: the minimum must lie above 500 and not exceed 790, while the preferred width must
// reach at least 790.
TEST(Ribbon, MinimumWidthFitsTheSmallestMainWindow)
{
    DemoWindow demo;
    EXPECT_LE(demo.ribbon->minimumSizeHint().width(), 790);
    EXPECT_GT(demo.ribbon->minimumSizeHint().width(), 500) << "every tab still fits its row";
    EXPECT_GE(demo.ribbon->sizeHint().width(), 790) << "the wide layout needs more than that";
}

// Follows one set of labels through folding, opening the popup, closing it and widening. The
// labels are moved between group and popup, not copied, so the pointers in demo.info stay good
// throughout.
TEST(Ribbon, CollapsedGroupShowsItsOwnWidgetsInAPopup)
{
    DemoWindow demo;
    demo.showAt(790);
    RibbonGroup *info = demo.ribbon->tab(0)->group(QStringLiteral("Información"));
    // An assertion that stops the test, because the rest presses the button of a folded group and
    // would mean nothing if the group were open.
    ASSERT_TRUE(info->isCollapsed());
    EXPECT_FALSE(info->collapsedButton()->icon().isNull());
    EXPECT_FALSE(demo.info[0]->isVisible());

    QTest::mouseClick(info->collapsedButton(), Qt::LeftButton);
    // The pointer is tested before its visibility, so a popup that was never created fails the
    // test instead of crashing it.
    ASSERT_TRUE(info->popup() && info->popup()->isVisible());
    EXPECT_TRUE(demo.info[0]->isVisible());
    EXPECT_TRUE(info->popup()->isAncestorOf(demo.info[5]));
    test::grabFor(*info->popup(), "collapsed-popup");

    // Closed, the same labels are back in the group; widening expands it.
    info->popup()->hide();
    // isAncestorOf does not look across a window boundary, so a label still inside the popup would
    // not count as being in the group, even if the popup had the group as its parent.
    EXPECT_TRUE(info->isAncestorOf(demo.info[5]));
    EXPECT_FALSE(info->popup()->isAncestorOf(demo.info[5]));
    demo.showAt(1280);
    EXPECT_FALSE(info->isCollapsed());
    EXPECT_TRUE(demo.info[5]->isVisible());
    EXPECT_TRUE(demo.info[5]->text().startsWith(u"Contravalor"));
}

// A folded group near the screen's right edge (the "Información" group of a
// narrow window) opens its popup inside the screen, never past it.
TEST(Ribbon, AFoldedGroupsPopupStaysOnTheScreen)
{
    // With these sizes the limits can be worked out by hand: the popup's left edge may be at most
    // 1024 - 300 = 724, and below a button at y 50 it starts at 50 + 70 = 120. For a button at y
    // 500 it would end at 500 + 70 + 200 = 770, beyond 640, so it goes above, at 500 - 200 = 300.
    const QRect screen(0, 0, 1024, 640);
    const QSize button(60, 70);
    const QSize popup(300, 200);
    const struct
    {
        const char *name;
        QPoint buttonCorner;
        QPoint expected;
    } cases[] = {
        {"room enough: under the button", {100, 50}, {100, 120}},
        {"at the right edge: pushed left", {980, 50}, {724, 120}},
        {"just fitting", {724, 50}, {724, 120}},
        {"at the foot: above the button", {100, 500}, {100, 300}},
        {"the corner: left and above", {1000, 500}, {724, 300}},
    };
    for (const auto &c : cases) {
        const QPoint at = PopupPosition(c.buttonCorner, button, popup, screen);
        EXPECT_EQ(at, c.expected) << c.name;
        EXPECT_TRUE(screen.contains(QRect(at, popup))) << c.name;
    }
    // A screen not at the origin (a second monitor on the left).
    const QRect left(-1280, 0, 1280, 800);
    // This screen ends at x 0, so the popup's left edge is limited to 0 - 300 = -300, and its top
    // is 40 + 70 = 110. A calculation that used the screen's width in place of its right edge
    // would fail here.
    EXPECT_EQ(PopupPosition({-100, 40}, button, popup, left), QPoint(-300, 110));
}

// Runs as one sequence on one ribbon, each part starting from the tab the previous one left
// selected. The spy is emptied between parts, by takeFirst or clear, so every count refers to the
// latest step alone.
TEST(Ribbon, TabSelectionAndVisibility)
{
    DemoWindow demo;
    demo.showAt(1280);
    Ribbon &ribbon = *demo.ribbon;
    QSignalSpy changed(&ribbon, &Ribbon::currentTabChanged);
    ASSERT_EQ(ribbon.count(), 9);
    EXPECT_EQ(ribbon.currentIndex(), 0);

    // Hiding the current tab selects the first visible one.
    ribbon.setTabVisible(0, false);
    EXPECT_EQ(ribbon.currentIndex(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst().at(0).toInt(), 1);

    // Closing the account: the window goes to "Notas", then hides the
    // account's tabs, which leaves only the shared lists.
    ribbon.setCurrentIndex(5);
    // Drops the signal caused by selecting tab 5, so that the check after the loop sees just what
    // hiding the other tabs emits, which must be nothing.
    changed.clear();
    for (int i = 0; i < 5; ++i)
        ribbon.setTabVisible(i, false);
    EXPECT_EQ(ribbon.currentIndex(), 5);
    EXPECT_TRUE(changed.isEmpty());
    QStringList shown;
    for (int i = 0; i < ribbon.count(); ++i) {
        if (ribbon.isTabVisible(i))
            shown << ribbon.tabCaption(i);
        // isVisible is true only when all parents are shown as well, which is why this test calls
        // showAt first.
        EXPECT_EQ(ribbon.tabButton(i)->isVisible(), i >= 5);
    }
    EXPECT_EQ(shown, kTabs.mid(5));

    // A hidden tab cannot be selected.
    ribbon.setCurrentIndex(2);
    EXPECT_EQ(ribbon.currentIndex(), 5);
    EXPECT_TRUE(changed.isEmpty());

    // A click selects, selecting the current tab again says nothing.
    QTest::mouseClick(ribbon.tabButton(8), Qt::LeftButton);
    EXPECT_EQ(ribbon.currentIndex(), 8);
    EXPECT_TRUE(ribbon.tabButton(8)->isChecked());
    EXPECT_FALSE(ribbon.tabButton(5)->isChecked());
    ribbon.setCurrentIndex(8);
    // One signal for two requests: the click on tab 8 emits it, and selecting tab 8 again adds
    // none.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst().at(0).toInt(), 8);

    // Opening an account shows the tabs again without moving the selection;
    // out-of-range indexes are ignored.
    for (int i = 0; i < 5; ++i)
        ribbon.setTabVisible(i, true);
    ribbon.setTabVisible(42, false);
    ribbon.setCurrentIndex(-1);
    EXPECT_EQ(ribbon.currentIndex(), 8);
    EXPECT_TRUE(changed.isEmpty());
    // Tab 0 is visible again by now, so this valid request shows that the ignored ones before it
    // left the ribbon working.
    ribbon.setCurrentIndex(0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(ribbon.tab(0)->caption(), u"Cuenta");
}

TEST(Ribbon, TitleShowsTheDocumentBeforeTheProgram)
{
    Ribbon ribbon;
    EXPECT_EQ(ribbon.title(), u"Balanzo");
    ribbon.setDocumentName(QStringLiteral("Casa"));
    EXPECT_EQ(ribbon.title(), u"Casa - Balanzo");
    // Searches the child labels for the text, so the test checks what is displayed as well as what
    // title() returns, without depending on which label shows it.
    const auto labels = ribbon.findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
        return label->text() == u"Casa - Balanzo";
    }));
    // An empty name must also remove the separator, leaving the bare program name as at the start.
    ribbon.setDocumentName({});
    EXPECT_EQ(ribbon.title(), u"Balanzo");
}

TEST(Ribbon, ButtonsTriggerTheirActions)
{
    DemoWindow demo;
    demo.showAt(1280);
    // Each kind of button: large, small, corner, quick access, help, the
    // application menu's commands and its footer.
    for (const QString &caption : {QStringLiteral("Nuevo"),
                                   QStringLiteral("Reemplazar"),
                                   QStringLiteral("Buscar un registro"),
                                   QStringLiteral("Saldo multi-cuentas"),
                                   QStringLiteral("Ayuda"),
                                   QStringLiteral("Guardar la cuenta como..."),
                                   QStringLiteral("&Salir")}) {
        SCOPED_TRACE(caption.toStdString());
        QAction *action = demo.actions.at(caption);
        RibbonButton *button = demo.button(caption);
        ASSERT_NE(button, nullptr);
        // A new spy for each caption, so a count of 1 means this button and not an earlier one.
        QSignalSpy triggered(action, &QAction::triggered);
        // click() needs no visible widget, so the application menu's buttons can be pressed here
        // although the menu was never opened.
        button->click();
        EXPECT_EQ(triggered.count(), 1);
        EXPECT_FALSE(demo.ribbon->applicationMenu()->isVisible());

        // The state is changed on the action and read on the button: a button must follow its
        // action after it was created, not just copy the state at that moment.
        action->setEnabled(false);
        EXPECT_FALSE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(triggered.count(), 1) << "a disabled command does nothing";
        action->setEnabled(true);
    }

    // Checking comes from the action as well, both ways.
    QAction *conciliar = demo.actions.at(QStringLiteral("Conciliar"));
    // The action becomes checkable after its button exists, so the button has to pick up this
    // change too. The click then checks the action through the button, and setChecked(false)
    // travels the other way.
    conciliar->setCheckable(true);
    RibbonButton *button = demo.button(QStringLiteral("Conciliar"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(conciliar->isChecked());
    conciliar->setChecked(false);
    EXPECT_FALSE(button->isChecked());

    // A hidden action takes its button out of the ribbon.
    demo.actions.at(QStringLiteral("Duplicar"))->setVisible(false);
    // The button still exists and still has its action, so the lookup succeeds; what changes is
    // its visibility within the ribbon.
    EXPECT_FALSE(demo.button(QStringLiteral("Duplicar"))->isVisibleTo(demo.ribbon));
}

TEST(Ribbon, CaptionsAndTooltipsComeFromTheActions)
{
    DemoWindow demo;
    // The action field is the key in the map, ampersand included, while the lines are the caption
    // as displayed, without it. A null tooltip means that the tooltip is not checked for that
    // case.
    struct Case
    {
        const char *action;
        QStringList lines;
        const char *tooltip;
    };
    // The tooltip adds the shortcut in brackets when there is one: "Nuevo" with F2 gives "Nuevo
    // (F2)", whereas "Buscar siguiente" has no shortcut and stays as it is. As a small button it
    // also keeps its two words on one line.
    const Case cases[] = {
        {"Nuevo", {QStringLiteral("Nuevo")}, "Nuevo (F2)"},
        {"Conciliar", {QStringLiteral("Conciliar")}, "Conciliar (Ctrl+P)"},
        {"Buscar siguiente", {QStringLiteral("Buscar siguiente")}, "Buscar siguiente"},
        {"Pantalla de &bienvenida", {QStringLiteral("Pantalla de bienvenida")}, nullptr},
        {"Guardar la cuenta como...", {QStringLiteral("Guardar la cuenta como...")}, nullptr},
        {"&Salir", {QStringLiteral("Salir")}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        RibbonButton *button = demo.button(QString::fromUtf8(c.action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->captionLines(), c.lines);
        if (c.tooltip) {
            EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.tooltip));
        }
    }
    // A long caption of a large button goes on two lines.
    QAction longer(QStringLiteral("Añadir al presupuesto"));
    RibbonGroup group(QStringLiteral("Vencimiento"));
    EXPECT_EQ(group.addLargeAction(&longer)->captionLines(),
              (QStringList{QStringLiteral("Añadir al"), QStringLiteral("presupuesto")}));
}

TEST(Ribbon, RecentDocumentsPaneEmitsThePath)
{
    DemoWindow demo;
    demo.showAt(1280);
    RibbonApplicationMenu *menu = demo.ribbon->applicationMenu();
    QSignalSpy activated(demo.ribbon, &Ribbon::recentDocumentActivated);

    QTest::mouseClick(demo.ribbon->applicationButton(), Qt::LeftButton);
    ASSERT_TRUE(menu->isVisible());
    QListWidget *list = menu->recentList();
    ASSERT_EQ(list->count(), 3);
    // The list shows the file name without folder and extension, the tooltip the whole path. Two
    // files of the same name in different folders could be told apart only by the tooltip.
    EXPECT_EQ(list->item(1)->text(), u"Cuenta corriente");
    EXPECT_EQ(list->item(1)->toolTip(),
              demo.recent(QStringLiteral("Cuentas/Cuenta corriente.lgr")));
    EXPECT_EQ(list->item(2)->text(), u"Ahorro 2019");
    EXPECT_FALSE(list->item(0)->icon().isNull());

    // Item views receive their mouse events on the viewport, and visualItemRect is in viewport
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toString(),
              demo.recent(QStringLiteral("Cuentas/Cuenta corriente.lgr")));
    EXPECT_FALSE(menu->isVisible());

    // Setting the list replaces the old one: an empty list clears the three entries, and the
    // single path afterwards stands alone.
    menu->setRecentDocuments({});
    EXPECT_TRUE(menu->recentDocuments().isEmpty());
    menu->setRecentDocuments({QStringLiteral("/a/b.lgr")});
    EXPECT_EQ(menu->recentDocuments(), QStringList{QStringLiteral("/a/b.lgr")});
}

TEST(Ribbon, IconsLoad)
{
    Ribbon ribbon; // makes the icon resource available
    QDirIterator files(QStringLiteral(":/icons"));
    int count = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        SCOPED_TRACE(path.toStdString());
        // For ":/icons/document-new-32.svg" the part after the last hyphen is "32.svg", and the
        // part before its dot is "32". A name without a number there gives 0, which fails the next
        // check and ends the test.
        const int size = path.section(u'-', -1).section(u'.', 0, 0).toInt();
        ASSERT_GT(size, 0) << "icons are named after their size";
        const QIcon loaded(path);
        EXPECT_FALSE(loaded.isNull());
        const QImage image = loaded.pixmap(size).toImage();
        ASSERT_FALSE(image.isNull());
        // Looks for one pixel that is not fully transparent and stops at the first. A file that
        // loads but draws nothing would pass the null checks above and is caught here.
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        }
        EXPECT_TRUE(drawn) << "not blank";
        ++count;
    }
    // Without a lower bound the test would pass on an empty or missing resource folder, since the
    // loop would never run.
    EXPECT_GE(count, 30);

    // Every button of the demonstration shows an icon.
    DemoWindow demo;
    for (const auto &[caption, action] : demo.actions) {
        if (caption != u"Buscar un registro") { // the corner draws its own
            EXPECT_FALSE(action->icon().isNull()) << caption.toStdString();
        }
    }
}
