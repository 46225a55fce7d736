/*
 * Exercises the functions that keep a transfer's counterpart up to date in the file of another
 * account that is not open. The fixture saves a sample account to a temporary folder, calls one or
 * more of these functions with its path, then compares the raw bytes or reads the file back. The
 * functions work on the file itself, so successive calls build on what the previous one left
 * there. An expense in the open account becomes a credit in the other one and an income a debit,
 * and the stored balance text is adjusted without changing the rest of the header. Failures must
 * leave the file as it was and show one message.
 */
#include "engine/Transfers.h"
#include "model/FormatSettings.h"
#include "ports/AccountView.h"
#include "storage/AccountFileWriter.h"
#include "storage/ClosedAccountFile.h"
#include "storage/PasswordHash.h"
#include "support/FileSizeLimit.h"
#include "support/SampleAccount.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// The counterpart the sample account already holds: a credit of 250,00.
const char *const kSampleLink = "{0A1B2C3D-4E5F-6789-ABCD-EF0123456789}";
// Must differ from the identifier in the sample account, so that a lookup finds the created entry
// and not the one already there.
const char *const kNewLink = "{11111111-2222-3333-4444-555555555555}";
const TDateTime kDate = encodeDate(2013, 3, 10);
// Two days after kDate on purpose: if the two dates were swapped on the way to the file, the
// comparisons would show it.
const TDateTime kValueDate = encodeDate(2013, 3, 12);

// Counts how often the busy display is switched on. The calls that switch it off add nothing, and
// the base class's depth() tells whether every start was matched by an end.
class CountingBusy final : public BusyIndicator
{
public:
    int shows = 0;

protected:
    void showBusy(bool busy) override { shows += busy ? 1 : 0; }
};

// Variations of the other account, meant for designated initializers that name only what differs.
// By default it has no password, is not scrambled and shares a balance of 100,00.
struct OtherAccount
{
    const char *password = "";
    bool crypt = false;
    bool okSolde = true;
    double storedBalance = 100.0;
};

// The order of the members matters: other is built from folder and context from messages and busy,
// and members are initialised in the order they are declared.
class TransfersTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    ScriptedMessages messages;
    CountingBusy busy;
    // Corriente is the open account's name. It turns up as payee and as linked account in the
    // entries written to the other file.
    TransferContext context{"Corriente", messages, busy};
    QString other = folder.filePath(QStringLiteral("Ahorro.lgr"));

    // A test that stops while the file is read-only would leave it so; this gives the owner's
    // rights back. If the file is gone the call just fails, and its result is not looked at.
    void TearDown() override { QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner); }

    // The sample account as "Ahorro", the other side of the transfers.
    QByteArray writeOther(const OtherAccount &options = {})
    {
        TDataObject document;
        fillSampleAccount(document);
        document.Cuenta.Password = options.password;
        document.Cuenta.CRYPT = options.crypt;
        document.Cuenta.SOLDEAUTORISE = options.okSolde;
        document.Cuenta.StoredBalance = doubleToCurrency(options.storedBalance);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(SaveAccountFile(document, other, messages));
        return bytes();
    }

    // A file that is missing or cannot be opened gives an empty array. The failure test uses this
    // to compare a missing file with a cleared expectation.
    QByteArray bytes() const
    {
        QFile file(other);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<ClosedAccountFile> readBack() const { return ReadClosedAccountFile(other); }

    // Returns the first entry with this identifier, or nullptr. The pointer refers into the
    // account passed in, so that account has to outlive it; keep the result of readBack() in a
    // variable.
    static const TApunte *linked(const ClosedAccountFile &account, std::string_view id)
    {
        for (const TApunte &entry : account.document.Apuntes) {
            if (entry.ID_LIEN == id)
                return &entry;
        }
        return nullptr;
    }

    // Uses kNewLink every time, so two calls write two records with the same identifier. Note that
    // CreateLinkedEntry takes the value date before the date.
    LinkResult create(TransferSide side, const char *amount = "50,00", bool asTransfer = true)
    {
        return CreateLinkedEntry(other,
                                 kNewLink,
                                 ansi("Alimentación"),
                                 "Super",
                                 ansi("Nota ñ"),
                                 amount,
                                 side,
                                 kValueDate,
                                 kDate,
                                 asTransfer,
                                 context);
    }
};

