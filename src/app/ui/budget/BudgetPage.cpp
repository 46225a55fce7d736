/*
 * Shows the document's budget lines in an income and an expense grid, and the computed budget
 * status in a third grid, and runs the commands that act on them. An edit goes through the form,
 * then through a budget function that changes the document and reports success, and then through
 * afterChange, which refills the grids and puts the focus back. Grid rows carry only a line's
 * position in the document's list, so each change to that list must be followed by a refill before
 * the rows are used again. The status is kept in m_view, from which the grid, the clipboard, both
 * exports and the printout are all made. The active flag gates the status computation and the
 * enabling of the commands.
 */
#include "app/ui/budget/BudgetPage.h"

#include "analysis/BudgetExport.h"
#include "app/ui/analysis/AccountChecklist.h"
#include "app/ui/analysis/AccountPoolKeeper.h"
#include "app/ui/budget/BudgetForm.h"
#include "app/ui/common/UiText.h"
#include "app/ui/exchange/ExportCsvForm.h"
#include "app/ui/ports/QtSessionPorts.h"
#include "app/ui/ribbon/ProgramIcons.h"
#include "app/ui/ribbon/Ribbon.h"
#include "app/ui/widgets/AmountEdit.h"
#include "config/Folders.h"
#include "config/ProgramOptions.h"
#include "engine/Schedule.h"
#include "model/AnsiText.h"
#include "model/FormatSettings.h"
#include "ports/AccountView.h"
#include "ports/UserMessages.h"
#include "print/AnalysisListings.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace balanzo {
namespace {

using ui::qs;
using ui::text;

// Item data on column 0 of a line grid: the line's index in document.Presupuestos, counted over
// both sides. With an income, an expense and an income in the list, the income rows hold 0 and 2.
constexpr int kIndexRole = Qt::UserRole;
const QColor kHighlighted(230, 230, 230);
const QColor kNavy(0, 0, 128);

// MONTBUD as the grids show money: ",0.00" and the account's symbol.
QString amountCell(std::string_view amountText)
{
    return AmountEdit::displayText(GridAmountValue(amountText)) + u' '
           + qs(formatSettings().CurrencyString);
}

// Runs a context menu at a position given in viewport coordinates, which is what item views send
// with customContextMenuRequested. The menu does not own the actions; a null entry in the list
// stands for a separator.
void showMenu(QWidget *owner,
              QAbstractItemView *view,
              const QList<QAction *> &actions,
              const QPoint &position)
{
    // The row under the pointer becomes current before the menu opens, so the commands act on the
    // row that was clicked and their enabled state is already up to date. A click on empty space
    // leaves the current row as it is.
    const QModelIndex under = view->indexAt(position);
    if (under.isValid())
        view->setCurrentIndex(under);
    QMenu menu(owner);
    for (QAction *action : actions) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    menu.exec(view->viewport()->mapToGlobal(position));
}

} // namespace

