// The pool of the multi-account view: which accounts it refuses and how, the
// places of the accounts as they come and go, the pooled entries in date
// order with the open account's edits seen at once, and the warning about
// currencies.
#include "analysis/AccountPool.h"

#include "ports/AccountView.h"
#include "storage/AccountFileWriter.h"
#include "storage/PasswordHash.h"
#include "storage/SafeFile.h"
#include "support/EntryBuilder.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Day first, then month, always in 2026: d(1, 3) is 1 March.
TDateTime d(int day, int month)
{
    return encodeDate(2026, month, day);
}

// Whether the busy cursor was on while the file was read, and off after.
class RecordingBusy final : public BusyIndicator
{
public:
    int shown = 0;

protected:
    // Counts the times the cursor is switched on; switching it off adds nothing. That it went off
    // again is checked through depth().
    void showBusy(bool busy) override { shown += busy ? 1 : 0; }
};

// What write() puts into an account file. The defaults make {"Libreta"} an account without entries
// or password, in euros ("\x80" in Windows-1252).
struct OtherAccount
{
    const char *name;
    const char *payeeOfEntries = "";
    std::vector<TDateTime> dates = {};
    const char *password = "";
    const char *currency = "\x80";
};

// The pool works on the open document itself, not on a snapshot, so the document has to outlive
// it. As a fixture member it does: the pools are locals of the test bodies.
class AccountPoolTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    TDataObject open;
    ScriptedMessages messages;
    RecordingBusy busy;
    // What the prompt gives when asked; it checks the password as the
    // program's prompt does.
    std::optional<AnsiString> typed;
    // Counts the calls of the prompt. Tests that run several cases set it back to 0 for each one.
    int prompts = 0;

    QString path(const char *name) const
    {
        return folder.filePath(QString::fromUtf8(name) + QStringLiteral(".lgr"));
    }

    PoolPorts ports()
    {
        // The prompt reads typed when it is called, so a test may change it between two accounts.
        // A wrong password gives the same empty result as no password at all.
        return {messages, busy, [this](const AccountInfos &infos) -> std::optional<AnsiString> {
                    ++prompts;
                    if (typed && PasswordMatches(*typed, infos.idc, infos.crypt))
                        return typed;
                    return std::nullopt;
                }};
    }

    // Goes through the program's own writer, so the password and the balance are stored as in a
    // real file. The entries share one payee and differ by date.
    void write(const OtherAccount &account)
    {
        TDataObject document;
        document.Cuenta.Password = account.password;
        document.Cuenta.CURRENCYSTRING = account.currency;
        for (TDateTime date : account.dates)
            Entry(date).debit("1,00").payee(account.payeeOfEntries).addTo(document);
        // Messages of the saving go to an object of their own; otherwise they would mix with those
        // the tests count in messages.
        ScriptedMessages saving;
        ASSERT_TRUE(SaveAccountFile(document, path(account.name), saving));
    }

    // The payee and account place of every pooled entry, in the pool's order.
    static std::vector<std::string> listed(const TDataObjectMultiCpt &pool)
    {
        // An entry reads as "P@1": payee P, account place 1. Place 0 is the open account; the
        // added ones follow from 1 in the order they were added.
        std::vector<std::string> texts;
        for (const TApunte *entry : pool.Entries())
            texts.push_back(ansiToUtf8(entry->TIERS) + "@" + std::to_string(entry->AccountIndex));
        return texts;
    }
};

