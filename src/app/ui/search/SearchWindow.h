// "Buscar un registro" (TForm_Search): the next entry of the grid, in its
// order and filter, whose chosen field holds the text; found, the grid
// focuses it. One window for the whole run, hidden when closed; it keeps its
// text, field and position (engine/SearchReplace's EntrySearch).
#pragma once

#include "app/ui/search/EntryGrid.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace balanzo {

class TLXHelp;
class UserMessages;

class TForm_Search final : public QDialog
{
    Q_OBJECT

public:
    TForm_Search(EntryGrid grid,
                 UserMessages &messages,
                 QWidget *parent = nullptr,
                 TLXHelp *help = nullptr);

    // Shown, for the commands that close it first.
    bool isOpen() const { return isVisible(); }

    // "&Buscar".
    void find();
    int position() const { return m_search.position(); }

    QLineEdit *textEdit() const { return m_text; }
    QComboBox *fieldCombo() const { return m_field; }
    QCheckBox *exactCheck() const { return m_exact; }
    QLabel *resultLabel() const { return m_result; }
    QPushButton *findButton() const { return m_find; }
    QPushButton *closeButton() const { return m_close; }

protected:
    // Showing starts again from the first row with no result shown.
    void showEvent(QShowEvent *event) override;

private:
    EntryGrid m_grid;
    UserMessages &m_messages;
    EntrySearch m_search;
    QLineEdit *m_text;
    QComboBox *m_field;
    QCheckBox *m_exact;
    QLabel *m_result;
    QPushButton *m_find;
    QPushButton *m_close;
};

} // namespace balanzo
