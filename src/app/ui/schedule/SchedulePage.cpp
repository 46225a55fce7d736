/*
 * Shows an account's scheduled entries in a grid and, above it, the occurrences waiting to be
 * inserted. The document owns the entries and the grid mirrors them by index; m_pending holds the
 * occurrences and showPending mirrors it row by row. Commands act on the focused or selected row,
 * change the document through the engine, then rebuild the view with refresh and restore the
 * focus. m_pending covers the whole account after generate, or just the focused entry while the
 * selection-only command is checked, so code that calls generate in that mode must call
 * focusChanged afterwards. setActive switches the commands on and off.
 */
#include "app/ui/schedule/SchedulePage.h"

#include "analysis/Budget.h"
#include "app/ui/common/UiText.h"
#include "app/ui/ribbon/ProgramIcons.h"
#include "app/ui/ribbon/Ribbon.h"
#include "app/ui/schedule/ScheduleForm.h"
#include "app/ui/widgets/AmountEdit.h"
#include "config/Folders.h"
#include "config/ProgramOptions.h"
#include "engine/Transfers.h"
#include "model/AnsiText.h"
#include "model/FormatSettings.h"
#include "ports/AccountView.h"
#include "print/ReferenceListings.h"
#include "session/AccountFiles.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace balanzo {
namespace {

using ui::qs;
using ui::text;

// Column 0 of each grid row keeps the entry's index in Vencimientos under this role;
// focusedScheduled reads it back.
constexpr int kIndexRole = Qt::UserRole;

// Settings shared by both lists: flat, read-only and with one selected row at most, which lets
// selectedPending look at the first selected item alone.
QTreeWidget *makeList(QWidget *parent, const QStringList &headings)
{
    auto *list = new QTreeWidget(parent);
    list->setColumnCount(int(headings.size()));
    list->setHeaderLabels(headings);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setStretchLastSection(false);
    list->header()->setHighlightSections(false);
    // Without this policy customContextMenuRequested is not emitted and the two context menus
    // would not open.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    return list;
}

// MONTECH as the grid shows money: ",0.00" and the account's symbol.
QString amountCell(std::string_view amountText)
{
    return AmountEdit::displayText(GridAmountValue(amountText)) + u' '
           + qs(formatSettings().CurrencyString);
}

} // namespace

