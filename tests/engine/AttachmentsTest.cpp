/*
 * Checks how a document attached to an entry is named, copied, deleted and saved elsewhere. Name
 * tests work on plain strings, while the others use real files in a temporary folder. There,
 * choose and remove only note what is wanted in an AttachmentChanges, and ApplyAttachmentChanges
 * then touches the disk, updates the entry's ATTACHMENT and reports a failed copy through the
 * messages. When an entry already has a document, its name must be put in storedName before remove
 * is called.
 */
#include "engine/Attachments.h"

#include "model/AnsiText.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace balanzo {
namespace {

using test::ScriptedMessages;

// ASSERT macros return from the function they stand in, so this helper must return void, and a
// failed open ends the helper but not the test. The file is flushed and closed when `file` goes
// out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AttachmentNames, StoredNameCarriesTheMomentToTheMillisecond)
{
    // The 45 milliseconds are padded to 045, so the prefix has a fixed length of 17 digits before
    // the hyphen.
    const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 2, 45));
    QTemporaryDir folder;
    EXPECT_EQ(AttachmentStoredName(when, folder.filePath(QStringLiteral("Factura luz.pdf"))),
              "20260307090502045-Factura luz.pdf");
}

TEST(AttachmentNames, OwnNameAndCaption)
{
    EXPECT_EQ(AttachmentOwnName("20260307090502045-Factura luz.pdf"), "Factura luz.pdf");
    EXPECT_EQ(AttachmentOwnName("corto"), "corto");
    EXPECT_EQ(AttachmentCaption("20260307090502045-Factura luz.pdf"),
              QStringLiteral("Factura luz"));
    // The 50 letters are cut to the first 36, which also drops the double extension.
    const AnsiString longName = "20260307090502045-" + AnsiString(50, 'a') + ".tar.gz";
    EXPECT_EQ(AttachmentCaption(longName), QString(36, QLatin1Char('a')));
}

TEST(AttachmentNames, OnlyPlainNamesReachTheFolder)
{
    const QString folder = QStringLiteral("/datos/Adjuntos");
    EXPECT_EQ(AttachmentPath(folder, "20260101000000000-a.pdf"),
              QStringLiteral("/datos/Adjuntos/20260101000000000-a.pdf"));
    // An empty path is the refusal. Separators of both kinds are rejected, as are the two dot
    // names.
    for (const char *name :
         {"", ".", "..", "../../.bashrc", "sub/a.pdf", "..\\x.pdf", "/etc/passwd"})
        EXPECT_TRUE(AttachmentPath(folder, name).isEmpty()) << name;
}

// The source lies beside the attachments folder, not in it, so a copy can be told from the
// original. The fixed moment makes the stored name predictable: 20261216100000001-recibo.pdf.
class AttachmentFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("Adjuntos"));
        ASSERT_TRUE(QDir().mkpath(folder));
        source = dir.filePath(QStringLiteral("recibo.pdf"));
        writeFile(source, "recibo");
    }

    QString stored(const AnsiString &name) const
    {
        return QDir(folder).filePath(ansiToQString(name));
    }

    QTemporaryDir dir;
    QString folder;
    QString source;
    ScriptedMessages messages;
    TApunte entry;
    const QDateTime when{QDate(2026, 12, 16), QTime(10, 0, 0, 1)};
};

TEST_F(AttachmentFiles, ChosenDocumentIsCopiedOnSave)
{
    AttachmentChanges changes;
    changes.choose(source, when);
    // Until the entry is saved, "Abrir" shows the chosen file itself.
    EXPECT_EQ(changes.fileToOpen(folder), source);

    ApplyAttachmentChanges(entry, changes, folder, messages);

    EXPECT_EQ(entry.ATTACHMENT, "20261216100000001-recibo.pdf");
    EXPECT_EQ(readFile(stored(entry.ATTACHMENT)), "recibo");
    EXPECT_FALSE(changes.copyPending);
    EXPECT_EQ(changes.fileToOpen(folder), stored(entry.ATTACHMENT));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AttachmentFiles, FailedCopySaysWhichFileAndLeavesNoAttachment)
{
    AttachmentChanges changes;
    changes.choose(dir.filePath(QStringLiteral("ya-no-esta.pdf")), when);

    ApplyAttachmentChanges(entry, changes, folder, messages);

    EXPECT_TRUE(entry.ATTACHMENT.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("No se ha podido copiar el archivo adjunto ya-no-esta.pdf"));
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Error);
}