BudgetPage::BudgetPage(const WindowContext &context,
                       std::function<PeriodSelection()> period,
                       QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_period(std::move(period))
{
    // The actions come first because the steps below rely on them: setSide gives them their keys
    // and refresh ends by enabling or disabling them.
    m_addIncome = MakeCommand(this, text("Añadir ingreso"), "document-new-32.svg");
    m_modifyIncome = MakeCommand(this, QStringLiteral("Modificar ingreso"), "document-edit-32.svg");
    m_deleteIncome = MakeCommand(this, QStringLiteral("Eliminar ingreso"), "edit-delete-32.svg");
    m_duplicateIncome = MakeCommand(this, QStringLiteral("Duplicar"), "edit-copy-32.svg");
    m_addExpense = MakeCommand(this, text("Añadir gasto"), "document-new-32.svg");
    m_modifyExpense = MakeCommand(this, QStringLiteral("Modificar gasto"), "document-edit-32.svg");
    m_deleteExpense = MakeCommand(this, QStringLiteral("Eliminar gasto"), "edit-delete-32.svg");
    m_duplicateExpense = MakeCommand(this, QStringLiteral("Duplicar"), "edit-copy-32.svg");
    m_operations = MakeCommand(this, QStringLiteral("Ver las operaciones"), "view-filter-32.svg");
    m_copy = MakeCommand(this, QStringLiteral("Copiar"), "edit-copy-16.svg");
    m_exportText = MakeCommand(this, QStringLiteral("Exportar a formato texto o CSV"));
    m_exportHtml = MakeCommand(this, QStringLiteral("Exportar a formato HTML"));
    m_files = std::make_shared<QtFileDialogs>(this);
    for (const bool income : {true, false}) {
        // The side is captured by value, so each of the two actions keeps its own after the loop
        // has moved on.
        connect(
            addLineAction(income), &QAction::triggered, this, [this, income] { addLine(income); });
        connect(modifyAction(income), &QAction::triggered, this, [this, income] {
            modifyLine(income);
        });
        connect(deleteAction(income), &QAction::triggered, this, [this, income] {
            deleteLine(income);
        });
        connect(duplicateAction(income), &QAction::triggered, this, [this, income] {
            duplicateLine(income);
        });
    }
    connect(m_operations, &QAction::triggered, this, &BudgetPage::viewOperations);
    connect(m_copy, &QAction::triggered, this, &BudgetPage::copyView);
    connect(m_exportText, &QAction::triggered, this, &BudgetPage::exportText);
    connect(m_exportHtml, &QAction::triggered, this, &BudgetPage::exportHtml);

    m_tabs = new QTabWidget(this);

    auto *viewPage = new QWidget(m_tabs);
    m_caption = new QLabel(QStringLiteral("Estado del presupuesto en curso"), viewPage);
    QFont captionFont = m_caption->font();
    captionFont.setBold(true);
    m_caption->setFont(captionFont);
    m_caption->setContentsMargins(4, 4, 4, 4);
    // The five columns are fixed here and relied on by showView, which loops over columns 0 to 4,
    // aligns 2 to 4 to the right and colours 4 by its sign.
    m_viewGrid = new QTableWidget(0, 5, viewPage);
    m_viewGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_viewGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_viewGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_viewGrid->verticalHeader()->hide();
    m_viewGrid->setFont(QFont(QStringLiteral("Arial"), 8));
    // Measured from the font set just above, so the font has to be set first for the row height to
    // fit it.
    m_viewGrid->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_viewGrid->font()).height()
                                                        + 6);
    m_viewGrid->horizontalHeader()->setHighlightSections(false);
    m_viewGrid->setColumnWidth(0, 200);
    m_viewGrid->setColumnWidth(1, 200);
    for (int column = 2; column < 5; ++column)
        m_viewGrid->setColumnWidth(column, 110);
    m_viewGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_viewGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (m_active)
            showMenu(this, m_viewGrid, viewContextActions(), at);
    });
    auto *viewLayout = new QVBoxLayout(viewPage);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->setSpacing(0);
    viewLayout->addWidget(m_caption);
    viewLayout->addWidget(m_viewGrid, 1);

    auto *linesPage = new QWidget(m_tabs);
    auto *linesLayout = new QVBoxLayout(linesPage);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    for (const bool income : {true, false}) {
        auto *box = new QGroupBox(income ? QStringLiteral("Ingresos en el presupuesto")
                                         : QStringLiteral("Gastos en el presupuesto"),
                                  linesPage);
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(2, 2, 2, 2);
        // Each grid ends up in the member that lineGrid(income) returns. Both must be set before
        // refresh runs at the end of the constructor.
        QTreeWidget *grid = makeLineGrid(income);
        grid->setParent(box);
        boxLayout->addWidget(grid);
        (income ? m_incomeGrid : m_expenseGrid) = grid;
        linesLayout->addWidget(box, 1);
    }

    m_tabs->addTab(viewPage, QStringLiteral("Ver"));
    m_tabs->addTab(linesPage, QStringLiteral("Modificar"));
    // Connected once both tabs are in place, so the change of current tab caused by adding the
    // first one does not reach updateCommands. The refresh below sets the commands.
    connect(m_tabs, &QTabWidget::currentChanged, this, &BudgetPage::updateCommands);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);

    // Income gets the shortcut keys at the start. The page is not active yet, so refresh fills the
    // line grids, skips the status computation and leaves the commands disabled.
    setSide(true);
    refresh();
}

