/*
 * Shows one payee model in two stacked views, a table and a card list, and runs the commands on
 * the focused row of whichever view is showing. Each command that changes the list goes the same
 * way: a form or rule function edits the document, the model is reloaded, a row is focused again
 * and listsChanged is emitted. The reload comes before the focusing because a model reset clears
 * the current row. updateCommands derives the enabled state of the actions from m_active, the
 * focused row and the last search.
 */
#include "app/ui/reference/PayeesPage.h"

#include "app/ui/reference/PayeeCardDelegate.h"
#include "app/ui/reference/PayeeForm.h"
#include "app/ui/reference/PayeesModel.h"
#include "app/ui/ribbon/ProgramIcons.h"
#include "app/ui/ribbon/Ribbon.h"
#include "print/ReferenceListings.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace balanzo {
namespace {

} // namespace

// The stack is declared before the two views in the class, so it already exists when they take it
// as parent. The actions have to be made before updateCommands can run, since it touches all of
// them.
PayeesPage::PayeesPage(TDataObject &document,
                       TCategoryTree &categories,
                       UserMessages &messages,
                       QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_categories(categories)
    , m_messages(messages)
    , m_model(new PayeesModel(document, this))
    , m_views(new QStackedWidget(this))
    , m_table(new QTableView(m_views))
    , m_cards(new QListView(m_views))
    , m_search(new QLineEdit(this))
{
    m_new = MakeCommand(this, QStringLiteral("Nuevo"), "document-new-32.svg", Qt::Key_F2);
    m_modify = MakeCommand(this, QStringLiteral("Modificar"), "document-edit-32.svg", Qt::Key_F3);
    m_delete = MakeCommand(this, QStringLiteral("Eliminar"), "edit-delete-32.svg", Qt::Key_F4);
    m_findNext = MakeCommand(this, QStringLiteral("Buscar siguiente"), "go-down-search-16.svg");
    m_operations = MakeCommand(this, QStringLiteral("Ver las operaciones"), "view-filter-32.svg");
    m_cardView = MakeCommand(this, QStringLiteral("Vista tarjeta"), "view-list-icons-32.svg");
    m_cardView->setCheckable(true);
    connect(m_new, &QAction::triggered, this, &PayeesPage::addPayee);
    connect(m_modify, &QAction::triggered, this, &PayeesPage::modifyPayee);
    connect(m_delete, &QAction::triggered, this, &PayeesPage::deletePayee);
    connect(m_findNext, &QAction::triggered, this, &PayeesPage::findNext);
    connect(m_operations, &QAction::triggered, this, &PayeesPage::viewOperations);
    connect(m_cardView, &QAction::toggled, this, &PayeesPage::switchView);

    m_search->setMinimumWidth(140);
    m_search->setClearButtonEnabled(true);
    m_search->setPlaceholderText(QStringLiteral("Nombre del tercero"));
    connect(m_search, &QLineEdit::returnPressed, this, &PayeesPage::search);

    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->horizontalHeader()->setHighlightSections(false);
    // Widths of the first five columns, Name to Bank. The loop stops before Comment, whose index
    // is 5, because the last section stretches over the remaining width.
    const int widths[] = {200, 110, 200, 130, 150};
    for (int column = 0; column < PayeesModel::Comment; ++column)
        m_table->setColumnWidth(column, widths[column]);

    m_cards->setModel(m_model);
    m_cards->setItemDelegate(new PayeeCardDelegate(*m_model, m_cards));
    m_cards->setViewMode(QListView::ListMode);
    m_cards->setFlow(QListView::LeftToRight);
    m_cards->setWrapping(true);
    m_cards->setResizeMode(QListView::Adjust);
    m_cards->setUniformItemSizes(true);
    m_cards->setSpacing(6);
    m_cards->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cards->setBackgroundRole(QPalette::Window);

    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(m_table), static_cast<QAbstractItemView *>(m_cards)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &at) {
            showContextMenu(view, at);
        });
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
            if (index.isValid() && m_active)
                modifyPayee();
        });
        // setModel has given each view its own selection model, so this connection must come after
        // it. Moving to another column of the same row does not trigger it.
        connect(view->selectionModel(),
                &QItemSelectionModel::currentRowChanged,
                this,
                &PayeesPage::updateCommands);
    }
    // A reset leaves no row focused: the commands follow.
    connect(m_model, &QAbstractItemModel::modelReset, this, &PayeesPage::updateCommands);

    m_views->addWidget(m_table);
    m_views->addWidget(m_cards);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_views);

    updateCommands();
}

void PayeesPage::populateRibbon(RibbonTab &tab)
{
    RibbonGroup *group = tab.addGroup(QStringLiteral("Tercero"));
    group->addLargeAction(m_new);
    group->addLargeAction(m_modify);
    group->addLargeAction(m_delete);
    group->addWidget(m_search, QStringLiteral("Buscar"));
    group->addSmallAction(m_findNext);
    group->addLargeAction(m_operations);
    group->addLargeAction(m_cardView);
}

QList<QAction *> PayeesPage::commands() const
{
    return {m_new, m_modify, m_delete, m_findNext, m_operations, m_cardView};
}

// A nullptr entry stands for a separator; showContextMenu translates it.
QList<QAction *> PayeesPage::contextActions() const
{
    return {m_new, m_modify, m_delete, nullptr, m_operations, nullptr, m_cardView};
}

void PayeesPage::setActive(bool active)
{
    m_active = active;
    updateCommands();
}

// The focus is kept by payee, not by row number: after the reload focusPayee looks up where that
// payee now stands.
void PayeesPage::refresh()
{
    const TTercero *focused = focusedPayee();
    m_model->reload();
    focusPayee(focused);
}

