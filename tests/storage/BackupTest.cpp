// The backup set of a folder, its sizes, and its copy: only whole files,
// nothing written through a link, nothing changed when a file in the way
// cannot be replaced, the replaced files kept first.
#include "storage/Backup.h"
#include "ports/Progress.h"
#include "support/ScopedHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Listing order is kept, so comparing the result with a QStringList checks the order of the set as
// well as its members. The copy tests also pass it to CopyBackupFiles as the names wanted.
QStringList namesOf(const std::vector<BackupFile> &set)
{
    QStringList names;
    for (const BackupFile &file : set)
        names << file.name;
    return names;
}

// Every entry under a folder, links not followed: its bytes, or where a link
// points.
std::map<QString, QByteArray> snapshot(const QString &folder)
{
    // Keys are relative to the folder and the map is sorted, so two snapshots are equal when
    // names, kinds and bytes agree, whatever order the walk took. Permissions and times are not
    // recorded.
    std::map<QString, QByteArray> entries;
    // Hidden and System widen the walk so that a stray hidden file or a broken link shows up too.
    // Without FollowSymlinks, Subdirectories enters real folders only.
    QDirIterator it(folder,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        // The link test has to come first: isDir() follows links, so a link to a folder would
        // otherwise be recorded as a plain "folder" and its target lost.
        if (info.isSymLink())
            entries[name] = "link to " + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            entries[name] = "folder";
        else
            entries[name] = fileBytes(info.filePath());
    }
    return entries;
}

// Keeps what the copy reports so a test can check it afterwards; the first argument of both
// setters is ignored.
class RecordingProgress final : public Progress
{
public:
    // Stays at -1 until setMaximum is called, which tells "never set" apart from a maximum of 0.
    int maximum = -1;
    std::vector<int> positions;
    void setMaximum(int, int value) override { maximum = value; }
    void setPosition(int, int value) override { positions.push_back(value); }
    void processEvents() override {}
};

// A work folder with every kind of file the set takes and every kind it
// leaves out.
class BackupSetTest : public ::testing::Test
{
protected:
    // Each test gets its own fixture object, so this folder is new for each one and is removed
    // with its contents when the test ends.
    QTemporaryDir work;

    QString at(const char *name) const { return work.filePath(QString::fromUtf8(name)); }
    // The one-byte default serves files whose size no test looks at; the others get contents of a
    // known length.
    void file(const char *name, const QByteArray &bytes = "x") { writeBytes(at(name), bytes); }

    void SetUp() override
    {
        // The mixed case of the two names checks both that the extension matches in either case
        // and that sorting ignores case: by character code "A" comes before "b" anyway, but the
        // suffix .LGR must still be taken.
        file("b.lgr", "bb");
        file("A.LGR", "aaaa");
        file("Cuenta.lgr.bak");    // the original kept by a lossy read
        file("Cuenta.lgr.Ab12Cd"); // a save's temporary file left by a crash
        file("informe.txt");
        file("Adjuntos/z-factura.pdf", "zzz");
        file("Adjuntos/a-foto.jpg");
        // One level deeper than the attachments that are listed: the set takes files directly in
        // Adjuntos, not those in its subfolders.
        file("Adjuntos/viejos/dentro.pdf");
        file("Notas/20260101.rvf", "nota");
        file("Notas/20260102.RVF");
        file("Notas/lista.txt"); // not a note file
        file("Balanzo.xmf", "comun");
        file("Grupos.txt", "grupos");
        // Both links point at files that belong to the set, so only their being links can keep
        // them out of the listing.
        QFile::link(at("b.lgr"), at("enlace.lgr"));
        QFile::link(at("Adjuntos/a-foto.jpg"), at("Adjuntos/enlace.jpg"));
    }
};

} // namespace

