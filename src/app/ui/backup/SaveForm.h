// "Guardar todas las cuentas" (TFormSave): the backup set of the work
// folder, each line checked, the folder it goes to with its free space, and
// the space the checked files need.
#pragma once

#include "app/ui/backup/BackupWindowParts.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace balanzo {

class TFormSave final : public QDialog
{
    Q_OBJECT

public:
    // Builds the set of the work folder (the open account and the shared
    // file have just been written, so their sizes are current).
    explicit TFormSave(BackupDialogContext context, QWidget *parent = nullptr);

    // The folder box preset (the stored "BackupPath"), with its space; no
    // check of the space against the need.
    void presetFolder(const QString &folder);
    // The folder accepted by "&Guardar".
    QString folder() const;
    QStringList checkedNames() const { return m_list->checkedNames(); }
    qint64 needed() const { return m_needed; }
    qint64 freeSpace() const { return m_free; }

    // "Cambiar".
    void changeFolder();
    // "&Guardar": closes only when the checks pass.
    void accept() override;

    BackupFileList *fileList() const { return m_list; }
    QLineEdit *folderBox() const { return m_folderRow.box; }
    QPushButton *changeButton() const { return m_folderRow.change; }
    QLabel *freeLabel() const { return m_dirSize; }
    QLabel *neededLabel() const { return m_size; }
    QPushButton *saveButton() const { return m_save; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showNeeded();
    void showAvailable(const QString &folder);

    BackupDialogContext m_context;
    BackupFileList *m_list;
    FolderRow m_folderRow;
    QLabel *m_dirSize;
    QLabel *m_size;
    QPushButton *m_save = nullptr;
    qint64 m_needed = 0;
    qint64 m_free = 0;
};

} // namespace balanzo