void PayeesPage::setGridLines(bool lines)
{
    m_table->setShowGrid(lines);
}

bool PayeesPage::cardView() const
{
    return m_cardView->isChecked();
}

QAbstractItemView *PayeesPage::currentView() const
{
    return cardView() ? static_cast<QAbstractItemView *>(m_cards) : m_table;
}

// The count check covers the time between a change in the document and the model's reload, when
// the view may still point at a row that is gone. -1 means no focused payee.
int PayeesPage::focusedRow() const
{
    const QModelIndex current = currentView()->currentIndex();
    return current.isValid() && current.row() < m_document.Terceros.count() ? current.row() : -1;
}

TTercero *PayeesPage::focusedPayee() const
{
    const int row = focusedRow();
    return row >= 0 ? &m_document.Terceros.at(row) : nullptr;
}

// Any row outside the list, such as -1, clears the focus and the selection. updateCommands is
// called directly because setting the row that is already current emits no change.
void PayeesPage::focusRow(int row)
{
    QAbstractItemView *view = currentView();
    if (row < 0 || row >= m_model->rowCount()) {
        view->setCurrentIndex({});
        view->clearSelection();
    } else {
        const QModelIndex index = m_model->index(row, 0);
        view->setCurrentIndex(index);
        view->scrollTo(index);
    }
    updateCommands();
}

void PayeesPage::focusPayee(const TTercero *payee)
{
    focusRow(payee ? m_document.Terceros.indexOf(payee) : -1);
}

void PayeesPage::updateCommands()
{
    const bool focused = m_active && focusedRow() >= 0;
    m_new->setEnabled(m_active);
    m_modify->setEnabled(focused);
    m_delete->setEnabled(focused);
    m_operations->setEnabled(focused);
    // Does not depend on a focused row, only on the page being active and the last search having
    // found something.
    m_findNext->setEnabled(m_active && m_findNextAvailable);
    m_cardView->setEnabled(m_active);
}

void PayeesPage::showContextMenu(QAbstractItemView *view, const QPoint &position)
{
    // A right-click on a row focuses it first, so the menu's commands act on the row under the
    // pointer; on empty space the earlier focus stays.
    const QModelIndex under = view->indexAt(position);
    if (under.isValid())
        focusRow(under.row());
    QMenu menu(this);
    for (QAction *action : contextActions()) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    menu.exec(view->viewport()->mapToGlobal(position));
}

void PayeesPage::addPayee()
{
    TTercero *added
        = TTerceroForm::AddPayee(m_document, m_categories, m_messages, window(), m_completeLists);
    if (!added)
        return;
    m_model->reload();
    focusPayee(added);
    emit listsChanged();
}

void PayeesPage::modifyPayee()
{
    TTercero *payee = focusedPayee();
    if (!payee)
        return;
    if (!TTerceroForm::ModifyPayee(
            m_document, *payee, m_categories, m_messages, window(), m_completeLists))
        return;
    m_model->reload();
    focusPayee(payee);
    emit listsChanged();
}

void PayeesPage::deletePayee()
{
    const int row = focusedRow();
    if (row < 0 || !DeletePayee(m_document.Terceros, row, m_messages))
        return;
    m_model->reload();
    // The next payee moves into the deleted row's place. With five payees, deleting row 1 focuses
    // row 1 again; deleting row 4 gives min(4, 3) = 3, the new last row. Deleting the only payee
    // gives min(0, -1) = -1, which clears the focus.
    focusRow(std::min(row, m_model->rowCount() - 1));
    emit listsChanged();
}

void PayeesPage::viewOperations()
{
    // Without a payee the signal is still emitted, with a filter built from an empty name and a
    // message saying that nothing is selected.
    const TTercero *payee = focusedPayee();
    if (payee)
        emit viewOperationsRequested(PayeeFilter(payee->NAMETIERS), QString());
    else
        emit viewOperationsRequested(PayeeFilter({}),
                                     QString::fromUtf8("Ningún tercero seleccionado"));
}

void PayeesPage::search()
{
    // Enter commits the text even if it is unchanged, whereas findNext commits it only when it
    // differs.
    m_payeeSearch.commit(m_search->text());
    findNext();
}

void PayeesPage::findNext()
{
    // "Buscar siguiente" after the text was changed searches the new text.
    if (m_search->text() != m_payeeSearch.text())
        m_payeeSearch.commit(m_search->text());
    const int row = m_payeeSearch.findNext(m_document.Terceros);
    // Set before focusRow, which already calls updateCommands. A miss disables the find-next
    // action until a search started from the search field succeeds.
    m_findNextAvailable = row >= 0;
    if (row >= 0) {
        focusRow(row);
        currentView()->setFocus();
    }
    updateCommands();
}

void PayeesPage::switchView(bool cards)
{
    // The action is already checked: the row comes from the view being left.
    const QAbstractItemView *left = cards ? static_cast<QAbstractItemView *>(m_table) : m_cards;
    // Read before the reload, whose reset clears the current row in both views.
    const int row = left->currentIndex().isValid() ? left->currentIndex().row() : -1;
    m_views->setCurrentWidget(cards ? static_cast<QWidget *>(m_cards) : m_table);
    m_model->reload();
    focusRow(row);
}

std::optional<PrintRequest> PayeesPage::printRequest()
{
    // The listing is built when the callback runs, from the list as it is then. The callback holds
    // a pointer to this page, so the page must still exist at that moment.
    return PrintRequest{
        [this](const PaperSize &paper) { return PrintPayees(m_document.Terceros, paper); },
        {},
        QString::fromUtf8("Terceros")};
}

} // namespace balanzo
