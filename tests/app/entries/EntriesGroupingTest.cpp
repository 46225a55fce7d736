#include "app/ui/entries/EntriesPage.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

QString money(const char *amount)
{
    return QString::fromUtf8(amount) + QString::fromUtf8(" €");
}

struct Row
{
    int year;
    int month;
    int day;
    const char *payee;
    const char *debit;
    const char *credit;
};

// What one group shows: its value, how many entries, and its sums.
struct ExpectedGroup
{
    const char *text;
    int count;
    const char *debit;
    const char *credit;
};

// Entries over three months, appended out of date order; month names sort
// differently from the months themselves.
class EntriesGroupingFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Row rows[] = {
            {2012, 12, 15, "Mercadona", "12,50", ""},
            {2012, 11, 3, "Luz", "40,00", ""},
            {2013, 1, 2, "Mercadona", "20,00", ""},
            {2012, 11, 20, "Nómina", "", "1500,00"},
            {2012, 12, 1, "Luz", "35,50", ""},
        };
        for (const Row &row : rows) {
            auto entry = std::make_unique<TApunte>();
            entry->DATE = encodeDate(row.year, row.month, row.day);
            entry->TIERS = ansi(row.payee);
            entry->DEBIT = row.debit;
            entry->CREDIT = row.credit;
            document.AppendEntry(std::move(entry));
        }
        page = std::make_unique<EntriesPage>(document);
        page->resize(900, 400);
        page->show();
    }

    EntriesGroupModel &groups() { return page->groupModel(); }

    // Every group as expected, in order, with each entry under its value and
    // the sums on the group's last row.
    void expectGroups(const std::vector<ExpectedGroup> &expected)
    {
        const int column = groups().groupColumn();
        ASSERT_EQ(groups().rowCount(), int(expected.size()));
        for (int g = 0; g < int(expected.size()); ++g) {
            SCOPED_TRACE(expected[size_t(g)].text);
            const ExpectedGroup &want = expected[size_t(g)];
            const QString text = QString::fromUtf8(want.text);
            const QModelIndex heading = groups().index(g, 0);
            EXPECT_EQ(groups().groupText(g), text);
            EXPECT_EQ(heading.data().toString(),
                      QStringLiteral("%1: %2 (%3)")
                          .arg(EntryColumnCaption(column), text)
                          .arg(want.count));
            EXPECT_EQ(groups().entryAt(heading), nullptr);
            ASSERT_EQ(groups().rowCount(heading), want.count + 1);
            for (int row = 0; row < want.count; ++row) {
                const TApunte *entry = groups().entryAt(groups().index(row, 0, heading));
                ASSERT_NE(entry, nullptr);
                EXPECT_EQ(EntryGroupText(*entry, column), text);
            }
            const int totalRow = want.count;
            EXPECT_TRUE(groups().isTotalRow(groups().index(totalRow, 0, heading)));
            EXPECT_EQ(groups().entryAt(groups().index(totalRow, 0, heading)), nullptr);
            EXPECT_EQ(groups().index(totalRow, ApunteGastoCol, heading).data().toString(),
                      money(want.debit));
            EXPECT_EQ(groups().index(totalRow, ApunteIngresoCol, heading).data().toString(),
                      money(want.credit));
            EXPECT_EQ(groups().index(totalRow, ApunteTerceroCol, heading).data().toString(),
                      QString());
        }
    }

    TDataObject document;
    std::unique_ptr<EntriesPage> page;
};

