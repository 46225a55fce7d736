// "Saldo multi cuentas" over a work folder of the test's own: the rows as
// the window shows them, the files it could not read, the busy cursor and
// the program kept alive while it reads, its buttons and keys, its bounds.
#include "app/ui/analysis/BalancesWindow.h"
#include "app/ui/print/PrintRequest.h"

#include "app/ui/common/EventSounds.h"
#include "app/ui/common/HelpViewer.h"
#include "app/ui/ribbon/ProgramIcons.h"
#include "app/ui/shell/WindowContext.h"
#include "config/ProgramOptions.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "model/FormatSettings.h"
#include "model/Formats.h"
#include "ports/Headless.h"
#include "storage/AccountFileWriter.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestWindowContext.h"
#include "support/Utf8Texts.h"
#include "support/WindowPictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// A busy cursor that tells the test when it shows and hides.
class WatchedBusy final : public HeadlessAccountView
{
public:
    // May stay empty: showBusy checks it before the call, so tests that don't follow the cursor
    // set nothing.
    std::function<void(bool on)> onBusy;

protected:
    // The hook runs inside the call that shows or hides the cursor, so whatever should happen
    // later, such as a click, has to be queued from it.
    void showBusy(bool on) override
    {
        if (onBusy)
            onBusy(on);
    }
};

// The rows are compared as exact strings, so the number of leader dots is part of what is
// expected: 64 after a subtotal's currency, 67 after a total's.
const QString kSubtotalDots(64, QLatin1Char('.'));
const QString kTotalDots(67, QLatin1Char('.'));