// Creates the commands before the lists, because the list signals lead to updateCommands, which
// uses them. The closing refresh needs every widget in place.
SchedulePage::SchedulePage(const WindowContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    m_new = MakeCommand(this, QStringLiteral("&Nuevo"), "document-new-32.svg", Qt::Key_F2);
    m_modify = MakeCommand(this, QStringLiteral("Modificar"), "document-edit-32.svg", Qt::Key_F3);
    m_delete = MakeCommand(this, QStringLiteral("Eliminar"), "edit-delete-32.svg", Qt::Key_F4);
    m_budget = MakeCommand(this, text("Añadir al presupuesto"), "view-financial-account-16.svg");
    m_enter
        = MakeCommand(this, QStringLiteral("&Introducir vencimiento"), "dialog-ok-apply-32.svg");
    m_selectionOnly = MakeCommand(this, text("&Ver solo la selección"), "view-filter-32.svg");
    m_selectionOnly->setCheckable(true);
    connect(m_new, &QAction::triggered, this, &SchedulePage::addScheduled);
    connect(m_modify, &QAction::triggered, this, &SchedulePage::modifyScheduled);
    connect(m_delete, &QAction::triggered, this, &SchedulePage::deleteScheduled);
    connect(m_budget, &QAction::triggered, this, &SchedulePage::addToBudget);
    connect(m_enter, &QAction::triggered, this, &SchedulePage::enterPending);
    // toggled also reports setChecked calls, so code that unchecks the command without wanting a
    // new list has to block its signals, as refresh does.
    connect(m_selectionOnly, &QAction::toggled, this, &SchedulePage::selectionOnlyToggled);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    m_pendingPanel = new QWidget(splitter);
    auto *heading
        = new QLabel(QStringLiteral(" Vencimientos pendientes de insertar"), m_pendingPanel);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    m_pendingList = makeList(m_pendingPanel,
                             {QStringLiteral("Fecha"),
                              QStringLiteral("Tipo"),
                              QStringLiteral("Tercero"),
                              QStringLiteral("Gasto"),
                              QStringLiteral("Ingreso")});
    m_pendingList->setColumnWidth(0, 90);
    m_pendingList->setColumnWidth(1, 140);
    m_pendingList->setColumnWidth(2, 220);
    m_pendingList->setColumnWidth(3, 100);
    m_pendingList->setColumnWidth(4, 100);
    auto *pendingLayout = new QVBoxLayout(m_pendingPanel);
    pendingLayout->setContentsMargins(0, 0, 0, 0);
    pendingLayout->setSpacing(2);
    pendingLayout->addWidget(heading);
    pendingLayout->addWidget(m_pendingList);

    m_grid = makeList(splitter,
                      {QStringLiteral("Inicio"),
                       QStringLiteral("Fin"),
                       QStringLiteral("Periodicidad"),
                       QStringLiteral("Tipo"),
                       QStringLiteral("Tercero"),
                       text("Categoría"),
                       text("Subcategoría"),
                       QStringLiteral("Nota"),
                       QStringLiteral("Importe")});
    m_grid->headerItem()->setToolTip(0, QStringLiteral("Fecha de inicio"));
    m_grid->headerItem()->setToolTip(1, QStringLiteral("Fecha de fin"));
    m_grid->headerItem()->setTextAlignment(8, Qt::AlignRight | Qt::AlignVCenter);
    const int widths[] = {80, 80, 90, 110, 150, 120, 120, 140, 100};
    for (int column = 0; column < int(std::size(widths)); ++column)
        m_grid->setColumnWidth(column, widths[column]);
    // Overrides the setting from makeList: in this grid the amount column takes the width left
    // over.
    m_grid->header()->setStretchLastSection(true);
    splitter->addWidget(m_pendingPanel);
    splitter->addWidget(m_grid);
    // Spare height is shared 1 to 2, so of 300 extra pixels the pending panel gets about 100 and
    // the grid about 200.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);

    connect(m_grid, &QTreeWidget::currentItemChanged, this, &SchedulePage::focusChanged);
    // Checked here because a double click does not go through the action, whose disabled state
    // would otherwise stop it.
    connect(m_grid, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_active)
            modifyScheduled();
    });
    connect(m_pendingList, &QTreeWidget::itemSelectionChanged, this, &SchedulePage::updateCommands);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        showMenu(m_grid, gridContextActions(), position);
    });
    connect(
        m_pendingList, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
            showMenu(m_pendingList, pendingContextActions(), position);
        });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    refresh();
}

// The ribbon and the context menus share the same QAction objects, so one call to updateCommands
// enables or disables them in both places.
void SchedulePage::populateRibbon(RibbonTab &tab)
{
    RibbonGroup *group = tab.addGroup(QStringLiteral("Vencimiento"));
    for (QAction *action : commands())
        group->addLargeAction(action);
}

QList<QAction *> SchedulePage::commands() const
{
    return {m_new, m_modify, m_delete, m_budget, m_enter, m_selectionOnly};
}

// The null pointer stands for a separator, which showMenu inserts in its place.
QList<QAction *> SchedulePage::gridContextActions() const
{
    return {m_new, m_modify, m_delete, nullptr, m_budget};
}

QList<QAction *> SchedulePage::pendingContextActions() const
{
    return {m_enter};
}

void SchedulePage::setActive(bool active)
{
    m_active = active;
    updateCommands();
}

// Read from the document at each call, so a changed account setting takes effect at the next
// refresh or command update.
bool SchedulePage::automaticInsertion() const
{
    return m_context.document.Cuenta.ECHEANCEINSERT;
}

