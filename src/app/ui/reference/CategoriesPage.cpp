/*
 * Shows categories and subcategories as a two-level alphabetical tree and lets the user add,
 * rename, delete and drag them, print them or ask for their operations. CategoryTreeWidget handles
 * the dragging: it packs a node's positions into the drag data, marks the target and hands an
 * accepted drop to the page through callbacks. CategoriesPage passes edits to m_rules, then
 * rebuilds the rows, selects the resulting node and emits listsChanged. The rows hold positions in
 * m_categories, not row numbers, so after a change there they are out of date until refresh()
 * runs.
 */
#include "app/ui/reference/CategoriesPage.h"

#include "app/ui/ribbon/ProgramIcons.h"
#include "app/ui/ribbon/Ribbon.h"
#include "ports/UserMessages.h"
#include "print/ReferenceListings.h"

#include <QAction>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace balanzo {

namespace {

// Position of the category in m_categories, stored on its own row and on the rows of its
// subcategories.
const int kCategoryRole = Qt::UserRole;
// Position within the category's subcategories, or -1 on the row of the category itself.
const int kSubcategoryRole = Qt::UserRole + 1;

// The one format shared by dragData(), mimeTypes() and decodeNode(); the three must agree or no
// drop is recognised.
QString nodeMimeType()
{
    return QStringLiteral("application/x-balanzo-category-node");
}

QString text(std::string_view name)
{
    return ansiToQString(name);
}

// Reads back what dragData() wrote: "3,-1" is the category at position 3, "3,1" its subcategory at
// position 1. Anything but two whole numbers gives nothing, and only this form is checked here.
std::optional<CategoryNode> decodeNode(const QMimeData *data)
{
    if (!data || !data->hasFormat(nodeMimeType()))
        return std::nullopt;
    const QList<QByteArray> parts = data->data(nodeMimeType()).split(',');
    if (parts.size() != 2)
        return std::nullopt;
    bool categoryOk = false;
    bool subcategoryOk = false;
    const CategoryNode node{parts[0].toInt(&categoryOk), parts[1].toInt(&subcategoryOk)};
    if (!categoryOk || !subcategoryOk)
        return std::nullopt;
    return node;
}

// Positions 0 to count - 1 in the order of the names they stand for.
template<typename NameAt>
std::vector<int> alphabetical(int count, NameAt nameAt)
{
    // A negative count is taken as 0, since as a size_t it would become a huge length. For the
    // names "Ocio", "Casa", "Luz" the result is 1, 2, 0; names that compare equal keep their
    // stored order.
    std::vector<int> order(size_t(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ansiCompareText(nameAt(a), nameAt(b)) < 0;
    });
    return order;
}

} // namespace

CategoryTreeWidget::CategoryTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    // Qt's own indicator is off because paintEvent() draws the mark, which has to tell Inside from
    // Beside.
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setUniformRowHeights(true);
    setAnimated(false);
}

// A null item gives a default-made node, so callers that need a real one test the item first.
CategoryNode CategoryTreeWidget::nodeOf(const QTreeWidgetItem *item)
{
    if (!item)
        return {};
    return {item->data(0, kCategoryRole).toInt(), item->data(0, kSubcategoryRole).toInt()};
}

QStringList CategoryTreeWidget::mimeTypes() const
{
    return {nodeMimeType()};
}

// The item must not be null. The positions serve the drop here, while the plain text carries the
// shown name. The caller takes over the returned object; startDrag() passes it on to the QDrag.
QMimeData *CategoryTreeWidget::dragData(const QTreeWidgetItem *item) const
{
    const CategoryNode node = nodeOf(item);
    auto *data = new QMimeData;
    data->setData(nodeMimeType(),
                  QByteArray::number(node.category) + ',' + QByteArray::number(node.subcategory));
    data->setText(item->text(0));
    return data;
}

QMimeData *CategoryTreeWidget::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    return items.isEmpty() ? nullptr : dragData(items.first());
}