class BalancesWindowTest : public ::testing::Test
{
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs on a half-built
    // folder.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Cuentas")));
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("help")));
        // The one page the help folder holds; the help test recognizes it by its file name.
        writeFile(home.filePath(QStringLiteral("help/412.html")), "<p>Saldo multi cuentas</p>");
        writeFile(home.filePath(QStringLiteral("004.wav")), "RIFF");
        window = std::make_unique<TestWindowContext>(
            document, categories, messages, busy, options, work(), [] { return QString(); });
        help = std::make_unique<TLXHelp>(home.filePath(QStringLiteral("help")));
        // The callback stands in for the sound player: it notes the bare file name in `played`, so
        // a test can tell which sound was asked for, how often, or that none was.
        sounds = std::make_unique<EventSounds>(home.path(), true, [this](const QString &path) {
            played << QFileInfo(path).fileName();
        });
        const WindowContext &base = window->context();
        // Takes over the ready-made context but for the help and the sounds, which are the
        // fixture's own. The values go in by position, so their order must follow the member order
        // of WindowContext.
        context = std::make_unique<WindowContext>(WindowContext{base.document,
                                                                base.categories,
                                                                base.messages,
                                                                base.busy,
                                                                base.options,
                                                                base.config,
                                                                base.folders,
                                                                *help,
                                                                *sounds,
                                                                base.accountName,
                                                                base.canLink,
                                                                base.print});
    }

    QString work() const { return home.filePath(QStringLiteral("Cuentas")); }
    QString accountPath(const char *name) const
    {
        return QDir(work()).filePath(q(name) + QStringLiteral(".lgr"));
    }

    // ASSERT macros need a function returning void, and a failure leaves just this helper: the
    // caller runs on, with the test already marked as failed.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // An account file as the program saves it, its balance written in its
    // own currency.
    void saveAccount(const char *name,
                     const char *group,
                     double balance,
                     const char *currency = "€",
                     bool balanceShown = true)
    {
        // The currency is not a field set on the account: it comes from the format settings in
        // force while the file is saved. So the scoped settings must still be alive when
        // SaveAccountFile runs, and they end with this function, before the window under test
        // formats anything.
        TDataObject account;
        account.Cuenta.GROUP = utf8ToAnsi(group);
        account.Cuenta.StoredBalance = doubleToCurrency(balance);
        account.Cuenta.SOLDEAUTORISE = balanceShown;
        TFormatSettings settings = formatSettings();
        settings.CurrencyString = utf8ToAnsi(currency);
        const ScopedFormatSettings ownCurrency(settings);
        // Separate from the fixture's `messages`, so that the tests' check for no messages
        // concerns the window and not the saving.
        ScriptedMessages quiet;
        ASSERT_TRUE(SaveAccountFile(account, accountPath(name), quiet));
    }

    // An account file cut inside its header.
    void saveDamaged(const char *name)
    {
        // Starts from a complete, valid file, so that the cut is the one thing wrong with it.
        saveAccount(name, "Bancos", 8);
        QFile file(accountPath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // indexOf gives -1 when the tag is missing; the check that follows stops the helper then,
        // before a meaningless resize.
        const qsizetype cut = file.readAll().indexOf("<GROUP>");
        ASSERT_GT(cut, 0);
        // Keeps three bytes of the tag, so the file ends in "<GR": an unfinished tag with the
        // elements around it still open, which cannot be well-formed XML.
        ASSERT_TRUE(file.resize(cut + 3));
    }

    // Two currencies in one group, an account without a group, a hidden
    // balance and a damaged file.
    void saveFolder()
    {
        saveAccount("Ahorro USD", "Bancos", 250, "US$");
        saveAccount("Cartera", "", 35.2);
        saveAccount("Corriente", "Bancos", 1234.56);
        saveAccount("Oculta", "Bancos", 99, "€", false);
        saveDamaged("Rota");
    }

    // Turns the event loop by hand until the list is complete. The limit of 100 turns makes a list
    // that never fills a failed test instead of an endless loop. It also works from inside an
    // event handler, as the modal test needs.
    static void waitFilled(TFormSolde &form)
    {
        for (int turn = 0; turn < 100 && !form.isFilled(); ++turn) {
            // Also what was queued before the event being handled now.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(form.isFilled());
    }
    static void showFilled(TFormSolde &form)
    {
        form.show();
        waitFilled(form);
    }

    // For tests that loop over cases: the accounts of one case must not show up in the list of the
    // next. The folder itself is made again because the context already points to its path.
    void emptyFolder()
    {
        ASSERT_TRUE(QDir(work()).removeRecursively());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Cuentas")));
    }

    // Each row as the user tells it apart, "look|Cuentas|Saldos": the group
    // and total icons, bold and italic rows.
    static QStringList shownRows(const QTreeWidget &list)
    {
        // QIcon has no comparison of its own, so both the known icons and the row's are rendered
        // at 16 pixels and compared as images.
        const QImage groupIcon = ProgramIcon("view-group-16.svg").pixmap(16).toImage();
        const QImage totalIcon = ProgramIcon("view-financial-account-16.svg").pixmap(16).toImage();
        QStringList rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list.topLevelItem(i);
            const QImage icon = item->icon(0).pixmap(16).toImage();
            const QFont font = item->font(0);
            QString look = QStringLiteral("cuenta");
            // A look needs all its marks together: a row with the group icon but no bold type
            // stays "cuenta", and the comparison with the expected rows then fails. The empty look
            // comes last, for rows that carry none of the other marks.
            if (icon == groupIcon && font.bold())
                look = QStringLiteral("grupo");
            else if (icon == totalIcon && font.bold() && item->font(1).bold())
                look = QStringLiteral("total");
            else if (font.italic() && item->font(1).italic())
                look = QStringLiteral("subtotal");
            else if (item->text(0).isEmpty() && item->text(1).isEmpty())
                look = QStringLiteral("vacía");
            // The texts are not trimmed, so the leading spaces that indent accounts and subtotals
            // are compared too.
            rows << look + QLatin1Char('|') + item->text(0) + QLatin1Char('|') + item->text(1);
        }
        return rows;
    }

    // Declared first and so destroyed last: the folder is removed from disk after the objects that
    // were given paths in it are gone.
    QTemporaryDir home;
    ScriptedMessages messages;
    TDataObject document;
    TCategoryTree categories;
    ProgramOptions options;
    WatchedBusy busy;
    std::unique_ptr<TestWindowContext> window;
    std::unique_ptr<TLXHelp> help;
    std::unique_ptr<EventSounds> sounds;
    // The context the windows under test receive, not the one inside `window`. It is built from
    // *help and *sounds, so it is declared after them and destroyed before them.
    std::unique_ptr<WindowContext> context;
    QStringList played;
};

