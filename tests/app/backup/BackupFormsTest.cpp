// The backup and restore dialogs driven as a user would: the set checked,
// the sizes, "Cambiar" refusing the work folder (itself or a folder inside
// it) and a device too small, the checks of "&Guardar" and "&Restaurar";
// and both commands through to the copy, its closing message and
// "BackupPath", or the failure that leaves the folder as it was.
#include "app/ui/backup/BackupCommands.h"
#include "app/ui/backup/RestaureForm.h"
#include "app/ui/backup/SaveForm.h"
#include "config/Config.h"
#include "config/Folders.h"
#include "session/BackupRun.h"
#include "support/ModalDialogs.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"
#include "support/WindowPictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Every test starts from the same small set of files in a private home. The picker's answer and
// the free space are plain fields, so a test changes them between clicks without building the
// dialog again.
class BackupFormsTest : public ::testing::Test
{
protected:
    // Must stay ahead of work and copies: members are initialised in declaration order, and both
    // paths are built from it.
    ScopedHome home;
    QString work = home.filePath(QStringLiteral("Cuentas"));
    QString copies = home.filePath(QStringLiteral("Copias"));
    ScriptedMessages messages;
    QString nextChoice;  // what the folder picker answers
    QString pickerTitle; // and what it was asked
    // 1 GiB, far above the 3,084 bytes the set needs, so the room check passes unless a test
    // lowers it.
    qint64 free = qint64(1) << 30;

    // Sizes are picked so that the sums are easy to follow: 2,048 + 1,024 + 3 + 4 + 5 = 3,084
    // bytes. Casa is written before Ahorro, so a list that shows Ahorro first owes its order to
    // the dialog. The copies folder is created empty, because a folder that does not exist is
    // refused.
    void SetUp() override
    {
        writeBytes(in(work, "Casa.lgr"), QByteArray(2048, 'c'));
        writeBytes(in(work, "Ahorro.lgr"), QByteArray(1024, 'a'));
        writeBytes(in(work, "Adjuntos/20260101-factura.pdf"), "pdf");
        writeBytes(in(work, "Notas/20260101.rvf"), "nota");
        writeBytes(in(work, "Balanzo.xmf"), "comun");
        QDir().mkpath(copies);
    }

    static QString in(const QString &folder, const char *name)
    {
        return QDir(folder).filePath(QString::fromUtf8(name));
    }

    // Both lambdas capture the fixture and read nextChoice and free when the dialog calls them. A
    // value set after the form was built still counts, and the fixture has to outlive the form.
    BackupDialogContext context()
    {
        return {work,
                messages,
                nullptr,
                nullptr,
                [this](const QString &title, const QString &) {
                    pickerTitle = title;
                    return nextChoice;
                },
                [this](const QString &) {
                    return free;
                }};
    }

    // Gives an empty text when nothing was shown, so a comparison fails cleanly where back() on an
    // empty vector would be undefined.
    QString lastText() const
    {
        return messages.shown.empty() ? QString() : messages.shown.back().text;
    }
};

