/*
 * Offers the groups of a list file in an editable combo box, lets a typed name join them and
 * removes one on request. The combo box's own items are the list: groups() builds a copy from
 * them, which is what the commit checks and the save writes. Losing the focus runs
 * commitTypedText, but additions and deletions stay in memory until saveList is called.
 */
#include "app/ui/widgets/GroupField.h"

#include "app/ui/widgets/FieldKeyFilter.h"
#include "app/ui/widgets/TextField.h"
#include "ports/UserMessages.h"
#include "storage/GroupsFile.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>

namespace balanzo {

GroupField::GroupField(const QString &workFolder,
                       const QString &deleteCaption,
                       UserMessages &messages,
                       QWidget *parent)
    : QComboBox(parent)
    , m_listPath(QDir(workFolder).filePath(QStringLiteral("Grupos.txt")))
    , m_messages(messages)
    , m_delete(new QAction(deleteCaption, this))
{
    setEditable(true);
    // The list changes only by the rules of the group field.
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setMaxLength(40);
    FieldKeyFilter::install(this, GroupKey);
    for (const AnsiString &group : ReadGroupsFile(m_listPath))
        addItem(ansiToQString(group));
    setMinimumWidth(WidthForDigits(this, 24));

    connect(m_delete, &QAction::triggered, this, &GroupField::deleteSelected);
    const auto updateDelete = [this] {
        m_delete->setEnabled(selectedIndex() >= 0);
    };
    connect(this, &QComboBox::currentTextChanged, this, updateDelete);
    // The signal reports later changes only, so the starting state is set here.
    updateDelete();
    // The line edit inside has a context menu of its own, so both widgets are given the delete
    // command.
    for (QWidget *field : {static_cast<QWidget *>(this), static_cast<QWidget *>(lineEdit())}) {
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QWidget::customContextMenuRequested, this, [this, field](const QPoint &at) {
            QMenu menu(this);
            menu.addAction(m_delete);
            menu.exec(field->mapToGlobal(at));
        });
    }
}

GroupList GroupField::groups() const
{
    GroupList list;
    for (int i = 0; i < count(); ++i)
        list.push_back(qstringToAnsi(itemText(i)));
    return list;
}

void GroupField::commitTypedText()
{
    GroupList list = groups();
    // A true result means the name was appended, so list.back() is the new entry. The list is only
    // a copy, so the combo box needs the item added as well.
    if (CommitGroupText(list, qstringToAnsi(currentText()))) {
        const QString typed = currentText();
        addItem(ansiToQString(list.back()));
        // Adding an item may select it; the field keeps what was typed.
        setEditText(typed);
    }
}

void GroupField::saveList() const
{
    WriteGroupsFile(m_listPath, groups());
}

void GroupField::focusOutEvent(QFocusEvent *event)
{
    commitTypedText();
    QComboBox::focusOutEvent(event);
}

int GroupField::selectedIndex() const
{
    const QString typed = currentText();
    if (typed.isEmpty())
        return -1;
    // The case must match: with "Casa" in the list, a typed "casa" gives -1 and deleteSelected
    // does nothing.
    return findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void GroupField::deleteSelected()
{
    const int index = selectedIndex();
    if (index < 0)
        return;
    const QString group = itemText(index);
    if (!m_messages.Ask(QStringLiteral("Eliminar"),
                        QString::fromUtf8("¿Eliminar el grupo de la lista?"),
                        group))
        return;
    removeItem(index);
    // Leaving the field with the name still in it would add it back.
    setCurrentIndex(-1);
    setEditText(QString());
}

} // namespace balanzo
