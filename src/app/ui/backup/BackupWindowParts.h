// What the backup and restore dialogs share: what the main window hands
// them, the check list of the backup set and the folder row with its
// "Cambiar" button.
#pragma once

#include "session/BackupRun.h"
#include "storage/Backup.h"

#include <QListWidget>
#include <QString>

#include <functional>

class QDialog;
class QLineEdit;
class QPushButton;

namespace balanzo {

class EventSounds;
class TLXHelp;
class UserMessages;

struct BackupDialogContext
{
    QString workFolder;
    UserMessages &messages;
    TLXHelp *help = nullptr;
    EventSounds *sounds = nullptr;
    // The folder picker (title, folder it opens at) → the folder chosen,
    // empty when cancelled. Empty: the system's.
    std::function<QString(const QString &, const QString &)> chooseFolder;
    // The free bytes of the volume that holds a folder. Empty: the system's.
    std::function<qint64(const QString &)> freeSpace;
};

// The picker's title, for both dialogs.
QString BackupFolderPickerTitle();
// The folder chosen through the context's picker (or the system's).
QString
ChooseBackupFolder(const BackupDialogContext &context, QWidget *parent, const QString &start);
qint64 FreeSpaceOf(const BackupDialogContext &context, const QString &folder);

// "CheckListFile": one checkable line per file of a backup set, shown with
// the system's separators; accounts blue, the shared file green, the rest
// in the text colour; a selected line looks like the others.
class BackupFileList final : public QListWidget
{
    Q_OBJECT

public:
    explicit BackupFileList(QWidget *parent = nullptr);

    // The set's lines, every one checked.
    void setFiles(const std::vector<BackupFile> &files);
    const std::vector<BackupFile> &files() const { return m_files; }
    // The names of the checked lines, in the list's order, with "/".
    QStringList checkedNames() const;
    void setLineChecked(int line, bool checked);

signals:
    void checksChanged();

private:
    std::vector<BackupFile> m_files;
};

// The read-only folder box "EditSave" and "Cambiar" beside it.
struct FolderRow
{
    QLineEdit *box;
    QPushButton *change;
};
FolderRow MakeFolderRow(QWidget *parent);

// "&Guardar" and "&Restaurar": the field being typed in left as the button
// leaves it, then the dialog's checks, shown together under their heading
// when one fails. True when the dialog may close.
bool CheckBackupDialog(QDialog &dialog,
                       QPushButton &button,
                       BackupDirection direction,
                       BackupFileList &list,
                       const FolderRow &folderRow,
                       const QString &folder,
                       const BackupDialogContext &context);

} // namespace balanzo
