// The pages of the shared lists as the main window shows them until their
// own editing pages arrive: payees, categories, types and notes, read only.
#pragma once

#include "model/CategoryTree.h"
#include "model/DataObject.h"

#include <QWidget>

class QTableWidget;
class QTreeWidget;

namespace balanzo {

class PayeesView final : public QWidget
{
public:
    PayeesView(const TDataObject &document, QWidget *parent = nullptr);
    void refresh();
    // The focused payee's name; empty when none is focused.
    AnsiString focusedName() const;

private:
    const TDataObject &m_document;
    QTableWidget *m_table;
};

class CategoriesView final : public QWidget
{
public:
    CategoriesView(const TCategoryTree &categories, QWidget *parent = nullptr);
    void refresh();
    // The focused category, and the subcategory when one of those is
    // focused; false when nothing is.
    bool focusedCategory(AnsiString &category, AnsiString &subcategory) const;

private:
    const TCategoryTree &m_categories;
    QTreeWidget *m_tree;
};

class TypesView final : public QWidget
{
public:
    TypesView(const TDataObject &document, QWidget *parent = nullptr);
    void refresh();
    // The focused type's name; empty when none is focused.
    AnsiString focusedName() const;

private:
    const TDataObject &m_document;
    QTableWidget *m_table;
};

class NotesView final : public QWidget
{
public:
    NotesView(const TDataObject &document, QWidget *parent = nullptr);
    void refresh();
    // Focuses the row of that note, when it is in the list.
    void focusNote(const TNota *note);

private:
    const TDataObject &m_document;
    QTableWidget *m_table;
};

} // namespace balanzo
