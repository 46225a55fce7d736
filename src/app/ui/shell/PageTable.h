// The main window's pages, in the order of their ribbon tabs (the Pages
// numbers of session/PageRules.h). BuildPages makes each page and wires it
// to the window and to the other pages; the window then routes to them as
// ProgramPage. A new page is one entry in BuildPages and its own files.
#pragma once

#include "app/ui/entries/EntriesFilter.h"
#include "app/ui/shell/ProgramPage.h"
#include "app/ui/shell/WindowContext.h"
#include "model/AccountPeriod.h"
#include "model/Dates.h"
#include "session/PageRules.h"

#include <array>
#include <memory>

class QWidget;

namespace balanzo {

class AccountPoolKeeper;
class BudgetPage;
class ChartPage;
class EntryCommands;
class NotesPage;
class ReportPage;
class SchedulePage;
class SpellChecker;
struct TApunte;

// What the pages ask of the main window.
class PageHost
{
public:
    virtual ~PageHost() = default;

    virtual const WindowContext &windowContext() const = 0;
    virtual QWidget *hostWindow() = 0;
    virtual bool accountOpen() const = 0;
    virtual int currentPage() const = 0;
    // A balance refresh over the open account, the entries sorted first
    // when asked.
    virtual void refreshBalances(bool sortFirst) = 0;
    // The reconciliation window's statement date.
    virtual TDateTime reconciliationDate() const = 0;
    // The shared lists changed: the pages that show them read them again.
    virtual void referenceListsChanged() = 0;
    // "Ver las operaciones": the entries page shows what the filter lets
    // through, or the warning of why not.
    virtual bool viewOperations(const EntryFilterTexts &filters, const QString &nothingSelected)
        = 0;
    // The focused entry changed: the countervalue caption follows it.
    virtual void entryFocusChanged() = 0;
    // The period the analysis pages and the budget work on.
    virtual PeriodSelection period() const = 0;
    // The password of the account opened last: the accounts it protects
    // pool without asking.
    virtual AnsiString lastPassword() const = 0;
};

struct PageSet
{
    // Every page by its number; null for a page not built yet.
    std::array<ProgramPage *, Pages::Count> pages{};
    // Pages that show the shared lists (payees, categories, types, notes):
    // they read them again after every change.
    std::array<bool, Pages::Count> showsSharedLists{};
    // Pages that carry the "Periodo" group after their own.
    std::array<bool, Pages::Count> usesPeriod{};

    // The pages the window itself talks to.
    EntryCommands *entries = nullptr;
    NotesPage *notes = nullptr;
    SchedulePage *schedule = nullptr;
    BudgetPage *budget = nullptr;
    ChartPage *charts = nullptr;
    ReportPage *report = nullptr;
    // The accounts ticked on the analysis pages, pooled.
    AccountPoolKeeper *pool = nullptr;
    // The notes' spell check; it outlives the notes page.
    std::unique_ptr<SpellChecker> spelling;
};

PageSet BuildPages(PageHost &host, QWidget *parent);

} // namespace balanzo
