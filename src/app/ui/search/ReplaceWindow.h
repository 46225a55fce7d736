// "Reemplazar" (TFormReplace): a field's whole text replaced by another in
// the grid's entries, in its order and filter, one entry at a time or all
// from the position on (engine/SearchReplace's EntryReplace). One window for
// the whole run, hidden when closed; it keeps its texts, field and position.
#pragma once

#include "app/ui/search/EntryGrid.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace balanzo {

class TLXHelp;
class UserMessages;

class TFormReplace final : public QDialog
{
    Q_OBJECT

public:
    TFormReplace(EntryGrid grid,
                 TDataObject &document,
                 UserMessages &messages,
                 QWidget *parent = nullptr,
                 TLXHelp *help = nullptr);

    // Shown, for the commands that close it first.
    bool isOpen() const { return isVisible(); }

    // "&Reemplazar" and "Reemplazar &todo".
    void replaceNext();
    void replaceAll();
    int position() const { return m_replace.position(); }

    QLineEdit *textEdit() const { return m_text; }
    QLineEdit *replacementEdit() const { return m_replacement; }
    QComboBox *fieldCombo() const { return m_field; }
    QPushButton *replaceButton() const { return m_replaceOne; }
    QPushButton *replaceAllButton() const { return m_replaceAll; }
    QPushButton *closeButton() const { return m_close; }

signals:
    // Entries changed: RefreshBalances, sorting first when asked (one entry
    // replaced only redraws the grid, with the balances as they were).
    void balancesChanged(bool sortFirst);

protected:
    void showEvent(QShowEvent *event) override;

private:
    ReplaceCriteria criteria() const;

    EntryGrid m_grid;
    TDataObject &m_document;
    UserMessages &m_messages;
    EntryReplace m_replace;
    QLineEdit *m_text;
    QLineEdit *m_replacement;
    QComboBox *m_field;
    QPushButton *m_replaceOne;
    QPushButton *m_replaceAll;
    QPushButton *m_close;
};

} // namespace balanzo