// Also checks that the text to replace is there. Otherwise a change in the file format could leave
// the bytes unaltered without anyone noticing.
QByteArray replaced(QByteArray bytes, const char *before, const char *after)
{
    EXPECT_TRUE(bytes.contains(before)) << before;
    return bytes.replace(before, after);
}

TEST_F(TransfersTest, CreateAppendsTheCounterpartAndChangesNothingElse)
{
    // The expectation is built from the bytes of the original file, so anything else that creation
    // changed, even in the header, makes the comparison fail.
    const QByteArray before = writeOther();

    EXPECT_EQ(create(TransferSide::Expense), LinkResult::Written);

    // Same password check value, same last-modification date, same order;
    // only the balance text and the new last record differ.
    QByteArray expected
        = replaced(before, "<SOLDE>100,00 &#x20AC;</SOLDE>", "<SOLDE>150,00 &#x20AC;</SOLDE>");
    // The new record goes in just before the closing tag, which makes it the last one. Accented
    // letters are single bytes such as \xF3, while the euro sign of the balance is a character
    // reference.
    expected = replaced(expected,
                        "</COMPTEDATA>",
                        "<RECORDCOMPTE><DATE>2013-03-10</DATE><DATEVALUE>2013-03-12</DATEVALUE>"
                        "<TYPE>Traspasos</TYPE><TIERS>Corriente</TIERS><CAT>Alimentaci\xF3n</CAT>"
                        "<SCAT>Super</SCAT><VENTILECAT></VENTILECAT><NOTES>Nota \xF1</NOTES>"
                        "<DEBIT></DEBIT><CREDIT>50,00</CREDIT><P></P><DATEP>0000-00-00</DATEP>"
                        "<LIAISON>Corriente</LIAISON>"
                        "<ID_LIEN>{11111111-2222-3333-4444-555555555555}</ID_LIEN>"
                        "<ATTACHMENT></ATTACHMENT></RECORDCOMPTE></COMPTEDATA>");
    EXPECT_EQ(bytes(), expected);
    EXPECT_TRUE(messages.shown.empty());
    // The busy display goes on once for the whole operation and is balanced again at the end.
    EXPECT_EQ(busy.shows, 1);
    EXPECT_EQ(busy.depth(), 0);
}

TEST_F(TransfersTest, CreateSidesTypesAndStoredBalance)
{
    struct Case
    {
        const char *label;
        TransferSide side;
        bool asTransfer;
        const char *amount;
        const char *type, *debit, *credit, *solde; // solde UTF-8
    };
    // The side decides the column: an expense of 50,00 here is a credit there, 100,00 + 50,00 =
    // 150,00. The amount is stored as typed, so 1234,5 stays in the entry while the balance reads
    // 1.334,50. A text that is no number is kept too and counts as zero.
    const Case cases[] = {
        {"expense", TransferSide::Expense, true, "50,00", "Traspasos", "", "50,00", "150,00 €"},
        {"income", TransferSide::Income, true, "50,00", "Traspasos", "50,00", "", "50,00 €"},
        {"generated expense",
         TransferSide::Expense,
         false,
         "50,00",
         "Ingreso",
         "",
         "50,00",
         "150,00 €"},
        {"generated income", TransferSide::Income, false, "50,00", "Gasto", "50,00", "", "50,00 €"},
        {"below zero",
         TransferSide::Income,
         true,
         "250,00",
         "Traspasos",
         "250,00",
         "",
         "-150,00 €"},
        {"thousands",
         TransferSide::Expense,
         true,
         "1234,5",
         "Traspasos",
         "",
         "1234,5",
         "1.334,50 €"},
        {"amount not a number",
         TransferSide::Expense,
         true,
         "abc",
         "Traspasos",
         "",
         "abc",
         "100,00 €"},
        {"empty amount", TransferSide::Expense, true, "", "Traspasos", "", "", "100,00 €"},
    };
    for (const Case &c : cases) {
        // Writes the sample again for each case, so that every balance starts from 100,00.
        writeOther();
        EXPECT_EQ(create(c.side, c.amount, c.asTransfer), LinkResult::Written) << c.label;

        const auto account = readBack();
        const TApunte *entry = linked(*account, kNewLink);
        // Stops the test here, since the checks below dereference the pointer.
        ASSERT_NE(entry, nullptr) << c.label;
        EXPECT_EQ(entry->TYPE, c.type) << c.label;
        EXPECT_EQ(entry->DEBIT, c.debit) << c.label;
        EXPECT_EQ(entry->CREDIT, c.credit) << c.label;
        EXPECT_EQ(entry->TIERS, "Corriente") << c.label;
        EXPECT_EQ(entry->LIAISON, "Corriente") << c.label;
        // The expected text is in UTF-8 for the euro sign and has to be converted to the
        // single-byte text read from the file.
        EXPECT_EQ(account->infos.solde, ansi(c.solde)) << c.label;
    }
}