// Builds one side's grid without rows; fillLineGrid adds them. The handlers capture the side, so a
// click, a selection or a double click in this grid acts on its own lines.
QTreeWidget *BudgetPage::makeLineGrid(bool income)
{
    auto *grid = new QTreeWidget(this);
    grid->setColumnCount(6);
    grid->setHeaderLabels({QStringLiteral("Inicio"),
                           QStringLiteral("Fin"),
                           QStringLiteral("Periodicidad"),
                           text("Categoría"),
                           text("Subcategoría"),
                           QStringLiteral("Importe")});
    grid->headerItem()->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    grid->setRootIsDecorated(false);
    grid->setUniformRowHeights(true);
    grid->setAllColumnsShowFocus(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->header()->setHighlightSections(false);
    const int widths[] = {90, 90, 100, 200, 200, 110};
    for (int column = 0; column < 6; ++column)
        grid->setColumnWidth(column, widths[column]);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        grid, &QWidget::customContextMenuRequested, this, [this, grid, income](const QPoint &at) {
            if (!m_active)
                return;
            // Set explicitly because a right click on empty space or on the row already current
            // sends no currentItemChanged, and the keys would stay with the other side.
            setSide(income);
            showMenu(this, grid, lineContextActions(income), at);
        });
    connect(grid, &QTreeWidget::currentItemChanged, this, [this, income](QTreeWidgetItem *item) {
        // The item is null when the grid loses its current row. The side last used is then kept,
        // but the commands still need updating.
        if (item)
            setSide(income);
        updateCommands();
    });
    connect(grid, &QTreeWidget::itemDoubleClicked, this, [this, income] {
        if (m_active)
            modifyLine(income);
    });
    return grid;
}

// Expected once, before populateRibbon: each call creates another check list and adds another
// connection. The pool is held by pointer and not owned, so it has to outlive the page's use of
// it.
void BudgetPage::setPool(AccountPoolKeeper &pool)
{
    m_pool = &pool;
    m_checklist = new AccountChecklist(pool, this);
    connect(&pool, &AccountPoolKeeper::poolChanged, this, &BudgetPage::refreshView);
}

void BudgetPage::populateRibbon(RibbonTab &tab)
{
    RibbonGroup *group = tab.addGroup(QStringLiteral("Presupuesto"));
    for (QAction *action : commands())
        group->addLargeAction(action);
    if (m_checklist) {
        group->addColumnBreak();
        group->addWidget(m_checklist);
    }
}

QList<QAction *> BudgetPage::commands() const
{
    // The duplicate, copy and export actions are not listed here; the context menus offer them.
    return {m_addIncome,
            m_modifyIncome,
            m_deleteIncome,
            m_addExpense,
            m_modifyExpense,
            m_deleteExpense,
            m_operations};
}

QList<QAction *> BudgetPage::lineContextActions(bool income) const
{
    return {addLineAction(income),
            duplicateAction(income),
            modifyAction(income),
            deleteAction(income),
            nullptr,
            m_operations};
}

QList<QAction *> BudgetPage::viewContextActions() const
{
    return {m_copy, m_exportText, m_exportHtml};
}

void BudgetPage::setActive(bool active)
{
    m_active = active;
    // The view is computed before the commands are updated, because copy and the exports are
    // enabled from the number of rows in m_view. When the page is left, m_view keeps its last
    // content and updateCommands disables the commands, so their keys do nothing.
    if (active)
        refreshView();
    updateCommands();
}

void BudgetPage::showTab(Tab tab)
{
    m_tabs->setCurrentIndex(tab);
}

BudgetPage::Tab BudgetPage::currentTab() const
{
    return m_tabs->currentIndex() == LinesTab ? LinesTab : ViewTab;
}