// Rebuilds the grid from the document and puts the focus back on the entry that had it. It does
// not generate occurrences; it shows those in m_pending, or empties them when the account inserts
// by itself.
void SchedulePage::refresh()
{
    // Taken before clear() destroys the rows. It points into the document and not into the grid,
    // so it can be looked up again in the new rows.
    const TVencimiento *focused = focusedScheduled();
    {
        // Clearing and refilling would otherwise emit currentItemChanged and run focusChanged on a
        // half-built grid. focusScheduled calls it once at the end instead.
        const QSignalBlocker blocker(m_grid);
        m_grid->clear();
        const TVencList &list = m_context.document.Vencimientos;
        for (int i = 0; i < list.count(); ++i) {
            const TVencimiento &scheduled = list[i];
            auto *row = new QTreeWidgetItem(m_grid);
            row->setText(0, qs(ShortDateText(scheduled.DATEDEB)));
            row->setText(1, qs(ShortDateText(scheduled.DATEFIN)));
            row->setText(2, qs(scheduled.PERIODE));
            row->setText(3, qs(scheduled.TYPEECH));
            row->setText(4, qs(scheduled.TIERSECH));
            row->setText(5, qs(scheduled.CATECH));
            row->setText(6, qs(scheduled.SCATECH));
            row->setText(7, qs(scheduled.NOTEECH));
            row->setText(8, amountCell(scheduled.MONTECH));
            row->setTextAlignment(8, Qt::AlignRight | Qt::AlignVCenter);
            // Rows are added in list order and the grid is not sorted, so row i shows entry i;
            // focusScheduled relies on this as well.
            row->setData(0, kIndexRole, i);
        }
    }
    if (automaticInsertion()) {
        // The account inserts its due entries itself: nothing waits.
        const QSignalBlocker blocker(m_selectionOnly);
        // Unchecked silently, so that selectionOnlyToggled does not run in the middle of the
        // refresh.
        m_selectionOnly->setChecked(false);
        m_pending.clear();
    }
    m_pendingPanel->setVisible(!automaticInsertion());
    showPending();
    focusScheduled(focused);
}

// Takes over occurrences generated elsewhere. While the selection-only command is checked, the
// next focusChanged replaces them.
void SchedulePage::setPending(std::vector<PendingOccurrence> pending)
{
    m_pending = std::move(pending);
    showPending();
}

// Makes the list match m_pending again. Rows follow the vector's order, so a row number is also an
// index into m_pending. The rebuild drops the selection, which disables the enter command until a
// row is chosen.
void SchedulePage::showPending()
{
    m_pendingList->clear();
    for (const PendingOccurrence &occurrence : m_pending) {
        auto *row = new QTreeWidgetItem(m_pendingList);
        row->setText(0, qs(ShortDateText(occurrence.date)));
        row->setText(1, qs(occurrence.type));
        row->setText(2, qs(occurrence.payee));
        row->setText(3, qs(occurrence.expense));
        row->setText(4, qs(occurrence.income));
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        // What the row does not show but enters.
        row->setToolTip(
            2,
            qs(occurrence.category)
                + (occurrence.subcategory.empty() ? QString() : u'/' + qs(occurrence.subcategory)));
    }
    updateCommands();
}

TVencimiento *SchedulePage::focusedScheduled() const
{
    const QTreeWidgetItem *item = m_grid->currentItem();
    if (!item)
        return nullptr;
    const int index = item->data(0, kIndexRole).toInt();
    TVencList &list = m_context.document.Vencimientos;
    // The range check covers rows older than the list. After the last of 3 entries is deleted, its
    // row still holds index 2 while count() is 2, so the result is null until refresh rebuilds the
    // grid.
    return index >= 0 && index < list.count() ? &list[index] : nullptr;
}

// Moves the focus to an entry, or clears it for null or an entry no longer in the list. The grid
// must already match the document, because the entry's index is used as the row number.
void SchedulePage::focusScheduled(const TVencimiento *scheduled)
{
    const int index = scheduled ? m_context.document.Vencimientos.indexOf(scheduled) : -1;
    QTreeWidgetItem *item = index >= 0 ? m_grid->topLevelItem(index) : nullptr;
    {
        const QSignalBlocker blocker(m_grid);
        m_grid->setCurrentItem(item);
        if (!item)
            m_grid->clearSelection();
    }
    if (item)
        m_grid->scrollToItem(item);
    // Called by hand because the signal was blocked. It also runs when the row stays the same, so
    // the pending list is renewed in selection-only mode.
    focusChanged();
}