TEST_F(BalancesWindowTest, TheFolderIsListedByGroupWithSubtotalsAndTotals)
{
    saveFolder();
    // With nullopt there is no open account, so the rows come from the saved files alone.
    TFormSolde form(*context, std::nullopt);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Saldo multi cuentas"));
    EXPECT_TRUE(form.isModal());
    const QTreeWidget &list = *form.list();
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("Cuentas"));
    EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("Saldos"));
    EXPECT_TRUE(list.headerItem()->textAlignment(1) & Qt::AlignRight);
    EXPECT_FALSE(list.rootIsDecorated());
    EXPECT_EQ(list.editTriggers(), QAbstractItemView::NoEditTriggers);

    showFilled(form);

    // Amounts are added per currency and not converted: 1.234,56 + 35,20 gives the 1.269,76 €
    // total, and US$ keeps its own line. The hidden balance of 99 is neither listed nor added,
    // since with it the total would be 1.368,76, and the damaged file leaves no row.
    EXPECT_EQ(
        shownRows(list),
        (QStringList{q("grupo| Bancos|"),
                     q("cuenta|       Ahorro USD|250,00 US$"),
                     q("cuenta|       Corriente|1.234,56 €"),
                     q("subtotal|         SUBTOTAL en US$ ") + kSubtotalDots + q("|250,00 US$"),
                     q("subtotal|         SUBTOTAL en € ") + kSubtotalDots + q("|1.234,56 €"),
                     q("grupo| Sin asociación |"),
                     q("cuenta|       Cartera|35,20 €"),
                     q("subtotal|         SUBTOTAL en € ") + kSubtotalDots + q("|35,20 €"),
                     q("vacía||"),
                     q("total|TOTAL GENERAL en US$ ") + kTotalDots + q("|250,00 US$"),
                     q("total|TOTAL GENERAL en € ") + kTotalDots + q("|1.269,76 €")}));
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        EXPECT_TRUE(list.topLevelItem(i)->textAlignment(1) & Qt::AlignRight) << i;
    // Comparing the whole list also proves that the sound was asked for once, not once per group
    // or file.
    EXPECT_EQ(played, QStringList{QStringLiteral("004.wav")});
    // The folder holds a damaged file, yet no message may come up.
    EXPECT_TRUE(messages.shown.empty());
    grabFor(form, "saldo-multi-cuentas-grupos");
}

TEST_F(BalancesWindowTest, ImprimirPrintsTheListThroughTheWindow)
{
    saveFolder();
    {
        TFormSolde cannot(*context, std::nullopt);
        // isHidden rather than isVisible: the window has not been shown, and a child of an unshown
        // window is not visible whatever its own state.
        EXPECT_TRUE(cannot.printButton()->isHidden()) << "no printer: no button";
    }
    std::vector<PrintRequest> printed;
    // Set before the second window is built, because its button is checked straight after
    // construction.
    context->print = [&printed](const PrintRequest &request) {
        printed.push_back(request);
    };
    TFormSolde form(*context, std::nullopt);
    EXPECT_FALSE(form.printButton()->isHidden());
    EXPECT_EQ(form.printButton()->text(), QStringLiteral("&Imprimir"));
    showFilled(form);
    ASSERT_TRUE(form.printButton()->isEnabled());
    form.printButton()->click();
    ASSERT_EQ(printed.size(), 1u);
    // The request carries the listing as something to lay out for a given paper, so the test can
    // read the pages as text without a printer.
    const std::string pages = DumpText(printed[0].listing(kPaperA4));
    EXPECT_NE(pages.find("IMPRESION  DE SALDOS"), std::string::npos);
    // The escapes are the euro sign in UTF-8, the encoding of the dumped text.
    EXPECT_NE(pages.find("TOTAL GENERAL en \xE2\x82\xAC"), std::string::npos) << pages;
}

