/*
 * Lists the operation types in a two-level tree, grouped by expense and income, and runs the
 * commands on them. The tree is a copy that refresh() rebuilds from the document; each type row
 * carries its index in the list, and that index is the only link from row to type. Rows match the
 * list only until it changes, so every command that changes it calls refresh(), then focuses a
 * type and emits listsChanged. updateCommands enables modify, delete and view only while a type
 * row is focused on the active page.
 */
#include "app/ui/reference/TypesPage.h"

#include "app/ui/reference/TypeForm.h"
#include "app/ui/ribbon/ProgramIcons.h"
#include "app/ui/ribbon/Ribbon.h"
#include "engine/TypeRules.h"
#include "print/ReferenceListings.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace balanzo {

// Grid lines for a tree, which has none of its own: under every row, and
// between the cells of a type's row.
class GridLineDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool lines = true;

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!lines)
            return;
        painter->save();
        painter->setPen(option.palette.color(QPalette::Midlight).darker(110));
        const QRect r = option.rect;
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        // Only type rows have a parent. A group heading spans both columns, so it gets no vertical
        // line.
        if (index.parent().isValid())
            painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter->restore();
    }
};

namespace {

// Holds two kinds of value: the index in Tipos on a type row, the kind's text on a group heading.
// Check for a parent before reading it as a number.
constexpr int kTypeIndexRole = Qt::UserRole;

} // namespace

TypesPage::TypesPage(TDataObject &document, UserMessages &messages, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_messages(messages)
    , m_grid(new QTreeWidget(this))
    , m_lines(new GridLineDelegate(m_grid))
{
    m_new = MakeCommand(this, QStringLiteral("&Nuevo"), "document-new-32.svg");
    m_modify = MakeCommand(this, QStringLiteral("&Modificar"), "document-edit-32.svg", Qt::Key_F3);
    m_delete = MakeCommand(this, QStringLiteral("&Eliminar"), "edit-delete-32.svg", Qt::Key_F4);
    m_operations = MakeCommand(this, QStringLiteral("&Ver las operaciones"), "view-filter-32.svg");
    connect(m_new, &QAction::triggered, this, &TypesPage::addType);
    connect(m_modify, &QAction::triggered, this, &TypesPage::modifyType);
    connect(m_delete, &QAction::triggered, this, &TypesPage::deleteType);
    connect(m_operations, &QAction::triggered, this, &TypesPage::viewOperations);

    m_grid->setColumnCount(2);
    m_grid->setHeaderLabels({QStringLiteral("Nombre"), QString::fromUtf8("Descripción")});
    // The view does not take ownership of its delegate; the grid deletes this one because it is
    // its parent.
    m_grid->setItemDelegate(m_lines);
    m_grid->setRootIsDecorated(true);
    m_grid->setUniformRowHeights(true);
    m_grid->setAlternatingRowColors(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The handler below folds groups itself; with the built-in behaviour as well, a double-click
    // would toggle twice and change nothing.
    m_grid->setExpandsOnDoubleClick(false);
    m_grid->header()->setStretchLastSection(true);
    m_grid->header()->setHighlightSections(false);
    m_grid->setColumnWidth(0, 260);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, &TypesPage::showContextMenu);
    connect(m_grid, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (!item->parent())
            item->setExpanded(!item->isExpanded());
        else if (m_active)
            modifyType();
    });
    connect(m_grid, &QTreeWidget::currentItemChanged, this, &TypesPage::updateCommands);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);

    // Comes last because it ends in updateCommands, which needs all four actions.
    refresh();
}

void TypesPage::populateRibbon(RibbonTab &tab)
{
    RibbonGroup *group = tab.addGroup(QString::fromUtf8("Tipo de operación"));
    group->addLargeAction(m_new);
    group->addLargeAction(m_modify);
    group->addLargeAction(m_delete);
    group->addLargeAction(m_operations);
}

QList<QAction *> TypesPage::commands() const
{
    return {m_new, m_modify, m_delete, m_operations};
}

QList<QAction *> TypesPage::contextActions() const
{
    return {m_new, m_modify, m_delete, nullptr, m_operations};
}

void TypesPage::setActive(bool active)
{
    m_active = active;
    updateCommands();
}

void TypesPage::refresh()
{
    // Focus and folding live in the items, so both are read before clear() deletes them. Folded
    // groups are remembered by kind text, since the items themselves are replaced.
    const TTipo *focused = focusedType();
    // Groups that were folded stay folded.
    QStringList folded;
    for (int i = 0; i < m_grid->topLevelItemCount(); ++i) {
        if (!m_grid->topLevelItem(i)->isExpanded())
            folded << m_grid->topLevelItem(i)->data(0, kTypeIndexRole).toString();
    }
    m_grid->clear();
    QFont bold = m_grid->font();
    bold.setBold(true);
    // Grouped in the order of the kinds' names: "Gasto", then "Ingreso".
    for (const std::uint8_t kind : {std::uint8_t(0), std::uint8_t(1)}) {
        QTreeWidgetItem *group = nullptr;
        // Each pass takes one kind and keeps list order within it. With kinds 1, 0, 1 in the list,
        // the first group holds index 1 and the second holds indexes 0 and 2.
        for (int i = 0; i < m_document.Tipos.count(); ++i) {
            const TTipo &type = m_document.Tipos.at(i);
            // Any stored kind other than 1 counts as expense, so no type is left out of the tree.
            if ((type.OPERATIONTYPE == 1 ? 1 : 0) != kind)
                continue;
            // The heading is made for the first type found, so a kind without types has none. It
            // is created inside the grid because spanning and expansion are states of the view.
            if (!group) {
                const QString kindText = ansiToQString(TypeKindText(kind));
                group = new QTreeWidgetItem(m_grid);
                group->setText(0, QString::fromUtf8("Tipo de operación: ") + kindText);
                group->setData(0, kTypeIndexRole, kindText);
                group->setFont(0, bold);
                group->setFirstColumnSpanned(true);
            }
            auto *row = new QTreeWidgetItem(group);
            row->setText(0, ansiToQString(type.NAME));
            row->setText(1, ansiToQString(type.COMMENT));
            row->setData(0, kTypeIndexRole, i);
        }
        if (group)
            group->setExpanded(!folded.contains(group->data(0, kTypeIndexRole).toString()));
    }
    focusType(focused);
}

