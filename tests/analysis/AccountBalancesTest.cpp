// "Saldo multi cuentas": the accounts of a folder in the lists' order with
// their stored balances, the open account with its own, the currency taken
// from each balance text, and the rows with their subtotals and totals.
#include "analysis/AccountBalances.h"

#include "model/FormatSettings.h"
#include "storage/AccountFileWriter.h"
#include "storage/SafeFile.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

const std::string kSubtotalDots(64, '.');
const std::string kTotalDots(67, '.');

// The header of an account file as the program writes it: "€" as a
// character reference (the file is ISO-8859-1).
std::string
accountBytes(const std::string &version, const std::string &group, bool okSolde, std::string solde)
{
    // Left as UTF-8, the three bytes of "€" would be read as three ISO-8859-1 characters. Each
    // search starts again from the front and still ends, because the reference put in holds no
    // "€".
    for (size_t at = solde.find("€"); at != std::string::npos; at = solde.find("€"))
        solde.replace(at, std::string("€").size(), "&#x20AC;");
    // COMPTEDATA stays empty, so the balance shown for such a file can come from SOLDE alone.
    return R"(<?xml version="1.0" encoding="ISO-8859-1"?><ZAV_LX_V5><INFOSDATA><Version>)" + version
           + "</Version><CRYPT>False</CRYPT><IDC></IDC><GROUP>" + group + "</GROUP><OKSOLDE>"
           + (okSolde ? "True" : "False") + "</OKSOLDE><SOLDE>" + solde
           + "</SOLDE></INFOSDATA><COMPTEDATA></COMPTEDATA></ZAV_LX_V5>\r\n";
}

// Each row as "kind|text|balance" in UTF-8.
std::vector<std::string> texts(const std::vector<BalanceRow> &rows)
{
    // Indexed by the number behind row.kind, so the letters must keep that enum's order: group
    // heading, account, subtotal, blank line, grand total.
    static const char *const kinds[] = {"H", "A", "S", "B", "T"};
    std::vector<std::string> lines;
    for (const BalanceRow &row : rows)
        lines.push_back(std::string(kinds[int(row.kind)]) + "|" + ansiToUtf8(row.text) + "|"
                        + ansiToUtf8(row.balance));
    return lines;
}

class AccountBalancesTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;

    QString path(const char *name) const
    {
        return folder.filePath(QString::fromUtf8(name) + QStringLiteral(".lgr"));
    }
    void write(const char *name, const std::string &bytes) { writeFileSafely(path(name), bytes); }
    // Writes a file of version 2. okSolde comes last here so that it can default to true, whereas
    // accountBytes takes it before the balance text.
    void write(const char *name, const char *group, const char *solde, bool okSolde = true)
    {
        write(name, accountBytes("2", group, okSolde, solde));
    }
};

// In "€ 10,00" the last stopping character is the final 0, so nothing is left after it. The full
// stop does not stop the search, which is why "1.234 kr." gives "kr." whole.
TEST(BalanceCurrency, TheTailAfterTheLastBlankDigitMinusOrDecimalSeparator)
{
    const struct
    {
        const char *text;
        const char *currency;
    } cases[] = {
        {"1.234,56 €", "€"},
        {"€ 10,00", ""},
        {"10,00 US$", "US$"},
        {"12,5€", "€"},
        {"1.234 kr.", "kr."},
        {"-5", ""},
        {"", ""},
        {"10,00\xC2\xA0€", "€"}, // a no-break space
    };
    // The function works on 8-bit texts, so the bytes C2 A0 of the UTF-8 literal reach it as the
    // single no-break space A0.
    for (const auto &c : cases)
        EXPECT_EQ(ansiToUtf8(BalanceCurrency(utf8ToAnsi(c.text))), c.currency) << c.text;
}

