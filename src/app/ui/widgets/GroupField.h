// The group field of the new-account wizard and the account parameters:
// the groups of "Grupos.txt" to choose from, a new name typed in joining the
// list when the field is left, and a context command that removes the chosen
// group from the list after asking.
#pragma once

#include "model/Groups.h"

#include <QComboBox>

class QAction;

namespace balanzo {

class UserMessages;

class GroupField final : public QComboBox
{
public:
    // The list is the work folder's "Grupos.txt"; `deleteCaption` is the
    // context command's caption in that window.
    GroupField(const QString &workFolder,
               const QString &deleteCaption,
               UserMessages &messages,
               QWidget *parent);

    GroupList groups() const;
    // A name typed in that is not in the list joins it; the field keeps it.
    void commitTypedText();
    // The list written back to "Grupos.txt" (throws FileError).
    void saveList() const;
    QAction *deleteAction() const { return m_delete; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The list's entry the field shows, or -1.
    int selectedIndex() const;
    void deleteSelected();

    QString m_listPath;
    UserMessages &m_messages;
    QAction *m_delete;
};

} // namespace balanzo