void BudgetPage::refresh()
{
    fillLineGrid(true);
    fillLineGrid(false);
    refreshView();
    updateCommands();
}

void BudgetPage::fillLineGrid(bool income)
{
    QTreeWidget *grid = lineGrid(income);
    // Read before the grid is cleared, since the focus is known only through the current row.
    // After a deletion the stored index may already name another line, which is why afterChange
    // sets the focus again once the grids are filled.
    const TPresupuesto *focused = focusedLine(income);
    // Without the blocker, restoring the current row would run the currentItemChanged handler, and
    // refilling the expense grid would move the shortcut keys to that side.
    const QSignalBlocker blocker(grid);
    grid->clear();
    const TPresupList &lines = m_context.document.Presupuestos;
    for (int i = 0; i < lines.count(); ++i) {
        const TPresupuesto &line = lines[i];
        // TYPEOP 1 is income and any other value counts as expense. For the income grid a line
        // with 1 gives true != true, so it stays; a line with 2 gives false != true and is
        // skipped.
        if ((line.TYPEOP == 1) != income)
            continue;
        auto *row = new QTreeWidgetItem(grid);
        row->setText(0, qs(ShortDateText(line.DATEDBUD)));
        row->setText(1, qs(ShortDateText(line.DATEFBUD)));
        row->setText(2, qs(line.PERIODEBUD));
        row->setText(3, qs(line.CATBUD));
        row->setText(4, qs(line.SCATBUD));
        row->setText(5, amountCell(line.MONTBUD));
        row->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        // The line's place in the document's list.
        row->setData(0, kIndexRole, i);
        // Compared by address, so two lines with equal values are not confused.
        if (&line == focused)
            grid->setCurrentItem(row);
    }
}

void BudgetPage::refreshView()
{
    if (!m_active)
        return;
    // Declared out here because ComputeBudgetStatus receives a pointer to it. It stays empty, and
    // null is passed, when no pool is set or the pool is not active.
    std::optional<BudgetPool> pooled;
    if (m_pool && m_pool->active())
        pooled = BudgetPool{m_pool->pool()->Entries(), m_pool->pool()->AccountNames()};
    m_view = ComputeBudgetStatus(
        m_context.document,
        m_period ? m_period() : PeriodSelection(),
        qstringToAnsi(m_context.accountName ? m_context.accountName() : QString()),
        m_context.options.hideEmptyData,
        m_context.messages,
        pooled ? &*pooled : nullptr);
    showView();
}

void BudgetPage::showView()
{
    QString caption = qs(m_view.caption);
    // The caption separates its lines with carriage returns, while a QLabel breaks on line feeds.
    caption.replace(u'\r', u'\n');
    m_caption->setText(caption.isEmpty() ? QStringLiteral("Estado del presupuesto en curso")
                                         : caption);
    m_viewGrid->clearContents();
    m_viewGrid->setRowCount(0);
    if (m_view.rows.empty())
        return;

    QFont plain = m_viewGrid->font();
    QFont bold = plain;
    bold.setBold(true);
    // The first row holds the titles: the grid's heading.
    QStringList titles;
    // The spaces around titles and cells are padding for the grid only. Copy, export and print
    // read m_view and do not get them.
    for (const AnsiString &title : m_view.rows.front().cells)
        titles << u' ' + qs(title) + u' ';
    m_viewGrid->setHorizontalHeaderLabels(titles);
    m_viewGrid->horizontalHeader()->setFont(bold);
    // The title row has to supply all five columns, because horizontalHeaderItem returns null for
    // a column without a heading.
    for (int column = 2; column < 5; ++column)
        m_viewGrid->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignRight
                                                                   | Qt::AlignVCenter);

    // Row 0 of the view is the heading, so grid row and view row differ by one: with 4 view rows
    // the grid has 3, and view row 1 goes to grid row 0.
    m_viewGrid->setRowCount(int(m_view.rows.size()) - 1);
    for (size_t r = 1; r < m_view.rows.size(); ++r) {
        const BudgetGridRow &row = m_view.rows[r];
        for (int column = 0; column < 5; ++column) {
            const AnsiString &cell = row.cells[size_t(column)];
            auto *item = new QTableWidgetItem(cell.empty() ? QString() : u' ' + qs(cell) + u' ');
            item->setTextAlignment(column >= 2 ? Qt::AlignRight | Qt::AlignVCenter
                                               : Qt::AlignLeft | Qt::AlignVCenter);
            item->setFont(plain);
            // The last column is bold in every row, red when the row's difference is negative and
            // navy otherwise. The first two columns are navy only in rows of kind Line.
            if (column == 4) {
                item->setFont(bold);
                item->setForeground(row.differenceNegative() ? QColor(Qt::red) : kNavy);
            } else if (column < 2 && row.kind == BudgetGridRow::Kind::Line) {
                item->setForeground(kNavy);
            }
            if (row.highlighted())
                item->setBackground(kHighlighted);
            m_viewGrid->setItem(int(r) - 1, column, item);
        }
    }
}

