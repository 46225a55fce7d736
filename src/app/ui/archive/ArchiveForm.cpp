/*
 * Collects the period, the choice between saving and deleting, and the archive file for removing
 * old entries from an account, and runs the two commands that archive entries and append an
 * archive's entries again. The dialog holds no rules of its own: it passes its texts to the
 * archive functions, which propose the archive date, judge the file name and check the whole form.
 * Both commands start with the backup question and give back a default result when the user stops
 * at any step. When archiving, the form's values are copied out before the form is destroyed, and
 * the work then runs under a progress window.
 */
#include "app/ui/archive/ArchiveForm.h"

#include "app/ui/common/DialogButtons.h"
#include "app/ui/common/DialogFont.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/HelpViewer.h"
#include "app/ui/common/UiText.h"
#include "app/ui/shell/WindowContext.h"
#include "app/ui/widgets/DateEdit.h"
#include "app/ui/widgets/ProgressWindow.h"
#include "config/Folders.h"
#include "engine/BackupQuestion.h"
#include "ports/HelpTopics.h"
#include "ports/SessionPorts.h"
#include "session/PasswordPrompt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace balanzo {
namespace {

using ui::text;

// Gives the text as it stands in the field, not a parsed date, so a half-typed or impossible date
// reaches the checks as the user left it.
AnsiString fieldText(const DateEdit *field)
{
    return qstringToAnsi(field->lineEdit()->text());
}

// After the question: whether the command goes on.
bool goOnAfterBackup(BackupAnswer answer, const std::function<bool()> &saveCopy)
{
    // No default branch, so a compiler that warns about unhandled enumerators can point here when
    // BackupAnswer gains one.
    switch (answer) {
    case BackupAnswer::Cancel:
        return false;
    case BackupAnswer::MakeCopy:
        // An empty saveCopy counts as a copy that was not made: the command stops rather than
        // changing the account without the copy the user asked for.
        return saveCopy && saveCopy();
    case BackupAnswer::GoOn:
        return true;
    }
    // Reached only by a value outside the three enumerators; it stops the command, as Cancel does.
    return false;
}

} // namespace

