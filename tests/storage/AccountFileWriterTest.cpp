/*
 * Checks the bytes the writer makes of a document and how they are saved to disk. One test
 * compares the sample account with a stored file byte by byte; the others change a property or two
 * and search the output for what must or must not be there. The password test reads its output
 * back with the reader, because the stored value differs at every save. The save tests work in a
 * temporary folder and look at the messages shown, the errors thrown and the files left behind.
 */
#include "storage/AccountFileWriter.h"
#include "ports/UserMessages.h"
#include "storage/AccountFileReader.h"
#include "storage/PasswordHash.h"
#include "storage/SafeFile.h"
#include "support/SampleAccount.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Fixed so that a stamped date can be searched for as the literal 2026-12-16.
const TDateTime kToday = encodeDate(2026, 12, 16);

// The expected bytes belong to the account built by fillSampleAccount, so a change to that account
// or to the layout needs a matching change in the fixture.
std::string goldenBytes()
{
    return readWholeFile(fixturePath("golden-account.lgr"));
}

// Shows where two byte strings first differ, which a plain EXPECT_EQ on a
// 3 KB string does not.
::testing::AssertionResult sameBytes(const std::string &actual, const std::string &expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // If one string is the beginning of the other, the loop stops at the end of the shorter one
    // and that place is reported as the difference.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    // Starts 40 bytes before the difference, for context: at byte 100 it shows bytes 60 to 139.
    // The test for a smaller position keeps the unsigned subtraction from wrapping round to a huge
    // number. The start is also within both strings, as substr requires.
    const size_t from = at > 40 ? at - 40 : 0;
    return ::testing::AssertionFailure()
           << "first difference at byte " << at << "\n  actual:   ..." << actual.substr(from, 80)
           << "\n  expected: ..." << expected.substr(from, 80);
}

} // namespace

TEST(AccountFileWriter, WritesTheExactLayout)
{
    TDataObject document;
    fillSampleAccount(document);
    // An exact comparison works just while the account has no password to store, since every save
    // would give that a new salt.
    EXPECT_TRUE(sameBytes(AccountFileBytes(document, kToday), goldenBytes()));
}

TEST(AccountFileWriter, OutputIsWellFormedForAnIndependentParser)
{
    TDataObject document;
    fillSampleAccount(document);
    // Scrambling and a password bring in bytes that ordinary texts do not have, which makes this
    // output the harder one to keep well formed.
    document.Cuenta.CRYPT = true;
    document.Cuenta.Password = "secreta";
    const std::string bytes = AccountFileBytes(document, kToday);
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed = xml.load_buffer(bytes.data(), bytes.size());
    ASSERT_TRUE(parsed) << parsed.description();
    EXPECT_STREQ(xml.document_element().name(), "ZAV_LX_V5");
    EXPECT_EQ(xml.select_nodes("//RECORDCOMPTE").size(), 3u);
}

TEST(AccountFileWriter, EmptyAccountStillWritesTheRecordLists)
{
    TDataObject document;
    const std::string bytes = AccountFileBytes(document, kToday);
    EXPECT_NE(bytes.find("<ECHEANCESDATA></ECHEANCESDATA>"), std::string::npos);
    EXPECT_NE(bytes.find("<BUDGETDATA></BUDGETDATA>"), std::string::npos);
    EXPECT_NE(bytes.find("<COMPTEDATA></COMPTEDATA>"), std::string::npos);
    // Fourteen bytes: twelve for the closing tag and two for the CR LF that ends the file.
    EXPECT_EQ(bytes.substr(bytes.size() - 14), "</ZAV_LX_V5>\r\n");
    EXPECT_EQ(bytes.find("/>"), std::string::npos) << "never a self-closing tag";
}

TEST(AccountFileWriter, ModifiedAccountIsStampedWithToday)
{
    TDataObject document;
    fillSampleAccount(document);
    EXPECT_NE(AccountFileBytes(document, kToday).find("<PRECEDENT>2013-01-05</PRECEDENT>"),
              std::string::npos);
    // The flag alone makes the difference. Without it the stored date 2013-01-05 is written again,
    // so saving an unchanged account does not alter its date.
    document.AccountModified = true;
    EXPECT_NE(AccountFileBytes(document, kToday).find("<PRECEDENT>2026-12-16</PRECEDENT>"),
              std::string::npos);
}

TEST(AccountFileWriter, BalanceIsLeftOutWhenOthersMayNotReadIt)
{
    TDataObject document;
    fillSampleAccount(document);
    document.Cuenta.SOLDEAUTORISE = false;
    const std::string bytes = AccountFileBytes(document, kToday);
    // The permission is written in two places, beside the balance and among the personal data, and
    // both must say False. The SOLDE element itself stays, but empty.
    EXPECT_NE(bytes.find("<OKSOLDE>False</OKSOLDE><SOLDE></SOLDE>"), std::string::npos);
    EXPECT_NE(bytes.find("<SOLDEAUTORISE>False</SOLDEAUTORISE>"), std::string::npos);
}