// Turns the current row into a pointer into the document's list, or null when the grid has no
// current row.
TPresupuesto *BudgetPage::focusedLine(bool income) const
{
    const QTreeWidgetItem *item = lineGrid(income)->currentItem();
    if (!item)
        return nullptr;
    const int index = item->data(0, kIndexRole).toInt();
    TPresupList &lines = m_context.document.Presupuestos;
    // The list may have shrunk since the grid was filled, as happens between a deletion and the
    // refill. If the last of 3 lines was removed, its row still holds 2 while the count is 2, and
    // the result is null.
    return index >= 0 && index < lines.count() ? &lines[index] : nullptr;
}

void BudgetPage::focusLine(const TPresupuesto *line)
{
    if (!line)
        return;
    // Finds the line's position now and then the row that carries it, so the grids must already be
    // refilled. A null line leaves the focus alone, which callers use when there is nothing to
    // select.
    const int index = m_context.document.Presupuestos.indexOf(line);
    QTreeWidget *grid = lineGrid(line->TYPEOP == 1);
    for (int r = 0; r < grid->topLevelItemCount(); ++r) {
        QTreeWidgetItem *item = grid->topLevelItem(r);
        if (item->data(0, kIndexRole).toInt() == index) {
            grid->setCurrentItem(item);
            grid->scrollToItem(item);
            break;
        }
    }
    // Repeated here because fillLineGrid may have made this row current with signals blocked;
    // selecting it again then sends no signal that would set the side.
    setSide(line->TYPEOP == 1);
    updateCommands();
}

void BudgetPage::setSide(bool income)
{
    // F2 to F4 go to the side last used: the two sides share the keys.
    m_incomeSide = income;
    // Taking the keys from the other side is as necessary as giving them to this one: Qt treats a
    // key shared by two enabled actions as ambiguous and triggers neither.
    for (const bool side : {true, false}) {
        const bool keys = side == income;
        addLineAction(side)->setShortcut(keys ? QKeySequence(Qt::Key_F2) : QKeySequence());
        modifyAction(side)->setShortcut(keys ? QKeySequence(Qt::Key_F3) : QKeySequence());
        deleteAction(side)->setShortcut(keys ? QKeySequence(Qt::Key_F4) : QKeySequence());
    }
}

void BudgetPage::updateCommands()
{
    const bool lines = m_active && currentTab() == LinesTab;
    for (const bool income : {true, false}) {
        // Modify, delete and duplicate need both the "Modificar" tab and a focused line on their
        // own side; adding needs only an active page.
        const bool focused = lines && focusedLine(income);
        addLineAction(income)->setEnabled(m_active);
        modifyAction(income)->setEnabled(focused);
        deleteAction(income)->setEnabled(focused);
        duplicateAction(income)->setEnabled(focused);
    }
    // The entries of the line focused in either grid, whichever tab shows.
    m_operations->setEnabled(m_active && (focusedLine(true) || focusedLine(false)));
    // One row means titles without data, so there has to be a second one before there is anything
    // to copy or export.
    const bool rows = m_active && m_view.rows.size() > 1;
    m_copy->setEnabled(rows);
    m_exportText->setEnabled(rows);
    m_exportHtml->setEnabled(rows);
}

