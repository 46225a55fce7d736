/*
 * Shows the payees, categories, operation types and notes of an account as read-only lists. Each
 * view fills itself in its constructor through refresh(), and nothing here watches the data, so a
 * later change appears only after another refresh(). Rows and tree items are added in the order of
 * the underlying lists and are not sorted, so a position on screen is also an index into the data.
 * The focus queries rely on this: they turn the selected position into an entry and check it
 * against the present size of the list.
 */
#include "app/ui/ReferencePages.h"

#include "model/Formats.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace balanzo {
namespace {

// Gives the page a layout holding just this table, so the page must not have a layout yet. The
// page owns the table; callers keep a plain pointer. Sorting stays at its default, off, and
// turning it on would break the match between row and list index.
QTableWidget *makeTable(QWidget *page, const QStringList &headings)
{
    auto *table = new QTableWidget(0, int(headings.size()), page);
    table->setHorizontalHeaderLabels(headings);
    // An edit would change only the cell, since nothing here writes cell text back to the
    // document.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // focusedRow asks whether the whole row is selected, so a click on one cell has to select all
    // of its row.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setAlternatingRowColors(true);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table);
    return table;
}

// The row must already exist, which is why each refresh() sets the row count first. The table owns
// the new items, and setItem deletes the one it replaces, so filling a row again leaks nothing.
void fillRow(QTableWidget *table, int row, const QStringList &cells)
{
    for (int column = 0; column < cells.size(); ++column)
        table->setItem(row, column, new QTableWidgetItem(cells[column]));
}

QString text(const AnsiString &ansiText)
{
    return ansiToQString(ansiText);
}

// The focused row when it has a cell selected; -1 otherwise.
int focusedRow(const QTableWidget &table)
{
    // The current cell and the selection are separate in Qt: a row deselected with Ctrl+click can
    // remain current. Testing both keeps callers from acting on a row that is not highlighted.
    const QModelIndex current = table.currentIndex();
    return current.isValid() && table.selectionModel()->isRowSelected(current.row(), {})
               ? current.row()
               : -1;
}

} // namespace