TEST_F(AttachmentFiles, ExistingStoredFileIsNeverOverwritten)
{
    AttachmentChanges changes;
    changes.choose(source, when);
    // choose has already settled the stored name, so the test can occupy it before the copy is
    // made.
    writeFile(stored(changes.storedName), "otro");

    ApplyAttachmentChanges(entry, changes, folder, messages);

    EXPECT_EQ(readFile(stored(changes.storedName)), "otro");
    EXPECT_TRUE(entry.ATTACHMENT.empty());
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(AttachmentFiles, RemovalDeletesTheEntrysDocument)
{
    entry.ATTACHMENT = "20250101000000000-viejo.pdf";
    writeFile(stored(entry.ATTACHMENT), "viejo");
    AttachmentChanges changes;
    changes.storedName = entry.ATTACHMENT;
    // The tests pass true when the entry has a saved document to delete, and false when the choice
    // was never saved.
    changes.remove(true);

    ApplyAttachmentChanges(entry, changes, folder, messages);

    EXPECT_TRUE(entry.ATTACHMENT.empty());
    EXPECT_FALSE(QFile::exists(stored("20250101000000000-viejo.pdf")));
    EXPECT_FALSE(changes.removalPending);
}

TEST_F(AttachmentFiles, ReplacingADocumentWhoseFileIsGoneStillAttachesTheNewOne)
{
    // The old document was deleted by hand; the one chosen in its place
    // must not be dropped with it.
    entry.ATTACHMENT = "20250101000000000-perdido.pdf";
    AttachmentChanges changes;
    changes.storedName = entry.ATTACHMENT;
    changes.remove(true);
    // Removal and copy are now both pending. A deletion that finds no file must not stop the copy.
    changes.choose(source, when);

    ApplyAttachmentChanges(entry, changes, folder, messages);

    EXPECT_EQ(entry.ATTACHMENT, "20261216100000001-recibo.pdf");
    EXPECT_TRUE(QFile::exists(stored(entry.ATTACHMENT)));
}

TEST_F(AttachmentFiles, DocumentChosenThenRemovedBeforeSavingIsNotCopied)
{
    AttachmentChanges changes;
    changes.choose(source, when);
    changes.remove(false);

    ApplyAttachmentChanges(entry, changes, folder, messages);

    EXPECT_TRUE(entry.ATTACHMENT.empty());
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(AttachmentFiles, RemovalNeverLeavesTheFolder)
{
    const QString outside = dir.filePath(QStringLiteral("importante.txt"));
    writeFile(outside, "no tocar");
    // Seen from the attachments folder, this name leads to the file just written one level up. The
    // entry must lose the name while the file stays.
    entry.ATTACHMENT = "../importante.txt";
    AttachmentChanges changes;
    changes.storedName = entry.ATTACHMENT;
    changes.remove(true);

    ApplyAttachmentChanges(entry, changes, folder, messages);

    EXPECT_EQ(readFile(outside), "no tocar");
    EXPECT_TRUE(entry.ATTACHMENT.empty());
}

TEST_F(AttachmentFiles, SaveAsReplacesTheTargetOnlyWithAWholeCopy)
{
    const AnsiString name = "20250101000000000-recibo.pdf";
    writeFile(stored(name), "contenido");
    const QString target = dir.filePath(QStringLiteral("copia.pdf"));
    writeFile(target, "anterior");

    EXPECT_TRUE(SaveAttachmentAs(folder, name, target).isEmpty());
    EXPECT_EQ(readFile(target), "contenido");

    // SaveAttachmentAs returns an empty string on success and a text on failure. A source that
    // does not exist must leave the earlier target as it was.
    EXPECT_FALSE(SaveAttachmentAs(folder, "20250101000000000-falta.pdf", target).isEmpty());
    EXPECT_EQ(readFile(target), "contenido");
    EXPECT_FALSE(
        SaveAttachmentAs(folder, name, dir.filePath(QStringLiteral("no/existe/x.pdf"))).isEmpty());
}

} // namespace
} // namespace balanzo
