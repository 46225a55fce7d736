// Page 6 of the main window: the category tree in alphabetical order, its
// commands (new category or subcategory, rename, delete, expand and collapse
// all, the entries of a category) in the ribbon groups "Categorías" and
// "Opciones ", a context menu and moving nodes by dragging them.
#pragma once

#include "app/ui/entries/EntriesFilter.h"
#include "app/ui/reference/CategoryNameDialog.h"
#include "app/ui/shell/ProgramPage.h"
#include "engine/CategoryRules.h"

#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QMimeData;

namespace balanzo {

class RibbonTab;
class UserMessages;

// The tree of the page. A node is dragged with its place in the category
// tree as data; the page decides what a drop does.
class CategoryTreeWidget final : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CategoryTreeWidget(QWidget *parent = nullptr);

    // The node an item stands for (its place in the category tree when the
    // page was last refilled).
    static CategoryNode nodeOf(const QTreeWidgetItem *item);
    // The data a drag of that item carries.
    QMimeData *dragData(const QTreeWidgetItem *item) const;
    // The category a drop at that point of the viewport lands on and how:
    // on a category's label or icon, or on its indentation; nothing
    // elsewhere (a subcategory, the empty space).
    std::optional<std::pair<int, DropPlace>> dropTargetAt(const QPoint &position) const;

    std::function<bool(const CategoryNode &dragged, int targetCategory)> acceptsDrop;
    std::function<void(const CategoryNode &dragged, int targetCategory, DropPlace place)> dropped;

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The drop the dragged data allows at that point, if any.
    std::optional<std::pair<int, DropPlace>> allowedDrop(const QMimeData *data,
                                                         const QPoint &position) const;
    void showDropMark(const std::optional<std::pair<int, DropPlace>> &target);

    std::optional<std::pair<int, DropPlace>> m_dropMark;
};

class CategoriesPage final : public QWidget, public ProgramPage
{
    Q_OBJECT

public:
    // Asks for a name: the dialog's kind, its title and the name it starts
    // with; nothing when the user cancels.
    using NamePrompt = std::function<std::optional<QString>(
        TFormModifCat::Kind kind, const QString &title, const QString &name)>;

    CategoriesPage(TCategoryTree &categories,
                   TDataObject &document,
                   UserMessages &messages,
                   QWidget *parent = nullptr);

    QWidget *pageWidget() override { return this; }

    // The groups "Categorías" ("Nueva", "Nueva subcategoría", "&Modificar",
    // "&Eliminar") and "Opciones " ("Expandir todas", "Contraer todas",
    // "&Ver las operaciones").
    void populateRibbon(RibbonTab &tab) override;
    QList<QAction *> commands() const override;
    // Only the current page's commands are enabled: F2, F3 and F4 belong to
    // several pages.
    void setActive(bool active) override;
    // Refills the tree from the category tree, keeping the selected node and
    // the expanded categories.
    void refresh() override;
    std::optional<PrintRequest> printRequest() override;

    // The name dialog by default; the tests answer in its place.
    void setNamePrompt(NamePrompt prompt) { m_prompt = std::move(prompt); }

    // The selected node; nothing when none is, or when the tree changed
    // since the page was refilled.
    std::optional<CategoryNode> selectedNode() const;
    void selectNode(const CategoryNode &node);
    QTreeWidgetItem *itemOf(const CategoryNode &node) const;

    CategoryTreeWidget *tree() const { return m_tree; }
    QAction *newAction() const { return m_new; }
    QAction *newSubcategoryAction() const { return m_newSubcategory; }
    QAction *modifyAction() const { return m_modify; }
    QAction *deleteAction() const { return m_delete; }
    QAction *expandAction() const { return m_expand; }
    QAction *collapseAction() const { return m_collapse; }
    QAction *operationsAction() const { return m_operations; }
    // The context menu's commands (nullptr for a separator). Its "&Ver las
    // operaciones" is enabled only with a selected node, unlike the ribbon's,
    // which says that none is.
    QList<QAction *> contextActions() const;

signals:
    void viewOperationsRequested(const EntryFilterTexts &filters,
                                 const QString &nothingSelectedMessage);
    void listsChanged();

private:
    void updateCommands();
    void showContextMenu(const QPoint &position);
    std::optional<QString>
    askName(TFormModifCat::Kind kind, const QString &title, const QString &name);
    // Refills, selects the changed node and tells the other pages.
    void changed(const std::optional<CategoryNode> &node);
    void addCategory();
    void addSubcategory();
    void renameNode();
    void deleteNode();
    void viewOperations();
    void dropNode(const CategoryNode &dragged, int target, DropPlace place);

    TCategoryTree &m_categories;
    UserMessages &m_messages;
    CategoryRules m_rules;
    NamePrompt m_prompt;
    bool m_active = false;

    CategoryTreeWidget *m_tree;
    QAction *m_new;
    QAction *m_newSubcategory;
    QAction *m_modify;
    QAction *m_delete;
    QAction *m_expand;
    QAction *m_collapse;
    QAction *m_operations;
    QAction *m_menuOperations;
};

} // namespace balanzo