PayeesView::PayeesView(const TDataObject &document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_table(makeTable(this,
                        {QStringLiteral("Nombre"),
                         QString::fromUtf8("Teléfono"),
                         QStringLiteral("Comentario"),
                         QString::fromUtf8("Categoría"),
                         QString::fromUtf8("Subcategoría")}))
{
    refresh();
}

// The cells must follow the order of the headings given in the constructor. Going from five payees
// to three removes rows 3 and 4 and rewrites rows 0 to 2; a selection there stays with its row
// number, not with the payee.
void PayeesView::refresh()
{
    m_table->setRowCount(m_document.Terceros.count());
    for (int row = 0; row < m_document.Terceros.count(); ++row) {
        const TTercero &p = m_document.Terceros.at(row);
        fillRow(m_table,
                row,
                {text(p.NAMETIERS),
                 text(p.TELTIERS),
                 text(p.COMMENTTIERS),
                 text(p.CATTIERS),
                 text(p.SCATTIERS)});
    }
    m_table->resizeColumnsToContents();
}

AnsiString PayeesView::focusedName() const
{
    const int row = focusedRow(*m_table);
    // The list may have shrunk since the last refresh(): with row 4 selected and three payees
    // left, the result is an empty name. The name comes from the document and not from the cell,
    // so it is not converted to QString and back.
    return row >= 0 && row < m_document.Terceros.count() ? m_document.Terceros.at(row).NAMETIERS
                                                         : AnsiString();
}

CategoriesView::CategoriesView(const TCategoryTree &categories, QWidget *parent)
    : QWidget(parent)
    , m_categories(categories)
    , m_tree(new QTreeWidget(this))
{
    m_tree->setHeaderLabel(QString::fromUtf8("Categorías"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    refresh();
}

void CategoriesView::refresh()
{
    // Deletes every item, and the selection goes with them; no item pointer may be kept across a
    // refresh().
    m_tree->clear();
    for (const TCategoryTree::Category &category : m_categories.categories()) {
        auto *item = new QTreeWidgetItem(m_tree, {text(category.name)});
        for (const AnsiString &subcategory : category.subcategories)
            new QTreeWidgetItem(item, {text(subcategory)});
    }
}

// Returns true with an empty subcategory when a top-level category is selected. When it returns
// false the outputs may already have been changed, so callers must go by the result.
bool CategoriesView::focusedCategory(AnsiString &category, AnsiString &subcategory) const
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->isSelected())
        return false;
    QTreeWidgetItem *parent = item->parent();
    // A subcategory is found through its parent. If the first category has two subcategories and
    // the second is selected, top is 0 and sub is 1; for an item without a parent, its own
    // top-level position is used.
    const int top = m_tree->indexOfTopLevelItem(parent ? parent : item);
    const auto &categories = m_categories.categories();
    if (top < 0 || size_t(top) >= categories.size())
        return false;
    category = categories[size_t(top)].name;
    subcategory.clear();
    if (parent) {
        const int sub = parent->indexOfChild(item);
        // Guards against a tree older than the data; category has been set and subcategory cleared
        // by now.
        if (sub < 0 || size_t(sub) >= categories[size_t(top)].subcategories.size())
            return false;
        subcategory = categories[size_t(top)].subcategories[size_t(sub)];
    }
    return true;
}

TypesView::TypesView(const TDataObject &document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_table(makeTable(this,
                        {QStringLiteral("Nombre"),
                         QStringLiteral("Comentario"),
                         QString::fromUtf8("Operación"),
                         QStringLiteral("Fecha valor")}))
{
    refresh();
}

void TypesView::refresh()
{
    m_table->setRowCount(m_document.Tipos.count());
    for (int row = 0; row < m_document.Tipos.count(); ++row) {
        const TTipo &t = m_document.Tipos.at(row);
        QString valueDate = text(t.MODEVALUE);
        // The day is joined on only when there is one, so "X" with "5" shows "X 5" and "X" alone
        // gets no trailing blank.
        if (!t.JOURVALUE.empty())
            valueDate += QLatin1Char(' ') + text(t.JOURVALUE);
        fillRow(m_table,
                row,
                {text(t.NAME), text(t.COMMENT), text(TypeKindText(t.OPERATIONTYPE)), valueDate});
    }
    m_table->resizeColumnsToContents();
}

AnsiString TypesView::focusedName() const
{
    const int row = focusedRow(*m_table);
    // As in PayeesView, no selection and a row past the end of the list both give an empty name.
    return row >= 0 && row < m_document.Tipos.count() ? m_document.Tipos.at(row).NAME
                                                      : AnsiString();
}

NotesView::NotesView(const TDataObject &document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_table(makeTable(this,
                        {QStringLiteral("Nota"),
                         QStringLiteral("Fecha"),
                         QStringLiteral("Tercero"),
                         QStringLiteral("Texto")}))
{
    refresh();
}

void NotesView::refresh()
{
    m_table->setRowCount(m_document.Notas.count());
    for (int row = 0; row < m_document.Notas.count(); ++row) {
        const TNota &n = m_document.Notas.at(row);
        // Line breaks and runs of blanks become single spaces so that the note fits on one table
        // line. Only this shown copy changes; the document keeps the text as written.
        QString memo = text(n.MEMO).simplified();
        fillRow(m_table, row, {text(n.NAME), text(ShortDateText(n.DATE)), text(n.TERCERO), memo});
    }
    m_table->resizeColumnsToContents();
}

// A null note gives -1 and leaves the selection as it was. So does a note added since the last
// refresh(): index 3 has no row while the table still holds three, so refresh() has to come first.
void NotesView::focusNote(const TNota *note)
{
    const int row = note ? m_document.Notas.indexOf(note) : -1;
    if (row >= 0 && row < m_table->rowCount())
        m_table->selectRow(row);
}

} // namespace balanzo