// The messages and file dialogs are kept as references, so both must outlive the form. The widgets
// are created as children of the form, and those placed in a group box below move to that box when
// its layout takes them.
TFormPurge::TFormPurge(const QString &accountPath,
                       const QString &workFolder,
                       UserMessages &messages,
                       FileDialogs &files,
                       QWidget *parent,
                       TLXHelp *help)
    : QDialog(parent)
    , m_accountPath(accountPath)
    , m_workFolder(workFolder)
    , m_messages(messages)
    , m_files(files)
    , m_start(new DateEdit(this))
    , m_end(new DateEdit(this))
    , m_save(new QRadioButton(text("Guardar los registros eliminados en el archivo"), this))
    , m_delete(new QRadioButton(text("Eliminar los registros sin guardarlos"), this))
    , m_adjust(new QCheckBox(text("Ajustar el saldo automáticamente"), this))
    , m_archiveDateLabel(new QLabel(text("Fecha de archivo"), this))
    , m_archiveDate(new DateEdit(this))
    , m_fileNameLabel(new QLabel(text("Nombre del archivo para los apuntes eliminados"), this))
    , m_fileName(new QLineEdit(this))
    , m_browse(new QPushButton(QStringLiteral("Examinar"), this))
{
    setWindowTitle(QStringLiteral("Archivar apuntes"));
    ApplyDialogFont(this, false);

    auto *period = new QGroupBox(QStringLiteral("Periodo a archivar"), this);
    auto *periodLayout = new QGridLayout(period);
    auto *startLabel = new QLabel(QStringLiteral("Seleccionar el inicio"), period);
    startLabel->setBuddy(m_start);
    auto *endLabel = new QLabel(text("Seleccionar la finalización"), period);
    endLabel->setBuddy(m_end);
    periodLayout->addWidget(startLabel, 0, 0);
    periodLayout->addWidget(m_start, 0, 1);
    periodLayout->addWidget(endLabel, 1, 0);
    periodLayout->addWidget(m_end, 1, 1);
    periodLayout->setColumnStretch(1, 1);

    auto *action = new QGroupBox(text("Acción a realizar"), this);
    auto *actionLayout = new QGridLayout(action);
    // Both radio buttons end up with the group box as parent, and Qt makes sibling radio buttons
    // exclusive: checking one unchecks the other. That is why listening to m_save alone is enough
    // further down.
    actionLayout->addWidget(m_save, 0, 0, 1, 2);
    actionLayout->addWidget(m_delete, 1, 0, 1, 2);
    actionLayout->addWidget(m_adjust, 2, 0, 1, 2);
    m_archiveDateLabel->setBuddy(m_archiveDate);
    actionLayout->addWidget(m_archiveDateLabel, 3, 0);
    actionLayout->addWidget(m_archiveDate, 3, 1);
    actionLayout->setColumnStretch(1, 1);
    // Set before the signals are connected, so nothing reacts here; the updateEnabling call at the
    // end of the constructor brings the date field into line.
    m_adjust->setChecked(true);

    m_fileName->setReadOnly(true);
    m_fileName->setMinimumWidth(320);
    // The name field is read-only, so the label's buddy is the button, the control through which
    // the user can change the name.
    m_fileNameLabel->setBuddy(m_browse);
    auto *file = new QHBoxLayout;
    file->addWidget(m_fileName, 1);
    file->addWidget(m_browse);

    const DialogButtons buttons = MakeDialogButtons(this, QStringLiteral("C&ancelar"));
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    auto *helpButton = MakeHelpButton(this, help, HelpTopic::Archiving);
    buttons.row->addWidget(helpButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(period);
    layout->addWidget(action);
    layout->addWidget(m_fileNameLabel);
    layout->addLayout(file);
    layout->addSpacing(6);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The end date can change by typing, seen when the editor is left, or through the DateEdit
    // itself. Both ways lead to endLeft, which may therefore run twice for one change.
    connect(m_end->lineEdit(), &QLineEdit::editingFinished, this, &TFormPurge::endLeft);
    connect(m_end, &DateEdit::dateChanged, this, &TFormPurge::endLeft);
    connect(m_adjust, &QCheckBox::toggled, this, &TFormPurge::updateEnabling);
    connect(m_save, &QRadioButton::toggled, this, &TFormPurge::updateEnabling);
    connect(m_browse, &QPushButton::clicked, this, &TFormPurge::browse);

    m_save->setChecked(true);
    // Sets the first enabled state from both choices at once, without relying on which of the
    // setChecked calls above emitted a signal.
    updateEnabling();
}

// Showing the form goes back to saving, even if deleting was chosen before. If that changes the
// button, its toggled signal enables the file name row again.
void TFormPurge::showEvent(QShowEvent *event)
{
    m_save->setChecked(true);
    QDialog::showEvent(event);
}

// Takes a snapshot without checking anything. accept uses it for the checks, and ArchiveRecords
// calls it again after the form has closed, while the form still exists. Disabled fields are read
// too, so a file name chosen earlier is still returned when the action is DeleteOnly; the action
// field has to be looked at first.
ArchiveFormValues TFormPurge::values() const
{
    ArchiveFormValues values;
    values.startText = fieldText(m_start);
    values.endText = fieldText(m_end);
    values.action = m_save->isChecked() ? ArchiveAction::SaveToFile : ArchiveAction::DeleteOnly;
    values.adjustBalance = m_adjust->isChecked();
    values.archiveDateText = fieldText(m_archiveDate);
    values.fileName = m_fileName->text();
    return values;
}

// Asks ArchiveDateAfterEnd for an archive date that goes with the end date, giving it the present
// archive date as well, so the decision to keep or replace that date is made there and not here.
void TFormPurge::endLeft()
{
    const AnsiString proposed = ArchiveDateAfterEnd(fieldText(m_end), fieldText(m_archiveDate));
    // An unchanged proposal leaves the field untouched, so a repeated call with the same outcome
    // does not rewrite the text.
    if (proposed == fieldText(m_archiveDate))
        return;
    m_archiveDate->lineEdit()->setText(ansiToQString(proposed));
    m_archiveDate->setDate(m_archiveDate->date());
}

// The two choices are independent: the adjustment governs the archive date, and saving governs the
// file name row. Disabling does not clear a field, so its content is back when the choice is
// reversed.
void TFormPurge::updateEnabling()
{
    const bool adjusting = m_adjust->isChecked();
    m_archiveDate->setEnabled(adjusting);
    m_archiveDateLabel->setEnabled(adjusting);
    const bool saving = m_save->isChecked();
    m_fileNameLabel->setEnabled(saving);
    m_fileName->setEnabled(saving);
    m_browse->setEnabled(saving);
}

// The chosen name is stored only after AcceptArchiveFileName has agreed to it. Cancelling or a
// refused name leaves the previous name in the field.
void TFormPurge::browse()
{
    const std::optional<QString> chosen
        = m_files.chooseSaveFile(ArchiveSaveTitle(),
                                 AccountFileFilter(),
                                 QStringLiteral("lgr"),
                                 m_workFolder,
                                 ProposedArchiveName(m_accountPath));
    if (chosen && AcceptArchiveFileName(*chosen, m_accountPath, m_messages))
        m_fileName->setText(*chosen);
}

// The fields are passed along with the values; the browse button stands for the file name, whose
// own field is read-only. Without the call to the base class the form stays open and exec does not
// return Accepted.
void TFormPurge::accept()
{
    if (AcceptArchiveForm(values(), m_messages, {m_start, m_end, m_browse}))
        QDialog::accept();
}

ArchiveResult ArchiveRecords(const ArchiveCommandContext &context, QWidget *parent)
{
    const WindowContext &window = context.window;
    if (!goOnAfterBackup(AskBackupBeforeArchiving(window.messages), context.saveCopy))
        return {};
    // Declared outside the block below because the values must outlive the form.
    ArchiveFormValues values;
    {
        // The form lives only in this block, so it is gone before the progress window opens. Its
        // last argument is a pointer, while the window context holds the help object itself.
        TFormPurge form(context.accountPath,
                        window.folders.work,
                        window.messages,
                        context.files,
                        parent,
                        &window.help);
        if (form.exec() != QDialog::Accepted)
            return {};
        values = form.values();
    }
    // Must stay alive until ArchiveEntries returns, since the call works with it by reference.
    ProgressWindow progress(parent);
    return ArchiveEntries(window.document, values, {window.messages, progress, window.busy});
}

// Takes the same first step as ArchiveRecords, but a file picker replaces the form. A cancelled
// question, a failed copy or a cancelled picker each return a default EntryChange before
// InsertArchiveEntries is reached.
EntryChange InsertArchiveRecords(const ArchiveCommandContext &context)
{
    const WindowContext &window = context.window;
    if (!goOnAfterBackup(AskBackupBeforeArchiving(window.messages), context.saveCopy))
        return {};
    const std::optional<QString> path = context.files.chooseOpenFile(
        InsertArchiveTitle(), AccountFileFilter(), QStringLiteral("lgr"), window.folders.work);
    if (!path)
        return {};
    PasswordDialog &dialog = context.password;
    const InsertPorts ports{
        window.messages,
        window.busy,
        [&dialog](const QString &heading, const std::function<bool(const AnsiString &)> &check) {
            return PasswordPrompt(dialog, heading, check);
        }};
    return InsertArchiveEntries(window.document, *path, ports);
}

} // namespace balanzo
