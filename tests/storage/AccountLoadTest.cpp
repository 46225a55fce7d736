/*
 * Checks how an account file is loaded into a document, and how its group and balance are read
 * without loading it. Most tests save a sample account, sometimes alter its bytes, and read it
 * back through the fixture's load, which supplies the ports and answers the password question from
 * a preset value. A load ends in an outcome (loaded, password refused, version refused) or throws:
 * XmlError for damaged content, FileError for a file that is not there. In each of the refusals
 * and failures tested, the document must stay as it was.
 */
#include "storage/AccountLoad.h"
#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "storage/AccountFileWriter.h"
#include "storage/PasswordHash.h"
#include "storage/SafeFile.h"
#include "storage/XmlScanner.h"
#include "support/SampleAccount.h"
#include "support/ScriptedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Gives each test its own temporary folder and a scripted user. A test sets typed before calling
// load and can read passwordRequests afterwards.
class AccountLoadTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    ScriptedMessages messages;
    NoProgress progress;
    NoRates rates;
    // Counts the calls of the password port, so a test can tell an account that opened without
    // asking from one whose answer was accepted.
    int passwordRequests = 0;
    // The answer given to the password question; empty stands for a user who gives none.
    std::optional<AnsiString> typed;

    QString path(const char *name = "Cuenta.lgr") const
    {
        return folder.filePath(QString::fromUtf8(name));
    }

    // Returns void because the ASSERT macros need it. A failed save ends this helper only, and the
    // calling test goes on.
    void write(const TDataObject &document, const QString &to)
    {
        ASSERT_TRUE(SaveAccountFile(document, to, messages));
    }

    LoadResult load(const QString &from, TDataObject &document)
    {
        // The password port gets the header already read and must itself decide: it returns the
        // typed password when it matches the stored idc, and nothing when it does not. LoadAccount
        // then turns an empty answer into PasswordRefused.
        const LoadPorts ports{messages, progress, rates, [this](const AccountInfos &infos) {
                                  ++passwordRequests;
                                  // Works on a copy, so a refused answer does not clear typed for
                                  // a later load in the same test.
                                  std::optional<AnsiString> accepted = typed;
                                  if (accepted
                                      && !PasswordMatches(*accepted, infos.idc, infos.crypt))
                                      accepted.reset();
                                  return accepted;
                              }};
        return LoadAccount(from, document, ports);
    }
};

} // namespace

TEST_F(AccountLoadTest, LoadsTheWholeAccount)
{
    TDataObject original;
    fillSampleAccount(original);
    write(original, path());

    TDataObject document;
    const LoadResult result = load(path(), document);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    // The sample account has no password, so the port must not be called at all.
    EXPECT_EQ(passwordRequests, 0);
    EXPECT_EQ(document.Apuntes.count(), 3);
    EXPECT_EQ(document.Vencimientos.count(), 1);
    EXPECT_EQ(document.Presupuestos.count(), 1);
    EXPECT_EQ(document.Cuenta.GROUP.str(), "Bancos");
    EXPECT_EQ(result.infos.solde, ansi("1.200,00 €"));
}

TEST_F(AccountLoadTest, ProtectedAccountNeedsItsPassword)
{
    TDataObject original;
    fillSampleAccount(original);
    original.Cuenta.Password = "Secreto";
    original.Cuenta.CRYPT = true;
    write(original, path());

    struct Case
    {
        std::optional<AnsiString> typed;
        LoadOutcome outcome;
    };
    // No answer and a wrong answer end the same way. The second case differs from the password
    // only in its first letter, which shows that upper and lower case count.
    for (const Case &c : {Case{std::nullopt, LoadOutcome::PasswordRefused},
                          Case{AnsiString("secreto"), LoadOutcome::PasswordRefused},
                          Case{AnsiString("Secreto"), LoadOutcome::Loaded}}) {
        // A new document for each case, so the zero entries and empty name checked below can only
        // mean that nothing was read.
        TDataObject document;
        typed = c.typed;
        EXPECT_EQ(load(path(), document).outcome, c.outcome);
        if (c.outcome == LoadOutcome::Loaded) {
            // The document keeps the password as typed, not the hash from the file, so that a
            // later save can protect the account again.
            EXPECT_EQ(document.Cuenta.Password.str(), "Secreto");
            EXPECT_EQ(document.Cuenta.NAME.str(), ansi("Pérez & Hijos"));
        } else {
            EXPECT_EQ(document.Apuntes.count(), 0) << "nothing read without the password";
            EXPECT_EQ(document.Cuenta.NAME.str(), "");
        }
    }
}