void CategoryTreeWidget::startDrag(Qt::DropActions)
{
    // The page rebuilds the tree on a drop, so nothing is left to remove
    // from here afterwards, whatever the drag ended with.
    QTreeWidgetItem *item = currentItem();
    // refresh() leaves the drag flag off categories that have subcategories, so a drag begun on
    // one of them ends here.
    if (!item || !(item->flags() & Qt::ItemIsDragEnabled))
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(dragData(item));
    drag->setPixmap(item->icon(0).pixmap(16, 16));
    // exec() returns only when the drag is over, and by then a drop may have rebuilt the tree and
    // deleted item, so nothing after this line may use it.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

std::optional<std::pair<int, DropPlace>>
CategoryTreeWidget::dropTargetAt(const QPoint &position) const
{
    // Only top-level rows are targets; empty space and subcategory rows give nothing. If a
    // category's rectangle starts at x = 20, a pointer at 5 means Beside and one at 40 means
    // Inside.
    QTreeWidgetItem *item = itemAt(position);
    if (!item || item->parent())
        return std::nullopt;
    // Column 0 of a top-level item starts after the branch's indentation.
    const DropPlace place
        = position.x() < visualItemRect(item).left() ? DropPlace::Beside : DropPlace::Inside;
    return std::make_pair(nodeOf(item).category, place);
}

std::optional<std::pair<int, DropPlace>>
CategoryTreeWidget::allowedDrop(const QMimeData *data, const QPoint &position) const
{
    // A drop needs readable data, a category under the pointer and the page's consent. While
    // acceptsDrop is not set, every drop is refused.
    const std::optional<CategoryNode> dragged = decodeNode(data);
    const auto target = dropTargetAt(position);
    if (!dragged || !target || !acceptsDrop || !acceptsDrop(*dragged, target->first))
        return std::nullopt;
    return target;
}

void CategoryTreeWidget::showDropMark(const std::optional<std::pair<int, DropPlace>> &target)
{
    // Move events arrive in quick succession during a drag, so the view is repainted only when the
    // mark really changes.
    if (m_dropMark == target)
        return;
    m_dropMark = target;
    viewport()->update();
}

void CategoryTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Only the data's format is judged on entering. Refusing here because of the position would
    // stop the move events that later find a valid target.
    if (decodeNode(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CategoryTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    // The view scrolls near its edges; whether the drop is taken is ours.
    QTreeWidget::dragMoveEvent(event);
    const auto target = allowedDrop(event->mimeData(), event->position().toPoint());
    // Computed after the base class has handled the event, so the answer given below replaces the
    // one it left. A refused position also clears the mark.
    showDropMark(target);
    if (target) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CategoryTreeWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    showDropMark(std::nullopt);
    event->accept();
}

void CategoryTreeWidget::dropEvent(QDropEvent *event)
{
    showDropMark(std::nullopt);
    // Judged again at the release point with the same test as during the move, so the mark and the
    // outcome agree.
    const auto target = allowedDrop(event->mimeData(), event->position().toPoint());
    const std::optional<CategoryNode> dragged = decodeNode(event->mimeData());
    if (!target || !dragged) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // Called last, because the page rebuilds the tree inside it. The arguments are positions
    // rather than item pointers and so survive the rebuild.
    if (dropped)
        dropped(*dragged, target->first, target->second);
}

void CategoryTreeWidget::paintEvent(QPaintEvent *event)
{
    // The rows are painted first so that the mark lies on top of them.
    QTreeWidget::paintEvent(event);
    if (!m_dropMark)
        return;
    QTreeWidgetItem *target = nullptr;
    // The mark keeps a category position, and rows stand in alphabetical order, so the row has to
    // be searched for. No pointer to an item is kept that a rebuild could leave dangling; if the
    // category is gone, nothing is drawn.
    for (int i = 0; i < topLevelItemCount() && !target; ++i) {
        if (nodeOf(topLevelItem(i)).category == m_dropMark->first)
            target = topLevelItem(i);
    }
    if (!target)
        return;
    // Inside: a frame round the category; beside: a line under it from the
    // left edge, where top-level nodes stand.
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    const QRect rect = visualItemRect(target);
    // The frame is drawn one pixel inside the row, so the pen of width 2 does not spill over the
    // neighbouring rows.
    if (m_dropMark->second == DropPlace::Inside)
        painter.drawRect(rect.adjusted(1, 1, -1, -1));
    else
        painter.drawLine(0, rect.bottom(), viewport()->width(), rect.bottom());
}

CategoriesPage::CategoriesPage(TCategoryTree &categories,
                               TDataObject &document,
                               UserMessages &messages,
                               QWidget *parent)
    : QWidget(parent)
    , m_categories(categories)
    , m_messages(messages)
    , m_rules(categories, document, messages)
    , m_tree(new CategoryTreeWidget(this))
{
    // Commands start disabled and updateCommands() decides from then on; a disabled action does
    // not answer to its shortcut either.
    const auto action = [this](const char *caption, const char *iconName, QKeySequence keys) {
        auto *a = MakeCommand(this, QString::fromUtf8(caption), iconName, keys);
        a->setEnabled(false);
        return a;
    };
    m_new = action("Nueva", "folder-new-32.svg", Qt::Key_F2);
    m_newSubcategory = action("Nueva subcategoría", "view-list-tree-32.svg", {});
    m_modify = action("&Modificar", "document-edit-32.svg", Qt::Key_F3);
    m_delete = action("&Eliminar", "edit-delete-32.svg", Qt::Key_F4);
    m_expand = action("Expandir todas", "expand-all-16.svg", {});
    m_collapse = action("Contraer todas", "collapse-all-16.svg", {});
    m_operations = action("&Ver las operaciones", "view-filter-32.svg", {});
    // Same caption as m_operations but a separate action, because they are enabled differently:
    // the ribbon's works without a selection and then reports that nothing is selected, while the
    // menu's needs one.
    m_menuOperations = action("&Ver las operaciones", "view-filter-32.svg", {});
    m_new->setStatusTip(QString::fromUtf8("Añadir una categoría"));
    m_newSubcategory->setStatusTip(
        QString::fromUtf8("Añadir una subcategoría a la categoría seleccionada"));
    m_modify->setStatusTip(QString::fromUtf8("Cambiar el nombre de la selección"));
    m_delete->setStatusTip(QString::fromUtf8("Eliminar la selección"));
    m_operations->setStatusTip(
        QString::fromUtf8("Ver las operaciones de la categoría o subcategoría seleccionada"));

    connect(m_new, &QAction::triggered, this, &CategoriesPage::addCategory);
    connect(m_newSubcategory, &QAction::triggered, this, &CategoriesPage::addSubcategory);
    connect(m_modify, &QAction::triggered, this, &CategoriesPage::renameNode);
    connect(m_delete, &QAction::triggered, this, &CategoriesPage::deleteNode);
    connect(m_expand, &QAction::triggered, m_tree, &QTreeView::expandAll);
    connect(m_collapse, &QAction::triggered, m_tree, &QTreeView::collapseAll);
    connect(m_operations, &QAction::triggered, this, &CategoriesPage::viewOperations);
    connect(m_menuOperations, &QAction::triggered, this, &CategoriesPage::viewOperations);

    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &CategoriesPage::showContextMenu);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CategoriesPage::updateCommands);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CategoriesPage::updateCommands);
    // The page has the last word on a drop: while it is inactive all are refused, otherwise the
    // rules decide. The tree asks this on each move and again on release.
    m_tree->acceptsDrop = [this](const CategoryNode &dragged, int target) {
        return m_active && m_rules.CanDrop(dragged, target);
    };
    m_tree->dropped = [this](const CategoryNode &dragged, int target, DropPlace place) {
        dropNode(dragged, target, place);
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);

    // Kept last, since refresh() ends in updateCommands(), which uses the actions made above.
    refresh();
}

