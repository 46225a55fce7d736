// Page 4 of the main window, the budget: on "Ver" the state of the budget
// for the selected period (rows by category, section and total rows), on
// "Modificar" the income and the expense lines with their commands, and the
// ribbon group "Presupuesto". The main window adds the shared "Periodo"
// group after it and recomputes the view when the period changes.
#pragma once

#include "analysis/Budget.h"
#include "app/ui/entries/EntriesFilter.h"
#include "app/ui/shell/ProgramPage.h"
#include "app/ui/shell/WindowContext.h"
#include "model/CategoryTree.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace balanzo {

class AccountChecklist;
class AccountPoolKeeper;
class FileDialogs;
class RibbonTab;
struct ProgramOptions;

class BudgetPage final : public QWidget, public ProgramPage
{
    Q_OBJECT

public:
    enum Tab { ViewTab = 0, LinesTab = 1 };

    // The context is the main window's, which outlives the page; `period`
    // is the period selector's state.
    BudgetPage(const WindowContext &context,
               std::function<PeriodSelection()> period,
               QWidget *parent = nullptr);

    QWidget *pageWidget() override { return this; }

    // The accounts ticked in "Seleccionar varias cuentas": while several are
    // pooled, the view's actual amounts are theirs. Set before the ribbon
    // is filled, which then shows the check list.
    void setPool(AccountPoolKeeper &pool);
    AccountChecklist *checklist() const { return m_checklist; }

    // The group "Presupuesto": "Añadir ingreso", "Modificar ingreso",
    // "Eliminar ingreso", "Añadir gasto", "Modificar gasto", "Eliminar
    // gasto", "Ver las operaciones". F2 to F4 act on the side whose grid
    // was used last (income at first).
    void populateRibbon(RibbonTab &tab) override;
    QList<QAction *> commands() const override;
    // The view is computed only while the page is shown: showing it computes.
    void setActive(bool active) override;
    // Reads the lines again and computes the view.
    void refresh() override;
    std::optional<PrintRequest> printRequest() override;
    void accountChanged(bool open) override;
    // Computes the view for the period selected (nothing while another page
    // is shown): the main window calls it when the period changes.
    void refreshView();

    void showTab(Tab tab);
    Tab currentTab() const;

    // "Añadir al presupuesto" on an entry: the "Modificar" tab and the form
    // with the entry's category, subcategory and amount; a split entry is
    // refused. True when a line was added.
    bool addEntry(const TApunte &entry);

    // The line focused in the income or expense grid, or null.
    TPresupuesto *focusedLine(bool income) const;
    void focusLine(const TPresupuesto *line);

    // The commands, for the window's tests.
    void addLine(bool income);
    void duplicateLine(bool income);
    void modifyLine(bool income);
    void deleteLine(bool income);
    void viewOperations();
    void copyView();

    const BudgetView &view() const { return m_view; }
    QLabel *viewCaption() const { return m_caption; }
    QTableWidget *viewGrid() const { return m_viewGrid; }
    QTreeWidget *lineGrid(bool income) const { return income ? m_incomeGrid : m_expenseGrid; }
    QTabWidget *tabs() const { return m_tabs; }
    QAction *addLineAction(bool income) const { return income ? m_addIncome : m_addExpense; }
    QAction *modifyAction(bool income) const { return income ? m_modifyIncome : m_modifyExpense; }
    QAction *deleteAction(bool income) const { return income ? m_deleteIncome : m_deleteExpense; }
    QAction *duplicateAction(bool income) const
    {
        return income ? m_duplicateIncome : m_duplicateExpense;
    }
    QAction *operationsAction() const { return m_operations; }
    QAction *copyAction() const { return m_copy; }
    QAction *exportTextAction() const { return m_exportText; }
    QAction *exportHtmlAction() const { return m_exportHtml; }
    QList<QAction *> lineContextActions(bool income) const;
    QList<QAction *> viewContextActions() const;

    // The save dialogs of the exports: the desktop's own unless another is
    // set (tests answer them).
    void setFileDialogs(std::shared_ptr<FileDialogs> files) { m_files = std::move(files); }
    // "Exportar a formato texto o CSV": the export dialog without its
    // period, then the view's rows written.
    void exportText();
    // "Exportar a formato HTML": the save dialog proposing "Presupuesto -
    // <cuenta>.htm", the overwrite question, then the page written.
    void exportHtml();

signals:
    // "Ver las operaciones": the line's dates, from and to (NoDate for a
    // side the line leaves open), which the filter row cannot say; sent just
    // before viewOperationsRequested.
    void viewOperationsDates(TDateTime from, TDateTime to);
    // The line's category and subcategory as the entries grid's filter, or
    // the warning to give when no line is focused.
    void viewOperationsRequested(const EntryFilterTexts &filters,
                                 const QString &nothingSelectedMessage);
    // Categories were added through the form's fields.
    void listsChanged();

private:
    QTreeWidget *makeLineGrid(bool income);
    void fillLineGrid(bool income);
    void showView();
    void setSide(bool income);
    void updateCommands();
    // The form; true with its values when accepted.
    bool runForm(const QString &caption, BudgetFormValues &values);
    void afterChange(const TPresupuesto *focus);
    // The line just stored with those values, to focus it.
    const TPresupuesto *lineLike(bool income, const BudgetFormValues &values) const;

    const WindowContext &m_context;
    std::function<PeriodSelection()> m_period;
    BudgetView m_view;
    bool m_active = false;
    bool m_incomeSide = true;

    QTabWidget *m_tabs;
    QLabel *m_caption;
    QTableWidget *m_viewGrid;
    QTreeWidget *m_incomeGrid;
    QTreeWidget *m_expenseGrid;

    QAction *m_addIncome;
    QAction *m_modifyIncome;
    QAction *m_deleteIncome;
    QAction *m_duplicateIncome;
    QAction *m_addExpense;
    QAction *m_modifyExpense;
    QAction *m_deleteExpense;
    QAction *m_duplicateExpense;
    QAction *m_operations;
    QAction *m_copy;
    QAction *m_exportText;
    QAction *m_exportHtml;
    std::shared_ptr<FileDialogs> m_files;
    AccountPoolKeeper *m_pool = nullptr;
    AccountChecklist *m_checklist = nullptr;
};

} // namespace balanzo
