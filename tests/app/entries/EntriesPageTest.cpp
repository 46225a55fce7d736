/*
 * Drives a real entries page over a small in-memory document and checks what its table, filter
 * row, footer, saved layout, search and context menu show. Before a test runs, the fixture fills
 * the document, builds the page on it and shows it, so tests start from the same five rows. A test
 * then acts through the page's own methods, a filter box, the header or an emitted signal, and
 * reads the result back from another part, for example filter text in and footer sum out. Direct
 * edits to the document are followed by a data source notice before the page is read again.
 */
#include "app/ui/entries/EntriesPage.h"

#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

// An amount as the money format shows it under the Spanish settings.
QString money(const char *amount)
{
    // The caller passes the amount already grouped and with a decimal comma; nothing is computed
    // here, so a wrong separator in an expectation makes the test fail.
    return QString(QString::fromLatin1(amount) + QString::fromUtf8(" €"));
}

// Amounts are text with a decimal comma, as the entries hold them; an empty string leaves that
// side of the entry blank, which differs from the "0,00" of the second "Luz".
struct Row
{
    int day;
    const char *payee;
    const char *debit;
    const char *credit;
};

// Five January entries; "Luz" twice so that the search has a next match.
class EntriesPageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests address these entries by position: "Luz" is 0 and 3, "Mercadona" 2, "Gasolinera"
        // 4. The dates ascend, and with no filter the view rows have the same numbers. Adding or
        // reordering rows breaks the sums, row counts and focus checks below.
        const Row rows[] = {
            {2, "Luz", "40,00", ""},
            {3, "Nómina", "", "1500,00"},
            {5, "Mercadona", "12,50", ""},
            {8, "Luz", "0,00", ""},
            {9, "Gasolinera", "55,10", ""},
        };
        for (const Row &row : rows) {
            auto entry = std::make_unique<TApunte>();
            entry->DATE = encodeDate(2024, 1, row.day);
            // "Nómina" has a letter outside ASCII, so payees go through ansi; the tests assign
            // their plain ASCII texts directly.
            entry->TIERS = ansi(row.payee);
            entry->DEBIT = row.debit;
            entry->CREDIT = row.credit;
            // The document takes ownership, so tests reach the entries through document.Apuntes
            // afterwards.
            document.AppendEntry(std::move(entry));
        }
        page = std::make_unique<EntriesPage>(document);
        page->setMessages(&messages);
        page->resize(900, 400);
        // Visibility checks need a shown page: child widgets of a hidden window report isVisible()
        // as false whatever the column setting is.
        page->show();
    }

    // Row in the view, counted after filtering, so it matches a document position only while no
    // filter is set; -1 when nothing is focused.
    int focusedRow() const { return page->view().currentIndex().row(); }

    // Members are destroyed in reverse order, so the page goes first, before the messages and the
    // document it was given. Keep it declared last.
    TDataObject document;
    test::ScriptedMessages messages;
    std::unique_ptr<EntriesPage> page;
};

TEST_F(EntriesPageFixture, FooterSumsTheVisibleExpensesAndIncome)
{
    // 40,00 + 12,50 + 0,00 + 55,10 = 107,60; the blank debit of "Nómina" adds nothing.
    EXPECT_EQ(page->footer().text(ApunteGastoCol), money("107,60"));
    EXPECT_EQ(page->footer().text(ApunteIngresoCol), money("1.500,00"));
    EXPECT_EQ(page->footer().text(ApunteTerceroCol), QString());

    // Typing in the filter box of "Tercero".
    page->filterRow().edit(ApunteTerceroCol)->setText(QStringLiteral("luz"));
    // Lower-case "luz" finds both "Luz" entries, whose debits are 40,00 and 0,00.
    EXPECT_EQ(page->filter().rowCount(), 2);
    EXPECT_EQ(page->footer().text(ApunteGastoCol), money("40,00"));
    // Sums show even when zero.
    EXPECT_EQ(page->footer().text(ApunteIngresoCol), money("0,00"));

    // A new entry told through the list's data source.
    auto entry = std::make_unique<TApunte>();
    entry->DATE = encodeDate(2024, 1, 20);
    entry->TIERS = "LUZ";
    entry->DEBIT = "10,00";
    document.AppendEntry(std::move(entry));
    document.Apuntes.DataSource->DataChanged();
    // The filter stays in force and ignores case, so "LUZ" joins the sum: 40,00 + 0,00 + 10,00.
    EXPECT_EQ(page->footer().text(ApunteGastoCol), money("50,00"));
}

