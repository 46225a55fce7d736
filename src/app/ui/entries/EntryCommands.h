// The entries page with its commands: the ribbon group "Apunte" (new,
// modify, delete, duplicate, point, unpoint, the search box, "Buscar
// siguiente", "Reemplazar", "Buscar un registro"), the grid's context menu,
// the entry form and the search and replace windows. Each command acts on
// the focused entry through the rules, then the grid and the balances
// follow.
#pragma once

#include "app/ui/entries/EntriesFilter.h"
#include "app/ui/shell/ProgramPage.h"
#include "app/ui/shell/WindowContext.h"
#include "engine/EntryRules.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QLineEdit;

namespace balanzo {

class EntriesPage;
class TFormEdit;
class TFormReplace;
class TForm_Search;
struct TApunte;

// What the commands need of the main window besides the shared context.
struct EntriesHost
{
    // The entries page is the one shown, with an account open.
    std::function<bool()> entriesShown;
    std::function<bool()> accountOpen;
    // A balance refresh, the entries sorted first when asked.
    std::function<void(bool sortFirst)> refreshBalances;
    // The date pointed entries are marked with: the reconciliation
    // window's statement date.
    std::function<TDateTime()> reconciliationDate;
    // Payees, types or categories were added through a form.
    std::function<void()> listsChanged;
    // The focused entry changed (the countervalue caption follows it).
    std::function<void()> focusChanged;
};

class EntryCommands final : public QObject, public ProgramPage
{
    Q_OBJECT

public:
    // The commands are added to `window` so that their keys work there.
    EntryCommands(const WindowContext &context, EntriesHost host, QWidget *window);
    ~EntryCommands() override;

    EntriesPage &page() { return *m_page; }

    // ProgramPage
    QWidget *pageWidget() override;
    void populateRibbon(RibbonTab &tab) override;
    QList<QAction *> commands() const override;
    void setActive(bool active) override;
    void refresh() override;
    std::optional<PrintRequest> printRequest() override;
    void setGridLines(bool lines) override;
    ProgramCommands menuCommands() const override;
    void accountChanged(bool open) override;

    // "Nuevo": the entry form in add mode, beside the main window.
    void newEntry();
    // "Modificar" and a double click: the focused entry in the form, modal.
    void modifyEntry();
    // "Detalles del registro" (F7): the focused entry's details window.
    void showDetails();
    // The entry form while it is open, else nullptr.
    TFormEdit *entryForm() const;
    // Frees the open entry form; every entry command does it first.
    void closeEntryForm();
    // The entry form, search and replace windows close.
    void closeWindows();
    // Entries came or changed outside the grid: it reads the list again and
    // the balances follow, sorted; `entry` is focused when given.
    void entriesChanged(TApunte *entry);
    // The commands follow the focused entry and the page shown.
    void updateCommands();
    // An account opened: its latest entry focused, so its commands are at
    // hand at once.
    void focusLastEntry();
    // The search box emptied (the account changed).
    void clearSearch();
    // The grid's filter row, as every balance refresh reads it.
    bool entriesFiltered() const;
    bool isEntryShown(const TApunte &entry) const;
    const TApunte *focusedEntry() const;
    // "Ver las operaciones": the filter row takes these conditions.
    void showOperations(const EntryFilterTexts &filters);
    // The grid's column layout, for the settings.
    QByteArray saveLayout() const;
    void restoreLayout(const QByteArray &layout);

    // "Ayuda sobre la conciliación", in the grid's context menu.
    QAction *reconciliationHelpAction() const { return m_reconciliationHelp; }
    QAction *searchWindowAction() const { return m_searchWindowAction; }

signals:
    // "Añadir como vencimiento" and "Añadir al presupuesto" on an entry.
    void addAsScheduledRequested(const TApunte *entry);
    void addToBudgetRequested(const TApunte *entry);

private:
    struct FormState;

    void buildActions(QWidget *window);
    void runEntryCommand(
        const std::function<EntryChange(TApunte &, const EntryCommandContext &)> &command,
        const char *sound);
    // A fresh context for a new entry form.
    void prepareEntryForm();
    void entryStored(TApunte *entry, bool sound);
    void showSearchWindow();
    void showReplaceWindow();

    const WindowContext &m_context;
    EntriesHost m_host;
    QWidget *m_window;
    EntriesPage *m_page;
    // What the entry form works with; it lives as long as the form.
    std::unique_ptr<FormState> m_formState;
    QPointer<TFormEdit> m_entryForm;
    QPointer<TForm_Search> m_searchWindow;
    QPointer<TFormReplace> m_replaceWindow;

    QAction *m_newEntry = nullptr;
    QAction *m_modifyEntry = nullptr;
    QAction *m_deleteEntry = nullptr;
    QAction *m_duplicateEntry = nullptr;
    QAction *m_pointEntry = nullptr;
    QAction *m_unpointEntry = nullptr;
    QAction *m_addAsScheduled = nullptr;
    QAction *m_details = nullptr;
    QAction *m_addToBudget = nullptr;
    QAction *m_chequeNumbers = nullptr;
    QAction *m_reconciliationHelp = nullptr;
    QAction *m_findNext = nullptr;
    QAction *m_replace = nullptr;
    QAction *m_searchWindowAction = nullptr;
    QLineEdit *m_search = nullptr;
};

} // namespace balanzo