bool BudgetPage::runForm(const QString &caption, BudgetFormValues &values)
{
    // Values are written back only on acceptance, so a cancelled form leaves the caller's copy
    // untouched. listsChanged is relayed while the form is open and therefore reaches the window
    // even if the form is then cancelled.
    TFormBudget form(caption,
                     m_context.categories,
                     m_context.messages,
                     m_context.options.completeLists,
                     window());
    form.setValues(values);
    connect(&form, &TFormBudget::listsChanged, this, &BudgetPage::listsChanged);
    if (form.exec() != QDialog::Accepted)
        return false;
    values = form.values();
    return true;
}

// Adding reports only success, not where the line went, so the stored line is found by building
// one from the same values and searching for its match. Without a match the result is null and
// focusLine does nothing.
const TPresupuesto *BudgetPage::lineLike(bool income, const BudgetFormValues &values) const
{
    const TPresupList &lines = m_context.document.Presupuestos;
    const int index = FindDuplicateBudgetLine(lines, MakeBudgetLine(income, values), true);
    return index >= 0 ? &lines[index] : nullptr;
}

void BudgetPage::afterChange(const TPresupuesto *focus)
{
    // The refill comes first because focusLine looks for the row by its new index. The line passed
    // in must still exist at this point, as its TYPEOP is read.
    refresh();
    focusLine(focus);
}

void BudgetPage::addLine(bool income)
{
    if (!m_active)
        return;
    setSide(income);
    BudgetFormValues values;
    if (!runForm(BudgetFormCaption(BudgetFormMode::Add, income), values))
        return;
    if (AddBudgetLine(m_context.document, income, values, m_context.messages))
        afterChange(lineLike(income, values));
}

void BudgetPage::duplicateLine(bool income)
{
    const TPresupuesto *line = focusedLine(income);
    if (!m_active || !line)
        return;
    // The form starts from a copy of the line's values and the result is stored as a new line, so
    // the original is not changed.
    BudgetFormValues values = BudgetFormValuesOf(*line);
    if (!runForm(BudgetFormCaption(BudgetFormMode::Duplicate, income), values))
        return;
    if (AddBudgetLine(m_context.document, income, values, m_context.messages))
        afterChange(lineLike(income, values));
}

void BudgetPage::modifyLine(bool income)
{
    TPresupuesto *line = focusedLine(income);
    if (!m_active || !line)
        return;
    BudgetFormValues values = BudgetFormValuesOf(*line);
    if (!runForm(BudgetFormCaption(BudgetFormMode::Modify, income), values))
        return;
    // The save function takes a position, which is looked up after the form has closed. The
    // pointer itself is used again afterwards to restore the focus.
    const int index = m_context.document.Presupuestos.indexOf(line);
    if (SaveBudgetLine(m_context.document, index, values, m_context.messages))
        afterChange(line);
}

void BudgetPage::deleteLine(bool income)
{
    const TPresupuesto *line = focusedLine(income);
    if (!m_active || !line)
        return;
    // The row that takes its place: the next one of its grid, else the one
    // before.
    QTreeWidget *grid = lineGrid(income);
    const int row = grid->indexOfTopLevelItem(grid->currentItem());
    // Past either end topLevelItem gives null. With rows 0 to 2, deleting row 2 finds no row 3 and
    // picks row 1; deleting the only row finds neither, and no line is focused afterwards.
    const QTreeWidgetItem *neighbour
        = grid->topLevelItem(row + 1) ? grid->topLevelItem(row + 1) : grid->topLevelItem(row - 1);
    TPresupList &lines = m_context.document.Presupuestos;
    // Taken as a pointer before the deletion, because the indexes of the lines after the removed
    // one move down by one and the rows still hold the old ones.
    const TPresupuesto *next = neighbour ? &lines[neighbour->data(0, kIndexRole).toInt()] : nullptr;
    if (DeleteBudgetLine(m_context.document, lines.indexOf(line), m_context.messages))
        afterChange(next);
}