void TypesPage::setGridLines(bool lines)
{
    m_lines->lines = lines;
    // Changing the delegate's flag does not repaint anything by itself.
    m_grid->viewport()->update();
}

QTreeWidgetItem *TypesPage::itemOf(const TTipo *type) const
{
    // Rows are matched by index, so the answer is right only while the tree reflects the current
    // list. Null or an unlisted type gives no item.
    const int index = type ? m_document.Tipos.indexOf(type) : -1;
    if (index < 0)
        return nullptr;
    for (int g = 0; g < m_grid->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = m_grid->topLevelItem(g);
        for (int r = 0; r < group->childCount(); ++r) {
            if (group->child(r)->data(0, kTypeIndexRole).toInt() == index)
                return group->child(r);
        }
    }
    return nullptr;
}

TTipo *TypesPage::focusedType() const
{
    const QTreeWidgetItem *item = m_grid->currentItem();
    // Group headings have no parent and are not types, so the commands that need a type stay
    // disabled on them.
    if (!item || !item->parent())
        return nullptr;
    const int index = item->data(0, kTypeIndexRole).toInt();
    return index >= 0 && index < m_document.Tipos.count() ? &m_document.Tipos.at(index) : nullptr;
}

void TypesPage::focusType(const TTipo *type)
{
    QTreeWidgetItem *item = itemOf(type);
    if (item) {
        // Opens the group even if refresh() has just folded it, because the focused row must be
        // visible.
        item->parent()->setExpanded(true);
        m_grid->setCurrentItem(item);
        m_grid->scrollToItem(item);
    } else {
        m_grid->setCurrentItem(nullptr);
        m_grid->clearSelection();
    }
    updateCommands();
}

void TypesPage::updateCommands()
{
    const bool focused = m_active && focusedType();
    m_new->setEnabled(m_active);
    m_modify->setEnabled(focused);
    m_delete->setEnabled(focused);
    m_operations->setEnabled(focused);
}

void TypesPage::showContextMenu(const QPoint &position)
{
    // A click on a heading makes it current and so disables the type commands; a click below the
    // rows keeps the current item.
    if (QTreeWidgetItem *under = m_grid->itemAt(position))
        m_grid->setCurrentItem(under);
    QMenu menu(this);
    for (QAction *action : contextActions()) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    menu.exec(m_grid->viewport()->mapToGlobal(position));
}

void TypesPage::addType()
{
    TTipo *added = TFormType::AddType(m_document, m_messages, window());
    if (!added)
        return;
    refresh();
    focusType(added);
    emit listsChanged();
}

void TypesPage::modifyType()
{
    TTipo *type = focusedType();
    if (!type || !TFormType::ModifyType(m_document, *type, m_messages, window()))
        return;
    refresh();
    focusType(type);
    emit listsChanged();
}

void TypesPage::deleteType()
{
    TTipo *type = focusedType();
    if (!type)
        return;
    // The row that takes its place: the next one of its group, else the one
    // before.
    QTreeWidgetItem *item = itemOf(type);
    QTreeWidgetItem *group = item->parent();
    const int place = group->indexOfChild(item);
    // child() returns null outside the group. Of three rows, deleting place 1 picks place 2;
    // deleting place 2 finds no place 3 and picks place 1. A lone row has no neighbour, so next
    // stays null and the focus is cleared.
    QTreeWidgetItem *neighbour
        = group->child(place + 1) ? group->child(place + 1) : group->child(place - 1);
    // Looked up before the deletion, while the row numbers still match the list.
    TTipo *next
        = neighbour ? &m_document.Tipos.at(neighbour->data(0, kTypeIndexRole).toInt()) : nullptr;
    if (!DeleteType(m_document.Tipos, m_document.Tipos.indexOf(type), m_messages))
        return;
    refresh();
    focusType(next);
    emit listsChanged();
}

void TypesPage::viewOperations()
{
    const TTipo *type = focusedType();
    if (type)
        emit viewOperationsRequested(TypeFilter(type->NAME), QString());
    else
        emit viewOperationsRequested(TypeFilter({}), QString::fromUtf8("Ningún tipo seleccionado"));
}

std::optional<PrintRequest> TypesPage::printRequest()
{
    // The page must outlive this request, because the callback reads the document through it when
    // it runs.
    return PrintRequest{
        [this](const PaperSize &paper) { return PrintTypes(m_document.Tipos, paper); },
        {},
        QStringLiteral("Tipos")};
}

} // namespace balanzo
