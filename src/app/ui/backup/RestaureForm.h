// "Restaurar todas las cuentas" (TFormRestaure): the folder of a backup and
// its set, each line checked, ready to be copied back into the work folder.
#pragma once

#include "app/ui/backup/BackupWindowParts.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace balanzo {

class TFormRestaure final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormRestaure(BackupDialogContext context, QWidget *parent = nullptr);

    // The folder box preset (the stored "BackupPath"); the list is filled
    // when the dialog shows.
    void presetFolder(const QString &folder);
    // The folder accepted by "&Restaurar".
    QString folder() const;
    QStringList checkedNames() const { return m_list->checkedNames(); }

    // "Cambiar".
    void changeFolder();
    // The backup set of the folder of the box, every line checked; nothing
    // when the box is empty.
    void fillList();
    // "&Restaurar": closes only when the checks pass.
    void accept() override;

    BackupFileList *fileList() const { return m_list; }
    QLineEdit *folderBox() const { return m_folderRow.box; }
    QPushButton *changeButton() const { return m_folderRow.change; }
    QPushButton *restoreButton() const { return m_restore; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    BackupDialogContext m_context;
    FolderRow m_folderRow;
    BackupFileList *m_list;
    QPushButton *m_restore = nullptr;
};

} // namespace balanzo