TEST_F(TransfersTest, UpdateChangesAmountSideAndDatesOnly)
{
    // For a credit that stays a credit, the old amount is taken out of the balance and the new one
    // put in: 100,00 - 250,00 + 280,00 = 130,00, and with 200,00 the result is 50,00.
    struct Case
    {
        const char *label;
        TransferSide side;
        const char *amount;
        const char *debit, *credit, *solde;
    };
    // The sample counterpart is a credit of 250,00 against a stored 100,00.
    const Case cases[] = {
        {"larger credit", TransferSide::Expense, "280,00", "", "280,00", "130,00 €"},
        {"smaller credit", TransferSide::Expense, "200,00", "", "200,00", "50,00 €"},
        {"switched to debit", TransferSide::Income, "80,00", "80,00", "", "100,00 €"},
        {"amount not a number", TransferSide::Expense, "x", "", "x", "100,00 €"},
    };
    for (const Case &c : cases) {
        writeOther();
        EXPECT_EQ(
            UpdateLinkedEntry(other, kSampleLink, c.amount, c.side, kValueDate, kDate, context),
            LinkResult::Written)
            << c.label;

        const auto account = readBack();
        const TApunte *entry = linked(*account, kSampleLink);
        ASSERT_NE(entry, nullptr) << c.label;
        EXPECT_EQ(entry->DEBIT, c.debit) << c.label;
        EXPECT_EQ(entry->CREDIT, c.credit) << c.label;
        EXPECT_EQ(entry->DATE, kDate) << c.label;
        // The call takes the value date first and the date second, the reverse of the order in the
        // record, so both are checked.
        EXPECT_EQ(entry->DATEVALUE, kValueDate) << c.label;
        EXPECT_EQ(entry->TYPE, "Traspasos") << c.label;
        EXPECT_EQ(entry->TIERS, "Corriente") << c.label;
        // What the other account's owner gave the entry stays.
        EXPECT_EQ(entry->P, "P") << c.label;
        EXPECT_EQ(entry->ATTACHMENT, "factura.pdf") << c.label;
        EXPECT_EQ(entry->LIAISON, "Ahorro") << c.label;
        EXPECT_EQ(account->infos.solde, ansi(c.solde)) << c.label;
        // The sample has three entries, so the count shows that the record was changed in place
        // and not added again.
        EXPECT_EQ(account->document.Apuntes.count(), 3) << c.label;
    }
}

// Every step starts from the file the step before has written, so the balances follow from one
// another and the steps cannot be reordered.
TEST_F(TransfersTest, CreateThenUpdateThenSwitchThenDelete)
{
    writeOther();
    ASSERT_EQ(create(TransferSide::Expense), LinkResult::Written);
    EXPECT_EQ(readBack()->infos.solde, ansi("150,00 €"));

    ASSERT_EQ(
        UpdateLinkedEntry(other, kNewLink, "80,00", TransferSide::Expense, kDate, kDate, context),
        LinkResult::Written);
    auto account = readBack();
    EXPECT_EQ(linked(*account, kNewLink)->CREDIT, "80,00");
    // 150,00 - 50,00 + 80,00 = 180,00.
    EXPECT_EQ(account->infos.solde, ansi("180,00 €"));

    ASSERT_EQ(
        UpdateLinkedEntry(other, kNewLink, "80,00", TransferSide::Income, kDate, kDate, context),
        LinkResult::Written);
    account = readBack();
    EXPECT_EQ(linked(*account, kNewLink)->DEBIT, "80,00");
    // Switching sides has to empty the old column, or the entry would hold both a debit and a
    // credit.
    EXPECT_EQ(linked(*account, kNewLink)->CREDIT, "");
    EXPECT_EQ(account->infos.solde, ansi("180,00 €"));

    // Removing a debit gives its amount back.
    ASSERT_EQ(UnlinkOrDeleteLinkedEntry(other, kNewLink, LinkEnd::Delete, context),
              LinkResult::Written);
    account = readBack();
    EXPECT_EQ(linked(*account, kNewLink), nullptr);
    // The entry is a debit of 80,00 by now, so 180,00 + 80,00 = 260,00.
    EXPECT_EQ(account->infos.solde, ansi("260,00 €"));
}

