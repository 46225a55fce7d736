/*
 * Answers what each page is called, when it shows, what it allows and which help it opens. The
 * functions keep no state and depend only on their arguments, so they can be asked again after any
 * change of page or account. Two tables are indexed by page number and must follow the order of
 * Pages.
 */
#include "session/PageRules.h"

#include "ports/HelpTopics.h"

#include <array>

namespace balanzo {
namespace {

// Too many topics would not compile, but a missing one would silently become 0, so a new page
// needs its topic here at the same position.
constexpr std::array<int, Pages::Count> kHelpTopics = {HelpTopic::EntriesPage,
                                                       HelpTopic::ChartsPage,
                                                       HelpTopic::ReportsPage,
                                                       HelpTopic::SchedulePage,
                                                       HelpTopic::BudgetPage,
                                                       HelpTopic::PayeesPage,
                                                       HelpTopic::CategoriesPage,
                                                       HelpTopic::TypesPage,
                                                       HelpTopic::NotesPage};

} // namespace

QString PageCaption(int page)
{
    static const std::array<const char *, Pages::Count> captions = {"Cuenta",
                                                                    "Gráficos",
                                                                    "Informes",
                                                                    "Vencimientos",
                                                                    "Presupuesto",
                                                                    "Terceros",
                                                                    "Categorías",
                                                                    "Tipos",
                                                                    "Notas"};
    // The range is tested before the cast: -1 turned into size_t would be a huge index.
    return page >= 0 && page < Pages::Count ? QString::fromUtf8(captions[size_t(page)]) : QString();
}

bool PageVisible(int page, bool accountOpen)
{
    // With no account open, page 5 shows and page 4 does not; -1 and 9 never show.
    return page >= Pages::Payees ? page < Pages::Count : accountOpen && page >= 0;
}

PageCommands CommandsFor(int page, bool accountOpen)
{
    PageCommands commands;
    // This and reconcile ignore accountOpen, as PageVisible already hides the entries page without
    // an account.
    commands.searchWindow = page == Pages::Entries;
    commands.reconcile = page == Pages::Entries;
    commands.parameters = accountOpen;
    commands.alerts = accountOpen;
    // The shared lists can be printed without an account: Payees then gives print true but
    // parameters false.
    commands.print = accountOpen || page >= Pages::Payees;
    commands.valueDate = page != Pages::Budget;
    commands.accountChecklist
        = page == Pages::Charts || page == Pages::Reports || page == Pages::Budget;
    return commands;
}

int HelpTopicFor(int page)
{
    // A number outside the pages, such as -1 or 9, opens the help index.
    return page >= 0 && page < Pages::Count ? kHelpTopics[size_t(page)] : HelpTopic::Index;
}

} // namespace balanzo