TEST_F(AccountPoolTest, RefusedAccountsLeaveThePoolAsItWas)
{
    write({"Libreta"});
    // Holds an entry on purpose: if a refused account leaked into the pool, Entries() would no
    // longer be empty.
    write({"Protegida", "", {d(1, 3)}, "clave"});
    write({"Futura"});
    write({"SoloLectura"});
    ASSERT_TRUE(QFile::setPermissions(path("SoloLectura"), QFileDevice::ReadOwner));
    // Whole up to its last records, then cut: nothing of it may be pooled.
    std::string bytes = readWholeFile(path("Protegida"));
    // Made from the protected file, yet its case expects no prompt: the damage is reported without
    // a password being asked for.
    writeFileSafely(path("Rota"), bytes.substr(0, bytes.size() - 40));
    std::string newer = readWholeFile(path("Futura"));
    // The text replaced is 20 characters long, and so is the new one. If it were not found,
    // replace would throw std::out_of_range rather than leave the version as it was.
    newer.replace(newer.find("<Version>2</Version>"), 20, "<Version>3</Version>");
    writeFileSafely(path("Futura"), newer);

    // typed left empty stands for a prompt that gives no password. messageText needs to match just
    // the beginning of the message, while messageDetail must be equal.
    struct Case
    {
        const char *label;
        const char *name;
        const char *lastPassword;
        std::optional<AnsiString> typed;
        int prompts;
        QString messageKind; // empty: no message
        QString messageText;
        QString messageDetail;
    };
    const QString noMessage;
    const Case cases[] = {
        {"missing file", "Nadie", "", {}, 0, noMessage, {}, {}},
        {"the open account itself", "Corriente", "", {}, 0, noMessage, {}, {}},
        {"read-only file",
         "SoloLectura",
         "",
         {},
         0,
         QStringLiteral("MessageBox"),
         QString::fromUtf8("El archivo <SoloLectura.lgr> está en modo solo lectura"),
         {}},
        {"protected, no password given", "Protegida", "", {}, 1, noMessage, {}, {}},
        {"protected, last password and typed one wrong",
         "Protegida",
         "otra",
         AnsiString("mala"),
         1,
         noMessage,
         {},
         {}},
        {"damaged",
         "Rota",
         "",
         {},
         0,
         QStringLiteral("ShowError"),
         QStringLiteral("No se ha podido abrir el archivo"),
         QStringLiteral("Rota.lgr")},
        {"newer version",
         "Futura",
         "",
         {},
         0,
         QStringLiteral("MessageBox"),
         QString::fromUtf8("Archivo no compatible con esta versión de Balanzo"),
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TDataObjectMultiCpt pool(open, QStringLiteral("Corriente"), folder.path());
        // Libreta goes in first so that a refusal has a pool with another account to leave
        // untouched. The messages and prompts are reset after this call, so what is checked below
        // belongs to the refused account.
        ASSERT_TRUE(pool.AddAccount(QStringLiteral("Libreta"), ports()));
        messages.shown.clear();
        prompts = 0;
        typed = c.typed;

        EXPECT_FALSE(pool.AddAccount(QString::fromUtf8(c.name), ports(), c.lastPassword));
        EXPECT_EQ(prompts, c.prompts);
        if (c.messageKind.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].kind, c.messageKind);
            EXPECT_TRUE(messages.shown[0].text.startsWith(c.messageText))
                << messages.shown[0].text.toStdString();
            EXPECT_EQ(messages.shown[0].detail, c.messageDetail);
        }
        // A refused account must not keep a place, since the places of accounts added later would
        // then be shifted.
        EXPECT_EQ(pool.names(),
                  (QStringList{QStringLiteral("Corriente"), QStringLiteral("Libreta")}));
        // Neither the open account nor Libreta has entries, so a single one here would come from
        // the refused file.
        EXPECT_TRUE(pool.Entries().empty());
    }
}

TEST_F(AccountPoolTest, AnAccountPooledAlreadyIsNotReadAgain)
{
    write({"Libreta", "L", {d(1, 3)}});
    TDataObjectMultiCpt pool(open, QStringLiteral("Corriente"), folder.path());
    ASSERT_TRUE(pool.AddAccount(QStringLiteral("Libreta"), ports()));
    // The second call returns false, and the count of 2 (the open account and Libreta) and the
    // single entry show that nothing was doubled.
    EXPECT_FALSE(pool.AddAccount(QStringLiteral("Libreta"), ports()));
    EXPECT_EQ(pool.AccountCount(), 2);
    EXPECT_EQ(pool.Entries().size(), 1u);
}