// Gives the row of the selected occurrence, or -1 without a selection.
int SchedulePage::selectedPending() const
{
    const QList<QTreeWidgetItem *> selected = m_pendingList->selectedItems();
    return selected.isEmpty() ? -1 : m_pendingList->indexOfTopLevelItem(selected.first());
}

// In selection-only mode the pending occurrences are replaced by those of the focused entry, or by
// none if no entry has the focus. Otherwise m_pending is left alone and just the commands are
// updated.
void SchedulePage::focusChanged()
{
    if (m_selectionOnly->isChecked()) {
        const TVencimiento *scheduled = focusedScheduled();
        m_pending = scheduled
                        ? ListPendingForSelected(m_context.document, *scheduled, m_context.messages)
                        : std::vector<PendingOccurrence>();
        showPending();
    }
    updateCommands();
}

// On an inactive page every command is disabled. The selection-only command also needs an account
// that does not insert its entries automatically, as there is nothing pending to filter in that
// case.
void SchedulePage::updateCommands()
{
    const bool focused = m_active && focusedScheduled();
    m_new->setEnabled(m_active);
    m_modify->setEnabled(focused);
    m_delete->setEnabled(focused);
    m_budget->setEnabled(focused);
    m_enter->setEnabled(m_active && selectedPending() >= 0);
    m_selectionOnly->setEnabled(m_active && !automaticInsertion());
}

void SchedulePage::showMenu(QTreeWidget *view,
                            const QList<QAction *> &actions,
                            const QPoint &position)
{
    if (!m_active)
        return;
    // Makes the row under the pointer current first, so the commands act on the row that was
    // clicked. A click on empty space keeps the current row.
    if (QTreeWidgetItem *under = view->itemAt(position))
        view->setCurrentItem(under);
    QMenu menu(this);
    for (QAction *action : actions) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    // itemAt and mapToGlobal both work in viewport coordinates, which is how Qt reports the
    // position for scrolling views. exec waits until the menu closes, so a local menu is enough.
    menu.exec(view->viewport()->mapToGlobal(position));
}

// Reads the account names anew for each form, so accounts added to the work folder since the last
// one are offered.
ScheduleFormContext SchedulePage::formContext() const
{
    return {m_context, AccountNames(m_context.folders.work)};
}

// Runs the form and returns the entry it stored, or null if it was cancelled. Values, when given,
// replace what the constructor loaded.
TVencimiento *
SchedulePage::runForm(bool modify, TVencimiento *scheduled, const ScheduledFormValues *values)
{
    // Declared before the form because the form keeps a reference to it and its destructor still
    // uses it; locals are destroyed in reverse order.
    const ScheduleFormContext context = formContext();
    TVencimientoForm form(modify ? TVencimientoForm::Mode::Modify : TVencimientoForm::Mode::Add,
                          context,
                          scheduled,
                          window());
    if (values)
        form.setValues(*values);
    connect(&form, &TVencimientoForm::listsChanged, this, &SchedulePage::listsChanged);
    if (form.exec() != QDialog::Accepted || !form.stored())
        return nullptr;
    afterForm(form.stored(), form.updateAccountOnClose());
    return form.stored();
}

// Shows the stored entry with the focus on it, then generates the due entries if the form asked
// for it.
void SchedulePage::afterForm(TVencimiento *stored, bool updateAccount)
{
    refresh();
    focusScheduled(stored);
    if (updateAccount) {
        generate();
        // Null because generating may touch more than one entry, so there is no single one to
        // point to.
        emit entriesChanged(nullptr);
    }
    // generate filled m_pending for the whole account, so it is narrowed again to the focused
    // entry.
    if (m_selectionOnly->isChecked())
        focusChanged();
}

// Generates the due entries of the whole account and replaces m_pending with the occurrences that
// remain to be confirmed.
void SchedulePage::generate()
{
    const TransferContext transfer{
        qstringToAnsi(m_context.accountName ? m_context.accountName() : QString()),
        m_context.messages,
        m_context.busy};
    // Holds a pointer to the local transfer context, which must therefore live until the
    // generation is over.
    const ScheduleContext context{m_context.messages, m_context.folders.work, &transfer};
    GenerationResult result;
    {
        // The inner block ends the busy state before the list is rebuilt.
        const BusyScope busy(m_context.busy);
        result = GenerateDueEntries(m_context.document, context);
    }
    m_pending = std::move(result.pending);
    showPending();
}

