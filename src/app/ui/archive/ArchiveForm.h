// "Archivar apuntes" (TFormPurge): the period, the action, the balance entry
// and the archive file's name, checked by engine/Archive; and the two
// commands around it, "Archivar registros" and "Insertar los registros de un
// archivo", as the main window runs them.
#pragma once

#include "engine/Archive.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace balanzo {

class DateEdit;
class FileDialogs;
class PasswordDialog;
class TLXHelp;
class UserMessages;
struct WindowContext;

class TFormPurge final : public QDialog
{
    Q_OBJECT

public:
    // `accountPath` is the open account's file, which the archive may not
    // replace; the save dialog starts in `workFolder`.
    TFormPurge(const QString &accountPath,
               const QString &workFolder,
               UserMessages &messages,
               FileDialogs &files,
               QWidget *parent = nullptr,
               TLXHelp *help = nullptr);

    ArchiveFormValues values() const;

    // "Examinar": the save dialog, then the name is checked before the
    // field takes it.
    void browse();
    // "Aceptar": closes only when the fields pass the checks.
    void accept() override;

    DateEdit *startEdit() const { return m_start; }
    DateEdit *endEdit() const { return m_end; }
    QRadioButton *saveButton() const { return m_save; }
    QRadioButton *deleteButton() const { return m_delete; }
    QCheckBox *adjustCheck() const { return m_adjust; }
    DateEdit *archiveDateEdit() const { return m_archiveDate; }
    QLabel *archiveDateLabel() const { return m_archiveDateLabel; }
    QLineEdit *fileNameEdit() const { return m_fileName; }
    QPushButton *browseButton() const { return m_browse; }
    QPushButton *acceptButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void endLeft();
    void updateEnabling();

    QString m_accountPath;
    QString m_workFolder;
    UserMessages &m_messages;
    FileDialogs &m_files;
    DateEdit *m_start;
    DateEdit *m_end;
    QRadioButton *m_save;
    QRadioButton *m_delete;
    QCheckBox *m_adjust;
    QLabel *m_archiveDateLabel;
    DateEdit *m_archiveDate;
    QLabel *m_fileNameLabel;
    QLineEdit *m_fileName;
    QPushButton *m_browse;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

// What the two commands need besides the main window's context (its
// document, messages, busy cursor, work folder and help). The main window
// closes its modeless windows before either runs.
struct ArchiveCommandContext
{
    const WindowContext &window;
    FileDialogs &files;
    // The password dialog of a protected archive ("Insertar").
    PasswordDialog &password;
    QString accountPath; // the open account's file
    // The main window's save-a-copy command, offered before either command
    // changes the account; false when the user cancelled it.
    std::function<bool()> saveCopy;
};

// "Archivar registros": the backup question, the dialog, then the archiving
// under the "Progresión" window. Afterwards the caller refreshes the
// balances as `change` says (RefreshBalances, sorted), focuses the balance
// entry, and reads the work folder's accounts again when `archiveWritten`.
ArchiveResult ArchiveRecords(const ArchiveCommandContext &context, QWidget *parent);

// "Insertar los registros de un archivo": the backup question, the open
// dialog, then the archive's entries appended (asking the file's password
// when the open account's does not open it). The caller refreshes the
// balances as the change says.
EntryChange InsertArchiveRecords(const ArchiveCommandContext &context);

} // namespace balanzo
