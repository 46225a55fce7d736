// The welcome screen's lists: accounts by group with their balances, read
// from the headers only, note reminders, and the chart's bars and colours.
#include "session/WelcomeAccounts.h"

#include "storage/AccountFileWriter.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

// One account file to write. The password comes last with a default, so most rows can leave it
// out.
struct Account
{
    const char *name;
    const char *group;
    bool showsBalance;
    double balance;
    const char *password = "";
};

class WelcomeAccountsTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;

    // Saves a document holding little more than header data, since the welcome screen needs no
    // entries. Being void, it may use ASSERT, which ends only this helper and not the test that
    // called it.
    void write(const Account &account)
    {
        TDataObject document;
        document.Cuenta.GROUP = ansi(account.group);
        document.Cuenta.SOLDEAUTORISE = account.showsBalance;
        document.Cuenta.StoredBalance = doubleToCurrency(account.balance);
        document.Cuenta.Password = account.password;
        test::ScriptedMessages messages;
        ASSERT_TRUE(SaveAccountFile(
            document,
            QDir(folder.path()).filePath(QString::fromUtf8(account.name) + QStringLiteral(".lgr")),
            messages));
    }
};

// Flattens each row to "text|balance", plus "|heading" for a group row, so a whole list can be
// compared at once. A heading has no balance, hence the two bars in a row in the expected texts.
std::vector<std::string> rowTexts(const std::vector<WelcomeAccountRow> &rows)
{
    std::vector<std::string> texts;
    for (const WelcomeAccountRow &row : rows)
        texts.push_back(ansiToUtf8(row.text) + "|" + ansiToUtf8(row.balance)
                        + (row.heading ? "|heading" : ""));
    return texts;
}

TEST_F(WelcomeAccountsTest, GroupsSortedWithTheAccountsWithoutGroupFirst)
{
    write({"Libreta", "Ahorro", true, 2500});
    write({"Casa", "", true, 1200});
    write({"Depósito", "ahorro", true, -50.5}); // another group: the texts differ in case
    // Written after Libreta but expected before it: inside a group the accounts are sorted by
    // name, and "Ahorro" comes before "ahorro" because capitals sort first.
    write({"Bolsa", "Ahorro", true, 10});
    const auto records = ReadAccountRecords(folder.path(), true);
    EXPECT_EQ(rowTexts(WelcomeAccountRows(records)),
              (std::vector<std::string>{
                  " Sin grupo||heading",
                  "       Casa|1.200,00 €",
                  " Ahorro||heading",
                  "       Bolsa|10,00 €",
                  "       Libreta|2.500,00 €",
                  " ahorro||heading",
                  "       Depósito|-50,50 €",
              }));
}