bool BudgetPage::addEntry(const TApunte &entry)
{
    BudgetFormValues values;
    bool income = false;
    if (!BudgetFormValuesFromEntry(entry, m_context.messages, values, income))
        return false;
    // Whether the entry is income or expense comes from the conversion above, not from the side
    // last used. The tab is changed before the form opens and stays changed if the form is
    // cancelled.
    showTab(LinesTab);
    if (!runForm(BudgetFormCaption(BudgetFormMode::FromEntry, income), values))
        return false;
    if (!AddEntryToBudget(m_context.document, income, values, m_context.messages))
        return false;
    afterChange(lineLike(income, values));
    return true;
}

void BudgetPage::viewOperations()
{
    // The line of the side last used, else the other side's.
    const TPresupuesto *line = focusedLine(m_incomeSide);
    if (!line)
        line = focusedLine(!m_incomeSide);
    if (!line) {
        // An empty filter with a message means that neither grid has a focused line; the message
        // names the side last used. A successful request carries an empty message instead.
        emit viewOperationsRequested({},
                                     m_incomeSide ? text("No hay ningún ingreso seleccionado")
                                                  : text("No hay ningún gasto seleccionado"));
        return;
    }
    const BudgetEntriesFilter filter = BudgetLineEntriesFilter(*line);
    EntryFilterTexts filters;
    filters[ApunteCatCol] = filter.categoryPattern;
    filters[ApunteSCatCol] = filter.subcategoryPattern;
    emit viewOperationsDates(filter.from, filter.to);
    emit viewOperationsRequested(filters, QString());
}

void BudgetPage::copyView()
{
    if (!m_active || m_view.rows.empty())
        return;
    QGuiApplication::clipboard()->setText(qs(BudgetClipboardText(m_view)));
    m_context.messages.ShowMessageBox(
        BudgetCopiedMessage(), MessageKind::Information, MessageButtons::Ok);
}

void BudgetPage::exportText()
{
    if (!m_active || m_view.rows.size() <= 1)
        return;
    const std::optional<ViewExportChoice> choice = AskViewExport(m_context, *m_files, true, this);
    if (!choice)
        return;
    // Opened after the dialog has closed, so the busy state covers the writing and not the wait
    // for an answer. The same order is kept in exportHtml.
    const BusyScope busy(m_context.busy);
    WriteBudgetFile(choice->path,
                    BudgetDelimitedText(m_view, std::string(1, choice->separator), choice->heading),
                    m_context.messages);
}

void BudgetPage::exportHtml()
{
    if (!m_active || m_view.rows.size() <= 1)
        return;
    const QString accountName = m_context.accountName ? m_context.accountName() : QString();
    // The filter is kept as "text|pattern"; the dialog takes the text,
    // which holds the pattern.
    const std::optional<QString> path
        = m_files->chooseSaveFile(BudgetHtmlDialogTitle(),
                                  BudgetHtmlFilter().section(u'|', 0, 0),
                                  QStringLiteral("htm"),
                                  m_context.folders.work,
                                  BudgetHtmlFileName(accountName));
    // Tested from left to right: no choice or an empty path ends the export before the overwrite
    // question is asked.
    if (!path || path->isEmpty() || !ConfirmOverwrite(m_context.messages, *path))
        return;
    const BusyScope busy(m_context.busy);
    WriteBudgetFile(
        *path, BudgetHtmlText(m_view, qstringToAnsi(accountName), today()), m_context.messages);
}

void BudgetPage::accountChanged(bool)
{
    // The line grids are refilled whether an account was opened or closed and even while the page
    // is hidden, since their rows index the document's list. The status is computed only if the
    // page is active.
    refresh();
}

std::optional<PrintRequest> BudgetPage::printRequest()
{
    // The callback reads m_view when it is run, so it prints the status as it stands then, and the
    // page must still exist at that moment.
    return PrintRequest{[this](const PaperSize &paper) { return PrintBudget(m_view, paper); },
                        {},
                        QStringLiteral("Presupuesto")};
}

} // namespace balanzo