TEST_F(EntriesGroupingFixture, GroupsByMonthOrPayeeWithTheirOwnSums)
{
    struct Case
    {
        int column;
        std::vector<ExpectedGroup> groups;
    };
    const Case cases[] = {
        // Months in calendar order, not by name.
        {ApunteFechaCol,
         {{"noviembre 2012", 2, "40,00", "1.500,00"},
          {"diciembre 2012", 2, "48,00", "0,00"},
          {"enero 2013", 1, "20,00", "0,00"}}},
        {ApunteTerceroCol,
         {{"Luz", 2, "75,50", "0,00"},
          {"Mercadona", 2, "32,50", "0,00"},
          {"Nómina", 1, "0,00", "1.500,00"}}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(EntryColumnCaption(test.column).toStdString());
        page->setGroupColumn(test.column);
        EXPECT_EQ(page->groupColumn(), test.column);
        EXPECT_TRUE(page->groupView().isVisible());
        EXPECT_FALSE(page->view().isVisible());
        expectGroups(test.groups);
        // Every group starts open; the page footer still sums everything.
        for (int g = 0; g < groups().groupCount(); ++g)
            EXPECT_TRUE(page->groupView().isExpanded(groups().groupIndex(g)));
        EXPECT_EQ(page->footer().text(ApunteGastoCol), money("108,00"));
    }
}

TEST_F(EntriesGroupingFixture, FilterAndNewEntriesRebuildTheGroups)
{
    page->setGroupColumn(ApunteFechaCol);
    // The user closes December; the group stays closed as the rows change.
    page->groupView().collapse(groups().groupIndex(1));

    page->filterRow().edit(ApunteTerceroCol)->setText(QStringLiteral("luz"));
    expectGroups({{"noviembre 2012", 1, "40,00", "0,00"}, {"diciembre 2012", 1, "35,50", "0,00"}});
    EXPECT_EQ(page->footer().text(ApunteGastoCol), money("75,50"));
    EXPECT_TRUE(page->groupView().isExpanded(groups().groupIndex(0)));
    EXPECT_FALSE(page->groupView().isExpanded(groups().groupIndex(1)));

    // Nothing passes the filter: no groups at all.
    page->filterRow().edit(ApunteTerceroCol)->setText(QStringLiteral("agua"));
    EXPECT_EQ(groups().rowCount(), 0);

    page->filter().clearFilters();
    auto entry = std::make_unique<TApunte>();
    entry->DATE = encodeDate(2012, 11, 28);
    entry->TIERS = "Agua";
    entry->DEBIT = "9,99";
    document.AppendEntry(std::move(entry));
    document.Apuntes.DataSource->DataChanged();
    expectGroups({{"noviembre 2012", 3, "49,99", "1.500,00"},
                  {"diciembre 2012", 2, "48,00", "0,00"},
                  {"enero 2013", 1, "20,00", "0,00"}});
    EXPECT_FALSE(page->groupView().isExpanded(groups().groupIndex(1)));
}

TEST_F(EntriesGroupingFixture, FocusAndSearchFollowTheGroupedRows)
{
    page->setGroupColumn(ApunteTerceroCol);
    // The heading row is no entry.
    page->groupView().setCurrentIndex(groups().groupIndex(0));
    EXPECT_EQ(page->focusedEntry(), nullptr);

    // The search walks the rows group by group: both "Luz" entries, the
    // December "Mercadona", then "Nómina"; a closed group opens on a match.
    page->groupView().collapse(groups().groupIndex(2));
    const struct
    {
        const char *payee;
        int month;
    } matches[] = {{"Luz", 11}, {"Luz", 12}, {"Mercadona", 12}, {"Nómina", 11}};
    ASSERT_TRUE(page->find(QStringLiteral("2012")));
    for (size_t i = 0; i < std::size(matches); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            ASSERT_TRUE(page->findNext());
        }
        const TApunte *entry = page->focusedEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->TIERS, ansi(matches[i].payee));
        EXPECT_EQ(decodeDate(entry->DATE).month, matches[i].month);
    }
    EXPECT_TRUE(page->groupView().isExpanded(groups().groupIndex(2)));
    // The match was on the last row shown: the next search starts over.
    EXPECT_EQ(page->searchPosition(), 0);

    // Focus survives a rebuild and can be set from outside.
    const TApunte &mercadona = document.Apuntes.at(2);
    ASSERT_TRUE(page->focusEntry(mercadona));
    page->filterRow().edit(ApunteTerceroCol)->setText(QStringLiteral("m*"));
    EXPECT_EQ(page->focusedEntry(), &mercadona);
}

TEST_F(EntriesGroupingFixture, NoGroupingRestoresTheTable)
{
    const TApunte &luz = document.Apuntes.at(4);
    ASSERT_TRUE(page->focusEntry(luz));
    page->setGroupColumn(ApunteFechaCol);
    EXPECT_EQ(page->focusedEntry(), &luz);
    // A column hidden and the filter set while grouped stay so afterwards.
    page->setColumnVisible(ApunteNotaCol, false);
    page->filterRow().edit(ApunteTerceroCol)->setText(QStringLiteral("luz"));

    page->setGroupColumn(-1);
    EXPECT_EQ(page->groupColumn(), -1);
    EXPECT_TRUE(page->view().isVisible());
    EXPECT_FALSE(page->groupView().isVisible());
    EXPECT_EQ(groups().rowCount(), 0);
    EXPECT_EQ(page->focusedEntry(), &luz);
    EXPECT_FALSE(page->isColumnVisible(ApunteNotaCol));
    EXPECT_TRUE(page->view().horizontalHeader()->isSectionHidden(ApunteNotaCol));
    EXPECT_EQ(page->filter().rowCount(), 2);
    EXPECT_EQ(page->footer().text(ApunteGastoCol), money("75,50"));
    // The filter box sits over the table's column again.
    QHeaderView *header = page->view().horizontalHeader();
    EXPECT_EQ(page->filterRow().edit(ApunteTerceroCol)->x(),
              header->x() + header->sectionViewportPosition(ApunteTerceroCol));
    // Out-of-range columns mean no grouping.
    page->setGroupColumn(EntryColumnCount);
    EXPECT_EQ(page->groupColumn(), -1);
}

} // namespace
