// Page 3 of the main window: the occurrences due but not yet entered (while
// the account inserts nothing by itself) above the grid of scheduled
// entries, their commands and their ribbon group "Vencimiento".
#pragma once

#include "app/ui/shell/ProgramPage.h"
#include "app/ui/shell/WindowContext.h"
#include "engine/Schedule.h"
#include "model/CategoryTree.h"

#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace balanzo {

class BusyIndicator;
class RibbonTab;
class TConfig;
struct ProgramOptions;
struct ScheduleFormContext;

class SchedulePage final : public QWidget, public ProgramPage
{
    Q_OBJECT

public:
    // The context is the main window's, which outlives the page.
    explicit SchedulePage(const WindowContext &context, QWidget *parent = nullptr);

    QWidget *pageWidget() override { return this; }

    // The group "Vencimiento": "&Nuevo" (F2), "Modificar" (F3), "Eliminar"
    // (F4), "Añadir al presupuesto", "&Introducir vencimiento", "&Ver solo
    // la selección".
    void populateRibbon(RibbonTab &tab) override;
    QList<QAction *> commands() const override;
    // Only the current page's commands are enabled: F2 to F4 belong to
    // several pages.
    void setActive(bool active) override;
    // Reads the scheduled entries again, and the account's options: the
    // pending list shows only while the account does not insert its due
    // entries itself.
    void refresh() override;
    std::optional<PrintRequest> printRequest() override;
    void accountChanged(bool open) override;

    // The occurrences the opening of the account left pending.
    void setPending(std::vector<PendingOccurrence> pending);
    const std::vector<PendingOccurrence> &pending() const { return m_pending; }

    // "Añadir como vencimiento" on an entry: the form in add mode with the
    // entry's values; a split entry is refused. True when one was added.
    bool addFromEntry(const TApunte &entry);

    TVencimiento *focusedScheduled() const;
    void focusScheduled(const TVencimiento *scheduled);
    // The pending row selected, or -1.
    int selectedPending() const;

    // The commands, for the window's tests.
    void addScheduled();
    void modifyScheduled();
    void deleteScheduled();
    void addToBudget();
    void enterPending();

    QTreeWidget *grid() const { return m_grid; }
    QTreeWidget *pendingList() const { return m_pendingList; }
    QWidget *pendingPanel() const { return m_pendingPanel; }
    QAction *newAction() const { return m_new; }
    QAction *modifyAction() const { return m_modify; }
    QAction *deleteAction() const { return m_delete; }
    QAction *budgetAction() const { return m_budget; }
    QAction *enterAction() const { return m_enter; }
    QAction *selectionOnlyAction() const { return m_selectionOnly; }
    QList<QAction *> gridContextActions() const;
    QList<QAction *> pendingContextActions() const;

signals:
    // Entries were inserted: the balances are refreshed with sorting and the
    // grid of entries reads the list again. `entry` is the one to focus, or
    // null.
    void entriesChanged(TApunte *entry);
    // A budget line was added from a scheduled entry.
    void budgetChanged();
    // Payees or categories were added through the form's fields.
    void listsChanged();

private:
    bool automaticInsertion() const;
    ScheduleFormContext formContext() const;
    // Runs the form; the scheduled entry stored, or null when cancelled.
    TVencimiento *runForm(bool modify, TVencimiento *scheduled, const ScheduledFormValues *values);
    void afterForm(TVencimiento *stored, bool updateAccount);
    // GenerateDueEntries for every scheduled entry; inserts only with
    // automatic insertion on. The alert text is not shown here.
    void generate();
    void selectionOnlyToggled(bool down);
    void focusChanged();
    void showPending();
    void updateCommands();
    void showMenu(QTreeWidget *view, const QList<QAction *> &actions, const QPoint &position);

    const WindowContext &m_context;
    std::vector<PendingOccurrence> m_pending;
    bool m_active = false;

    QWidget *m_pendingPanel;
    QTreeWidget *m_pendingList;
    QTreeWidget *m_grid;
    QAction *m_new;
    QAction *m_modify;
    QAction *m_delete;
    QAction *m_budget;
    QAction *m_enter;
    QAction *m_selectionOnly;
};

} // namespace balanzo
