// The entries page: the grid of the open account's entries with its filter
// row above and the sums of "Gasto" and "Ingreso" below, column layout kept
// as a state the main window stores, and the incremental search of the
// "Buscar" box.
#pragma once

#include "app/ui/entries/EntriesFilter.h"
#include "app/ui/entries/EntriesGrouping.h"
#include "app/ui/entries/EntriesModel.h"
#include "ports/AccountView.h"

#include <QByteArray>
#include <QSet>
#include <QWidget>

#include <memory>
#include <vector>

class QAbstractItemView;
class QHeaderView;
class QLineEdit;
class QMenu;
class QTableView;
class QTreeView;

namespace balanzo {

class UserMessages;

// A strip that follows the grid's columns as they move, resize and scroll,
// in whichever view shows the entries (the table, or the grouped tree).
class EntriesColumnStrip : public QWidget
{
    Q_OBJECT

public:
    EntriesColumnStrip(QTableView &view, QWidget *parent);
    void follow(QAbstractItemView &view, QHeaderView &header);

protected:
    QRect sectionRect(int column) const;
    // The columns moved, resized or scrolled.
    virtual void columnsMoved() { update(); }

private:
    QAbstractItemView *m_view = nullptr;
    QHeaderView *m_header = nullptr;
    std::vector<QMetaObject::Connection> m_connections;
};

class EntriesFilterRow : public EntriesColumnStrip
{
    Q_OBJECT

public:
    EntriesFilterRow(QTableView &view, EntriesFilter &filter, QWidget *parent);
    QLineEdit *edit(int column) const { return m_edits[size_t(column)]; }
    void placeEdits();
    // The drop-down of a column's box: "(Todos)" (no filter) and the texts
    // the column holds, each choosing exactly that text.
    std::unique_ptr<QMenu> choicesMenu(int column);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void columnsMoved() override { placeEdits(); }

private:
    void showFilterTexts();
    void showChoices(int column);

    EntriesFilter &m_filter;
    std::vector<QLineEdit *> m_edits;
};

class EntriesFooter : public EntriesColumnStrip
{
    Q_OBJECT

public:
    EntriesFooter(QTableView &view, QWidget *parent);
    void setSums(const EntrySums &sums);
    // The text under a column: the sum under "Gasto" and "Ingreso", else empty.
    QString text(int column) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EntrySums m_sums;
};

class EntriesPage : public QWidget
{
    Q_OBJECT

public:
    EntriesPage(TDataObject &document, QWidget *parent = nullptr);

    EntriesModel &model() { return m_model; }
    EntriesFilter &filter() { return m_filter; }
    QTableView &view() { return *m_view; }
    // The view shown while grouping is on, and its model.
    QTreeView &groupView() { return *m_groupView; }
    EntriesGroupModel &groupModel() { return m_groupModel; }
    EntriesFilterRow &filterRow() { return *m_filterRow; }
    EntriesFooter &footer() { return *m_footer; }

    // Where "Buscar" messages go; none: a failed search stays silent.
    void setMessages(UserMessages *messages) { m_messages = messages; }

    // The column order, widths, hidden columns, sort and grouping, for the
    // settings. A bare header state (as stored before grouping was kept)
    // still restores.
    QByteArray saveLayout() const;
    bool restoreLayout(const QByteArray &state);
    void setColumnVisible(int column, bool visible);
    bool isColumnVisible(int column) const;

    // Groups the rows by a column (by month for "Fecha"); -1: no grouping,
    // the table shows again.
    void setGroupColumn(int column);
    int groupColumn() const { return m_groupModel.groupColumn(); }

    // The commands of the grid's context menu, in menu order (nullptr: a
    // separator); hidden commands stay out of it.
    void setContextActions(QList<QAction *> actions) { m_contextActions = std::move(actions); }

    // Fits the columns into the grid's width: the text columns give up room
    // (down to a minimum) before the grid scrolls sideways, so the amounts
    // and their sums stay in view on a small window; with room to spare they
    // go back to the widths the user gave them.
    void fitColumns();
    int preferredWidth(int column) const { return m_preferredWidths[size_t(column)]; }

    // After the balances were computed again: cells and sums read anew.
    void refreshValues();

    // The entry of the focused row, or nullptr.
    const TApunte *focusedEntry() const;
    // Focuses the row showing this entry; false when it is filtered out.
    bool focusEntry(const TApunte &entry);

    // "Buscar": searches the text from the search position (true when found).
    bool find(const QString &text);
    // "Buscar siguiente": the same text again from where the last match left.
    bool findNext();
    bool findNextEnabled() const { return m_findNextEnabled; }
    int searchPosition() const { return m_searchPosition; }
    void setSearchPosition(int row) { m_searchPosition = row; }
    // The "Buscar" box was edited: the next search starts at the first row.
    void searchTextEdited() { m_searchPosition = 0; }

signals:
    void findNextEnabledChanged(bool enabled);
    // A double click on an entry: "Modificar".
    void modifyRequested();
    // The focused entry changed (the countervalue caption follows it).
    void focusedEntryChanged();
    // The context menu is about to open: its commands' enabling is due.
    void contextMenuAboutToShow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateFooter();
    void setFindNextEnabled(bool enabled);
    void showColumnMenu(const QPoint &pos);
    void showContextMenu(const QPoint &pos);
    QAbstractItemView &shownView() const;
    QHeaderView &shownHeader() const;
    // The filter's rows in the order they are shown.
    int shownRowCount() const;
    int filterRowShownAt(int position) const;
    void focusFilterRow(int filterRow);
    // After the groups were built again: expansion, spans and focus kept.
    void groupsRebuilt();

    EntriesModel m_model;
    EntriesFilter m_filter;
    QTableView *m_view = nullptr;
    EntriesGroupModel m_groupModel;
    QTreeView *m_groupView = nullptr;
    // The groups the user closed, by value; the others show open.
    QSet<QString> m_collapsedGroups;
    // The entry focused in the grouped view, compared by address only.
    const TApunte *m_groupFocus = nullptr;
    EntriesFilterRow *m_filterRow = nullptr;
    EntriesFooter *m_footer = nullptr;
    UserMessages *m_messages = nullptr;
    QList<QAction *> m_contextActions;
    // The widths the user gave the text columns, which fitting shrinks from.
    std::array<int, EntryColumnCount> m_preferredWidths{};
    mutable bool m_fitting = false;
    QString m_searchText;
    int m_searchPosition = 0;
    bool m_findNextEnabled = false;
};

} // namespace balanzo
