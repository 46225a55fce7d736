/*
 * Builds the main window's pages and joins them by signals, so that no page needs to know the
 * window's class or look for another page. Pages reach the window through callbacks that capture
 * the PageHost, which are asked again at each use and so give the current page, period or
 * password. What one page asks of another, such as turning an entry into a scheduled one or a
 * budget line, is connected here directly. The host is captured by reference throughout, so it
 * must outlive the pages. The order of construction matters: a page or helper has to exist before
 * the connection or constructor that uses it.
 */
#include "app/ui/shell/PageTable.h"

#include "app/ui/analysis/AccountPoolKeeper.h"
#include "app/ui/analysis/ReportPage.h"
#include "app/ui/budget/BudgetPage.h"
#include "app/ui/charts/ChartPage.h"
#include "app/ui/entries/EntriesPage.h"
#include "app/ui/entries/EntryCommands.h"
#include "app/ui/notes/NotesPage.h"
#include "app/ui/notes/SpellChecker.h"
#include "app/ui/ports/PasswordDialog.h"
#include "app/ui/reference/CategoriesPage.h"
#include "app/ui/reference/PayeesPage.h"
#include "app/ui/reference/TypesPage.h"
#include "app/ui/schedule/SchedulePage.h"
#include "config/Folders.h"
#include "config/ProgramOptions.h"

#include <QWidget>

