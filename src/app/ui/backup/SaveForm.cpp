/*
 * Lets the user choose which files of the work folder to back up and where to, and shows the space
 * needed against the space available. The list is read once, in the constructor, and the needed
 * size is worked out again whenever a check mark changes. Choosing a folder measures its free
 * space, and the folder enters the box only if it is neither refused nor too small. m_needed and
 * m_free link these steps: showNeeded and showAvailable set them, and changeFolder compares them.
 */
#include "app/ui/backup/SaveForm.h"

#include "app/ui/common/DialogButtons.h"
#include "app/ui/common/DialogFont.h"
#include "app/ui/common/EventSounds.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/UiText.h"
#include "ports/HelpTopics.h"
#include "ports/UserMessages.h"
#include "session/BackupRun.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace balanzo {

using ui::text;

// The context is moved into the member, so the body uses m_context. The two size labels start as
// "-", which stays in the available one until a folder is measured.
TFormSave::TFormSave(BackupDialogContext context, QWidget *parent)
    : QDialog(parent)
    , m_context(std::move(context))
    , m_list(new BackupFileList(this))
    , m_folderRow(MakeFolderRow(this))
    , m_dirSize(new QLabel(QStringLiteral("-"), this))
    , m_size(new QLabel(QStringLiteral("-"), this))
{
    setObjectName(QStringLiteral("FormSave"));
    setWindowTitle(QStringLiteral("Guardar todas las cuentas"));
    ApplyDialogFont(this, false);

    auto *heading = new QLabel(text("Cuentas en la carpeta de trabajo del programa (más los "
                                    "archivos compartidos, adjuntos y notas)"),
                               this);
    heading->setObjectName(QStringLiteral("Label3"));
    heading->setWordWrap(true);
    m_list->setMinimumSize(440, 220);
    auto *folderLabel
        = new QLabel(text("Carpeta donde se guardarán sus copias de seguridad"), this);
    folderLabel->setObjectName(QStringLiteral("Label1"));
    folderLabel->setBuddy(m_folderRow.change);
    m_dirSize->setObjectName(QStringLiteral("LabelDirSize"));
    m_size->setObjectName(QStringLiteral("LabelSize"));

    auto *folderLayout = new QHBoxLayout;
    folderLayout->addWidget(m_folderRow.box, 1);
    folderLayout->addWidget(m_folderRow.change);

    const DialogButtons buttons = MakeDialogButtons(this, QStringLiteral("C&ancelar"));
    m_save = buttons.ok;
    m_save->setObjectName(QStringLiteral("ButtonValider"));
    m_save->setText(QStringLiteral("&Guardar"));
    m_save->setToolTip(QStringLiteral("Iniciar la copia de seguridad"));
    buttons.cancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons.cancel->setToolTip(QStringLiteral("Cerrar la ficha sin hacer copia de seguridad"));
    buttons.row->addWidget(MakeHelpButton(this, m_context.help, HelpTopic::Backup));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_list);
    layout->addSpacing(4);
    layout->addWidget(folderLabel);
    layout->addLayout(folderLayout);
    layout->addWidget(m_dirSize);
    layout->addWidget(m_size);
    layout->addSpacing(6);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_list->setFiles(ListBackupSet(m_context.workFolder));
    // setFiles does not emit checksChanged, so the first total has to be asked for here. Without
    // it the label would keep its dash and m_needed would not yet hold the size of the set.
    showNeeded();
    connect(m_list, &BackupFileList::checksChanged, this, &TFormSave::showNeeded);
    connect(m_folderRow.change, &QPushButton::clicked, this, &TFormSave::changeFolder);
}

void TFormSave::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Unlike the restore form, the list is already filled at this point, so showing only plays the
    // sound. A spontaneous event, such as restoring a minimised window, stays silent.
    if (!event->spontaneous() && m_context.sounds)
        m_context.sounds->PlayEventSound(QStringLiteral("004.wav"));
}

// Call it after construction and before exec. An empty folder empties the box and skips the
// measuring, as there is no volume to ask about. The available space is only displayed here; the
// comparison with m_needed belongs to changeFolder.
void TFormSave::presetFolder(const QString &folder)
{
    m_folderRow.box->setText(QDir::toNativeSeparators(folder));
    if (!folder.isEmpty())
        showAvailable(folder);
}

QString TFormSave::folder() const
{
    // The box holds the path with the system's separators, and callers get it back with "/".
    return QDir::fromNativeSeparators(m_folderRow.box->text());
}

void TFormSave::showNeeded()
{
    // Measured again: a file may have changed since the list was made.
    qint64 needed = 0;
    // Only checked names count, each taken relative to the work folder. QFileInfo gives size 0 for
    // a file that no longer exists, so it adds nothing.
    for (const QString &name : m_list->checkedNames())
        needed += QFileInfo(QDir(m_context.workFolder).filePath(name)).size();
    m_needed = needed;
    // The division drops the remainder: files of 1536 and 1024 bytes make 2560, shown as 2 Kb, and
    // a total under 1024 bytes shows 0. m_needed itself keeps the exact bytes for the comparison.
    m_size->setText(QStringLiteral("Espacio en disco necesario: %1 Kb").arg(m_needed / 1024));
}

void TFormSave::showAvailable(const QString &folder)
{
    // Kept in the member because changeFolder reads it straight after this call.
    m_free = FreeSpaceOf(m_context, folder);
    // What a copy there already holds is replaced, so it counts as room.
    const qint64 replaced = SizeInFolder(m_list->files(), folder);
    m_dirSize->setText(QStringLiteral("Espacio de disco disponible: ")
                       + FormatByteSize(m_free + replaced, true));
}

void TFormSave::changeFolder()
{
    const QString current = folder();
    // The picker opens at the present folder only if that still exists, for instance not when a
    // removable drive has been taken out. An empty start leaves the choice to the picker.
    const QString chosen
        = ChooseBackupFolder(m_context, this, QFileInfo(current).isDir() ? current : QString());
    if (chosen.isEmpty())
        return;
    const QString refusal
        = BackupFolderRefusal(chosen, m_context.workFolder, BackupDirection::Backup);
    if (!refusal.isEmpty()) {
        m_context.messages.ShowMessageBox(refusal, MessageKind::Information, MessageButtons::Ok);
        // Clearing the box also gives up the folder chosen before, so accept passes an empty
        // folder to the check until a new one is picked.
        m_folderRow.box->clear();
        return;
    }
    // Has to come before the comparison, which would otherwise use the free space of the previous
    // folder.
    showAvailable(chosen);
    // Equal sizes pass: with 2048 bytes needed, 2048 free is enough and 2047 is not.
    if (m_free < m_needed) {
        m_context.messages.ShowMessageBox(text("El espacio disponible en este dispositivo no es "
                                               "suficiente para realizar la copia de los "
                                               "archivos"),
                                          MessageKind::Warning,
                                          MessageButtons::Ok);
        m_folderRow.box->clear();
        return;
    }
    // Written last, so a folder picked here reaches the box only after both tests.
    m_folderRow.box->setText(QDir::toNativeSeparators(chosen));
}

// Closes the form only when the shared check finds no errors. The caller can then read folder and
// checkedNames, which stay valid until the form is destroyed.
void TFormSave::accept()
{
    if (CheckBackupDialog(
            *this, *m_save, BackupDirection::Backup, *m_list, m_folderRow, folder(), m_context))
        QDialog::accept();
}

} // namespace balanzo
