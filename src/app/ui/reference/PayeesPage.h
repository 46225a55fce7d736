// Page 5 of the main window: the payee list in a table or as cards, its
// commands (new, modify, delete, search, the payee's entries) and their
// ribbon group "Tercero".
#pragma once

#include "app/ui/entries/EntriesFilter.h"
#include "app/ui/shell/ProgramPage.h"
#include "engine/PayeeRules.h"
#include "model/CategoryTree.h"

#include <QWidget>

class QAbstractItemView;
class QAction;
class QLineEdit;
class QListView;
class QStackedWidget;
class QTableView;

namespace balanzo {

class PayeesModel;
class RibbonTab;
class UserMessages;

class PayeesPage final : public QWidget, public ProgramPage
{
    Q_OBJECT

public:
    PayeesPage(TDataObject &document,
               TCategoryTree &categories,
               UserMessages &messages,
               QWidget *parent = nullptr);

    // "Completar automáticamente los listados de entrada de datos" for the
    // payee form's category fields.
    void setCompleteLists(bool on) { m_completeLists = on; }

    QWidget *pageWidget() override { return this; }

    // The group "Tercero": "Nuevo", "Modificar", "Eliminar", "Buscar",
    // "Buscar siguiente", "Ver las operaciones", "Vista tarjeta".
    void populateRibbon(RibbonTab &tab) override;
    QList<QAction *> commands() const override;
    // Only the current page's commands are enabled: F2 to F4 belong to
    // several pages.
    void setActive(bool active) override;
    void refresh() override;
    std::optional<PrintRequest> printRequest() override;
    void setGridLines(bool lines) override;

    // The payee of the focused row, or nullptr.
    TTercero *focusedPayee() const;
    // Focuses the row of that payee in the current view.
    void focusPayee(const TTercero *payee);
    bool cardView() const;

    QTableView *table() const { return m_table; }
    QListView *cards() const { return m_cards; }
    QLineEdit *searchEdit() const { return m_search; }
    QAction *newAction() const { return m_new; }
    QAction *modifyAction() const { return m_modify; }
    QAction *deleteAction() const { return m_delete; }
    QAction *findNextAction() const { return m_findNext; }
    QAction *operationsAction() const { return m_operations; }
    QAction *cardViewAction() const { return m_cardView; }
    // What the context menu of both views shows.
    QList<QAction *> contextActions() const;

signals:
    void viewOperationsRequested(const EntryFilterTexts &filters,
                                 const QString &nothingSelectedMessage);
    void listsChanged();

private:
    QAbstractItemView *currentView() const;
    int focusedRow() const;
    void focusRow(int row);
    void updateCommands();
    void showContextMenu(QAbstractItemView *view, const QPoint &position);

    void addPayee();
    void modifyPayee();
    void deletePayee();
    void viewOperations();
    void search();
    void findNext();
    void switchView(bool cards);

    TDataObject &m_document;
    TCategoryTree &m_categories;
    bool m_completeLists = true;
    UserMessages &m_messages;
    PayeeSearch m_payeeSearch;
    bool m_active = false;
    bool m_findNextAvailable = false;

    PayeesModel *m_model;
    QStackedWidget *m_views;
    QTableView *m_table;
    QListView *m_cards;
    QLineEdit *m_search;
    QAction *m_new;
    QAction *m_modify;
    QAction *m_delete;
    QAction *m_findNext;
    QAction *m_operations;
    QAction *m_cardView;
};

} // namespace balanzo
