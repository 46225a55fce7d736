// The help topic of each window and command: the help page "<topic>.html".
#pragma once

namespace balanzo::HelpTopic {

// Main window, by page.
inline constexpr int EntriesPage = 401;
// The number is also the page's file name, 601 standing for "601.html", so changing it means
// renaming the page too.
inline constexpr int ChartsPage = 601;
inline constexpr int ReportsPage = 701;
inline constexpr int SchedulePage = 801;
inline constexpr int BudgetPage = 901;
inline constexpr int PayeesPage = 1001;
inline constexpr int CategoriesPage = 1101;
inline constexpr int TypesPage = 1201;
inline constexpr int NotesPage = 1401;
inline constexpr int Index = 1801;
// The numbers follow no sequence and leave gaps (403, 405, 407), so a new topic needs a value that
// no other constant here holds, or two windows would share a page.
inline constexpr int AccountParameters = 402;
inline constexpr int Reconciliation = 403;
inline constexpr int Archiving = 405;
inline constexpr int DelimitedImport = 407;
inline constexpr int Export = 410;
inline constexpr int CurrencyConversion = 411;
inline constexpr int AllBalances = 412;
inline constexpr int Aeb43Import = 413;
// New and existing entries have separate topics, so the caller must choose between 501 and 502.
inline constexpr int NewEntry = 501;
inline constexpr int ExistingEntry = 502;
inline constexpr int EntryDetails = 505;
inline constexpr int Search = 301;
inline constexpr int Replace = 302;
inline constexpr int Backup = 207;
inline constexpr int Restore = 208;
inline constexpr int Printing = 211;
inline constexpr int LoanSimulator = 1301;
inline constexpr int ProgramOptions = 1501;
inline constexpr int Alerts = 1901;

} // namespace balanzo::HelpTopic