TEST_F(AccountLoadTest, PasswordOfSpacesIsNoPassword)
{
    // An IDC of three spaces counts as empty: the account opens and nobody is asked.
    writeFileSafely(path(),
                    std::string("<ZAV_LX_V5><INFOSDATA><Version>2</Version><CRYPT>False</CRYPT>"
                                "<IDC>   </IDC><OKSOLDE>False</OKSOLDE></INFOSDATA></ZAV_LX_V5>"));
    TDataObject document;
    EXPECT_EQ(load(path(), document).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(passwordRequests, 0);
}

TEST_F(AccountLoadTest, EarlierPasswordFormIsReplacedByAHashOnTheNextSave)
{
    // Here IDC holds the password itself rather than a hash, and typing the same text must open
    // the account.
    writeFileSafely(
        path(),
        std::string("<ZAV_LX_V5><INFOSDATA><Version>2</Version><CRYPT>False</CRYPT>"
                    "<IDC>vieja</IDC><OKSOLDE>False</OKSOLDE></INFOSDATA></ZAV_LX_V5>"));
    TDataObject document;
    typed = AnsiString("vieja");
    ASSERT_EQ(load(path(), document).outcome, LoadOutcome::Loaded);
    write(document, path());
    const std::string saved = readWholeFile(path());
    // Both checks are needed: the readable password has gone from the whole file, and an Argon2id
    // hash has taken its place in IDC.
    EXPECT_EQ(saved.find("vieja"), std::string::npos);
    EXPECT_NE(saved.find("<IDC>$argon2id$"), std::string::npos);

    TDataObject again;
    // typed still holds the old password, so this load shows that the new hash accepts it.
    EXPECT_EQ(load(path(), again).outcome, LoadOutcome::Loaded);
}

TEST_F(AccountLoadTest, DamagedFilesChangeNothingInTheDocument)
{
    TDataObject original;
    fillSampleAccount(original);
    write(original, path());
    const std::string good = readWholeFile(path());

    // Cut before the root's end tag, and a stray byte at the very end.
    const std::string damaged[] = {good.substr(0, good.size() - 5),
                                   good + "x",
                                   good.substr(0, good.size() / 2),
                                   "no es una cuenta"};
    for (const std::string &bytes : damaged) {
        writeFileSafely(path("Rota.lgr"), bytes);
        TDataObject document;
        // The document is filled before the load. If the reader wrote into it before finding the
        // damage, the counts and the name below would change.
        fillSampleAccount(document);
        EXPECT_THROW(load(path("Rota.lgr"), document), XmlError);
        EXPECT_EQ(document.Apuntes.count(), 3);
        EXPECT_EQ(document.Vencimientos.count(), 1);
        EXPECT_EQ(document.Cuenta.NAME.str(), ansi("Pérez & Hijos"));
    }
    TDataObject document;
    // A missing file is told apart from a damaged one by the type of the exception.
    EXPECT_THROW(load(path("NoExiste.lgr"), document), FileError);
}

TEST_F(AccountLoadTest, NewerVersionIsRefusedBeforeAnythingIsRead)
{
    TDataObject original;
    fillSampleAccount(original);
    std::string bytes = AccountFileBytes(original, 0);
    // 20 is the length of the whole Version element: 9 for the start tag, 1 for the digit, 10 for
    // the end tag. Should the writer's version change, find returns npos and replace throws
    // std::out_of_range.
    bytes.replace(bytes.find("<Version>2</Version>"), 20, "<Version>3</Version>");
    writeFileSafely(path(), bytes);
    TDataObject document;
    EXPECT_EQ(load(path(), document).outcome, LoadOutcome::VersionRefused);
    EXPECT_EQ(document.Apuntes.count(), 0);
}

TEST_F(AccountLoadTest, SummaryTellsGroupAndBalance)
{
    TDataObject original;
    fillSampleAccount(original);
    original.Cuenta.CRYPT = true;
    write(original, path());
    // ReadAccountSummary takes no password port: group and balance come from the header even with
    // CRYPT set.
    AccountSummary summary = ReadAccountSummary(path());
    EXPECT_TRUE(summary.hasBalance);
    EXPECT_EQ(summary.group, "Bancos");
    EXPECT_EQ(summary.solde, ansi("1.200,00 €"));

    // An account that does not allow its balance to be shown still tells its group, so the list
    // can place it.
    original.Cuenta.SOLDEAUTORISE = false;
    write(original, path());
    summary = ReadAccountSummary(path());
    EXPECT_FALSE(summary.hasBalance);
    EXPECT_EQ(summary.group, "Bancos");

    // OKSOLDE and SOLDE are both present here, so only the version number can be the reason for
    // showing no balance.
    writeFileSafely(path(),
                    std::string("<ZAV_LX_V5><INFOSDATA><Version>3</Version><CRYPT>False</CRYPT>"
                                "<OKSOLDE>True</OKSOLDE><SOLDE>5</SOLDE></INFOSDATA></ZAV_LX_V5>"));
    EXPECT_FALSE(ReadAccountSummary(path()).hasBalance) << "a newer version is not read";

    writeFileSafely(path(), std::string("<ZAV_LX_V5>"));
    EXPECT_THROW(ReadAccountSummary(path()), XmlError);
}

TEST_F(AccountLoadTest, SummaryReadsTheHeaderAloneWhenItCan)
{
    TDataObject original;
    fillSampleAccount(original);
    original.Cuenta.CRYPT = false;
    write(original, path());
    std::string bytes = readWholeFile(path());

    // Entries damaged after the header: the list still has group and balance.
    writeFileSafely(path(), bytes.substr(0, bytes.find("<COMPTEDATA>") + 20));
    // The cut keeps the 12 characters of the start tag and 8 bytes more, so the file has no
    // closing tags. Reading it whole would throw XmlError; the summary must therefore stop at the
    // header.
    AccountSummary summary = ReadAccountSummary(path());
    EXPECT_TRUE(summary.hasBalance);
    EXPECT_EQ(summary.group, "Bancos");
    EXPECT_EQ(summary.solde, ansi("1.200,00 €"));

    // A header that is not the usual one is read from the whole file: here
    // the group comes after INFOSDATA, where only the whole file has it.
    std::string moved = bytes;
    const size_t group = moved.find("<GROUP>Bancos</GROUP>");
    ASSERT_NE(group, std::string::npos);
    // 21 is the length of the element found above: 7 for the start tag, 6 for Bancos, 8 for the
    // end tag.
    moved.erase(group, 21);
    // The moved group gets another value, so the answer Ahorro can only come from its new place.
    moved.insert(moved.find("</PRIVATEDATA>"), "<GROUP>Ahorro</GROUP>");
    writeFileSafely(path(), moved);
    EXPECT_EQ(ReadAccountSummary(path()).group, "Ahorro");
    EXPECT_TRUE(ReadAccountSummary(path()).hasBalance);
}
