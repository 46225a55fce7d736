// The main window's nine pages and what each one allows: which ribbon tabs
// show, which commands are enabled, which help topic F1 opens.
#pragma once

#include <QString>

namespace balanzo {

// The page numbers, which are also the ribbon tabs' numbers.
struct Pages
{
    enum : int { Entries = 0, Charts, Reports, Schedule, Budget, Payees, Categories, Types, Notes };
    static constexpr int Count = 9;
};

// "Cuenta", "Gráficos", ... "Notas".
QString PageCaption(int page);

// The account's own pages (0 to 4) show only while an account is open; the
// shared lists (5 to 8) always.
bool PageVisible(int page, bool accountOpen);

struct PageCommands
{
    bool searchWindow = false; // the "Apunte" group's corner button
    bool reconcile = false;    // "Conciliar"
    bool parameters = false;   // "Parámetros"
    bool alerts = false;       // "Alertas"
    bool print = false;        // "&Imprimir"
    bool valueDate = true;     // the period's "Fecha valor"
    bool accountChecklist = false;
};

PageCommands CommandsFor(int page, bool accountOpen);

int HelpTopicFor(int page);

} // namespace balanzo
