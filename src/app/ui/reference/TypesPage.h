// Page 7 of the main window: the operation types grouped by "Gasto" and
// "Ingreso", their commands (new, modify, delete, the type's entries) and
// their ribbon group "Tipo de operación".
#pragma once

#include "app/ui/entries/EntriesFilter.h"
#include "app/ui/shell/ProgramPage.h"
#include "model/DataObject.h"

#include <QWidget>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace balanzo {

class GridLineDelegate;
class RibbonTab;
class UserMessages;

class TypesPage final : public QWidget, public ProgramPage
{
    Q_OBJECT

public:
    TypesPage(TDataObject &document, UserMessages &messages, QWidget *parent = nullptr);

    QWidget *pageWidget() override { return this; }

    // The group "Tipo de operación": "&Nuevo", "&Modificar", "&Eliminar",
    // "&Ver las operaciones".
    void populateRibbon(RibbonTab &tab) override;
    QList<QAction *> commands() const override;
    // Only the current page's commands are enabled: F3 and F4 belong to
    // several pages.
    void setActive(bool active) override;
    void refresh() override;
    std::optional<PrintRequest> printRequest() override;
    void setGridLines(bool lines) override;

    // The type of the focused row, or nullptr (also on a group row).
    TTipo *focusedType() const;
    void focusType(const TTipo *type);

    QTreeWidget *grid() const { return m_grid; }
    QAction *newAction() const { return m_new; }
    QAction *modifyAction() const { return m_modify; }
    QAction *deleteAction() const { return m_delete; }
    QAction *operationsAction() const { return m_operations; }
    QList<QAction *> contextActions() const;
    // The row of that type, or nullptr.
    QTreeWidgetItem *itemOf(const TTipo *type) const;

signals:
    void viewOperationsRequested(const EntryFilterTexts &filters,
                                 const QString &nothingSelectedMessage);
    void listsChanged();

private:
    void updateCommands();
    void showContextMenu(const QPoint &position);
    void addType();
    void modifyType();
    void deleteType();
    void viewOperations();

    TDataObject &m_document;
    UserMessages &m_messages;
    bool m_active = false;

    QTreeWidget *m_grid;
    GridLineDelegate *m_lines;
    QAction *m_new;
    QAction *m_modify;
    QAction *m_delete;
    QAction *m_operations;
};

} // namespace balanzo