TEST_F(WelcomeAccountsTest, BalancesOnlyWhereTheAccountAndTheOptionAllowIt)
{
    write({"Abierta", "", true, 100});
    write({"Oculta", "", false, 200});
    write({"Protegida", "", true, 300, "clave"});
    QFile damaged(QDir(folder.path()).filePath(QStringLiteral("Rota.lgr")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The text breaks off inside the group element, so the parser meets a group name that never
    // ends.
    damaged.write("<?xml version=\"1.0\"?><ZAV_LX_V5><INFOSDATA><GROUP>Ahorro");
    damaged.close();

    int files = 0;
    // The callback runs once per file, the damaged one included, so progress can reach the full
    // count of four.
    const auto records = ReadAccountRecords(folder.path(), true, [&files] { ++files; });
    EXPECT_EQ(files, 4);
    // The records come in order of file name, which the fixed indices below rely on. ASSERT stops
    // the test before a missing record could be read.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].fileName, "Abierta.lgr");
    EXPECT_EQ(records[0].displayName.str(), "Abierta");
    EXPECT_EQ(ansiToUtf8(records[0].balance), "100,00 €");
    EXPECT_TRUE(records[1].balance.empty()) << "the account hides its balance";
    // A protected account stores its balance scrambled; it reads back plain.
    EXPECT_EQ(ansiToUtf8(records[2].balance), "300,00 €");
    EXPECT_TRUE(records[3].balance.empty()) << "a damaged file is listed without balance";
    // The name read before the break is dropped as well, so the damaged file counts as an account
    // without group.
    EXPECT_TRUE(records[3].group.empty());

    for (const TCompteRecord &record : ReadAccountRecords(folder.path(), false))
        EXPECT_TRUE(record.balance.empty()) << "option off: " << record.fileName;
    // With the option off each balance text is empty, and an account without balance gets no bar,
    // so the chart is empty too.
    EXPECT_TRUE(BalanceBars(ReadAccountRecords(folder.path(), false), 16).empty());
}

TEST(WelcomeRows, TheAccountNameIsTheRowTextAfterItsIndent)
{
    // Account rows are indented by seven spaces and headings by one. That indent is the only thing
    // telling them apart here, so changing it in the rows means changing it in this function too.
    EXPECT_EQ(WelcomeRowAccountName("       Casa"), "Casa");
    EXPECT_EQ(WelcomeRowAccountName("       Casa de campo"), "Casa de campo");
    EXPECT_EQ(WelcomeRowAccountName(" Ahorro"), "") << "a heading opens nothing";
    EXPECT_EQ(WelcomeRowAccountName(""), "");
}

// Both ends of the window count. From 16 December 2026 with 31 days, a note for 16 January 2027 is
// still included and one for the 17th is not. Notes from the past or without a date are left out.
TEST(NotesToRemind, FromTodayToTheLastDayOfTheWindow)
{
    const TDateTime today = encodeDate(2026, 12, 16);
    TNotasList notes;
    const struct
    {
        const char *name;
        TDateTime date;
    } list[] = {
        {"ayer", today - 1},
        {"hoy", today},
        {"sin fecha", NoDate},
        {"en 31 días", today + 31},
        {"en 32 días", today + 32},
    };
    for (const auto &n : list) {
        auto note = std::make_unique<TNota>();
        note->NAME = ansi(n.name);
        note->DATE = n.date;
        // The list takes over the note, so the pointers NotesToRemind returns are valid only while
        // the list lives.
        notes.add(std::move(note));
    }
    std::vector<AnsiString> names;
    for (const TNota *note : NotesToRemind(notes, today, 31))
        names.push_back(note->NAME);
    EXPECT_EQ(names, (std::vector<AnsiString>{"hoy", ansi("en 31 días")}));
    // A window of zero days still covers today, leaving just "hoy".
    EXPECT_EQ(NotesToRemind(notes, today, 0).size(), 1u);
}

TEST(BalanceBars, PaletteColoursInTurnAndNoneForAnUnreadableBalance)
{
    std::vector<TCompteRecord> records;
    const auto add = [&records](const char *name, const char *balance) {
        TCompteRecord record;
        record.displayName = name;
        record.balance = ansi(balance);
        records.push_back(record);
    };
    add("A", "1.200,50 €");
    add("B", "");
    add("C", "-75,00 €");
    // Not empty, so it does get a bar, but without the currency sign no digits are left.
    add("D", "€");
    for (int i = 0; i < 16; ++i)
        add("X", "1,00 €");
    const std::vector<BalanceBar> bars = BalanceBars(records, 16);
    // Twenty accounts less B, the one with an empty balance.
    ASSERT_EQ(bars.size(), 19u) << "no bar for an account without balance";
    EXPECT_EQ(bars[0].label, "A ");
    EXPECT_DOUBLE_EQ(bars[0].value, 1200.5);
    EXPECT_EQ(bars[0].colour, 0);
    EXPECT_DOUBLE_EQ(bars[1].value, -75);
    EXPECT_EQ(bars[1].colour, 1);
    // An unreadable balance is drawn as 0 with colour -1 and does not advance the palette: A has
    // 0, C has 1, D has none and the first X has 2.
    EXPECT_EQ(bars[2].colour, -1) << "nothing left to convert";
    EXPECT_DOUBLE_EQ(bars[2].value, 0);
    EXPECT_EQ(bars[3].colour, 2) << "the unreadable one took no colour";
    // The seventeenth bar with a colour starts the palette again.
    EXPECT_EQ(bars[16].colour, 15);
    EXPECT_EQ(bars[17].colour, 0);
    EXPECT_EQ(bars[18].colour, 1);
}

TEST(KeepAmountChars, KeepsDigitsMinusAndTheDecimalSeparator)
{
    // The point is dropped as a thousands mark and the comma kept as the decimal separator, so the
    // text left has a single separator and can be converted to a number.
    EXPECT_EQ(KeepAmountChars(ansi("-1.234,56 €")), "-1234,56");
    EXPECT_EQ(KeepAmountChars("USD 12"), "12");
    EXPECT_EQ(KeepAmountChars(""), "");
}

} // namespace
