/*
 * Pins down which pages are visible with and without an open account, which commands each page
 * offers, and which help topic it leads to. The rules are plain functions of a page index and an
 * account flag, so no window or session is needed.
 */
#include "session/PageRules.h"

#include "support/QtPrinters.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace balanzo;

TEST(PageRules, WithoutAnAccountOnlyTheSharedListsShow)
{
    QStringList withoutAccount, withAccount;
    // Captions are gathered in index order, so the comparisons below fix the order of the pages as
    // well as their presence.
    for (int page = 0; page < Pages::Count; ++page) {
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
    // The index just below the first page and the one just past the last are both refused, even
    // with an account open.
    EXPECT_FALSE(PageVisible(-1, true));
    EXPECT_FALSE(PageVisible(Pages::Count, true));
}

TEST(PageRules, CommandsFollowThePageAndTheAccount)
{
    // One row of the table. The inner braces fill PageCommands in the order its fields are
    // declared, so adding or moving a field there means revising each row.
    struct Case
    {
        int page;
        bool account;
        PageCommands expected;
    };
    const Case cases[] = {
        {Pages::Entries, true, {true, true, true, true, true, true, false}},
        {Pages::Charts, true, {false, false, true, true, true, true, true}},
        {Pages::Budget, true, {false, false, true, true, true, false, true}},
        {Pages::Notes, false, {false, false, false, false, true, true, false}},
        {Pages::Payees, true, {false, false, true, true, true, true, false}},
    };
    for (const Case &c : cases) {
        const PageCommands got = CommandsFor(c.page, c.account);
        // Compared field by field so that a failure names the command, with the page number added
        // to identify the row.
        EXPECT_EQ(got.searchWindow, c.expected.searchWindow) << c.page;
        EXPECT_EQ(got.reconcile, c.expected.reconcile) << c.page;
        EXPECT_EQ(got.parameters, c.expected.parameters) << c.page;
        EXPECT_EQ(got.alerts, c.expected.alerts) << c.page;
        EXPECT_EQ(got.print, c.expected.print) << c.page;
        EXPECT_EQ(got.valueDate, c.expected.valueDate) << c.page;
        EXPECT_EQ(got.accountChecklist, c.expected.accountChecklist) << c.page;
    }
    EXPECT_EQ(HelpTopicFor(Pages::Entries), 401);
    EXPECT_EQ(HelpTopicFor(Pages::Notes), 1401);
}