QStringList lineTexts(const BackupFileList &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// No label of the window shows less than its text needs.
void expectNothingClipped(QWidget &window)
{
    for (QLabel *label : window.findChildren<QLabel *>()) {
        // A hidden label has nothing on screen to clip, and a word-wrapped one may be narrower
        // than its hint because it grows in height. The buttons below get no such exception.
        if (!label->isVisible() || label->wordWrap())
            continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    for (QPushButton *button : window.findChildren<QPushButton *>())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
}

} // namespace

// Opens the dialog with no folder chosen and follows the needed space as lines are unchecked.
// Account files lead the list, then the attachment, the note and the common file.
TEST_F(BackupFormsTest, TheBackupDialogListsTheWorkFolderCheckedWithTheSpaceNeeded)
{
    TFormSave form(context());
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Guardar todas las cuentas"));
    BackupFileList &list = *form.fileList();
    EXPECT_EQ(
        lineTexts(list),
        (QStringList{QStringLiteral("Ahorro.lgr"),
                     QStringLiteral("Casa.lgr"),
                     QDir::toNativeSeparators(QStringLiteral("Adjuntos/20260101-factura.pdf")),
                     QDir::toNativeSeparators(QStringLiteral("Notas/20260101.rvf")),
                     QStringLiteral("Balanzo.xmf")}));
    EXPECT_EQ(form.checkedNames().size(), 5);
    // The colour tells the kinds apart: account files are blue, the common file green, and an
    // attachment keeps the palette's own text colour. The last is compared with the palette so
    // that it holds under any style.
    EXPECT_EQ(list.item(0)->foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(list.item(4)->foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(list.item(2)->foreground().color(), list.palette().color(QPalette::Text));
    // 3 072 + 3 + 4 + 5 bytes.
    EXPECT_EQ(form.neededLabel()->text(), QStringLiteral("Espacio en disco necesario: 3 Kb"));
    // No folder has been chosen yet, so there is no device whose space could be shown.
    EXPECT_EQ(form.freeLabel()->text(), QStringLiteral("-"));
    // Without Casa.lgr 1,036 bytes remain, shown as 1 Kb.
    list.setLineChecked(1, false);
    EXPECT_EQ(form.neededLabel()->text(), QStringLiteral("Espacio en disco necesario: 1 Kb"));
    // With Ahorro.lgr gone too, 3 + 4 + 5 = 12 bytes remain. The label rounds that to 0 Kb, while
    // needed() still gives the exact count.
    list.setLineChecked(0, false);
    EXPECT_EQ(form.needed(), 12);
    EXPECT_EQ(form.neededLabel()->text(), QStringLiteral("Espacio en disco necesario: 0 Kb"));
    // The names keep forward slashes on every platform, unlike the lines of the list, which use
    // native separators.
    EXPECT_EQ(form.checkedNames(),
              (QStringList{QStringLiteral("Adjuntos/20260101-factura.pdf"),
                           QStringLiteral("Notas/20260101.rvf"),
                           QStringLiteral("Balanzo.xmf")}));
}

// Goes through the picker's answers one by one, then through the room check. A refused folder
// leaves the box empty, which keeps a later save from using it.
TEST_F(BackupFormsTest, ChangeRefusesTheWorkFolderAndADeviceTooSmall)
{
    QDir().mkpath(in(work, "Copias"));
    TFormSave form(context());
    form.show();
    struct Case
    {
        QString chosen;
        const char *message; // empty: taken
        MessageKind kind;
    };
    // Asked directly from the rule, and compared after the loop with the text the dialog showed,
    // so that the two cannot drift apart.
    const QString workRefusal = BackupFolderRefusal(work, work, BackupDirection::Backup);
    const Case cases[] = {
        {work,
         "Ha seleccionado la carpeta de trabajo de Balanzo,\r\rla carpeta de copia de "
         "seguridad debe ser diferente de la de la carpeta.",
         MessageKind::Information},
        {in(work, "Copias"),
         "Ha seleccionado una carpeta dentro de la carpeta de trabajo de "
         "Balanzo,\r\rla carpeta de copia de seguridad debe ser diferente de "
         "la de la carpeta.",
         MessageKind::Information},
        {copies, "", MessageKind::Plain},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // A filled box before the click makes a refusal visible: the text has to disappear, not
        // merely stay empty.
        form.presetFolder(copies);
        // Messages pile up over the cases, so the count of one below holds only if the earlier
        // ones are dropped here.
        messages.shown.clear();
        nextChoice = c.chosen;
        form.changeButton()->click();
        EXPECT_EQ(pickerTitle, QStringLiteral("Seleccionar una carpeta de copia de seguridad"));
        if (*c.message == '\0') {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(form.folderBox()->text(), QDir::toNativeSeparators(copies));
            // The kind given for an accepted folder is a filler; this leaves the loop body before
            // it would be compared.
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(lastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(messages.shown.back().boxKind, c.kind);
        EXPECT_EQ(form.folderBox()->text(), QString());
    }
    EXPECT_EQ(workRefusal, QString::fromUtf8(cases[0].message));

    // What a copy there already holds counts as room, but the check is on
    // the free space alone.
    writeBytes(in(copies, "Casa.lgr"), QByteArray(1000, 'x'));
    // nextChoice still holds copies from the last case. The label shows 500 free + 1,000 bytes of
    // the old Casa.lgr = 1,500, but it is the 500 that is measured against the 3,084 needed, and
    // the folder is refused.
    free = 500;
    messages.shown.clear();
    form.changeButton()->click();
    EXPECT_EQ(form.freeLabel()->text(),
              QStringLiteral("Espacio de disco disponible: ") + FormatByteSize(1500, true));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(lastText(),
              QString::fromUtf8("El espacio disponible en este dispositivo no es suficiente para "
                                "realizar la copia de los archivos"));
    EXPECT_EQ(messages.shown.back().boxKind, MessageKind::Warning);
    EXPECT_EQ(form.folderBox()->text(), QString());

    // 3,145,728 free + 1,000 already there = 3,146,728 bytes, which rounds to 3,0 MB. The free
    // part alone now covers the set, so the folder stays in the box.
    free = qint64(3) * 1048576;
    form.changeButton()->click();
    EXPECT_EQ(form.freeLabel()->text(),
              QString::fromUtf8("Espacio de disco disponible: 3,0 MB (3.146.728 bytes)"));
    EXPECT_EQ(form.folderBox()->text(), QDir::toNativeSeparators(copies));
}

// Three separate forms, each in its own block so that it is gone before the next opens. They test
// the checks of the two buttons alone; copying belongs to the commands further down.
TEST_F(BackupFormsTest, SaveAndRestoreCheckTheListAndTheFolder)
{
    const QString heading = QStringLiteral("La copia de seguridad no puede iniciarse");
    {
        TFormSave form(context());
        form.show();
        for (int i = 0; i < form.fileList()->count(); ++i)
            form.fileList()->setLineChecked(i, false);
        // Both problems are reported by one click, in one message, with a dash before each and a
        // line break between them.
        form.saveButton()->click();
        EXPECT_TRUE(form.isVisible());
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, heading);
        EXPECT_EQ(messages.shown.back().detail,
                  QString::fromUtf8("- Ningún archivo seleccionado\r\n- La carpeta de copia de "
                                    "seguridad no ha sido indicada"));
        form.fileList()->setLineChecked(0, true);
        // The folder is never created, so the path is well formed but missing. With one file
        // checked, it is the sole complaint left.
        form.presetFolder(in(copies, "borrada"));
        form.saveButton()->click();
        EXPECT_EQ(messages.shown.back().detail,
                  QStringLiteral("- La carpeta %1 no existe")
                      .arg(QDir::toNativeSeparators(in(copies, "borrada"))));
        form.presetFolder(copies);
        form.saveButton()->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.folder(), copies);
    }
    {
        // The temporary folder exists but "Cuentas" inside it does not, so this also covers a work
        // folder that is missing altogether.
        QTemporaryDir empty;
        BackupDialogContext nothing = context();
        nothing.workFolder = empty.filePath(QStringLiteral("Cuentas"));
        TFormSave form(nothing);
        form.show();
        EXPECT_EQ(form.fileList()->count(), 0);
        form.presetFolder(copies);
        // A list with no lines has its own message, in place of the one about nothing being
        // selected.
        form.saveButton()->click();
        EXPECT_EQ(messages.shown.back().detail,
                  QString::fromUtf8("- La lista de archivos está vacía"));
    }
    {
        writeBytes(in(copies, "Casa.lgr"), "copia");
        TFormRestaure form(context());
        form.presetFolder(copies);
        form.show();
        // Fatal on purpose: the lines below use row 0, which has to exist.
        ASSERT_EQ(form.fileList()->count(), 1);
        form.fileList()->setLineChecked(0, false);
        form.restoreButton()->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(messages.shown.back().text,
                  QString::fromUtf8("La restauración no ha podido iniciarse"));
        EXPECT_EQ(messages.shown.back().detail,
                  QString::fromUtf8("- Ningún archivo ha sido seleccionado"));
        // With the line checked again, the folder is the one thing missing, and the detail is that
        // single entry.
        form.presetFolder(QString());
        form.fileList()->setLineChecked(0, true);
        form.restoreButton()->click();
        EXPECT_EQ(messages.shown.back().detail,
                  QString::fromUtf8("- La carpeta con la copia de seguridad de sus cuentas no ha "
                                    "sido introducida"));
    }
}

// Unlike the backup dialog, the list here comes from the chosen folder, so a new choice replaces
// the lines while a refused one must not.
TEST_F(BackupFormsTest, TheRestoreDialogListsTheChosenFolderAndRefusesTheWorkFolder)
{
    writeBytes(in(copies, "Casa.lgr"), "copia");
    writeBytes(in(copies, "Grupos.txt"), "Casa");
    QTemporaryDir other;
    writeBytes(in(other.path(), "Tarjeta.lgr"), "t");
    TFormRestaure form(context());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Restaurar todas las cuentas"));
    // Nothing in the box: nothing listed.
    form.show();
    EXPECT_EQ(form.fileList()->count(), 0);
    form.hide();
    // The list is read after the second show, so the test does not fix whether the preset or the
    // showing fills it.
    form.presetFolder(copies);
    form.show();
    EXPECT_EQ(lineTexts(*form.fileList()),
              (QStringList{QStringLiteral("Casa.lgr"), QStringLiteral("Grupos.txt")}));

    nextChoice = work;
    form.changeButton()->click();
    EXPECT_EQ(pickerTitle, QStringLiteral("Seleccionar una carpeta de copia de seguridad"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(lastText(),
              QString::fromUtf8("Ha seleccionado la carpeta de trabajo de Balanzo,\r\rla carpeta "
                                "de restauración debe ser diferente de esta carpeta."));
    EXPECT_EQ(form.folderBox()->text(), QString());
    // The refusal empties the box but leaves the two lines of the earlier folder listed.
    EXPECT_EQ(form.fileList()->count(), 2);

    nextChoice = other.path();
    form.changeButton()->click();
    EXPECT_EQ(form.folderBox()->text(), QDir::toNativeSeparators(other.path()));
    EXPECT_EQ(lineTexts(*form.fileList()), QStringList{QStringLiteral("Tarjeta.lgr")});
    // Newly listed files start out checked, so a restore straight after the choice takes them all.
    EXPECT_EQ(form.checkedNames(), QStringList{QStringLiteral("Tarjeta.lgr")});
}

// Runs the command twice: once through to the stored folder, then once more to see that folder
// offered and the dialog cancelled.
TEST_F(BackupFormsTest, TheBackupCommandCopiesStoresTheFolderAndSaysSo)
{
    TConfig config;
    // The stored folder is the work folder now: the box starts empty.
    WriteBackupPath(config, work);
    bool seen = false;
    // Has to be set up before the command, which opens the dialog and does not return until it
    // closes. Without the check of seen below, the expectations in here could be skipped
    // unnoticed.
    onNextDialog<TFormSave>(*qApp, seen, [&](TFormSave &form) {
        EXPECT_EQ(form.folderBox()->text(), QString());
        nextChoice = copies;
        form.changeButton()->click();
        form.saveButton()->click();
    });
    EXPECT_TRUE(BackupAllAccounts(context(), config, nullptr));
    EXPECT_TRUE(seen);
    for (const char *name : {"Casa.lgr",
                             "Ahorro.lgr",
                             "Adjuntos/20260101-factura.pdf",
                             "Notas/20260101.rvf",
                             "Balanzo.xmf"})
        EXPECT_EQ(fileBytes(in(copies, name)), fileBytes(in(work, name))) << name;
    EXPECT_EQ(lastText(), QStringLiteral("La copia ha terminado."));
    EXPECT_EQ(messages.shown.back().boxKind, MessageKind::Information);
    // Compared as folders and not as text, since a stored path may carry a trailing separator, as
    // the box shows below.
    EXPECT_TRUE(SameFolder(ReadBackupPath(config, work), copies));

    // The next backup starts at that folder, with its space.
    onNextDialog<TFormSave>(*qApp, seen, [&](TFormSave &form) {
        EXPECT_EQ(form.folderBox()->text(), QDir::toNativeSeparators(copies) + QDir::separator());
        EXPECT_NE(form.freeLabel()->text(), QStringLiteral("-"));
        // Cancelling makes the command return false, and it must stay silent: a user who backs out
        // is not told of a failure.
        form.reject();
    });
    messages.shown.clear();
    EXPECT_FALSE(BackupAllAccounts(context(), config, nullptr));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(messages.shown.empty());
}

// A read-only note in the backup folder makes the copy fail. The folder must then look untouched:
// a replaced file back to its old bytes, a new one gone.
TEST_F(BackupFormsTest, ACopyStoppedHalfWayLeavesTheBackupAsItWasAndSaysWhy)
{
    TConfig config;
    // An older copy with other bytes, so that leaving the new Casa.lgr in place would show.
    writeBytes(in(copies, "Casa.lgr"), "last week's");
    const QString readOnly = in(copies, "Notas/20260101.rvf");
    writeBytes(readOnly, "old note");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    onNextDialog<TFormSave>(*qApp, [&](TFormSave &form) {
        form.presetFolder(copies);
        form.saveButton()->click();
    });
    EXPECT_FALSE(BackupAllAccounts(context(), config, nullptr));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().kind, QStringLiteral("ShowError"));
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("La copia de seguridad no ha terminado"));
    EXPECT_EQ(messages.shown.back().detail,
              QString::fromUtf8("No se ha podido copiar el archivo %1: el archivo está en modo "
                                "solo lectura")
                  .arg(QDir::toNativeSeparators(QStringLiteral("Notas/20260101.rvf"))));
    EXPECT_EQ(fileBytes(in(copies, "Casa.lgr")), "last week's");
    EXPECT_EQ(fileBytes(readOnly), "old note");
    // Ahorro.lgr had no earlier copy, so undoing means that it must not exist at all.
    EXPECT_FALSE(QFileInfo::exists(in(copies, "Ahorro.lgr")));
    // The folder is remembered after a finished copy and not before, so a failed one leaves the
    // setting unwritten.
    EXPECT_EQ(config.readString(ConfigScope::Machine, QStringLiteral("BackupPath"), {}), QString());
}

// The work folder's own Casa.lgr is about to be overwritten, so its old bytes have to turn up in
// the kept folder, which the closing message names.
TEST_F(BackupFormsTest, TheRestoreCommandKeepsWhatItReplacesAndSaysWhere)
{
    TConfig config;
    writeBytes(in(copies, "Casa.lgr"), "copia");
    // The dialog starts at the stored folder with its file listed and checked, so the answer below
    // needs no picker.
    WriteBackupPath(config, copies);
    int restoredCalls = 0;
    onNextDialog<TFormRestaure>(*qApp, [&](TFormRestaure &form) {
        EXPECT_EQ(form.checkedNames(), QStringList{QStringLiteral("Casa.lgr")});
        form.restoreButton()->click();
    });
    // Read before the command runs, because afterwards the file holds the restored bytes.
    const QByteArray before = fileBytes(in(work, "Casa.lgr"));
    const BackupCopyResult result = RestoreAllAccounts(
        context(), config, [&] { ++restoredCalls; }, nullptr);
    // Fatal, because the checks below rely on keptFolder; the failure text is printed to say why.
    ASSERT_TRUE(result.done()) << result.failure.toStdString();
    EXPECT_EQ(restoredCalls, 1);
    EXPECT_EQ(fileBytes(in(work, "Casa.lgr")), "copia");
    EXPECT_EQ(fileBytes(QDir(result.keptFolder).filePath(QStringLiteral("Casa.lgr"))), before);
    // Only the start of the path is fixed. The replaced files land under the user's own folder,
    // apart from both the work folder and the backup.
    EXPECT_TRUE(result.keptFolder.startsWith(
        home.filePath(QStringLiteral("user/ZAV/Balanzo/Antes de restaurar/"))));
    EXPECT_EQ(lastText(),
              QString::fromUtf8("La restauración ha terminado.\r\rLos archivos reemplazados se "
                                "han guardado en ")
                  + QDir::toNativeSeparators(result.keptFolder));

    // Cancelled: nothing copied, nothing read again.
    onNextDialog<TFormRestaure>(*qApp, [&](TFormRestaure &form) { form.reject(); });
    EXPECT_TRUE(RestoreAllAccounts(
                    context(), config, [&] { ++restoredCalls; }, nullptr)
                    .copied.isEmpty());
    // The callback count is still the 1 of the first run, so a cancelled restore does not make the
    // caller load its data again.
    EXPECT_EQ(restoredCalls, 1);
}

TEST_F(BackupFormsTest, BothDialogsAtTwoScreenSizes)
{
    writeBytes(in(copies, "Casa.lgr"), "copia");
    // Each size is the upper limit for the windows and also names their pictures, such as
    // "backup-save-1280x800", so the four pictures do not overwrite one another.
    for (const QSize size : {QSize(1280, 800), QSize(1024, 640)}) {
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        TFormSave save(context());
        save.presetFolder(copies);
        save.show();
        EXPECT_LE(save.width(), size.width());
        EXPECT_LE(save.height(), size.height());
        expectNothingClipped(save);
        grabFor(save, QStringLiteral("backup-save") + suffix);

        TFormRestaure restore(context());
        restore.presetFolder(copies);
        restore.show();
        EXPECT_LE(restore.height(), size.height());
        expectNothingClipped(restore);
        grabFor(restore, QStringLiteral("backup-restore") + suffix);
    }
}
