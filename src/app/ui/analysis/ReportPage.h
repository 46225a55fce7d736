// Page 2 of the main window, the report ("Informes"): the labels of the
// account, the period and the totals above a grid of the report's rows,
// and the ribbon group "Informe" ("Tipo", "Categoría", the account check
// list). The main window adds the shared "Periodo" group after it. The
// report is computed while the page is shown: on showing it, and on every
// change of its kind, category, period or pooled accounts.
#pragma once

#include "analysis/Report.h"
#include "app/ui/entries/EntriesFilter.h"
#include "app/ui/shell/ProgramPage.h"
#include "app/ui/shell/WindowContext.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QTableWidget;

namespace balanzo {

class AccountChecklist;
class AccountPoolKeeper;
class FileDialogs;

class ReportPage final : public QWidget, public ProgramPage
{
    Q_OBJECT

public:
    // The context and the keeper are the main window's, which outlive the
    // page; `period` is the period selector's state.
    ReportPage(const WindowContext &context,
               AccountPoolKeeper &pool,
               std::function<PeriodSelection()> period,
               QWidget *parent = nullptr);

    QWidget *pageWidget() override { return this; }
    void populateRibbon(RibbonTab &tab) override;
    QList<QAction *> commands() const override { return {}; }
    void setActive(bool active) override;
    // The category list read again, and the report computed.
    void refresh() override;
    std::optional<PrintRequest> printRequest() override;
    void accountChanged(bool open) override;

    // The report of the controls as they stand (nothing while another page
    // is shown).
    void computeReport();
    const Report &report() const { return m_report; }

    // "Copiar": the report as text on the clipboard, and the message.
    void copyReport();
    // "Exportar a formato texto o CSV": the export dialog without its
    // period and heading line, then the rows written.
    void exportText();
    // "Exportar a formato HTML": the save dialog proposing "Estado -
    // <cuenta>.htm", the overwrite question, then the page written.
    void exportHtml();
    // A double click on an item line: its entries of the period.
    void showItemEntries(int row);

    // The save dialogs of the exports: the desktop's own unless another is
    // set (tests answer them).
    void setFileDialogs(std::shared_ptr<FileDialogs> files) { m_files = std::move(files); }

    QComboBox *kindList() const { return m_kind; }
    QComboBox *categoryList() const { return m_category; }
    QTableWidget *grid() const { return m_grid; }
    QLabel *accountLabel() const { return m_account; }
    QLabel *periodLabel() const { return m_periodLine; }
    QLabel *totalIncomeLabel() const { return m_totalIncome; }
    QLabel *totalExpenseLabel() const { return m_totalExpense; }
    QLabel *headingLabel() const { return m_heading; }
    // "Copiar", the two exports and "Imprimir la cuenta" (the last when the
    // window can print).
    QList<QAction *> contextActions() const;
    AccountChecklist *checklist() const { return m_checklist; }

signals:
    // The entries of an item line, as the entries grid's filter; the window
    // shows the entries page.
    void viewOperationsRequested(const EntryFilterTexts &filters,
                                 const QString &nothingSelectedMessage);

private:
    void fillCategories();
    void showReport();
    void updateControls();
    ReportOptions options() const;

    const WindowContext &m_context;
    AccountPoolKeeper &m_pool;
    std::function<PeriodSelection()> m_period;
    Report m_report;
    bool m_active = false;

    QLabel *m_account;
    QLabel *m_periodLine;
    QLabel *m_totalIncome;
    QLabel *m_totalExpense;
    QLabel *m_heading;
    QTableWidget *m_grid;
    QComboBox *m_kind;
    QComboBox *m_category;
    AccountChecklist *m_checklist;
    QAction *m_copy;
    QAction *m_exportText;
    QAction *m_exportHtml;
    QAction *m_print;
    std::shared_ptr<FileDialogs> m_files;
};

} // namespace balanzo
