#include "session/PageRules.h"

#include "support/QtPrinters.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace balanzo;

TEST(PageRules, WithoutAnAccountOnlyTheSharedListsShow)
{
    QStringList withoutAccount, withAccount;
    for (int page = 0; page < PageCount; ++page) {
        if (PageVisible(page, false))
            withoutAccount << PageCaption(page);
        if (PageVisible(page, true))
            withAccount << PageCaption(page);
    }
    EXPECT_EQ(withoutAccount,
              (QStringList{QStringLiteral("Terceros"),
                           QString::fromUtf8("Categorías"),
                           QStringLiteral("Tipos"),
                           QStringLiteral("Notas")}));
    EXPECT_EQ(withAccount.size(), 9);
    EXPECT_EQ(withAccount.first(), QStringLiteral("Cuenta"));
    EXPECT_FALSE(PageVisible(-1, true));
    EXPECT_FALSE(PageVisible(PageCount, true));
}

TEST(PageRules, CommandsFollowThePageAndTheAccount)
{
    struct Case
    {
        int page;
        bool account;
        PageCommands expected;
    };
    const Case cases[] = {
        {EntriesPage, true, {true, true, true, true, true, true, false}},
        {ChartsPage, true, {false, false, true, true, true, true, true}},
        {BudgetPage, true, {false, false, true, true, true, false, true}},
        {NotesPage, false, {false, false, false, false, true, true, false}},
        {PayeesPage, true, {false, false, true, true, true, true, false}},
    };
    for (const Case &c : cases) {
        const PageCommands got = CommandsFor(c.page, c.account);
        EXPECT_EQ(got.searchWindow, c.expected.searchWindow) << c.page;
        EXPECT_EQ(got.reconcile, c.expected.reconcile) << c.page;
        EXPECT_EQ(got.parameters, c.expected.parameters) << c.page;
        EXPECT_EQ(got.alerts, c.expected.alerts) << c.page;
        EXPECT_EQ(got.print, c.expected.print) << c.page;
        EXPECT_EQ(got.valueDate, c.expected.valueDate) << c.page;
        EXPECT_EQ(got.accountChecklist, c.expected.accountChecklist) << c.page;
    }
    EXPECT_EQ(HelpTopicFor(EntriesPage), 401);
    EXPECT_EQ(HelpTopicFor(NotesPage), 1401);
}