void CategoriesPage::populateRibbon(RibbonTab &tab)
{
    RibbonGroup *categories = tab.addGroup(QString::fromUtf8("Categorías"));
    categories->addLargeAction(m_new);
    categories->addLargeAction(m_newSubcategory);
    categories->addLargeAction(m_modify);
    categories->addLargeAction(m_delete);
    RibbonGroup *options = tab.addGroup(QStringLiteral("Opciones "));
    options->addSmallAction(m_expand);
    options->addSmallAction(m_collapse);
    options->addLargeAction(m_operations);
}

QList<QAction *> CategoriesPage::commands() const
{
    return {m_new,
            m_newSubcategory,
            m_modify,
            m_delete,
            m_expand,
            m_collapse,
            m_operations,
            m_menuOperations};
}

// A null entry stands for a separator; showContextMenu() turns it into one, and other callers must
// expect it.
QList<QAction *> CategoriesPage::contextActions() const
{
    return {m_new,
            m_newSubcategory,
            m_modify,
            m_delete,
            nullptr,
            m_expand,
            m_collapse,
            nullptr,
            m_menuOperations};
}

void CategoriesPage::setActive(bool active)
{
    m_active = active;
    updateCommands();
}

void CategoriesPage::updateCommands()
{
    // Selection commands need both an active page and a selected row that still matches the
    // category tree, as selectedNode() checks.
    const bool selected = m_active && selectedNode().has_value();
    m_new->setEnabled(m_active);
    m_newSubcategory->setEnabled(selected);
    m_modify->setEnabled(selected);
    m_delete->setEnabled(selected);
    m_expand->setEnabled(m_active);
    m_collapse->setEnabled(m_active);
    m_operations->setEnabled(m_active);
    m_menuOperations->setEnabled(selected);
}