TEST_F(BalancesWindowTest, WhileReadingTheCursorIsBusyAndTheWindowAnswers)
{
    saveFolder();
    TFormSolde form(*context, std::nullopt);
    // A click that comes in once the reading has started, as a user's would.
    int busyWhileReading = -1;
    // The click is queued, not made here, so it arrives through the event loop. It can land during
    // the reading just if the reader lets events through. With the form as context object, Qt
    // drops the call should the form be gone.
    busy.onBusy = [&](bool on) {
        if (on)
            QMetaObject::invokeMethod(
                &form,
                [&] {
                    // The depth is taken when the click is handled: 1 means the reading was still
                    // going on, 0 would mean the click had to wait for its end, and the initial -1
                    // that it never came.
                    busyWhileReading = busy.depth();
                    form.okButton()->click();
                },
                Qt::QueuedConnection);
    };
    form.show();
    // The window was closed by the click, but it must still reach its filled state and give the
    // cursor back, as the depth of 0 below confirms.
    waitFilled(form);
    EXPECT_EQ(busyWhileReading, 1);
    EXPECT_EQ(busy.depth(), 0);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(played.isEmpty()) << "no sound once the window is closed";
}

TEST_F(BalancesWindowTest, FilesThatCannotBeReadAreNamedUnderTheList)
{
    // The line names at most eight accounts and counts the others: ten damaged files give R01 to
    // R08 and "y 2 más".
    const struct
    {
        const char *label;
        QStringList damaged;
        const char *shown; // nullptr: no line
    } cases[] = {
        {"none", {}, nullptr},
        {"one", {q("Rota")}, "No se han podido leer estas cuentas: Rota."},
        {"more than the line names",
         texts({"R01", "R02", "R03", "R04", "R05", "R06", "R07", "R08", "R09", "R10"}),
         "No se han podido leer estas cuentas: R01, R02, R03, R04, R05, R06, R07, R08 y 2 más."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        emptyFolder();
        saveAccount("Cartera", "", 35.2);
        for (const QString &name : c.damaged)
            saveDamaged(name.toUtf8().constData());
        TFormSolde form(*context, std::nullopt);
        showFilled(form);
        // Row 0 is the group heading, so the readable account is row 1: damaged files beside it
        // must not keep it from the list.
        EXPECT_EQ(form.list()->topLevelItem(1)->text(0), QStringLiteral("       Cartera"));
        const QLabel &line = *form.damagedLabel();
        EXPECT_EQ(line.isVisible(), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(line.text(), q(c.shown));
            // The tool tip has to name all the damaged files, also R09 and R10, which the line
            // itself leaves out.
            for (const QString &name : c.damaged)
                EXPECT_TRUE(line.toolTip().contains(name + QStringLiteral(": ")))
                    << name.toStdString();
        }
        EXPECT_TRUE(messages.shown.empty()) << "the window is not interrupted";
    }
}

TEST_F(BalancesWindowTest, AceptarAndF11CloseTheWindowOpenedModal)
{
    // The folder's "Oculta" was saved with 99 and its balance hidden. Passed as the open account
    // it must appear with 10,50 €, which shows that the value handed over wins over the file.
    saveFolder();
    // The open account's file hides its balance: its current one is shown.
    const OpenAccountBalance open{accountPath("Oculta"), "Bancos", utf8ToAnsi("€"), 10.5};
    const struct
    {
        const char *label;
        std::function<void(TFormSolde &)> close;
    } cases[] = {
        {"Aceptar",
         [](TFormSolde &form) {
             form.okButton()->click();
         }},
        {"F11",
         [](TFormSolde &form) {
             // The key goes to the list, where a user's focus would be, so the window must react
             // to it even when a child has the focus.
             QTest::keyClick(form.list(), Qt::Key_F11);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QWidget parent;
        bool seen = false;
        bool closed = false;
        QStringList rows;
        // Installed before the window opens, since ShowAccountBalances runs it modally and the
        // test can act on it just from this callback. The rows are copied out as text to be
        // checked once the call has returned.
        onNextDialog<TFormSolde>(parent, seen, [&](TFormSolde &form) {
            waitFilled(form);
            rows = shownRows(*form.list());
            form.activateWindow();
            c.close(form);
            // Read right after the key or click, so the window has to close at once and not on a
            // later event.
            closed = !form.isVisible();
        });
        ShowAccountBalances(*context, open, &parent);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(rows.contains(q("cuenta|       Oculta|10,50 €")));
    }
}

TEST_F(BalancesWindowTest, AyudaAndF1OpenTheWindowsHelp)
{
    const struct
    {
        const char *label;
        std::function<void(TFormSolde &)> ask;
    } cases[] = {
        {"&Ayuda",
         [](TFormSolde &form) {
             form.helpButton()->click();
         }},
        {"F1",
         [](TFormSolde &form) {
             QTest::keyClick(form.list(), Qt::Key_F1);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the help window left by the case before, so that the one found below was opened
        // by this case. In the first case there may be none, and deleting a null pointer does
        // nothing.
        delete help->window();
        TFormSolde form(*context, std::nullopt);
        showFilled(form);
        form.activateWindow();
        EXPECT_EQ(form.helpButton()->text(), QStringLiteral("&Ayuda"));
        c.ask(form);
        ASSERT_NE(help->window(), nullptr);
        EXPECT_EQ(help->window()->source().fileName(), QStringLiteral("412.html"));
    }
}

TEST_F(BalancesWindowTest, LongNamesAndBalancesShowWholeAtTheFirstSize)
{
    // 60 characters, the longest name an account keeps.
    const char *longName = "Cuenta corriente de la familia en la oficina principal 12345";
    // Guards the test's own data: if the name were edited to another length, the widths below
    // would no longer be tested at the limit.
    ASSERT_EQ(q(longName).size(), 60);
    saveAccount(longName, "Inversiones y ahorro a largo plazo", -123456789.01);
    saveAccount("Ahorro USD", "Inversiones y ahorro a largo plazo", 250, "US$");
    // Makes the line about unreadable accounts appear, so the height limit is checked with that
    // line taking its share.
    saveDamaged("Rota");

    TFormSolde form(*context, std::nullopt);
    showFilled(form);
    EXPECT_LE(form.frameGeometry().width(), 1024);
    EXPECT_LE(form.frameGeometry().height(), 600);
    const QTreeWidget &list = *form.list();
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list.topLevelItem(i);
        for (int column : {0, 1}) {
            // Measured with the item's own font, as bold and italic rows differ in width. The
            // first column also holds the icon. Cell margins are not counted, so this is the least
            // width at which the text can show whole.
            const int needed
                = QFontMetrics(item->font(column)).horizontalAdvance(item->text(column))
                  + (column == 0 ? list.iconSize().width() : 0);
            EXPECT_GE(list.header()->sectionSize(column), needed)
                << item->text(column).toStdString();
        }
    }
    grabFor(form, "saldo-multi-cuentas");
}

TEST_F(BalancesWindowTest, TheWindowOpensAgainWhereItWasClosed)
{
    // An arbitrary place and size, chosen within the test just to be told apart from the one the
    // window opens with.
    const QRect closedAt(40, 50, 640, 420);
    {
        // The block ends the first window's life before the second is built, so the geometry has
        // to survive outside the window object.
        TFormSolde form(*context, std::nullopt);
        showFilled(form);
        form.setGeometry(closedAt);
        form.okButton()->click();
    }
    TFormSolde again(*context, std::nullopt);
    // Checked without showing the window: the place must already be restored when the constructor
    // returns.
    EXPECT_EQ(again.geometry(), closedAt);
}

} // namespace