TEST_F(AccountPoolTest, ProtectedAccountsOpenWithTheLastPasswordOrTheOneTyped)
{
    write({"Protegida", "P", {d(1, 3)}, "clave"});
    struct Case
    {
        const char *label;
        const char *lastPassword;
        std::optional<AnsiString> typed;
        int prompts;
    };
    // The last password is tried first and the prompt comes only when it fails or is empty. A
    // wrong last password is no refusal: "otra" fails, then the typed "clave" opens the account.
    const Case cases[] = {
        {"the last password matches: nothing asked", "clave", {}, 0},
        {"another last password: asked", "otra", AnsiString("clave"), 1},
        {"no last password: asked", "", AnsiString("clave"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TDataObjectMultiCpt pool(open, QStringLiteral("Corriente"), folder.path());
        prompts = 0;
        typed = c.typed;
        EXPECT_TRUE(pool.AddAccount(QStringLiteral("Protegida"), ports(), c.lastPassword));
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_EQ(listed(pool), (std::vector<std::string>{"P@1"}));
    }
}

TEST_F(AccountPoolTest, AnOlderVersionIsReadWithoutTheConversionQuestion)
{
    write({"Antigua"});
    std::string bytes = readWholeFile(path("Antigua"));
    // Changes the version in place, in a file that is otherwise written as usual. The search text
    // must match the writer's output exactly.
    bytes.replace(bytes.find("<Version>2</Version>"), 20, "<Version>1</Version>");
    writeFileSafely(path("Antigua"), bytes);

    TDataObjectMultiCpt pool(open, QStringLiteral("Corriente"), folder.path());
    EXPECT_TRUE(pool.AddAccount(QStringLiteral("Antigua"), ports()));
    EXPECT_TRUE(messages.shown.empty()) << "the file is never converted: nothing to ask";
    // Switched on once for the one file read, and back to depth 0 when AddAccount has returned.
    EXPECT_EQ(busy.shown, 1);
    EXPECT_EQ(busy.depth(), 0);
}

TEST_F(AccountPoolTest, WhatAReadWithLossesDroppedIsToldAndTheRestPooled)
{
    // The second entry has its date twice: the reader drops it, as opening
    // the account does, and says so.
    writeFileSafely(path("Dudosa"),
                    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ZAV_LX_V5><INFOSDATA>"
                    "<Version>2</Version><CRYPT>False</CRYPT><IDC></IDC><GROUP></GROUP>"
                    "<OKSOLDE>True</OKSOLDE><SOLDE>0,00</SOLDE></INFOSDATA><PRIVATEDATA>"
                    "<CURRENCYSTRING>\x80</CURRENCYSTRING></PRIVATEDATA><COMPTEDATA>"
                    "<RECORDCOMPTE><DATE>2024-01-02</DATE><TIERS>bien</TIERS></RECORDCOMPTE>"
                    "<RECORDCOMPTE><DATE>2024-01-03</DATE><DATE>2024-01-04</DATE>"
                    "<TIERS>doble</TIERS></RECORDCOMPTE></COMPTEDATA></ZAV_LX_V5>\r\n");
    TDataObjectMultiCpt pool(open, QStringLiteral("Corriente"), folder.path());
    // A loss does not refuse the account: the call succeeds and the loss is told in a warning.
    EXPECT_TRUE(pool.AddAccount(QStringLiteral("Dudosa"), ports()));
    EXPECT_EQ(listed(pool), (std::vector<std::string>{"bien@1"}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
    // Entries are numbered from 1 in the message, so the second RECORDCOMPTE is "Apunte 2".
    EXPECT_TRUE(messages.shown[0].detail.contains(
        QString::fromUtf8("Apunte 2: descartado, la fecha aparece 2 veces")))
        << messages.shown[0].detail.toStdString();
}

TEST_F(AccountPoolTest, PlacesFollowTheAccountsAsTheyComeAndGo)
{
    // Each entry has a day of its own, so the listed order depends on the dates alone, and the
    // places can be checked apart from it.
    write({"A", "a", {d(1, 3)}});
    write({"B", "b", {d(2, 3)}});
    write({"C", "c", {d(3, 3)}});
    Entry(d(4, 3)).payee("o").addTo(open);

    TDataObjectMultiCpt pool(open, QStringLiteral("Corriente"), folder.path());
    EXPECT_FALSE(pool.Active());
    EXPECT_EQ(pool.AccountNames(), "Corriente");
    // Added as B, A, C, they take places 1, 2 and 3, which is why the entry of A, the earliest, is
    // listed as "a@2".
    for (const char *name : {"B", "A", "C"})
        ASSERT_TRUE(pool.AddAccount(QString::fromUtf8(name), ports()));
    EXPECT_TRUE(pool.Active());
    EXPECT_EQ(pool.AccountNames(), "Corriente, B, A, C") << "in the order they were ticked";
    EXPECT_EQ(listed(pool), (std::vector<std::string>{"a@2", "b@1", "c@3", "o@0"}));

    // Taking out place 1 moves the later accounts down by one: A goes from 2 to 1 and C from 3 to
    // 2. The entries must carry the new places at once.
    pool.RemoveAccount(QStringLiteral("B"));
    EXPECT_EQ(pool.AccountNames(), "Corriente, A, C");
    EXPECT_EQ(listed(pool), (std::vector<std::string>{"a@1", "c@2", "o@0"}));

    pool.RemoveAccount(QStringLiteral("Corriente"));
    pool.RemoveAccount(QStringLiteral("Nadie"));
    EXPECT_EQ(pool.AccountCount(), 3) << "the open account and unknown names stay as they are";

    pool.RemoveAccount(QStringLiteral("A"));
    pool.RemoveAccount(QStringLiteral("C"));
    // With the open account alone the pool is inactive again, though its own entries are still
    // listed.
    EXPECT_FALSE(pool.Active());
    EXPECT_EQ(listed(pool), (std::vector<std::string>{"o@0"}));
    EXPECT_TRUE(pool.AddAccount(QStringLiteral("A"), ports())) << "taken again after removal";
    EXPECT_EQ(listed(pool), (std::vector<std::string>{"a@1", "o@0"}));
}

TEST_F(AccountPoolTest, EntriesByDateThenAccountThenEachAccountsOwnOrder)
{
    // "Libreta" keeps two entries of 2 March in its list order x, y.
    TDataObject other;
    // Added before "w" although it is later: the list order of the file differs from the date
    // order, so the pool has to sort.
    Entry(d(2, 3)).payee("x").addTo(other);
    Entry(d(2, 3)).payee("y").addTo(other);
    Entry(d(1, 3)).payee("w").addTo(other);
    ASSERT_TRUE(SaveAccountFile(other, path("Libreta"), messages));

    Entry(d(2, 3)).payee("p").addTo(open);
    Entry(d(2, 3)).payee("q").addTo(open);
    Entry(d(5, 3)).payee("r").addTo(open);
    TDataObjectMultiCpt pool(open, QStringLiteral("Corriente"), folder.path());
    ASSERT_TRUE(pool.AddAccount(QStringLiteral("Libreta"), ports()));
    // On 2 March the open account (place 0) comes first with p and q, then Libreta with x and y,
    // each pair in its account's own order.
    EXPECT_EQ(listed(pool), (std::vector<std::string>{"w@1", "p@0", "q@0", "x@1", "y@1", "r@0"}));

    // The open account's edits show without any reload.
    open.Apuntes.at(2).DATE = d(1, 2);
    Entry(d(3, 3)).payee("s").addTo(open);
    // Takes out "p". This has to come after the date change above, which reaches "r" by its
    // position 2; with "p" gone, "r" would stand at 1.
    open.Apuntes.remove(0);
    // "r", now of 1 February, moves to the front, "p" is gone and "s" of 3 March closes the list.
    EXPECT_EQ(listed(pool), (std::vector<std::string>{"r@0", "w@1", "q@0", "x@1", "y@1", "s@0"}));
    pool.ReloadOpenAccount();
    // Reloading must not pool the open account a second time: three entries of its own and three
    // of Libreta remain.
    EXPECT_EQ(pool.Entries().size(), 6u);
}

TEST_F(AccountPoolTest, AnotherCurrencyIsToldOncePerPool)
{
    write({"Euros"});
    write({"Dolares", "", {}, "", "$"});
    write({"Libras", "", {}, "", "GBP"});

    TDataObjectMultiCpt pool(open, QStringLiteral("Corriente"), folder.path());
    // The open document keeps its default currency, which agrees with the "\x80" that write()
    // stores, so there is nothing to warn about.
    ASSERT_TRUE(pool.AddAccount(QStringLiteral("Euros"), ports()));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(pool.hasMixedCurrencies());

    ASSERT_TRUE(pool.AddAccount(QStringLiteral("Dolares"), ports()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("Las cuentas seleccionadas no usan la misma divisa"));
    EXPECT_TRUE(pool.hasMixedCurrencies());

    // A third currency, with the pool mixed already, brings no second warning; the count at the
    // end covers this call too.
    ASSERT_TRUE(pool.AddAccount(QStringLiteral("Libras"), ports()));
    pool.RemoveAccount(QStringLiteral("Dolares"));
    pool.RemoveAccount(QStringLiteral("Libras"));
    // The mixture is judged by the accounts pooled now, so it ends when the last foreign one
    // leaves. The warning given is remembered apart from it.
    EXPECT_FALSE(pool.hasMixedCurrencies());
    ASSERT_TRUE(pool.AddAccount(QStringLiteral("Dolares"), ports()));
    EXPECT_EQ(messages.shown.size(), 1u) << "once for the pool's whole life";
}

} // namespace
