// What "&Imprimir" prints from the entries page: the period chosen over the
// whole list, or exactly the rows the grid shows under its filter.
#include "app/ui/entries/EntriesColumns.h"
#include "app/ui/entries/EntriesPage.h"
#include "app/ui/entries/EntryCommands.h"
#include "app/ui/print/PrintForm.h"
#include "config/ProgramOptions.h"
#include "engine/Balances.h"
#include "model/CategoryTree.h"
#include "support/EntryBuilder.h"
#include "support/FakeAccountView.h"
#include "support/ScriptedMessages.h"
#include "support/TestWindowContext.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace balanzo {
namespace {

// Sets up an entries page over four entries. Each test filters the grid, asks EntryCommands for
// its print request, turns the choices into a listing for a paper, and reads the payees back from
// the finished pages.
class EntriesPrintRequestTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The dates and payees are chosen so that the two ways of printing differ. March holds one
        // Mercadona and one Repsol entry, while the Mercadona filter keeps one entry of March and
        // one of April.
        test::Entry(encodeDate(2026, 2, 27)).payee("Repsol").debit("50,00").addTo(document);
        test::Entry(encodeDate(2026, 3, 2)).payee("Mercadona").debit("82,35").addTo(document);
        test::Entry(encodeDate(2026, 3, 9)).payee("Repsol").debit("40,00").addTo(document);
        test::Entry(encodeDate(2026, 4, 1)).payee("Mercadona").debit("12,00").addTo(document);
        ComputeBalances(document, "");
        window = std::make_unique<test::TestWindowContext>(
            document, categories, messages, busy, options, home.path(), [] {
                return QStringLiteral("Casa");
            });
        // The host's callbacks are stubs with fixed answers, so only the filter and the print
        // choices vary between the tests.
        commands = std::make_unique<EntryCommands>(window->context(),
                                                   EntriesHost{[] { return true; },
                                                               [] { return true; },
                                                               [](bool) {},
                                                               [] { return NoDate; },
                                                               [] {},
                                                               [] {
                                                               }},
                                                   &host);
    }

    // The payees the listing prints, in its order.
    static std::vector<std::string> printedPayees(const PrintJob &job)
    {
        std::vector<std::string> payees;
        for (const PrintPage &page : job.pages) {
            for (const PrintItem &item : page.items) {
                const auto *text = std::get_if<PrintText>(&item);
                // Payees are recognised by position alone: text at exactly x 70 and lower than y
                // 20, which leaves out anything printed higher on the page. If a layout moves that
                // column, this returns an empty list rather than failing here.
                if (text && text->x == 70 && text->y > 20)
                    payees.push_back(text->text);
            }
        }
        return payees;
    }

    // Members are destroyed in reverse order, so commands goes before the host and window it uses,
    // and window before the document, messages and options it was given. Keep that order when
    // adding members.
    test::ScopedHome home;
    TDataObject document;
    TCategoryTree categories;
    test::ScriptedMessages messages;
    test::FakeAccountView busy;
    ProgramOptions options;
    std::unique_ptr<test::TestWindowContext> window;
    QWidget host;
    std::unique_ptr<EntryCommands> commands;
};

TEST_F(EntriesPrintRequestTest, APeriodListsTheWholeListsEntriesOfThatPeriod)
{
    commands->page().filter().setFilterText(ApunteTerceroCol, QStringLiteral("Mercadona"));
    const std::optional<PrintRequest> request = commands->printRequest();
    // Checks both the request and the function inside it, since calling an empty std::function
    // throws.
    ASSERT_TRUE(request && request->entries);
    EXPECT_EQ(request->documentName, QStringLiteral("Casa"));
    EntriesPrintChoices choices;
    choices.period.year = 2026;
    choices.period.periodIndex = 3; // "Marzo"
    choices.layout = EntriesLayout::Categories;
    // The first call fixes the choices and gives back a maker; the second lays the listing out for
    // one paper.
    const PrintJob job = request->entries(choices)(kPaperA4);
    // Print texts are single-byte strings, so the accented letter is written as one byte, \xf3.
    EXPECT_EQ(job.title, "Impresi\xf3n :Casa.lgr");
    EXPECT_EQ(printedPayees(job), (std::vector<std::string>{"Mercadona", "Repsol"}))
        << "the grid's filter does not narrow a period";
}

TEST_F(EntriesPrintRequestTest, TheShownEntriesAreTheGridsRows)
{
    commands->page().filter().setFilterText(ApunteTerceroCol, QStringLiteral("Mercadona"));
    EntriesPrintChoices choices;
    // No period is set. The result holds the entries of 2 March and 1 April, so the rows come from
    // the grid and not from a month.
    choices.shownEntries = true;
    choices.layout = EntriesLayout::Notes;
    const PrintJob job = commands->printRequest()->entries(choices)(kPaperLetter);
    EXPECT_EQ(printedPayees(job), (std::vector<std::string>{"Mercadona", "Mercadona"}));
}

} // namespace
} // namespace balanzo