// The € accounts of Bancos give 1.234,56 - 34,56 + 0,44 = 1.200,44; the 5,00 of Vieja, which has
// no group, brings the grand total to 1.205,44.
TEST_F(AccountBalancesTest, GroupsWithSubtotalsPerCurrencyAndGrandTotals)
{
    // Sorted ignoring case, "banco a" comes before "Banco B".
    write("Banco B", "Bancos", "10,00 $");
    write("banco a", "Bancos", "1.234,56 €");
    // With the symbol in front no currency is found, so these 10,00 are added up under an empty
    // currency with a subtotal of its own.
    write("caja", "", "€ 10,00");
    write("Depósito", "Bancos", "-34,56 €");
    write("Oculta", "Bancos", "99,00 €", false);
    // There is no number to read: the row keeps its text and adds nothing to the € subtotal.
    write("Texto", "Bancos", "sin saldo €");
    write("Vieja", accountBytes("1", "", true, "5,00 €"));
    // A newer version gets no row, yet it is not reported as damaged either.
    write("Nueva", accountBytes("3", "Bancos", true, "7,00 €"));
    // The cut falls inside the GROUP start tag, which begins at the 117th byte, so the file ends
    // before its balance.
    write("Rota", accountBytes("2", "Bancos", true, "8,00 €").substr(0, 120));
    {
        // A protected account keeps its balance scrambled.
        TDataObject document;
        document.Cuenta.Password = "clave";
        document.Cuenta.CRYPT = true;
        document.Cuenta.GROUP = "Bancos";
        document.Cuenta.StoredBalance = doubleToCurrency(0.44);
        test::ScriptedMessages messages;
        ASSERT_TRUE(SaveAccountFile(document, path("Protegida"), messages));
    }

    std::vector<QString> damaged;
    int files = 0;
    BalanceReading reading;
    reading.damaged = [&](const QString &name, const QString &reason) {
        damaged.push_back(name);
        EXPECT_FALSE(reason.isEmpty());
    };
    reading.afterEachFile = [&files] {
        ++files;
    };
    const std::vector<BalanceLine> lines = ReadBalanceLines(folder.path(), std::nullopt, reading);
    // Files without a row count too: the hidden, the newer and the damaged one are among the ten.
    EXPECT_EQ(files, 10);
    EXPECT_EQ(damaged, std::vector<QString>{QStringLiteral("Rota")});

    // Currencies come in the order the sorted accounts bring them: banco a brings € before Banco B
    // brings $. Accounts without a group follow the named group.
    EXPECT_EQ(texts(BalanceRows(lines)),
              (std::vector<std::string>{
                  "H| Bancos|",
                  "A|       banco a|1.234,56 €",
                  "A|       Banco B|10,00 $",
                  "A|       Depósito|-34,56 €",
                  "A|       Protegida|0,44 €",
                  "A|       Texto|sin saldo €",
                  "S|         SUBTOTAL en € " + kSubtotalDots + "|1.200,44 €",
                  "S|         SUBTOTAL en $ " + kSubtotalDots + "|10,00 $",
                  "H| Sin asociación |",
                  "A|       caja|€ 10,00",
                  "A|       Vieja|5,00 €",
                  "S|         SUBTOTAL en  " + kSubtotalDots + "|10,00 ",
                  "S|         SUBTOTAL en € " + kSubtotalDots + "|5,00 €",
                  "B||",
                  "T|TOTAL GENERAL en € " + kTotalDots + "|1.205,44 €",
                  "T|TOTAL GENERAL en $ " + kTotalDots + "|10,00 $",
                  "T|TOTAL GENERAL en  " + kTotalDots + "|10,00 ",
              }));
}

// Added up first, three times 0,004 would make 0,012 and show as 0,01; rounded one by one they
// give 0,00.
TEST_F(AccountBalancesTest, EachBalanceCountsInWholeCents)
{
    // Texts with more decimals than money has: each counts as its cents.
    for (const char *name : {"a", "b", "c"})
        write(name, "", "0,004 €");
    const std::vector<BalanceRow> rows = BalanceRows(ReadBalanceLines(folder.path(), {}));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(ansiToUtf8(rows.back().balance), "0,00 €");
}

TEST_F(AccountBalancesTest, TheOpenAccountIsKnownByItsFileAndShowsItsCurrentBalance)
{
    // Its file hides its balance and keeps an old group: the window shows
    // the open account's header and balance instead.
    write("Corriente", "Viejo", "1,00 €", false);
    write("Otra", "Bancos", "1,00 €");
    const QString link = folder.filePath(QStringLiteral("enlace"));
    // The link leads to the folder itself, so a path through it differs as text but reaches the
    // same file.
    ASSERT_TRUE(QFile::link(folder.path(), link));

    const std::vector<std::string> asOpen = {
        "H| Bancos|",
        "A|       Corriente|-1.234,50 $",
        "A|       Otra|1,00 €",
        "S|         SUBTOTAL en $ " + kSubtotalDots + "|-1.234,50 $",
        "S|         SUBTOTAL en € " + kSubtotalDots + "|1,00 €",
        "B||",
        "T|TOTAL GENERAL en $ " + kTotalDots + "|-1.234,50 $",
        "T|TOTAL GENERAL en € " + kTotalDots + "|1,00 €",
    };
    // When the open account is not matched, Corriente is read from its file, whose OKSOLDE is
    // False, and so has no row.
    const std::vector<std::string> notOpen = {
        "H| Bancos|",
        "A|       Otra|1,00 €",
        "S|         SUBTOTAL en € " + kSubtotalDots + "|1,00 €",
        "B||",
        "T|TOTAL GENERAL en € " + kTotalDots + "|1,00 €",
    };
    const struct
    {
        const char *label;
        QString openPath;
        const std::vector<std::string> &rows;
    } cases[] = {
        {"its own path", path("Corriente"), asOpen},
        {"through \".\" and a link", link + QStringLiteral("/./Corriente.lgr"), asOpen},
        {"another case is another file", folder.filePath(QStringLiteral("corriente.lgr")), notOpen},
        {"an account of another folder", QStringLiteral("/nowhere/Corriente.lgr"), notOpen},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const OpenAccountBalance open{c.openPath, "Bancos", "$", -1234.5};
        EXPECT_EQ(texts(BalanceRows(ReadBalanceLines(folder.path(), open))), c.rows);
        // The "$" of the open account must show in the rows without staying behind in the shared
        // format settings, where "\x80" is "€" in Windows-1252.
        EXPECT_EQ(formatSettings().CurrencyString, "\x80") << "the program's symbol is left alone";
    }
}

TEST(AccountBalanceRows, NoAccountsNoRows)
{
    EXPECT_TRUE(BalanceRows({}).empty());
}

} // namespace
