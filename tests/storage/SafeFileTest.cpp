#include "storage/SafeFile.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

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
    const Case cases[] = {
        {"small writes", 100, 40},
        {"one large write", 400000, 1},
        {"large writes", 70000, 6},
    };
    for (const Case &c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Cuenta.lgr"));
        const QByteArray old(3000, 'a');
        writeFileSafely(path, old.toStdString());

        bool threw = false;
        {
            FileSizeLimit limit(2000);
            try {
                writeFileSafely(path, [&](QIODevice &device) {
                    const QByteArray block(c.blockSize, 'b');
                    for (int i = 0; i < c.blocks; ++i)
                        device.write(block);
                });
            } catch (const FileError &) {
                threw = true;
            }
        }
        EXPECT_TRUE(threw) << c.label;
        EXPECT_EQ(contents(path), old) << c.label;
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
    const QByteArray written = contents(path);
    EXPECT_EQ(written.size(), 300100);
    EXPECT_EQ(written.count('b'), 300000);
}

} // namespace
