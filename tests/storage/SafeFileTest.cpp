/*
 * Checks that writeFileSafely either puts the whole new content under the file's name or throws
 * FileError and leaves what was there. The tests cut writes short with a limit on file size, look
 * at the permissions before and after, and put a pipe or a folder where the file should go. Both
 * forms of the function are used: one takes the bytes, the other a callback that writes to a
 * device. The last test checks the words given to the user when a write fails.
 */
#include "storage/SafeFile.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace balanzo;
using namespace balanzo::test;

namespace {

// A file that cannot be opened gives empty bytes, so a comparison with known old content also
// fails when the file has gone.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Small writes stay in the file's buffer until the end; large ones go to the
// system at once and come back short. Neither may replace the old file.
TEST(WriteFileSafelyTest, AWriteCutShortLeavesTheOldFile)
{
    struct Case
    {
        const char *label;
        int blockSize;
        int blocks;
    };
    // Each row goes past the limit of 2000 bytes: 100 x 40 = 4000, 400000 at once, and 70000 x 6 =
    // 420000.
    const Case cases[] = {
        {"small writes", 100, 40},
        {"one large write", 400000, 1},
        {"large writes", 70000, 6},
    };
    for (const Case &c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Cuenta.lgr"));
        // Written before the limit is set, since its 3000 bytes are themselves over it.
        const QByteArray old(3000, 'a');
        writeFileSafely(path, old.toStdString());

        bool threw = false;
        {
            // The inner block ends the limit's life before the checks below run.
            FileSizeLimit limit(2000);
            try {
                writeFileSafely(path, [&](QIODevice &device) {
                    const QByteArray block(c.blockSize, 'b');
                    // The callback ignores what write returns, as a careless caller might, so the
                    // short write has to be noticed by writeFileSafely itself.
                    for (int i = 0; i < c.blocks; ++i)
                        device.write(block);
                });
            } catch (const FileError &) {
                threw = true;
            }
        }
        EXPECT_TRUE(threw) << c.label;
        EXPECT_EQ(contents(path), old) << c.label;
        // The account must be alone in the folder: an unfinished file left beside it would show up
        // here.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("Cuenta.lgr")})
            << c.label;
    }
}

TEST(WriteFileSafelyTest, BytesCutShortLeaveTheOldFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Grupos.txt"));
    writeFileSafely(path, std::string("Bancos\r\n"));

    // The limit stays in force until the test ends; the check below only reads, which it does not
    // hinder.
    FileSizeLimit limit(1000);
    EXPECT_THROW(writeFileSafely(path, std::string(5000, 'x')), FileError);
    EXPECT_EQ(contents(path), QByteArray("Bancos\r\n"));
}

TEST(WriteFileSafelyTest, WritesEveryByteWhenThereIsRoom)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Cuenta.lgr"));
    writeFileSafely(path, [](QIODevice &device) {
        device.write(QByteArray(100, 'a'));
        device.write(QByteArray(300000, 'b'));
    });
    // A small block that may wait in a buffer is followed by one too large for it. The size of 100
    // + 300000 shows that both arrived.
    const QByteArray written = contents(path);
    EXPECT_EQ(written.size(), 300100);
    EXPECT_EQ(written.count('b'), 300000);
}

} // namespace

// A new file is readable by its owner only; a file written again keeps the
// permissions it had, whatever they were.
TEST(WriteFileSafelyTest, NewFilesAreTheOwnersAloneAndOldOnesKeepTheirPermissions)
{
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions shared
        = ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Used as a mask: Qt also reports what the current user may do, as separate flags, and the
    // comparison would fail with them left in.
    const QFileDevice::Permissions all
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
          | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    struct Case
    {
        const char *what;
        bool exists;
        // Used only when exists is true; a new file has no earlier permissions.
        QFileDevice::Permissions before;
        QFileDevice::Permissions after;
    };
    const Case cases[] = {
        {"new file", false, {}, ownerOnly},
        {"existing file shared with the group and others", true, shared, shared},
        {"existing file of the owner only", true, ownerOnly, ownerOnly},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Cuenta.lgr"));
        if (c.exists) {
            balanzo::writeFileSafely(path, std::string("old"));
            // Set after the first write, because that write creates the file for its owner only.
            ASSERT_TRUE(QFile::setPermissions(path, c.before));
        }
        balanzo::writeFileSafely(path, std::string("new"));
        EXPECT_EQ(QFile::permissions(path) & all, c.after);
        EXPECT_EQ(balanzo::readWholeFile(path), "new");
    }
}

#ifdef Q_OS_UNIX
// A pipe or a folder under the file's name is refused with a message and
// stays what it was: a save never replaces it with a file.
TEST(WriteFileSafelyTest, APipeOrAFolderInThePlaceOfTheFileIsRefusedAndKept)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("tuberia.lgr"));
    // Opening a pipe for writing waits until somebody reads from it. Nobody does here, so the
    // refusal has to come before such an open or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString directory = folder.filePath(QStringLiteral("carpeta.lgr"));
    ASSERT_TRUE(QDir().mkpath(directory));
    for (const QString &path : {pipe, directory}) {
        SCOPED_TRACE(path.toStdString());
        // Caught by hand instead of with EXPECT_THROW because the message is checked too.
        try {
            balanzo::writeFileSafely(path, std::string("cuenta"));
            ADD_FAILURE() << "written";
        } catch (const balanzo::FileError &error) {
            EXPECT_NE(std::string(error.what()).find("no es un archivo"), std::string::npos)
                << error.what();
        }
        const QFileInfo after(path);
        EXPECT_FALSE(after.isFile());
        EXPECT_TRUE(after.exists());
    }
    // QFileInfo shows only that the path exists and is no regular file; the mode tells that it is
    // still a pipe. Calling stat does not open it, so nothing waits.
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
#endif

// /dev/full takes nothing and answers ENOSPC, as a full disk does: the user
// reads why in Spanish, not the system's English text.
TEST(WriteFileSafelyTest, AFullDiskIsSaidSo)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    // The error may appear only when the bytes leave the buffer, so flush comes before the reason
    // is asked for.
    full.write(QByteArray(100000, 'x'));
    full.flush();
    EXPECT_EQ(WriteFailureReason(full), QString::fromUtf8("No queda espacio en el disco"));

    QTemporaryDir folder;
    // Opening fails here because the parent folder does not exist. The full-disk message must be
    // kept for a full disk and not serve for other failures.
    QFile missing(folder.filePath(QStringLiteral("sin-carpeta/x")));
    EXPECT_FALSE(missing.open(QIODevice::WriteOnly));
    EXPECT_NE(WriteFailureReason(missing), QString::fromUtf8("No queda espacio en el disco"));
}
