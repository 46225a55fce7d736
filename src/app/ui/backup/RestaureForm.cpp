/*
 * Lets the user pick a backup folder and the files to bring back from it. The text of the folder
 * box is the form's only record of the folder: presetFolder and changeFolder write it, and folder
 * reads it back. The list is filled from that folder when the form is shown and again after an
 * accepted change. The caller therefore presets the folder before exec and reads the folder and
 * the names after it.
 */
#include "app/ui/backup/RestaureForm.h"

#include "app/ui/common/DialogButtons.h"
#include "app/ui/common/DialogFont.h"
#include "app/ui/common/EventSounds.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/UiText.h"
#include "ports/HelpTopics.h"
#include "ports/UserMessages.h"
#include "session/BackupRun.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace balanzo {

using ui::text;

// The context is moved into the member, so the body uses m_context and not the parameter. Its
// messages, help and sounds are still the caller's objects and must outlive the form.
TFormRestaure::TFormRestaure(BackupDialogContext context, QWidget *parent)
    : QDialog(parent)
    , m_context(std::move(context))
    , m_folderRow(MakeFolderRow(this))
    , m_list(new BackupFileList(this))
{
    setObjectName(QStringLiteral("FormRestaure"));
    setWindowTitle(QStringLiteral("Restaurar todas las cuentas"));
    ApplyDialogFont(this, false);

    auto *folderLabel
        = new QLabel(QStringLiteral("Carpeta con la copia de seguridad de sus cuentas"), this);
    folderLabel->setObjectName(QStringLiteral("Label1"));
    // The box cannot be edited, so the label's shortcut target is the button that changes it.
    folderLabel->setBuddy(m_folderRow.change);
    auto *folderLayout = new QHBoxLayout;
    folderLayout->addWidget(m_folderRow.box, 1);
    folderLayout->addWidget(m_folderRow.change);
    auto *listLabel
        = new QLabel(QStringLiteral("Cuentas disponibles y listas para ser restauradas"), this);
    listLabel->setObjectName(QStringLiteral("Label3"));
    listLabel->setBuddy(m_list);
    m_list->setMinimumSize(440, 220);
    m_list->viewport()->setCursor(Qt::PointingHandCursor);

    const DialogButtons buttons = MakeDialogButtons(this, QStringLiteral("C&ancelar"));
    // The standard accept button is reused under another name and text; accept later passes it to
    // the check.
    m_restore = buttons.ok;
    m_restore->setObjectName(QStringLiteral("ButtonValider"));
    m_restore->setText(QStringLiteral("&Restaurar"));
    m_restore->setToolTip(text("Iniciar la restauración"));
    buttons.cancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons.cancel->setToolTip(QStringLiteral("Cerrar la ficha sin restaurar"));
    buttons.row->addWidget(MakeHelpButton(this, m_context.help, HelpTopic::Restore));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(folderLabel);
    layout->addLayout(folderLayout);
    layout->addSpacing(4);
    layout->addWidget(listLabel);
    layout->addWidget(m_list);
    layout->addSpacing(6);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_folderRow.change, &QPushButton::clicked, this, &TFormRestaure::changeFolder);
}

void TFormRestaure::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. Filling the list then would check again the lines the user had unchecked.
    if (event->spontaneous())
        return;
    if (m_context.sounds)
        m_context.sounds->PlayEventSound(QStringLiteral("004.wav"));
    fillList();
}

// Only writes the box: the folder is neither checked nor read here, and a call after the form is
// shown would not refresh the list.
void TFormRestaure::presetFolder(const QString &folder)
{
    m_folderRow.box->setText(QDir::toNativeSeparators(folder));
}

// Undoes the display form of the path: on Windows the box shows "D:\copias" and this returns
// "D:/copias".
QString TFormRestaure::folder() const
{
    return QDir::fromNativeSeparators(m_folderRow.box->text());
}

void TFormRestaure::fillList()
{
    // Returns before setFiles, so an empty box leaves the present lines as they are.
    if (folder().isEmpty())
        return;
    m_list->setFiles(ListBackupSet(folder()));
}

void TFormRestaure::changeFolder()
{
    const QString chosen = ChooseBackupFolder(m_context, this, folder());
    // A cancelled picker changes neither the box nor the list.
    if (chosen.isEmpty())
        return;
    const QString refusal
        = BackupFolderRefusal(chosen, m_context.workFolder, BackupDirection::Restore);
    if (!refusal.isEmpty()) {
        m_context.messages.ShowMessageBox(refusal, MessageKind::Information, MessageButtons::Ok);
        // A refused folder also drops the earlier one: folder() is empty from here on, and that is
        // what accept passes to the check until another folder is chosen.
        m_folderRow.box->clear();
        return;
    }
    m_folderRow.box->setText(QDir::toNativeSeparators(chosen));
    // Must follow the setText above, since fillList takes the folder from the box.
    fillList();
}

void TFormRestaure::accept()
{
    // The checks show their own messages; when they fail, the base class is not called and the
    // form stays open with its choices.
    if (CheckBackupDialog(
            *this, *m_restore, BackupDirection::Restore, *m_list, m_folderRow, folder(), m_context))
        QDialog::accept();
}

} // namespace balanzo
