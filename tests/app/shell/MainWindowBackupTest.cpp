// The restore of every account from the main window: the open account
// closed only after the question, the shared file read again (the backup's,
// or the work folder's when the backup has none), and the note being edited
// stored first and shown again with the restored text.
#include "app/ui/backup/RestaureForm.h"
#include "app/ui/notes/NotesPage.h"
#include "app/ui/shell/MainWindow.h"
#include "config/Config.h"
#include "session/BackupRun.h"
#include "storage/AccountFileWriter.h"
#include "storage/SharedFile.h"
#include "support/ModalDialogs.h"
#include "support/SampleAccount.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

const char *const kNoteFile = "20260101120000000.rvf";

QByteArray noteHtml(const char *text)
{
    return QByteArray("<html><body><p>") + text + "</p></body></html>";
}

// The shared file of a folder with one payee and the note "Recibo".
void writeSharedFile(const QString &folder, const char *payee)
{
    TDataObject document;
    document.Terceros.add().NAMETIERS = payee;
    TNota &note = document.Notas.add();
    note.NAME = "Recibo";
    note.MEMO = kNoteFile;
    TCategoryTree categories;
    writeBytes(QDir(folder).filePath(QStringLiteral("Balanzo.xmf")),
               QByteArray::fromStdString(SharedFileBytes(document, categories)));
}

bool hasPayee(const TDataObject &document, const char *name)
{
    for (const TTercero &payee : document.Terceros) {
        if (payee.NAMETIERS == name)
            return true;
    }
    return false;
}

class MainWindowBackupTest : public ::testing::Test
{
protected:
    ScopedHome home;
    QString work = home.filePath(QStringLiteral("user/ZAV/Balanzo/Cuentas"));
    QString copies = home.filePath(QStringLiteral("Copias"));
    std::unique_ptr<TfrmMain> window;
    QStringList boxTexts;

    void SetUp() override
    {
        TConfig config;
        config.WriteUserValue(QStringLiteral("WelcomeScreen"), ConfigValue::boolean(false));
        WriteBackupPath(config, copies);
        writeSharedFile(work, "Panaderia");
        writeBytes(QDir(work).filePath(QStringLiteral("Notas/") + QString::fromUtf8(kNoteFile)),
                   noteHtml("viejo"));
        writeAccount(work, "Casa", "Juan");
        writeAccount(copies, "Casa", "Ana");
    }
    void TearDown() override
    {
        if (window)
            window->options().confirmExit = false;
        window.reset();
        formatSettings() = TFormatSettings::spanish();
    }

    void start()
    {
        window = std::make_unique<TfrmMain>();
        window->show();
        QApplication::processEvents();
    }

    static void writeAccount(const QString &folder, const char *name, const char *owner)
    {
        TDataObject document;
        fillSampleAccount(document);
        document.Vencimientos.clear();
        document.Cuenta.NAME = owner;
        ScriptedMessages messages;
        QDir().mkpath(folder);
        EXPECT_TRUE(
            SaveAccountFile(document,
                            QDir(folder).filePath(QString::fromUtf8(name) + QStringLiteral(".lgr")),
                            messages));
    }

    // Runs `act` on the next modal window of type Form once it shows: the
    // progress window of the copy comes and goes before the closing box,
    // so the answer waits for its window instead of taking the first
    // modal one. A window that never comes stops the waiting after a
    // while, and one still open afterwards is closed, so no test hangs.
    template<typename Form>
    void whenShown(std::function<void(Form &)> act)
    {
        auto *timer = new QTimer(window.get());
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, window.get(), [timer, tries, act] {
            auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
            if (!form) {
                if (++*tries > 500)
                    timer->deleteLater();
                return;
            }
            timer->deleteLater();
            act(*form);
            if (form->isVisible())
                form->close();
        });
        timer->start(10);
    }

    // Answers the message box that comes next with that button, after
    // `then` has set up the answer to what follows it.
    void answerBox(QMessageBox::StandardButton button, std::function<void()> then = {})
    {
        whenShown<QMessageBox>([this, button, then](QMessageBox &box) {
            boxTexts << box.text();
            if (then)
                then();
            box.button(button)->click();
        });
    }

    void restoreWhenAsked()
    {
        whenShown<TFormRestaure>([this](TFormRestaure &form) {
            answerBox(QMessageBox::Ok);
            form.restoreButton()->click();
        });
    }

    NotesPage &notes() { return *window->findChild<NotesPage *>(); }
};

} // namespace