TEST_F(BackupSetTest, ListsEachKindInItsOrderWithItsSize)
{
    const std::vector<BackupFile> set = ListBackupSet(work.path());
    // Accounts come first, then attachments, then notes, then the two shared files. Within a group
    // the order is by name, not by creation: b.lgr was written before A.LGR.
    EXPECT_EQ(namesOf(set),
              (QStringList{QStringLiteral("A.LGR"),
                           QStringLiteral("b.lgr"),
                           QStringLiteral("Adjuntos/a-foto.jpg"),
                           QStringLiteral("Adjuntos/z-factura.pdf"),
                           QStringLiteral("Notas/20260101.rvf"),
                           QStringLiteral("Notas/20260102.RVF"),
                           QStringLiteral("Balanzo.xmf"),
                           QStringLiteral("Grupos.txt")}));
    // Stops here on a wrong count, since the indexes below would read past the end of a shorter
    // vector.
    ASSERT_EQ(set.size(), 8u);
    EXPECT_EQ(set[0].size, 4);
    EXPECT_EQ(set[3].size, 3);
    EXPECT_EQ(set[6].size, 5);
    // Only the named files add up: 4 bytes of A.LGR and 6 of "grupos" give 10. An empty selection
    // gives 0, not the size of the whole set.
    EXPECT_EQ(BackupSize(set, {QStringLiteral("A.LGR"), QStringLiteral("Grupos.txt")}), 10);
    EXPECT_EQ(BackupSize(set, {}), 0);
}

TEST_F(BackupSetTest, AFolderThatIsALinkIsNotLookedInto)
{
    QTemporaryDir elsewhere;
    writeBytes(elsewhere.filePath(QStringLiteral("ajeno.rvf")), "x");
    // The real folder must go first, because QFile::link fails when the link's name is already
    // taken.
    ASSERT_TRUE(QDir(at("Notas")).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), at("Notas")));
    const QStringList names = namesOf(ListBackupSet(work.path()));
    // ajeno.rvf has a name the set would take in a real Notas folder. The linked folder is skipped
    // alone; Adjuntos is still listed.
    EXPECT_FALSE(names.contains(QStringLiteral("Notas/ajeno.rvf")));
    EXPECT_TRUE(names.contains(QStringLiteral("Adjuntos/a-foto.jpg")));
}

TEST(BackupSetEmptyTest, AFolderWithoutAccountsOrFilesGivesNothing)
{
    QTemporaryDir work;
    QDir(work.path()).mkpath(QStringLiteral("Adjuntos"));
    QDir(work.path()).mkpath(QStringLiteral("Notas"));
    writeBytes(work.filePath(QStringLiteral("leeme.txt")), "x");
    EXPECT_TRUE(ListBackupSet(work.path()).empty());
    EXPECT_TRUE(ListBackupSet(work.filePath(QStringLiteral("no-existe"))).empty());
    // An empty path needs its own check because QDir reads it as the current directory, which
    // could hold files of the set.
    EXPECT_TRUE(ListBackupSet(QString()).empty());
}

TEST_F(BackupSetTest, SizeInFolderCountsTheSetsFilesFoundThere)
{
    QTemporaryDir other;
    writeBytes(other.filePath(QStringLiteral("A.LGR")), "123456");
    writeBytes(other.filePath(QStringLiteral("Adjuntos/z-factura.pdf")), "1");
    writeBytes(other.filePath(QStringLiteral("otro.lgr")), "1234");
    // A.LGR counts with its size in the other folder, 6 rather than 4, and the bill adds 1.
    // otro.lgr is not in the set, and set files absent from the other folder add nothing.
    EXPECT_EQ(SizeInFolder(ListBackupSet(work.path()), other.path()), 7);
}

