#include "session/PageRules.h"

#include <array>

namespace balanzo {
namespace {

constexpr std::array<int, PageCount> kHelpTopics
    = {401, 601, 701, 801, 901, 1001, 1101, 1201, 1401};

} // namespace

QString PageCaption(int page)
{
    static const std::array<const char *, PageCount> captions = {"Cuenta",
                                                                 "Gráficos",
                                                                 "Informes",
                                                                 "Vencimientos",
                                                                 "Presupuesto",
                                                                 "Terceros",
                                                                 "Categorías",
                                                                 "Tipos",
                                                                 "Notas"};
    return page >= 0 && page < PageCount ? QString::fromUtf8(captions[size_t(page)]) : QString();
}

bool PageVisible(int page, bool accountOpen)
{
    return page >= PayeesPage ? page < PageCount : accountOpen && page >= 0;
}

PageCommands CommandsFor(int page, bool accountOpen)
{
    PageCommands commands;
    commands.searchWindow = page == EntriesPage;
    commands.reconcile = page == EntriesPage;
    commands.parameters = accountOpen;
    commands.alerts = accountOpen;
    commands.print = accountOpen || page >= PayeesPage;
    commands.valueDate = page != BudgetPage;
    commands.accountChecklist = page == ChartsPage || page == ReportsPage || page == BudgetPage;
    return commands;
}

int HelpTopicFor(int page)
{
    return page >= 0 && page < PageCount ? kHelpTopics[size_t(page)] : 1801;
}

} // namespace balanzo