TEST_F(TransfersTest, DeleteWithYesRestoresTheStoredBalance)
{
    const QByteArray before = writeOther();
    ASSERT_EQ(create(TransferSide::Expense), LinkResult::Written);

    ASSERT_EQ(UnlinkOrDeleteLinkedEntry(other, kNewLink, LinkEnd::Delete, context),
              LinkResult::Written);
    // Deleting what was just created must give back the very same bytes: the record is gone, the
    // balance is at 100,00 again and nothing else has been reformatted.
    EXPECT_EQ(bytes(), before);
}

TEST_F(TransfersTest, UnlinkWithNoKeepsTheRecordWithoutItsLink)
{
    writeOther();

    ASSERT_EQ(UnlinkOrDeleteLinkedEntry(other, kSampleLink, LinkEnd::Unlink, context),
              LinkResult::Written);

    const auto account = readBack();
    ASSERT_EQ(account->document.Apuntes.count(), 3);
    // The counterpart is the third and last entry of the sample. Unlinking clears the account name
    // and the identifier but leaves the record in its place.
    const TApunte &entry = account->document.Apuntes.at(2);
    EXPECT_EQ(entry.CREDIT, "250,00");
    EXPECT_EQ(entry.LIAISON, "");
    EXPECT_EQ(entry.ID_LIEN, "");
    // The amount still belongs to the account after unlinking, so the balance does not move.
    EXPECT_EQ(account->infos.solde, ansi("100,00 €"));
}

TEST_F(TransfersTest, OnlyTheFirstMatchIsUnlinkedButEveryMatchIsUpdated)
{
    writeOther();
    // Both calls write the same identifier, so the records at index 3 and 4 are the two matches.
    // The balance goes 100,00, 110,00, 130,00.
    ASSERT_EQ(create(TransferSide::Expense, "10,00"), LinkResult::Written);
    ASSERT_EQ(create(TransferSide::Expense, "20,00"), LinkResult::Written);

    ASSERT_EQ(
        UpdateLinkedEntry(other, kNewLink, "30,00", TransferSide::Expense, kDate, kDate, context),
        LinkResult::Written);
    auto account = readBack();
    EXPECT_EQ(account->document.Apuntes.at(3).CREDIT, "30,00");
    EXPECT_EQ(account->document.Apuntes.at(4).CREDIT, "30,00");
    // 130,00 after both creations; the last match's 20,00 is what was replaced.
    EXPECT_EQ(account->infos.solde, ansi("140,00 €"));

    ASSERT_EQ(UnlinkOrDeleteLinkedEntry(other, kNewLink, LinkEnd::Unlink, context),
              LinkResult::Written);
    account = readBack();
    EXPECT_EQ(account->document.Apuntes.at(3).ID_LIEN, "");
    // Unlinking stops at the first match in file order, so the second record keeps its identifier.
    EXPECT_EQ(account->document.Apuntes.at(4).ID_LIEN, kNewLink);
}