void SchedulePage::addScheduled()
{
    if (!m_active)
        return;
    runForm(false, nullptr, nullptr);
}

// Opens the form in Add mode with values taken from an existing entry. Returns false if the entry
// gives no usable values or the form is cancelled, and true once something was stored.
bool SchedulePage::addFromEntry(const TApunte &entry)
{
    ScheduledFormValues values;
    if (!ScheduledFormValuesFromEntry(entry, m_context.messages, values))
        return false;
    return runForm(false, nullptr, &values) != nullptr;
}

void SchedulePage::modifyScheduled()
{
    TVencimiento *scheduled = focusedScheduled();
    if (!m_active || !scheduled)
        return;
    runForm(true, scheduled, nullptr);
}

// Deletes the focused entry, moves the focus to a neighbour and renews the pending occurrences,
// which may include some from the deleted entry.
void SchedulePage::deleteScheduled()
{
    TVencimiento *scheduled = focusedScheduled();
    if (!m_active || !scheduled)
        return;
    // The row that takes its place: the next one, else the one before.
    TVencList &list = m_context.document.Vencimientos;
    const int index = list.indexOf(scheduled);
    // Chosen before the deletion, while the neighbours can still be found by index. Of 3 entries,
    // deleting index 1 picks index 2 and deleting index 2 picks index 1; a sole entry leaves null,
    // which clears the focus.
    const TVencimiento *next = index + 1 < list.count() ? &list[index + 1]
                               : index > 0              ? &list[index - 1]
                                                        : nullptr;
    // A false result means nothing was deleted, so the grid and the focus stay as they are.
    if (!DeleteScheduledEntry(m_context.document, index, m_context.messages))
        return;
    refresh();
    focusScheduled(next);
    // With automatic insertion refresh has already emptied the pending list, so there is nothing
    // to renew.
    if (!automaticInsertion()) {
        generate();
        if (m_selectionOnly->isChecked())
            focusChanged();
    }
}

void SchedulePage::addToBudget()
{
    const TVencimiento *scheduled = focusedScheduled();
    if (!m_active || !scheduled)
        return;
    // The signal is sent only if the budget accepted the entry, so listeners do not update for
    // nothing.
    if (AddScheduledToBudget(m_context.document, *scheduled, m_context.messages))
        emit budgetChanged();
}

// Enters the selected occurrence in the account. The row number serves as the index into
// m_pending, which the engine receives along with it.
void SchedulePage::enterPending()
{
    const int index = selectedPending();
    if (!m_active || index < 0)
        return;
    const TransferContext transfer{
        qstringToAnsi(m_context.accountName ? m_context.accountName() : QString()),
        m_context.messages,
        m_context.busy};
    const ScheduleContext context{m_context.messages, m_context.folders.work, &transfer};
    const EntryChange change
        = EnterPendingOccurrence(m_context.document, m_pending, index, context);
    // Rebuilt even if nothing changed, so that the rows and m_pending keep matching for the next
    // selection.
    showPending();
    if (change.changed())
        emit entriesChanged(change.entry);
}

// Checking the command narrows the pending list to the focused entry. Unchecking it generates
// again, because the occurrences of the other entries were dropped from m_pending when it was
// narrowed.
void SchedulePage::selectionOnlyToggled(bool down)
{
    if (down)
        focusChanged();
    else if (!automaticInsertion())
        generate();
    updateCommands();
}

void SchedulePage::accountChanged(bool open)
{
    // The occurrences left pending belong to the account that was open.
    if (!open)
        setPending({});
    // Runs for opening and closing alike, and comes after the pending occurrences are emptied so
    // that none of the old ones are shown again.
    refresh();
}

std::optional<PrintRequest> SchedulePage::printRequest()
{
    // The entries are read when the request is printed, not when it is made, so later changes are
    // included. The lambda keeps this page's pointer, and the page must outlive the request.
    return PrintRequest{[this](const PaperSize &paper) {
                            return PrintSchedule(m_context.document.Vencimientos, paper);
                        },
                        {},
                        QStringLiteral("Vencimientos")};
}

} // namespace balanzo
