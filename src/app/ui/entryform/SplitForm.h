// The split form: an entry's amount divided into lines, each with its own
// category, subcategory and amount. The list and its checks are
// engine/SplitRules' SplitList; a line is added or changed in the split-line
// form (TFormVentileAdd).
#pragma once

#include "engine/SplitRules.h"
#include "model/CategoryTree.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace balanzo {

class UserMessages;

class TFormVentile final : public QDialog
{
    Q_OBJECT

public:
    // `amount` is the entry's amount and `lines` its current split lines.
    // The split-line form may add categories and subcategories to `tree`
    // (see TFormVentileAdd). After exec() returns Accepted, lines() holds the
    // new list; the caller stores it.
    TFormVentile(TCategoryTree &tree,
                 Currency amount,
                 std::vector<TDesglose> lines,
                 UserMessages &messages,
                 bool completeLists,
                 QWidget *parent = nullptr);

    const std::vector<TDesglose> &lines() const { return m_list.lines(); }

    QTreeWidget *linesView() const { return m_view; }
    QLineEdit *amountField() const { return m_amountField; }
    QLineEdit *remainingField() const { return m_remainingField; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *changeButton() const { return m_change; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *acceptButton() const { return m_ok; }

    // "&Añadir", "&Cambiar" (also a double click on a line) and "&Suprimir".
    void addLine();
    void changeLine();
    void removeLine();

    void accept() override;

private:
    int selectedLine() const;
    // Refills the list, selecting `select` (-1: none), and the totals.
    void refresh(int select);
    void updateButtons();

    TCategoryTree &m_tree;
    UserMessages &m_messages;
    bool m_completeLists;
    SplitList m_list;

    QTreeWidget *m_view;
    QLineEdit *m_amountField;
    QLineEdit *m_remainingField;
    QPushButton *m_add;
    QPushButton *m_change;
    QPushButton *m_remove;
    QPushButton *m_ok;
};

} // namespace balanzo