TEST_F(TransfersTest, NothingToChangeLeavesTheFileAlone)
{
    const QByteArray before = writeOther();
    // No entry of the sample has this identifier.
    const char *const unknown = "{99999999-9999-9999-9999-999999999999}";

    EXPECT_EQ(
        UpdateLinkedEntry(other, unknown, "1,00", TransferSide::Expense, kDate, kDate, context),
        LinkResult::NothingToDo);
    EXPECT_EQ(UnlinkOrDeleteLinkedEntry(other, unknown, LinkEnd::Delete, context),
              LinkResult::NothingToDo);
    EXPECT_EQ(UnlinkOrDeleteLinkedEntry(other, unknown, LinkEnd::Unlink, context),
              LinkResult::NothingToDo);
    // An empty identifier must not take the entries that are no transfer.
    EXPECT_EQ(UpdateLinkedEntry(other, "", "1,00", TransferSide::Expense, kDate, kDate, context),
              LinkResult::NothingToDo);
    // A single space counts as empty as well. Entries that are no transfer have an empty
    // identifier, so a plain comparison would take one of them.
    EXPECT_EQ(UnlinkOrDeleteLinkedEntry(other, " ", LinkEnd::Delete, context),
              LinkResult::NothingToDo);
    EXPECT_EQ(bytes(), before);
    // Finding nothing is no error: the callers learn it from the result and the user sees no
    // message.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TransfersTest, DeletingACounterpartWithoutAmountChangesNothing)
{
    writeOther();
    ASSERT_EQ(create(TransferSide::Expense, ""), LinkResult::Written);
    // Read after the creation, so the comparison below means that the record without an amount is
    // still in the file.
    const QByteArray before = bytes();

    EXPECT_EQ(UnlinkOrDeleteLinkedEntry(other, kNewLink, LinkEnd::Delete, context),
              LinkResult::NothingToDo);
    EXPECT_EQ(bytes(), before);
}

TEST_F(TransfersTest, AnAccountThatDoesNotShareItsBalanceKeepsItEmpty)
{
    // With okSolde false the file carries no balance. Neither creating nor updating may fill it
    // in, because that would reveal an amount the account is set not to share.
    writeOther({.okSolde = false});

    ASSERT_EQ(create(TransferSide::Expense), LinkResult::Written);
    ASSERT_EQ(
        UpdateLinkedEntry(other, kSampleLink, "1,00", TransferSide::Expense, kDate, kDate, context),
        LinkResult::Written);

    const auto account = readBack();
    EXPECT_NE(linked(*account, kNewLink), nullptr);
    EXPECT_FALSE(account->infos.okSolde);
    EXPECT_EQ(account->infos.solde, "");
    // The raw bytes are checked too, because the empty element has to stay in the header and not
    // disappear from it.
    EXPECT_TRUE(bytes().contains("<OKSOLDE>False</OKSOLDE><SOLDE></SOLDE>"));
}

TEST_F(TransfersTest, AProtectedAccountKeepsItsPasswordAndScrambledBalance)
{
    const QByteArray before = writeOther({.password = "Clave", .crypt = true});
    // Read before the file is changed, to have the password check value for comparison. It is
    // carried over as it stands and not worked out again.
    const auto original = readBack();

    ASSERT_EQ(create(TransferSide::Expense), LinkResult::Written);

    const QByteArray after = bytes();
    const auto account = readBack();
    EXPECT_EQ(account->infos.idc, original->infos.idc);
    EXPECT_TRUE(PasswordMatches("Clave", account->infos.idc, true));
    EXPECT_EQ(account->infos.solde, ansi("150,00 €"));
    // Read back, the balance is 150,00, but in the raw file it must not appear in plain text.
    EXPECT_FALSE(after.contains("150,00"));
    // The personal texts stay scrambled as well.
    EXPECT_EQ(account->document.Cuenta.NAME.str(), ansi("Pérez & Hijos"));
    // The header is the same but for the balance.
    const auto header = [](QByteArray bytes) {
        // Cuts the balance out of the header, since it is the one part that may differ. The array
        // is taken by value, so after and before themselves are not altered.
        const qsizetype solde = bytes.indexOf("<SOLDE>");
        bytes.remove(solde, bytes.indexOf("</SOLDE>") - solde);
        return bytes.left(bytes.indexOf("<COMPTEDATA>"));
    };
    EXPECT_EQ(header(after), header(before));
}

TEST_F(TransfersTest, CanLinkAccountChecksTheOtherAccountsPassword)
{
    // typed is what the simulated user enters, with nullopt for cancelling; it is also nullopt
    // where no question is expected. asked and accepted are the expected results.
    struct Case
    {
        const char *label;
        const char *otherPassword;
        bool crypt;
        const char *openPassword;
        std::optional<const char *> typed; // what the user types when asked
        bool asked;
        bool accepted;
    };
    // The user is not asked when the other account has no password or has the same one as the open
    // account. The comparison respects letter case, so clave does not open an account protected by
    // Clave.
    const Case cases[] = {
        {"not protected", "", false, "Clave", std::nullopt, false, true},
        {"same password", "Clave", false, "Clave", std::nullopt, false, true},
        {"same password, scrambled", "Clave", true, "Clave", std::nullopt, false, true},
        {"other password typed", "Otra", false, "Clave", "Otra", true, true},
        {"letter case counts", "Clave", false, "clave", "Clave", true, true},
        {"asked and cancelled", "Otra", false, "Clave", std::nullopt, true, false},
        {"open account without password", "Otra", false, "", std::nullopt, true, false},
    };
    for (const Case &c : cases) {
        writeOther({.password = c.otherPassword, .crypt = c.crypt});
        const QByteArray before = bytes();
        bool asked = false;
        // Plays the part of the password dialog. It tries a wrong password first, to show that
        // check refuses it and may be called again, and returns a text only if check has accepted
        // it.
        const LinkPasswordPrompt prompt =
            [&](const QString &heading,
                const std::function<bool(const AnsiString &)> &check) -> std::optional<AnsiString> {
            asked = true;
            EXPECT_EQ(heading, QString::fromUtf8("Esta cuenta requiere una contraseña"));
            EXPECT_FALSE(check("mal"));
            if (c.typed && check(*c.typed))
                return AnsiString(*c.typed);
            return std::nullopt;
        };

        EXPECT_EQ(CanLinkAccount(other, c.openPassword, prompt, context), c.accepted) << c.label;
        EXPECT_EQ(asked, c.asked) << c.label;
        // Asking for the password only reads the other file, whatever the outcome.
        EXPECT_EQ(bytes(), before) << c.label;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TransfersTest, AFailureLeavesTheOtherFileAsItWasAndSaysSo)
{
    // The ways in which the other file cannot be used. Most are made by altering the bytes of a
    // good file; ReadOnly changes its permissions, Missing removes it and DiskFull limits how much
    // can be written.
    enum class Setup {
        ReadOnly,
        Damaged,
        Missing,
        NotAnAccount,
        NewerVersion,
        OlderVersion,
        LossyRecord,
        NoEntrySection,
        TwoEntrySections,
        DiskFull
    };
    struct Case
    {
        const char *label;
        Setup setup;
        LinkResult result;
        // Empty for the full disk, because there the kind depends on the operation and is checked
        // separately below.
        const char *kind; // of the message shown
    };
    const Case cases[] = {
        {"read-only", Setup::ReadOnly, LinkResult::ReadOnly, "MessageBox"},
        {"damaged", Setup::Damaged, LinkResult::Unusable, "ShowError"},
        {"missing", Setup::Missing, LinkResult::Unusable, "ShowError"},
        {"not an account", Setup::NotAnAccount, LinkResult::Unusable, "ShowError"},
        {"newer version", Setup::NewerVersion, LinkResult::Unusable, "ShowError"},
        // Written back, these would lose or convert what their owner never
        // saw: their files are not touched.
        {"older version", Setup::OlderVersion, LinkResult::Unusable, "ShowError"},
        {"a record the reader drops", Setup::LossyRecord, LinkResult::Unusable, "ShowError"},
        {"no entry section", Setup::NoEntrySection, LinkResult::Unusable, "ShowError"},
        {"two entry sections", Setup::TwoEntrySections, LinkResult::Unusable, "ShowError"},
        {"disk full", Setup::DiskFull, LinkResult::Failed, ""},
    };
    // Converted to a number from 0 to 3 in the labels, in this order.
    enum class Operation { Create, Update, Unlink, Delete };
    const Operation operations[]
        = {Operation::Create, Operation::Update, Operation::Unlink, Operation::Delete};

    for (const Case &c : cases) {
        for (const Operation operation : operations) {
            const std::string label = std::string(c.label) + " " + std::to_string(int(operation));
            // The read-only setup of the previous round may still be in force, and the sample has
            // to be written again.
            QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
            QByteArray before = writeOther();
            switch (c.setup) {
            case Setup::ReadOnly:
                QFile::setPermissions(other, QFile::ReadOwner);
                break;
            case Setup::Damaged:
                // Cuts off the last 40 bytes, so the document ends before its closing tags.
                before.chop(40);
                break;
            case Setup::Missing:
                QFile::remove(other);
                // The expectation becomes empty because bytes() returns an empty array when there
                // is no file.
                before.clear();
                break;
            case Setup::NotAnAccount:
                // Neither True nor False, so the header cannot be read as that of an account.
                before.replace("<CRYPT>False</CRYPT>", "<CRYPT>Quiza</CRYPT>");
                break;
            case Setup::NewerVersion:
                // Version 2 is the one accepted: 3 here and 1 below are both refused.
                before.replace("<Version>2</Version>", "<Version>3</Version>");
                break;
            case Setup::OlderVersion:
                before.replace("<Version>2</Version>", "<Version>1</Version>");
                break;
            case Setup::LossyRecord:
                // A record with two dates is one the reader would leave out. Writing the account
                // back would then lose its 99,00 for good, so the operation has to refuse the
                // whole file.
                before = replaced(before,
                                  "</COMPTEDATA>",
                                  "<RECORDCOMPTE><DATE>2013-01-01</DATE><DATE>2013-01-02</DATE>"
                                  "<DEBIT>99,00</DEBIT></RECORDCOMPTE></COMPTEDATA>");
                break;
            case Setup::NoEntrySection:
                before.replace("<COMPTEDATA>", "").replace("</COMPTEDATA>", "");
                break;
            case Setup::TwoEntrySections:
                before.replace("</COMPTEDATA>", "</COMPTEDATA><COMPTEDATA></COMPTEDATA>");
                break;
            case Setup::DiskFull:
                break;
            }
            // The missing file must stay missing, and the read-only one already holds the right
            // bytes and could not be opened for writing. The block closes the file, so its bytes
            // are on disk before the operation reads it.
            if (c.setup != Setup::Missing && c.setup != Setup::ReadOnly) {
                QFile file(other);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(before);
            }
            // Has to come after the setup, so that the one message counted below is the
            // operation's own.
            messages.shown.clear();

            // Starts with a value that no case expects, so an operation that is not run cannot
            // pass.
            LinkResult result = LinkResult::Written;
            {
                // The inner block ends the limit before the checks and before the next round
                // writes its sample. Half the size of the file is too little for any of the
                // operations to write it out in full.
                std::optional<FileSizeLimit> limit;
                if (c.setup == Setup::DiskFull)
                    limit.emplace(rlim_t(before.size() / 2));
                switch (operation) {
                case Operation::Create:
                    result = create(TransferSide::Expense);
                    break;
                case Operation::Update:
                    result = UpdateLinkedEntry(
                        other, kSampleLink, "1,00", TransferSide::Expense, kDate, kDate, context);
                    break;
                case Operation::Unlink:
                case Operation::Delete:
                    result = UnlinkOrDeleteLinkedEntry(
                        other,
                        kSampleLink,
                        operation == Operation::Unlink ? LinkEnd::Unlink : LinkEnd::Delete,
                        context);
                    break;
                }
            }

            EXPECT_EQ(result, c.result) << label;
            // The main rule of this test: whatever goes wrong, the bytes of the other file are
            // those from before the call.
            EXPECT_EQ(bytes(), before) << label;
            EXPECT_EQ(QFile::exists(other), c.setup != Setup::Missing) << label;
            // Exactly one message per failure. A second one from a lower layer would fail here,
            // and front() below needs at least one.
            ASSERT_EQ(messages.shown.size(), 1u) << label;
            const RecordedMessage &shown = messages.shown.front();
            if (c.setup == Setup::DiskFull) {
                // Creation names the account and why; the other two say
                // what could not be done, as the program always has.
                if (operation == Operation::Create) {
                    EXPECT_EQ(shown.kind, QStringLiteral("ShowError")) << label;
                    EXPECT_EQ(
                        shown.text,
                        QStringLiteral("No se ha podido guardar el traspaso en la cuenta Ahorro"))
                        << label;
                    // The wording of the reason is not compared, only that there is one.
                    EXPECT_FALSE(shown.detail.isEmpty()) << label;
                } else {
                    EXPECT_EQ(shown.kind, QStringLiteral("MessageBox")) << label;
                    EXPECT_EQ(shown.boxKind, MessageKind::Information) << label;
                    EXPECT_EQ(shown.text,
                              QString::fromUtf8(operation == Operation::Update
                                                    ? "Impossible de modifier l'enregistrement "
                                                      "dans le compte lié"
                                                    : "Impossible de supprimer l'enregistrement "
                                                      "dans le compte lié"))
                        << label;
                }
            } else if (c.setup == Setup::ReadOnly) {
                EXPECT_EQ(shown.kind, QStringLiteral("MessageBox")) << label;
                EXPECT_EQ(shown.boxKind, MessageKind::Error) << label;
                // The message names the file with its extension, whereas the other errors name
                // just the account. The lines are separated by single carriage returns.
                EXPECT_EQ(shown.text,
                          QString::fromUtf8("El archivo <Ahorro.lgr> está en modo solo lectura,\r"
                                            "utilice el Explorador de Windows para localizar\rel "
                                            "archivo y cambiarle dicho atributo."))
                    << label;
            } else {
                EXPECT_EQ(shown.kind, QString::fromUtf8(c.kind)) << label;
                EXPECT_EQ(shown.text, QStringLiteral("No se puede leer la cuenta Ahorro")) << label;
                EXPECT_FALSE(shown.detail.isEmpty()) << label;
            }
        }
    }
    // Nothing of a failed write is left behind in the work folder.
    const QStringList left = QDir(folder.path()).entryList(QDir::Files);
    // Checked once, after all the rounds in the same folder. The last ones are the writes cut
    // short by the limit, so a partial or temporary file of theirs would be listed here.
    EXPECT_EQ(left, QStringList{QStringLiteral("Ahorro.lgr")});
}

TEST_F(TransfersTest, CanLinkAccountRefusesWhatItCannotUse)
{
    writeOther();
    QFile::setPermissions(other, QFile::ReadOwner);
    // No prompt is given, so the refusal has to come before any question about a password.
    EXPECT_FALSE(CanLinkAccount(other, "", {}, context));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Error);

    // The file must be writable again, or the damaged text below could not be written.
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    messages.shown.clear();
    {
        // Opening for writing empties the file, so it holds nothing but two opening tags. It is
        // closed at the end of the block, before it is read.
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<ZAV_LX_V5><INFOSDATA>");
    }
    EXPECT_FALSE(CanLinkAccount(other, "", {}, context));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("No se puede leer la cuenta Ahorro"));

    messages.shown.clear();
    EXPECT_FALSE(CanLinkAccount(folder.filePath(QStringLiteral("Nada.lgr")), "", {}, context));
    ASSERT_EQ(messages.shown.size(), 1u);
    // The name in the message comes from the file name without its extension, since there is no
    // account to read it from.
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("No se puede leer la cuenta Nada"));
}