TEST_F(MainWindowBackupTest, TheOpenAccountIsClosedOnlyAfterTheQuestion)
{
    start();
    window->session().OpenAccount(QDir(work).filePath(QStringLiteral("Casa.lgr")));
    ASSERT_TRUE(window->session().accountOpen());

    answerBox(QMessageBox::No);
    window->FileRestaureAll();
    ASSERT_EQ(boxTexts.size(), 1);
    EXPECT_TRUE(boxTexts[0].startsWith(QStringLiteral("La cuenta <Casa> debe cerrarse,")))
        << boxTexts[0].toStdString();
    EXPECT_TRUE(boxTexts[0].endsWith(QString::fromUtf8("¿quiere cerrar esta cuenta ahora?")));
    EXPECT_TRUE(window->session().accountOpen());

    answerBox(QMessageBox::Yes, [this] { restoreWhenAsked(); });
    window->FileRestaureAll();
    EXPECT_FALSE(window->session().accountOpen());
    ASSERT_EQ(boxTexts.size(), 3);
    EXPECT_TRUE(boxTexts[2].startsWith(QString::fromUtf8("La restauración ha terminado.")))
        << boxTexts[2].toStdString();
    EXPECT_TRUE(boxTexts[2].contains(QStringLiteral("Antes de restaurar")));
    // The account of the backup replaced the one that was open, which the
    // closing did not write back over it.
    EXPECT_EQ(fileBytes(QDir(work).filePath(QStringLiteral("Casa.lgr"))),
              fileBytes(QDir(copies).filePath(QStringLiteral("Casa.lgr"))));
}

TEST_F(MainWindowBackupTest, TheBackupsSharedFileIsReadAgainAndTheNoteShowsItsRestoredText)
{
    writeSharedFile(copies, "Ferreteria");
    writeBytes(QDir(copies).filePath(QStringLiteral("Notas/") + QString::fromUtf8(kNoteFile)),
               noteHtml("restaurado"));
    start();
    ASSERT_TRUE(hasPayee(window->document(), "Panaderia"));
    window->ShowPage(Pages::Notes);
    ASSERT_EQ(window->document().Notas.count(), 1);
    notes().focusNote(&window->document().Notas[0]);
    QTextEdit &editor = *notes().editor();
    ASSERT_TRUE(editor.toPlainText().contains(QStringLiteral("viejo")));
    editor.textCursor().insertText(QStringLiteral("editado "));

    restoreWhenAsked();
    window->FileRestaureAll();

    EXPECT_TRUE(hasPayee(window->document(), "Ferreteria"));
    EXPECT_FALSE(hasPayee(window->document(), "Panaderia"));
    ASSERT_NE(notes().currentNote(), nullptr);
    EXPECT_EQ(notes().currentNote()->NAME, "Recibo");
    EXPECT_TRUE(editor.toPlainText().contains(QStringLiteral("restaurado")))
        << editor.toPlainText().toStdString();
    EXPECT_FALSE(editor.document()->isModified());
    // What was typed was stored before the restore, and kept with the
    // files it replaced.
    ASSERT_EQ(boxTexts.size(), 1);
    const QString said = QStringLiteral("guardado en ");
    const qsizetype at = boxTexts[0].indexOf(said);
    ASSERT_GE(at, 0) << boxTexts[0].toStdString();
    const QString kept = QDir::fromNativeSeparators(boxTexts[0].mid(at + said.size()));
    EXPECT_TRUE(
        fileBytes(QDir(kept).filePath(QStringLiteral("Notas/") + QString::fromUtf8(kNoteFile)))
            .contains("editado"));
    EXPECT_TRUE(
        fileBytes(QDir(work).filePath(QStringLiteral("Notas/") + QString::fromUtf8(kNoteFile)))
            .contains("restaurado"));
    // Closing the program does not write the old lists back over the
    // restored file.
    window.reset();
    TDataObject reread;
    TCategoryTree categories;
    LoadSharedFile(QDir(work).filePath(QStringLiteral("Balanzo.xmf")), reread, categories);
    EXPECT_TRUE(hasPayee(reread, "Ferreteria"));
}

TEST_F(MainWindowBackupTest, ABackupWithoutASharedFileKeepsTheListsTheProgramHad)
{
    start();
    // Added since the start: only in memory until the program writes it.
    window->document().Terceros.add().NAMETIERS = "Kiosco";
    restoreWhenAsked();
    window->FileRestaureAll();
    EXPECT_TRUE(hasPayee(window->document(), "Kiosco"));
    EXPECT_TRUE(hasPayee(window->document(), "Panaderia"));
}