namespace balanzo {

namespace {

// The shared lists' pages: "Ver las operaciones" and a change of the lists
// go to the window, which shows them on the other pages.
template<typename Page>
Page *sharedListsPage(PageHost &host, Page *page)
{
    // The page is both sender and context object, so the connection goes when the page does. The
    // template works for any page with these two signals, and returns the page with its own type
    // so that the caller can still store it as such.
    QObject::connect(page,
                     &Page::viewOperationsRequested,
                     page,
                     [&host](const EntryFilterTexts &filters, const QString &nothingSelected) {
                         host.viewOperations(filters, nothingSelected);
                     });
    QObject::connect(page, &Page::listsChanged, page, [&host] { host.referenceListsChanged(); });
    return page;
}

} // namespace

// The entries come first because the schedule and the budget connect to them. The spell checker
// precedes the notes, the pool precedes the three pages that share it, and the schedule precedes
// the budget that listens to it.
PageSet BuildPages(PageHost &host, QWidget *parent)
{
    const WindowContext &context = host.windowContext();
    PageSet set;

    // The entries take a set of callbacks instead of the host. The first is true only while their
    // page is showing with an account open; the second asks about the account alone, whichever
    // page shows.
    set.entries = new EntryCommands(
        context,
        EntriesHost{[&host] { return host.currentPage() == Pages::Entries && host.accountOpen(); },
                    [&host] { return host.accountOpen(); },
                    [&host](bool sortFirst) { host.refreshBalances(sortFirst); },
                    [&host] { return host.reconciliationDate(); },
                    [&host] { host.referenceListsChanged(); },
                    [&host] {
                        host.entryFocusChanged();
                    }},
        host.hostWindow());
    set.pages[Pages::Entries] = set.entries;

    auto *payees = new PayeesPage(context.document, context.categories, context.messages, parent);
    // The option is read once, while building. A later change of it reaches the page only through
    // another call of setCompleteLists.
    payees->setCompleteLists(context.options.completeLists);
    set.pages[Pages::Payees] = sharedListsPage(host, payees);
    set.pages[Pages::Categories] = sharedListsPage(
        host, new CategoriesPage(context.categories, context.document, context.messages, parent));
    set.pages[Pages::Types]
        = sharedListsPage(host, new TypesPage(context.document, context.messages, parent));
    // Owned by the set, while the notes page is handed a reference. Moving the set moves just the
    // pointer, so the checker itself stays at the same address.
    set.spelling = std::make_unique<SpellChecker>(SpellChecker::spanishDictionary());
    set.notes = sharedListsPage(host,
                                new NotesPage(context.document,
                                              context.messages,
                                              context.options,
                                              context.folders.notes,
                                              *set.spelling,
                                              parent));
    set.pages[Pages::Notes] = set.notes;
    // These four are the pages flagged to read the shared lists again. A new page that shows them
    // must be added here, or it keeps the old lists.
    for (int page : {Pages::Payees, Pages::Categories, Pages::Types, Pages::Notes})
        set.showsSharedLists[size_t(page)] = true;

    set.schedule = new SchedulePage(context, parent);
    set.pages[Pages::Schedule] = set.schedule;
    QObject::connect(
        set.schedule, &SchedulePage::entriesChanged, set.entries, &EntryCommands::entriesChanged);
    QObject::connect(set.schedule, &SchedulePage::listsChanged, set.schedule, [&host] {
        host.referenceListsChanged();
    });
    // The entry is dereferenced at once, so whoever emits the signal must pass a real entry, never
    // null. The same holds for adding to the budget below.
    QObject::connect(
        set.entries,
        &EntryCommands::addAsScheduledRequested,
        set.schedule,
        [schedule = set.schedule](const TApunte *entry) { schedule->addFromEntry(*entry); });

    // One pool serves the charts, the report and the budget. The password is fetched through the
    // callback when needed, so it follows the account opened last.
    set.pool = new AccountPoolKeeper(
        context,
        std::make_unique<QtPasswordDialog>(host.hostWindow()),
        [&host] { return host.lastPassword(); },
        parent);
    set.charts = new ChartPage(
        context, *set.pool, [&host] { return host.period(); }, parent);
    set.pages[Pages::Charts] = set.charts;
    set.usesPeriod[Pages::Charts] = true;
    set.report = new ReportPage(
        context, *set.pool, [&host] { return host.period(); }, parent);
    set.pages[Pages::Reports] = set.report;
    set.usesPeriod[Pages::Reports] = true;
    // Connected by hand because, unlike the shared lists' pages, only the request to view
    // operations is passed on for the report.
    QObject::connect(set.report,
                     &ReportPage::viewOperationsRequested,
                     set.report,
                     [&host](const EntryFilterTexts &filters, const QString &nothingSelected) {
                         host.viewOperations(filters, nothingSelected);
                     });

    set.budget = new BudgetPage(
        context, [&host] { return host.period(); }, parent);
    // The budget receives the pool through a setter rather than its constructor, so this call must
    // not be lost when the construction changes.
    set.budget->setPool(*set.pool);
    set.pages[Pages::Budget] = set.budget;
    set.usesPeriod[Pages::Budget] = true;
    QObject::connect(set.schedule, &SchedulePage::budgetChanged, set.budget, &BudgetPage::refresh);
    QObject::connect(set.budget, &BudgetPage::listsChanged, set.budget, [&host] {
        host.referenceListsChanged();
    });
    // A budget line's dates are a span the filter row says in "Fecha".
    auto budgetDates = std::make_shared<DateRange>();
    // The budget sends its request in two signals: first the dates, which are kept here, then the
    // filters, which pick them up. Emitting them the other way round would filter by the previous
    // contents of budgetDates. Both lambdas hold the shared pointer, so the range lives as long as
    // either connection.
    QObject::connect(set.budget,
                     &BudgetPage::viewOperationsDates,
                     set.budget,
                     [budgetDates](TDateTime from, TDateTime to) {
                         *budgetDates = {from, to};
                     });
    QObject::connect(
        set.budget,
        &BudgetPage::viewOperationsRequested,
        set.budget,
        [&host, budgetDates](EntryFilterTexts filters, const QString &nothingSelected) {
            // The filters arrive by value so that the date column can be replaced, whatever it
            // held. The range is then cleared, so dates from one budget line can't carry over into
            // the next request.
            filters[ApunteFechaCol] = DateRangeCondition(budgetDates->from, budgetDates->to);
            *budgetDates = {};
            host.viewOperations(filters, nothingSelected);
        });
    QObject::connect(set.entries,
                     &EntryCommands::addToBudgetRequested,
                     set.budget,
                     [budget = set.budget](const TApunte *entry) { budget->addEntry(*entry); });
    return set;
}

} // namespace balanzo