TEST_F(EntriesPageFixture, AFilterSetInCodeShowsInTheFilterRow)
{
    EntryFilterTexts filters;
    // Of the five payees, "Mercadona" alone contains "dona", hence the single row expected below.
    filters[ApunteTerceroCol] = "*dona*";
    page->filter().setFilterTexts(filters);
    EXPECT_EQ(page->filterRow().edit(ApunteTerceroCol)->text(), QStringLiteral("*dona*"));
    EXPECT_EQ(page->filter().rowCount(), 1);
    page->filter().clearFilters();
    EXPECT_EQ(page->filterRow().edit(ApunteTerceroCol)->text(), QString());
    EXPECT_EQ(page->filter().rowCount(), 5);
}

// The drop-down of a text column's filter box: the texts the column holds,
// once each ignoring case, in list order; a choice filters on exactly that
// text and "(Todos)" takes the filter away.
TEST_F(EntriesPageFixture, FilterBoxesOfTextColumnsOfferTheColumnsTexts)
{
    document.Apuntes[0].TIERS = "luz"; // the same payee in another case
    // Together with the plain "Mercadona" added next, this gives two payees where one begins with
    // the other, so a loose match would return two rows.
    document.Apuntes[2].TIERS = "Mercadona Centro";
    auto shop = std::make_unique<TApunte>();
    shop->DATE = encodeDate(2024, 1, 12);
    shop->TIERS = "Mercadona";
    shop->DEBIT = "3,00";
    document.AppendEntry(std::move(shop));
    document.Apuntes.DataSource->DataChanged();

    // Entries 0 and 3 now differ in case alone and yield one item, spelled as in entry 0.
    EXPECT_EQ(FilterChoices(document.Apuntes, ApunteTerceroCol),
              (QStringList{QStringLiteral("Gasolinera"),
                           QStringLiteral("luz"),
                           QStringLiteral("Mercadona"),
                           QStringLiteral("Mercadona Centro"),
                           QString::fromUtf8("Nómina")}));
    EXPECT_TRUE(FilterChoices(document.Apuntes, ApunteCatCol).isEmpty()) << "no category typed";
    EXPECT_TRUE(FilterChoices(document.Apuntes, ApunteGastoCol).isEmpty()) << "amounts have none";
    for (int column = 0; column < EntryColumnCount; ++column) {
        // The drop-down action is looked up by object name, filterChoices plus the column number,
        // so renaming it in the page makes this loop fail for the columns that offer choices.
        const bool offered = page->filterRow().edit(column)->findChild<QAction *>(
                                 QStringLiteral("filterChoices%1").arg(column))
                             != nullptr;
        EXPECT_EQ(offered, HasFilterChoices(column)) << column;
    }

    std::unique_ptr<QMenu> menu = page->filterRow().choicesMenu(ApunteTerceroCol);
    // These pointers belong to the menu, which must stay alive until the last trigger below.
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 7); // "(Todos)", a separator, five payees
    EXPECT_EQ(items[0]->text(), QStringLiteral("(Todos)"));
    items[4]->trigger(); // "Mercadona"
    EXPECT_EQ(page->filterRow().edit(ApunteTerceroCol)->text(), QStringLiteral("=Mercadona"));
    ASSERT_EQ(page->filter().rowCount(), 1) << "not \"Mercadona Centro\"";
    // The debit tells the added entry from entry 2, which has 12,50.
    EXPECT_EQ(page->filter().entryAt(0)->DEBIT, "3,00");
    items[0]->trigger();
    EXPECT_EQ(page->filterRow().edit(ApunteTerceroCol)->text(), QString());
    EXPECT_EQ(page->filter().rowCount(), 6);
}

TEST_F(EntriesPageFixture, FilterBoxesFollowTheirColumns)
{
    QHeaderView *header = page->view().horizontalHeader();
    QLineEdit *payeeBox = page->filterRow().edit(ApunteTerceroCol);
    // moveSection takes visual positions, so the column number is translated first.
    header->moveSection(header->visualIndex(ApunteTerceroCol), 0);
    // Section positions are relative to the header's viewport; adding the header's own x gives the
    // position the box should have.
    EXPECT_EQ(payeeBox->x(), header->x() + header->sectionViewportPosition(ApunteTerceroCol));
    EXPECT_EQ(payeeBox->width(), header->sectionSize(ApunteTerceroCol));
    page->setColumnVisible(ApunteTerceroCol, false);
    EXPECT_FALSE(payeeBox->isVisible());
}

