// The accounts of the work folder: their names in the lists' order, their
// files, and their headers read without opening them.
#include "storage/AccountFolder.h"

#include "storage/AccountFileWriter.h"
#include "storage/SafeFile.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;

// AccountNames keeps only the names that end in .lgr and gives them back without that ending,
// sorted rather than in the order the files were made.
TEST(AccountFolder, NamesOfTheWorkFolderSortedWithoutRegardToCase)
{
    QTemporaryDir folder;
    // Two of the five must be left out: Balanzo.xmf has another extension, and in Tarjeta.LGR.bak
    // the account extension is not the last one.
    for (const char *name :
         {"casa.lgr", "Ahorro.lgr", "Balanzo.xmf", "Tarjeta.LGR.bak", "banco.lgr"}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(
        AccountNames(folder.path()),
        (QStringList{QStringLiteral("Ahorro"), QStringLiteral("banco"), QStringLiteral("casa")}));
    EXPECT_EQ(AccountPath(folder.path(), QStringLiteral("Ahorro")),
              folder.filePath(QStringLiteral("Ahorro.lgr")));
    EXPECT_EQ(AccountName(QStringLiteral("/a/b/Cuenta corriente.lgr")),
              QStringLiteral("Cuenta corriente"));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(AccountNames(folder.filePath(QStringLiteral("no-existe"))).isEmpty());
}

TEST(AccountFolder, HeadersReadInTheListsOrderAndUnreadableFilesSaidWhy)
{
    QTemporaryDir folder;
    TDataObject document;
    document.Cuenta.GROUP = "Bancos";
    document.Cuenta.StoredBalance = doubleToCurrency(12.5);
    test::ScriptedMessages messages;
    ASSERT_TRUE(SaveAccountFile(document, folder.filePath(QStringLiteral("b.lgr")), messages));
    // The root element is never closed, so this file exists but its header cannot be read.
    writeFileSafely(folder.filePath(QStringLiteral("A.lgr")), "<?xml version=\"1.0\"?><ZAV_LX_V5>");

    int files = 0;
    const std::vector<FolderAccount> accounts
        = ReadFolderSummaries(folder.path(), [&files] { ++files; });
    // The callback runs once for each account file, the unreadable one included, so a progress
    // count reaches its end.
    EXPECT_EQ(files, 2);
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].name, QStringLiteral("A"));
    // An account that cannot be read keeps its place in the list, with no summary and the reason
    // in error; a readable one has it the other way round.
    EXPECT_FALSE(accounts[0].summary);
    EXPECT_FALSE(accounts[0].error.isEmpty());
    EXPECT_EQ(accounts[1].path, folder.filePath(QStringLiteral("b.lgr")));
    ASSERT_TRUE(accounts[1].summary);
    EXPECT_EQ(accounts[1].summary->group, "Bancos");
    // The balance is stored as display text in the ANSI code page, so it is converted before being
    // compared with this UTF-8 literal.
    EXPECT_EQ(ansiToUtf8(accounts[1].summary->solde), "12,50 €");
    EXPECT_TRUE(accounts[1].error.isEmpty());
}