void CategoriesPage::refresh()
{
    // The selection and the open categories are found again by name: the
    // tree may have changed in between.
    AnsiString selectedCategory;
    AnsiString selectedSubcategory;
    bool hadSelection = false;
    // A current row that is not selected counts as no selection, the same rule selectedNode()
    // follows.
    if (QTreeWidgetItem *item = m_tree->currentItem(); item && item->isSelected()) {
        hadSelection = true;
        QTreeWidgetItem *top = item->parent() ? item->parent() : item;
        selectedCategory = qstringToAnsi(top->text(0));
        // Left empty when a category itself is selected; the search below relies on that to tell
        // the two cases apart.
        if (item->parent())
            selectedSubcategory = qstringToAnsi(item->text(0));
    }
    // Open rows are remembered by their shown name, so a category renamed since the last refresh
    // comes back closed.
    QSet<QString> expanded;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        if (m_tree->topLevelItem(i)->isExpanded())
            expanded.insert(m_tree->topLevelItem(i)->text(0));
    }

    // Clearing and refilling would otherwise emit selection signals and run updateCommands() on a
    // half-built tree. Signals stay blocked until the end of the method, hence the direct call to
    // updateCommands() there.
    const QSignalBlocker blocker(m_tree);
    m_tree->clear();
    const std::vector<TCategoryTree::Category> &categories = m_categories.categories();
    QTreeWidgetItem *reselect = nullptr;
    const std::vector<int> order = alphabetical(int(categories.size()), [&](int i) {
        return std::string_view(categories[size_t(i)].name);
    });
    for (int c : order) {
        const TCategoryTree::Category &category = categories[size_t(c)];
        auto *top = new QTreeWidgetItem(m_tree, {text(category.name)});
        top->setIcon(0, ProgramIcon("folder-16.svg"));
        // The position in m_categories, not the row: with "Ocio" stored at 0 and "Casa" at 1,
        // "Casa" is shown first but carries 1.
        top->setData(0, kCategoryRole, c);
        top->setData(0, kSubcategoryRole, -1);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
        // Only a category without subcategories may be dragged, whereas subcategories always may.
        if (category.subcategories.empty())
            flags |= Qt::ItemIsDragEnabled;
        top->setFlags(flags);
        const bool sameCategory = hadSelection && category.name == selectedCategory;
        // The first match wins if a name occurs twice. If the name has disappeared, nothing is
        // selected again.
        if (sameCategory && selectedSubcategory.empty() && !reselect)
            reselect = top;
        const std::vector<int> subOrder
            = alphabetical(int(category.subcategories.size()), [&](int i) {
                  return std::string_view(category.subcategories[size_t(i)]);
              });
        for (int s : subOrder) {
            const AnsiString &name = category.subcategories[size_t(s)];
            auto *child = new QTreeWidgetItem(top, {text(name)});
            child->setIcon(0, ProgramIcon("tag-16.svg"));
            child->setData(0, kCategoryRole, c);
            child->setData(0, kSubcategoryRole, s);
            // Subcategories do not get the drop flag, in line with dropTargetAt(), which takes
            // only categories.
            child->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            if (sameCategory && !selectedSubcategory.empty() && name == selectedSubcategory
                && !reselect)
                reselect = child;
        }
        if (expanded.contains(top->text(0)))
            top->setExpanded(true);
    }
    if (reselect) {
        m_tree->setCurrentItem(reselect);
        m_tree->scrollToItem(reselect);
    }
    updateCommands();
}