TEST(FormatByteSizeTest, EachRangeInTheUsersNumberFormat)
{
    struct Case
    {
        qint64 bytes;
        bool exact;
        const char *text;
    };
    // The unit is chosen before rounding: 1048575 is one byte short of a megabyte, so it stays in
    // KB and rounds up to 1.024 KB. KB have no decimals, so 1536 (1.5 KB) gives 2 KB; MB and GB
    // have one. A negative size gives empty text. The qint64 in the last row keeps the product
    // from overflowing int.
    const Case cases[] = {
        {-1, true, ""},
        {0, true, "0 byte"},
        {1, true, "1 byte"},
        {2, true, "2 bytes"},
        {1023, true, "1.023 bytes"},
        {1024, false, "1 KB"},
        {1024, true, "1 KB (1.024 bytes)"},
        {1536, false, "2 KB"},
        {1048575, false, "1.024 KB"},
        {1048576, true, "1,0 MB (1.048.576 bytes)"},
        {1572864, false, "1,5 MB"},
        {1073741823, false, "1.024,0 MB"},
        {1073741824, false, "1,0 GB"},
        {qint64(5) * 1073741824 + 536870912, true, "5,5 GB (5.905.580.032 bytes)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatByteSize(c.bytes, c.exact), QString::fromUtf8(c.text)) << c.bytes;
}

TEST_F(BackupSetTest, ACopyMakesTheSubfoldersAndReplacesOlderFiles)
{
    QTemporaryDir copy;
    writeBytes(copy.filePath(QStringLiteral("b.lgr")), "old");
    RecordingProgress progress;
    const QStringList names = namesOf(ListBackupSet(work.path()));
    const BackupCopyResult result = CopyBackupFiles(work.path(), copy.path(), names, progress);
    ASSERT_TRUE(result.done()) << result.failure.toStdString();
    EXPECT_EQ(result.copied, names);
    // No keep folder was passed, so the older b.lgr is replaced without a copy of it being kept.
    EXPECT_TRUE(result.kept.isEmpty());
    EXPECT_TRUE(result.keptFolder.isEmpty());
    for (const QString &name : names)
        EXPECT_EQ(fileBytes(copy.filePath(name)), fileBytes(work.filePath(name)))
            << name.toStdString();
    EXPECT_EQ(namesOf(ListBackupSet(copy.path())), names);
    EXPECT_EQ(progress.maximum, int(names.size()));
    ASSERT_FALSE(progress.positions.empty());
    // The last position reported must reach the maximum, here 8, so a progress bar ends full.
    EXPECT_EQ(progress.positions.back(), int(names.size()));
}

TEST_F(BackupSetTest, OnlyTheNamedFilesAreCopied)
{
    QTemporaryDir copy;
    NoProgress progress;
    const BackupCopyResult result = CopyBackupFiles(
        work.path(), copy.path(), {QStringLiteral("Notas/20260101.rvf")}, progress);
    ASSERT_TRUE(result.done());
    EXPECT_EQ(namesOf(ListBackupSet(copy.path())),
              QStringList{QStringLiteral("Notas/20260101.rvf")});
    // Subfolders are made only for files that need them, so a copy of one note leaves no empty
    // Adjuntos.
    EXPECT_FALSE(QFileInfo::exists(copy.filePath(QStringLiteral("Adjuntos"))));
}

TEST_F(BackupSetTest, TheReplacedFilesAreKeptFirst)
{
    QTemporaryDir target;
    QTemporaryDir keepRoot;
    writeBytes(target.filePath(QStringLiteral("b.lgr")), "mine");
    writeBytes(target.filePath(QStringLiteral("Adjuntos/z-factura.pdf")), "my bill");
    writeBytes(target.filePath(QStringLiteral("otra.lgr")), "untouched");
    // Neither level of this path exists yet; the copy has to make both.
    const QString keep = keepRoot.filePath(QStringLiteral("Antes de restaurar/hoy"));
    NoProgress progress;
    const QStringList names = namesOf(ListBackupSet(work.path()));
    const BackupCopyResult result
        = CopyBackupFiles(work.path(), target.path(), names, progress, keep);
    ASSERT_TRUE(result.done()) << result.failure.toStdString();
    EXPECT_EQ(result.keptFolder, keep);
    // Only files that were in the target and are replaced get kept, in the order of the names
    // passed. otra.lgr is not among those names, so it is neither kept nor changed.
    EXPECT_EQ(result.kept,
              (QStringList{QStringLiteral("b.lgr"), QStringLiteral("Adjuntos/z-factura.pdf")}));
    EXPECT_EQ(fileBytes(QDir(keep).filePath(QStringLiteral("b.lgr"))), "mine");
    EXPECT_EQ(fileBytes(QDir(keep).filePath(QStringLiteral("Adjuntos/z-factura.pdf"))), "my bill");
    EXPECT_EQ(fileBytes(target.filePath(QStringLiteral("b.lgr"))), "bb");
    EXPECT_EQ(fileBytes(target.filePath(QStringLiteral("otra.lgr"))), "untouched");

    // Nothing replaced, nothing kept: no folder made.
    QTemporaryDir empty;
    const QString unused = keepRoot.filePath(QStringLiteral("sin uso"));
    ASSERT_TRUE(CopyBackupFiles(work.path(), empty.path(), names, progress, unused).done());
    EXPECT_FALSE(QFileInfo::exists(unused));
}

TEST_F(BackupSetTest, WhatStandsInTheWayStopsTheCopyBeforeAnythingIsWritten)
{
    struct Case
    {
        const char *label;
        // Puts the obstacle in the target; outside is a second folder that links can lead to, so
        // writing through a link would show there.
        std::function<void(const QString &target, const QString &outside)> prepare;
        const char *failedName;
        const char *reason;
    };
    const Case cases[] = {
        {"a read-only file",
         [](const QString &target, const QString &) {
             const QString path = QDir(target).filePath(QStringLiteral("Notas/20260101.rvf"));
             writeBytes(path, "old");
             QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
         },
         "Notas/20260101.rvf",
         "solo lectura"},
        {"a link to a file elsewhere",
         [](const QString &target, const QString &outside) {
             writeBytes(QDir(outside).filePath(QStringLiteral("fuera.lgr")), "old");
             QFile::link(QDir(outside).filePath(QStringLiteral("fuera.lgr")),
                         QDir(target).filePath(QStringLiteral("b.lgr")));
         },
         "b.lgr",
         "enlace"},
        {"a subfolder that is a link",
         [](const QString &target, const QString &outside) {
             // The failure is reported on the first file that would go through the link, not on
             // the folder itself.
             QFile::link(outside, QDir(target).filePath(QStringLiteral("Adjuntos")));
         },
         "Adjuntos/a-foto.jpg",
         "enlace"},
        {"a folder in the file's place",
         [](const QString &target, const QString &) {
             QDir(target).mkpath(QStringLiteral("Grupos.txt"));
         },
         "Grupos.txt",
         "carpeta"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir target;
        QTemporaryDir outside;
        // A.LGR is the first name to copy and nothing blocks it. A copy that checked each file
        // just before writing it would already have replaced this one when it met the obstacle,
        // and the snapshots would differ.
        writeBytes(target.filePath(QStringLiteral("A.LGR")), "before");
        c.prepare(target.path(), outside.path());
        const auto targetBefore = snapshot(target.path());
        const auto outsideBefore = snapshot(outside.path());
        NoProgress progress;
        // The keep folder lies inside outside, so its snapshot also proves that no keep folder was
        // made for a copy that was refused.
        const BackupCopyResult result = CopyBackupFiles(work.path(),
                                                        target.path(),
                                                        namesOf(ListBackupSet(work.path())),
                                                        progress,
                                                        outside.filePath(QStringLiteral("kept")));
        EXPECT_FALSE(result.done());
        EXPECT_EQ(result.failedName, QString::fromUtf8(c.failedName));
        EXPECT_TRUE(result.failure.contains(QString::fromUtf8(c.reason)))
            << result.failure.toStdString();
        EXPECT_TRUE(result.copied.isEmpty());
        EXPECT_EQ(snapshot(target.path()), targetBefore);
        EXPECT_EQ(snapshot(outside.path()), outsideBefore);
    }
}

TEST_F(BackupSetTest, AKeepFolderThatCannotBeMadeReplacesNothing)
{
    QTemporaryDir target;
    QTemporaryDir outside;
    writeBytes(target.filePath(QStringLiteral("b.lgr")), "mine");
    // A file where the folder would go.
    writeBytes(outside.filePath(QStringLiteral("kept")), "a file");
    NoProgress progress;
    const BackupCopyResult result = CopyBackupFiles(work.path(),
                                                    target.path(),
                                                    namesOf(ListBackupSet(work.path())),
                                                    progress,
                                                    outside.filePath(QStringLiteral("kept")));
    EXPECT_FALSE(result.done());
    // A.LGR comes first in the set but is absent from the target, so b.lgr is the first file that
    // needs keeping and the one that fails.
    EXPECT_EQ(result.failedName, QStringLiteral("b.lgr"));
    EXPECT_EQ(fileBytes(target.filePath(QStringLiteral("b.lgr"))), "mine");
    // Keeping comes before all copying: even A.LGR, which replaces nothing, was not written.
    EXPECT_FALSE(QFileInfo::exists(target.filePath(QStringLiteral("A.LGR"))));
}

TEST_F(BackupSetTest, NamesOutsideTheSetAreRefused)
{
    QTemporaryDir target;
    NoProgress progress;
    // A name must match one in the listing as spelled. "Adjuntos/../b.lgr" leads to a file of the
    // set and is still refused, as are the link and the nested attachment that the listing leaves
    // out.
    for (const char *name : {"../fuera.lgr",
                             "/etc/passwd",
                             "Adjuntos/../b.lgr",
                             "no-existe.lgr",
                             "enlace.lgr",
                             "Adjuntos/viejos/dentro.pdf"}) {
        const BackupCopyResult result
            = CopyBackupFiles(work.path(), target.path(), {QString::fromUtf8(name)}, progress);
        EXPECT_FALSE(result.done()) << name;
        EXPECT_EQ(result.failedName, QString::fromUtf8(name));
    }
    EXPECT_TRUE(QDir(target.path()).isEmpty());
}