TEST_F(EntriesPageFixture, LayoutStateKeepsOrderAndHiddenColumns)
{
    QHeaderView *header = page->view().horizontalHeader();
    header->moveSection(header->visualIndex(ApunteSaldoCol), 0);
    page->setColumnVisible(ApunteNotaCol, false);
    const QByteArray state = page->saveLayout();

    TDataObject other;
    EntriesPage restored(other);
    ASSERT_TRUE(restored.restoreLayout(state));
    EXPECT_EQ(restored.view().horizontalHeader()->logicalIndex(0), int(ApunteSaldoCol));
    EXPECT_FALSE(restored.isColumnVisible(ApunteNotaCol));
    EXPECT_TRUE(restored.isColumnVisible(ApunteTerceroCol));
    EXPECT_FALSE(restored.restoreLayout(QByteArray("basura")));
}

TEST_F(EntriesPageFixture, LayoutStateKeepsTheGrouping)
{
    QHeaderView *header = page->view().horizontalHeader();
    // Measured before grouping, as the reference for the width the column must regain.
    const int dateWidth = header->sectionSize(ApunteFechaCol);
    page->setGroupColumn(ApunteTerceroCol);
    const QByteArray state = page->saveLayout();

    TDataObject other;
    EntriesPage restored(other);
    ASSERT_TRUE(restored.restoreLayout(state));
    EXPECT_EQ(restored.groupColumn(), int(ApunteTerceroCol));
    // Grouped twice over (saved while grouped, grouped again on restoring),
    // the first column still comes back to the table at its own width.
    restored.setGroupColumn(-1);
    EXPECT_EQ(restored.view().horizontalHeader()->sectionSize(ApunteFechaCol), dateWidth);

    // Back to no grouping, which is kept too.
    ASSERT_TRUE(restored.restoreLayout(page->saveLayout()));
    // The restore just above put the grouping back on the second page, so the next one must
    // actively clear it; a layout that merely omitted the grouping would leave it set.
    page->setGroupColumn(-1);
    ASSERT_TRUE(restored.restoreLayout(page->saveLayout()));
    EXPECT_EQ(restored.groupColumn(), -1);

    // A layout stored by the earlier version: the header state alone.
    header->moveSection(header->visualIndex(ApunteSaldoCol), 0);
    ASSERT_TRUE(restored.restoreLayout(header->saveState()));
    EXPECT_EQ(restored.view().horizontalHeader()->logicalIndex(0), int(ApunteSaldoCol));
    EXPECT_EQ(restored.groupColumn(), -1);
}

TEST_F(EntriesPageFixture, ANarrowGridShrinksTheTextColumnsAndKeepsTheAmountsInView)
{
    QHeaderView *header = page->view().horizontalHeader();
    const int payeeWidth = page->preferredWidth(ApunteTerceroCol);
    const int debitWidth = header->sectionSize(ApunteGastoCol);

    page->resize(780, 400);
    // Lets pending resize and layout events run before widths are measured.
    QApplication::processEvents();
    const int viewport = page->view().viewport()->width();
    EXPECT_LE(header->length(), viewport) << "no sideways scrolling";
    EXPECT_LT(header->sectionSize(ApunteTerceroCol), payeeWidth);
    EXPECT_EQ(header->sectionSize(ApunteGastoCol), debitWidth) << "amounts keep their width";
    EXPECT_FALSE(page->footer().text(ApunteGastoCol).isEmpty());

    // The saved layout keeps the user's widths, not the squeezed ones.
    TDataObject other;
    EntriesPage restored(other);
    restored.resize(1400, 400);
    restored.show();
    // Saved while the page is still squeezed to 780, which is what makes the width check below
    // meaningful.
    ASSERT_TRUE(restored.restoreLayout(page->saveLayout()));
    QApplication::processEvents();
    EXPECT_EQ(restored.view().horizontalHeader()->sectionSize(ApunteTerceroCol), payeeWidth);

    // Room again: back to those widths.
    page->resize(1400, 400);
    QApplication::processEvents();
    EXPECT_EQ(header->sectionSize(ApunteTerceroCol), payeeWidth);
}