std::optional<CategoryNode> CategoriesPage::selectedNode() const
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->isSelected())
        return std::nullopt;
    const CategoryNode node = CategoryTreeWidget::nodeOf(item);
    // The range is checked before the name is looked up. Comparing names then catches a row older
    // than the tree: if the category at position 1 was removed, the old row 1 would point at its
    // successor, and an edit would hit the wrong node.
    if (!isValidNode(m_categories, node) || text(nodeName(m_categories, node)) != item->text(0))
        return std::nullopt;
    return node;
}

// Compares the stored positions, as the alphabetical rows cannot be indexed by them. Gives null if
// the node has no row.
QTreeWidgetItem *CategoriesPage::itemOf(const CategoryNode &node) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = m_tree->topLevelItem(i);
        if (CategoryTreeWidget::nodeOf(top).category != node.category)
            continue;
        if (!node.isSubcategory())
            return top;
        for (int j = 0; j < top->childCount(); ++j) {
            if (CategoryTreeWidget::nodeOf(top->child(j)) == node)
                return top->child(j);
        }
    }
    return nullptr;
}

void CategoriesPage::selectNode(const CategoryNode &node)
{
    if (QTreeWidgetItem *item = itemOf(node)) {
        m_tree->setCurrentItem(item);
        // Scrolling to a subcategory also opens its category if that was closed.
        m_tree->scrollToItem(item);
    }
    // Called directly as well, since selecting the row that is already current emits no signal.
    updateCommands();
}

void CategoriesPage::showContextMenu(const QPoint &position)
{
    // The row under the pointer becomes current first, so the commands act on what was clicked. A
    // click on empty space keeps the present selection.
    if (QTreeWidgetItem *under = m_tree->itemAt(position))
        m_tree->setCurrentItem(under);
    updateCommands();
    QMenu menu(this);
    for (QAction *action : contextActions()) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    // The requested position is in the viewport's coordinates, so it is the viewport that maps it
    // to the screen.
    menu.exec(m_tree->viewport()->mapToGlobal(position));
}

std::optional<QString>
CategoriesPage::askName(TFormModifCat::Kind kind, const QString &title, const QString &name)
{
    // When m_prompt is set it answers in place of the dialog, with the same contract: a name, or
    // nothing if cancelled.
    if (m_prompt)
        return m_prompt(kind, title, name);
    TFormModifCat dialog(kind, m_messages, window());
    dialog.setWindowTitle(title);
    dialog.setName(name);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.name();
}

void CategoriesPage::changed(const std::optional<CategoryNode> &node)
{
    // No node means the edit was not carried out, so the rows stay as they are and listsChanged is
    // not emitted.
    if (!node)
        return;
    // The node's positions belong to the changed tree, so the rows must be rebuilt before
    // selectNode() can find it. Listeners are told last, when the page is consistent again.
    refresh();
    selectNode(*node);
    emit listsChanged();
}