TEST(LinkedAccountPathTest, AddsTheSeparatorOnlyWhenMissing)
{
    // The account name is converted from single-byte text, so the ñ has to come out right in the
    // path, and the extension is added here.
    EXPECT_EQ(LinkedAccountPath(QStringLiteral("/w"), ansi("Ahorro ñ")),
              QString::fromUtf8("/w/Ahorro ñ.lgr"));
    EXPECT_EQ(LinkedAccountPath(QStringLiteral("/w/"), "Ahorro"), QStringLiteral("/w/Ahorro.lgr"));
}

TEST(TransferAccountChoices, EmptyFirstThenTheOtherAccountsWithAFileInOrder)
{
    QTemporaryDir folder;
    // The files stay empty: it is enough that they exist, because the list of choices does not
    // read them.
    for (const char *name : {"Zeta", "ahorro", "Corriente", "Ñu", "Banco"}) {
        QFile file(folder.filePath(QString::fromUtf8(name) + QStringLiteral(".lgr")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QStringList known = {QStringLiteral("Zeta"),
                               QStringLiteral("ahorro"),
                               QStringLiteral("Corriente"),
                               QString::fromUtf8("Ñu"),
                               QStringLiteral("Banco"),
                               QStringLiteral("Sin archivo")};
    // The open account is left out even though its letter case differs, and so is the known name
    // that has no file. The order ignores case and places Ñ between B and Z; the empty choice in
    // front stands for no account.
    EXPECT_EQ(TransferAccountChoices(known, folder.path(), QStringLiteral("CORRIENTE")),
              QStringList({QString(),
                           QStringLiteral("ahorro"),
                           QStringLiteral("Banco"),
                           QString::fromUtf8("Ñu"),
                           QStringLiteral("Zeta")}));
    // The choices come from the known names and not from the folder: the five files are there, but
    // without names only the empty choice remains.
    EXPECT_EQ(TransferAccountChoices({}, folder.path(), QString()), QStringList({QString()}));
}

} // namespace