TEST(AccountFileWriter, ScrambledPersonalDataAreNotReadableButCodesAre)
{
    TDataObject document;
    fillSampleAccount(document);
    document.Cuenta.CRYPT = true;
    // Values striking enough to be searched for. The search covers the whole file, so none of them
    // may also occur in a part that is written as plain text, such as the sample's entries.
    document.Cuenta.NAME = "Zapatero";
    document.Cuenta.IDCOMPTE = "0200051332";
    document.Cuenta.SOLDEINITIAL = "777,77";
    document.Cuenta.DATECREATION = encodeDate(2011, 1, 1);
    const std::string bytes = AccountFileBytes(document, kToday);
    for (const char *hidden : {"Zapatero", "0200051332", "1.200,00", "777,77", "2011-01-01"})
        EXPECT_EQ(bytes.find(hidden), std::string::npos) << hidden;
    // The currency symbols and codes stay readable even in a scrambled file.
    EXPECT_NE(bytes.find("<CURRENCYSTRING>&#x20AC;</CURRENCYSTRING>"), std::string::npos);
    EXPECT_NE(bytes.find("<EXCHANGEFROM>EUR</EXCHANGEFROM>"), std::string::npos);
    EXPECT_NE(bytes.find("<CONTREMONEY>Pts</CONTREMONEY>"), std::string::npos);
}

TEST(AccountFileWriter, PasswordIsStoredOnlyAsASaltedHash)
{
    TDataObject document;
    fillSampleAccount(document);
    document.Cuenta.Password = "Clave1";
    const std::string first = AccountFileBytes(document, kToday);
    // The same document is written twice without a change, so the two stored passwords can differ
    // by their salt alone.
    const std::string second = AccountFileBytes(document, kToday);
    EXPECT_EQ(first.find("Clave1"), std::string::npos);

    ScriptedMessages messages;
    TDataObject a, b;
    const AccountInfos infoA = AccountFileReader::fromBytes(first).ReadInfos(a, messages, false);
    const AccountInfos infoB = AccountFileReader::fromBytes(second).ReadInfos(b, messages, false);
    EXPECT_NE(infoA.idc, infoB.idc) << "a new salt at every save";
    for (const AccountInfos *infos : {&infoA, &infoB}) {
        // More than ten characters rules out the bare six-letter password.
        EXPECT_GT(infos->idc.size(), 10u);
        EXPECT_TRUE(PasswordMatches("Clave1", infos->idc, true));
        EXPECT_FALSE(PasswordMatches("clave1", infos->idc, true)) << "letter case counts";
        EXPECT_FALSE(PasswordMatches("", infos->idc, true));
    }
}

// Each test gets a new fixture object, hence an empty folder of its own, a freshly filled sample
// account and no messages yet. The folder is deleted along with the object.
class SaveAccountFileTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    TDataObject document;
    ScriptedMessages messages;
    QString path() const { return folder.filePath(QStringLiteral("Cuenta.lgr")); }

    void SetUp() override { fillSampleAccount(document); }
};

TEST_F(SaveAccountFileTest, WritesTheFileAndLeavesNoTemporaryFileBehind)
{
    ASSERT_TRUE(SaveAccountFile(document, path(), messages));
    EXPECT_TRUE(messages.shown.empty());
    // Compares the length only; the exact bytes are pinned by WritesTheExactLayout.
    EXPECT_EQ(readWholeFile(path()).size(), goldenBytes().size());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("Cuenta.lgr")});
}

TEST_F(SaveAccountFileTest, ReadOnlyFileGetsTheMessageAndIsNotTouched)
{
    // The file must exist with known content first, so that the last check can show that it was
    // left alone.
    writeFileSafely(path(), std::string("old content"));
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    // A read-only target is reported to the user and returns false; it does not throw, unlike the
    // failed writes in the next test.
    EXPECT_FALSE(SaveAccountFile(document, path(), messages));

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error"));
    // The message names the file without its folder and breaks its lines with a lone \r.
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("Imposible guardar la cuenta:\r\rEl archivo <Cuenta.lgr> está en "
                                "modo solo lectura,\rutilice el Explorador de Windows para "
                                "localizar\rel archivo y cambiarle dicho atributo."));
    EXPECT_EQ(readWholeFile(path()), "old content");
}

TEST_F(SaveAccountFileTest, FailedWriteThrowsAndKeepsTheOldFile)
{
    const QString missingFolder = folder.filePath(QStringLiteral("no/such/folder/Cuenta.lgr"));
    // The parent folders do not exist and are not created, so the write fails with an exception
    // and not with a message.
    EXPECT_THROW(SaveAccountFile(document, missingFolder, messages), FileError);

    // A target that cannot be replaced (here a folder of that name): nothing
    // is left half written beside it.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Cuenta.lgr")));
    EXPECT_THROW(SaveAccountFile(document, path(), messages), FileError);
    // The folder called Cuenta.lgr is not counted by QDir::Files, so an empty list means that no
    // temporary file was left.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}