TEST_F(EntriesPageFixture, ContextMenuHoldsTheVisibleCommandsAfterAskingForTheirState)
{
    QAction shown(QStringLiteral("Ayuda"));
    QAction first(QStringLiteral("Modificar"));
    QAction hidden(QStringLiteral("Nuevo"));
    hidden.setVisible(false);
    // Null entries stand for separators. With the hidden action left out, the leading and trailing
    // ones vanish and the two in a row shrink to one.
    page->setContextActions({&hidden, nullptr, &shown, nullptr, nullptr, &first, nullptr});
    QSignalSpy asked(page.get(), &EntriesPage::contextMenuAboutToShow);

    QStringList captions;
    // Must be queued before the signal is emitted: the captions are read straight afterwards, so
    // the timer has to fire while the menu is open and running its own event loop. Closing the
    // menu lets the emit return.
    QTimer::singleShot(0, page.get(), [&captions] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        menu->close();
    });
    emit page->view().customContextMenuRequested(QPoint(10, 10));
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(
        captions,
        (QStringList{QStringLiteral("Ayuda"), QStringLiteral("-"), QStringLiteral("Modificar")}));
}

TEST_F(EntriesPageFixture, SearchWalksTheVisibleRowsAndStartsOverAfterTheLast)
{
    QSignalSpy enabling(page.get(), &EntriesPage::findNextEnabledChanged);
    EXPECT_TRUE(page->find(QStringLiteral("luz")));
    EXPECT_EQ(focusedRow(), 0);
    EXPECT_EQ(page->focusedEntry(), &document.Apuntes[0]);
    EXPECT_TRUE(page->findNextEnabled());
    EXPECT_EQ(enabling.count(), 1);
    // The position is the row where the next search begins: the match was on row 0, so 1.
    EXPECT_EQ(page->searchPosition(), 1);

    EXPECT_TRUE(page->findNext());
    EXPECT_EQ(focusedRow(), 3);
    // No wrapping within one run: past the second "Luz" nothing is found.
    EXPECT_FALSE(page->findNext());
    EXPECT_FALSE(page->findNextEnabled());
    EXPECT_EQ(page->searchPosition(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("No se ha encontrado"));
    EXPECT_EQ(messages.shown[0].detail, QStringLiteral("luz"));
    // The text "luz" is remembered after the failure, and findNext still works although
    // findNextEnabled is false.
    EXPECT_TRUE(page->findNext()); // from the top again
    EXPECT_EQ(focusedRow(), 0);
}

TEST_F(EntriesPageFixture, SearchEdgeCases)
{
    // A match on the last row sends the next search to the first.
    EXPECT_TRUE(page->find(QStringLiteral("gasolinera")));
    EXPECT_EQ(focusedRow(), 4);
    // One past row 4 would be 5, beyond the last row, so the position goes back to 0.
    EXPECT_EQ(page->searchPosition(), 0);

    // 12.5 finds the debit 12,50.
    EXPECT_TRUE(page->find(QStringLiteral("12.5")));
    EXPECT_EQ(page->focusedEntry(), &document.Apuntes[2]);

    // A position past the last visible row starts at the first.
    page->filter().setFilterText(ApunteTerceroCol, QStringLiteral("luz"));
    // Under the filter row 0 is entry 0 and row 1 is entry 3, so starting at 1 lands on the second
    // "Luz".
    page->setSearchPosition(1); // as after a page change
    EXPECT_TRUE(page->find(QStringLiteral("luz")));
    EXPECT_EQ(page->focusedEntry(), &document.Apuntes[3]);
    page->setSearchPosition(7);
    EXPECT_TRUE(page->find(QStringLiteral("luz")));
    EXPECT_EQ(page->focusedEntry(), &document.Apuntes[0]);
    page->searchTextEdited();
    EXPECT_EQ(page->searchPosition(), 0);

    // Blanks do nothing at all.
    const int before = focusedRow();
    EXPECT_FALSE(page->find(QStringLiteral("   ")));
    EXPECT_EQ(focusedRow(), before);
    // Neither the blank search nor the successful ones above raised a warning.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntriesPageFixture, FocusAndDoubleClick)
{
    EXPECT_EQ(page->focusedEntry(), nullptr);
    QSignalSpy focusChanges(page.get(), &EntriesPage::focusedEntryChanged);
    EXPECT_TRUE(page->focusEntry(document.Apuntes[2]));
    EXPECT_EQ(page->focusedEntry(), &document.Apuntes[2]);
    EXPECT_EQ(focusChanges.count(), 1);
    page->filter().setFilterText(ApunteTerceroCol, QStringLiteral("luz"));
    // "Mercadona" is filtered out, so it has no row to focus and the call reports false.
    EXPECT_FALSE(page->focusEntry(document.Apuntes[2]));

    QSignalSpy modify(page.get(), &EntriesPage::modifyRequested);
    emit page->view().doubleClicked(page->filter().index(0, 0));
    EXPECT_EQ(modify.count(), 1);
}

} // namespace