void CategoriesPage::addCategory()
{
    if (!m_active)
        return;
    // Needs no selection, unlike the other edits. A cancelled prompt leaves everything untouched.
    const std::optional<QString> name
        = askName(TFormModifCat::Kind::Category, QString::fromUtf8("Nueva categoría"), {});
    if (name)
        changed(m_rules.AddCategory(qstringToAnsi(*name)));
}

void CategoriesPage::addSubcategory()
{
    // The node is copied before the prompt opens and marks where the new subcategory goes; if a
    // subcategory is selected, the rules receive that node as it is.
    const std::optional<CategoryNode> selected = selectedNode();
    if (!m_active || !selected)
        return;
    const std::optional<QString> name
        = askName(TFormModifCat::Kind::Subcategory, QString::fromUtf8("Nueva subcategoría"), {});
    if (name)
        changed(m_rules.AddSubcategory(*selected, qstringToAnsi(*name)));
}

void CategoriesPage::renameNode()
{
    const std::optional<CategoryNode> selected = selectedNode();
    if (!m_active || !selected)
        return;
    const bool subcategory = selected->isSubcategory();
    // The kind of node picks the dialog's kind and title, and the present name is offered for
    // editing.
    const std::optional<QString> name
        = askName(subcategory ? TFormModifCat::Kind::Subcategory : TFormModifCat::Kind::Category,
                  subcategory ? QString::fromUtf8("Modificar la subcategoría")
                              : QString::fromUtf8("Modificar la categoría"),
                  text(nodeName(m_categories, *selected)));
    if (name)
        changed(m_rules.Rename(*selected, qstringToAnsi(*name)));
}

void CategoriesPage::deleteNode()
{
    const std::optional<CategoryNode> selected = selectedNode();
    // The checks run in this order so that Delete is reached only with an active page and a valid
    // node. If it returns false, the tree and the selection stay as they were.
    if (!m_active || !selected || !m_rules.Delete(*selected))
        return;
    // The selection goes to the category of a deleted subcategory.
    const int category = selected->isSubcategory() ? selected->category : -1;
    // Without this, refresh() would look for the deleted name again and could pick another row
    // with the same name.
    m_tree->setCurrentItem(nullptr);
    refresh();
    // Deleting the node {2, 1} selects {2, -1}, whose position is still right because only its
    // subcategories changed. Deleting a whole category leaves nothing selected.
    if (category >= 0)
        selectNode({category, -1});
    emit listsChanged();
}

void CategoriesPage::viewOperations()
{
    const std::optional<CategoryNode> selected = selectedNode();
    // Without a selection the request still goes out, with an empty filter and a text giving the
    // reason; with one, the text is empty.
    if (!selected) {
        emit viewOperationsRequested(
            EntryFilterTexts{},
            QString::fromUtf8("Ninguna categoría o subcategoría ha sido seleccionada"));
        return;
    }
    // The filter is built from names, not positions; a subcategory's filter also needs the name of
    // its category.
    const AnsiString &category = m_categories.at(selected->category).name;
    emit viewOperationsRequested(
        selected->isSubcategory() ? SubcategoryFilter(category, nodeName(m_categories, *selected))
                                  : CategoryFilter(category),
        QString());
}

void CategoriesPage::dropNode(const CategoryNode &dragged, int target, DropPlace place)
{
    if (!m_active)
        return;
    // A drop ends as the other edits do: a refused one changes nothing, while an accepted one
    // rebuilds the tree while the drag's exec() is still running.
    changed(m_rules.Drop(dragged, target, place));
}

std::optional<PrintRequest> CategoriesPage::printRequest()
{
    // The listing is made only when the maker is called, from the categories as they are then. It
    // holds this page's pointer, so the page must outlive the request. The entries maker stays
    // empty, as it serves only the entries page.
    return PrintRequest{
        [this](const PaperSize &paper) { return PrintCategories(m_categories, paper); },
        {},
        QString::fromUtf8("Categorías")};
}

} // namespace balanzo
