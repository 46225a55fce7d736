/*
 * Checks the sample accounts by writing them to a temporary folder and reading them back with the
 * program's own loaders. The SampleFolder fixture writes a new folder before each of its tests,
 * which then compare the files with one another: entries with balances, transfers with their other
 * side, payees with the shared list. The remaining tests work without the fixture because they
 * need two folders, a folder that is partly filled, or the command line. Entries depend on the day
 * handed to the writer, so the tests fix that day.
 */
#include "cli/SampleData.h"
#include "cli/CliCommands.h"
#include "engine/Balances.h"
#include "model/CategoryTree.h"
#include "model/Formats.h"
#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "storage/AccountLoad.h"
#include "storage/GroupsFile.h"
#include "storage/SharedFile.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace balanzo;
using balanzo::test::ScriptedMessages;

namespace {

// The checks on dates count from this day. Dates are day numbers, so Today + 9 is 23 March 2025.
const TDateTime Today = encodeDate(2025, 3, 14);

// The account is read through the normal loader with a callback that supplies no value, and an
// outcome other than Loaded fails with the path. A failed ASSERT leaves this function but not the
// test that called it.
void load(const QString &path, TDataObject &document)
{
    ScriptedMessages messages;
    NoProgress progress;
    NoRates rates;
    const LoadResult result
        = LoadAccount(path, document, {messages, progress, rates, [](const AccountInfos &) {
                                           return std::nullopt;
                                       }});
    ASSERT_EQ(result.outcome, LoadOutcome::Loaded) << path.toStdString();
}

// Rounding to whole cents removes the binary error of amounts such as 45.20. Sums of whole numbers
// in a double are exact at this size, so the tests can compare them with EXPECT_EQ.
double cents(const AnsiString &text)
{
    return std::round(AmountValue(text) * 100);
}

class SampleFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedMessages messages;
        QString error;
        // The subfolder does not exist yet, so the writer has to create it. The error text is read
        // after the call has failed and filled it.
        ASSERT_TRUE(
            WriteSampleFolder(m_dir.filePath(QStringLiteral("cuentas")), Today, messages, error))
            << error.toStdString();
        EXPECT_TRUE(messages.shown.empty());
    }
    QString file(const QString &name) const
    {
        return QDir(m_dir.filePath(QStringLiteral("cuentas"))).filePath(name);
    }

    // Members are destroyed in reverse order, so the temporary folder is deleted while the scoped
    // home still exists.
    test::ScopedHome m_home;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SampleFolder, AccountsOpenWithConsistentBalances)
{
    for (const char *name : {"Cuenta corriente", "Ahorro", "Tarjeta"}) {
        SCOPED_TRACE(name);
        TDataObject document;
        load(file(QString::fromUtf8(name) + QStringLiteral(".lgr")), document);
        ASSERT_GT(document.Apuntes.count(), 10);
        // Entry 0 is the opening entry: it carries the initial balance as a credit and the
        // creation date as its date.
        const TApunte &first = document.Apuntes[0];
        EXPECT_EQ(first.TIERS, qstringToAnsi(QString::fromUtf8("Creación de la cuenta")));
        EXPECT_EQ(first.DATE, document.Cuenta.DATECREATION);
        EXPECT_EQ(cents(first.CREDIT), cents(document.Cuenta.SOLDEINITIAL));

        // A year of entries up to the day, none after it.
        EXPECT_LE(first.DATE, Today - 360);
        // The sum starts from the initial balance and the loop from entry 1. Starting the loop at
        // 0 would count the initial balance twice.
        double sum = cents(document.Cuenta.SOLDEINITIAL);
        for (int i = 1; i < document.Apuntes.count(); ++i) {
            const TApunte &e = document.Apuntes[i];
            EXPECT_LE(e.DATE, Today);
            EXPECT_GE(e.DATE, first.DATE);
            sum += cents(e.CREDIT) - cents(e.DEBIT);
            if (!e.Splits.empty()) {
                double parts = 0;
                for (const TDesglose &s : e.Splits)
                    parts += cents(s.Amount);
                // Adding debit and credit gives the amount of the entry whichever side is filled
                // in.
                EXPECT_EQ(parts, cents(e.DEBIT) + cents(e.CREDIT)) << "split lines add up";
            }
        }
        const Balances balances = ComputeBalances(document, "");
        EXPECT_EQ(std::round(balances.total * 100), sum);
        // The stored balance counts ten-thousandths of the currency unit, so dividing by 100 gives
        // cents: 9400000 becomes 94000 cents, or 940,00.
        EXPECT_EQ(std::llround(double(document.Cuenta.StoredBalance) / 100.0), std::llround(sum))
            << "the stored balance is the balance";
    }
}

TEST_F(SampleFolder, HasSplitsScheduleBudgetAndMatchingTransfers)
{
    TDataObject current, savings;
    load(file(QStringLiteral("Cuenta corriente.lgr")), current);
    load(file(QStringLiteral("Ahorro.lgr")), savings);

    int splits = 0;
    // Maps the link id to the entry in the current account. The pointers refer into current, which
    // must stay unchanged while the map is in use.
    std::map<AnsiString, const TApunte *> outgoing;
    for (const TApunte &e : current.Apuntes) {
        splits += e.Splits.empty() ? 0 : 1;
        if (!e.ID_LIEN.empty())
            outgoing[e.ID_LIEN] = &e;
    }
    EXPECT_GT(splits, 0);
    EXPECT_GT(current.Vencimientos.count(), 0);
    EXPECT_GT(current.Presupuestos.count(), 0);
    // Without this check, two accounts with no transfers would pass with 0 equal to 0.
    ASSERT_FALSE(outgoing.empty());

    int matched = 0;
    for (const TApunte &e : savings.Apuntes) {
        if (e.ID_LIEN.empty())
            continue;
        const auto it = outgoing.find(e.ID_LIEN);
        ASSERT_NE(it, outgoing.end()) << "a transfer side without its counterpart";
        const TApunte &other = *it->second;
        EXPECT_EQ(e.LIAISON, "Cuenta corriente");
        EXPECT_EQ(other.LIAISON, "Ahorro");
        EXPECT_EQ(e.DATE, other.DATE);
        // Money leaves the current account and arrives in savings. The check for more than zero
        // below rules out two blank amounts that would match.
        EXPECT_EQ(cents(e.CREDIT), cents(other.DEBIT));
        EXPECT_GT(cents(e.CREDIT), 0);
        ++matched;
    }
    // The loop goes from savings to the current account; this count covers the other direction. A
    // linked entry in the current account without its partner would leave matched too small.
    EXPECT_EQ(matched, int(outgoing.size()));
}

TEST_F(SampleFolder, SharedFileAndGroupsNameWhatTheAccountsUse)
{
    TDataObject shared;
    TCategoryTree categories;
    LoadSharedFile(file(QStringLiteral("Balanzo.xmf")), shared, categories);
    // The find functions return an index, so 0 is a hit and a negative value means not found.
    EXPECT_GE(shared.Tipos.FindType("Tarjeta"), 0);
    EXPECT_GE(categories.findCategory(qstringToAnsi(QString::fromUtf8("Alimentación"))), 0);

    TDataObject current;
    load(file(QStringLiteral("Cuenta corriente.lgr")), current);
    for (const TApunte &e : current.Apuntes) {
        // The opening entry carries a fixed text in place of a payee, so it is not looked up in
        // the shared list.
        if (e.TIERS != qstringToAnsi(QString::fromUtf8("Creación de la cuenta"))) {
            EXPECT_GE(shared.Terceros.FindPayee(e.TIERS), 0) << e.TIERS;
        }
    }

    // One note reminds within the welcome window's usual 31 days.
    ASSERT_EQ(shared.Notas.count(), 2);
    EXPECT_EQ(shared.Notas[0].DATE, Today + 9);
    EXPECT_GT(shared.Notas[1].DATE, Today + 31);

    const GroupList groups = ReadGroupsFile(file(QStringLiteral("Grupos.txt")));
    EXPECT_EQ(groups, (GroupList{"Bancos", "Tarjetas"}));
    EXPECT_EQ(AnsiString(current.Cuenta.GROUP), AnsiString("Bancos"));
}

TEST(SampleData, SameDayGivesTheSameEntries)
{
    test::ScopedHome home;
    QTemporaryDir dir;
    ScriptedMessages messages;
    QString error;
    const QString a = dir.filePath(QStringLiteral("a")), b = dir.filePath(QStringLiteral("b"));
    ASSERT_TRUE(WriteSampleFolder(a, Today, messages, error));
    ASSERT_TRUE(WriteSampleFolder(b, Today, messages, error));
    TDataObject one, two;
    load(QDir(a).filePath(QStringLiteral("Tarjeta.lgr")), one);
    load(QDir(b).filePath(QStringLiteral("Tarjeta.lgr")), two);
    // The count must agree before the loop, since the index runs over the first account and is
    // used on the second as well.
    ASSERT_EQ(one.Apuntes.count(), two.Apuntes.count());
    for (int i = 0; i < one.Apuntes.count(); ++i) {
        EXPECT_EQ(one.Apuntes[i].DATE, two.Apuntes[i].DATE);
        EXPECT_EQ(one.Apuntes[i].DEBIT, two.Apuntes[i].DEBIT);
        EXPECT_EQ(one.Apuntes[i].CREDIT, two.Apuntes[i].CREDIT);
    }
}

// Whatever is already there stays byte for byte, and nothing of the
// sample is written beside it.
TEST(SampleData, RefusesToWriteOverExistingFiles)
{
    // A new home and folder in each turn leave exactly one name taken. However late that name
    // comes in the list, the listing at the end must show it as the single file in the folder.
    for (const QString &taken : SampleFileNames()) {
        SCOPED_TRACE(taken.toStdString());
        test::ScopedHome home;
        QTemporaryDir dir;
        test::writeBytes(dir.filePath(taken), "mine");
        ScriptedMessages messages;
        QString error;
        EXPECT_FALSE(WriteSampleFolder(dir.path(), Today, messages, error));
        EXPECT_TRUE(error.contains(taken)) << error.toStdString();
        EXPECT_EQ(test::fileBytes(dir.filePath(taken)), "mine");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{taken});
    }
}

TEST(SampleData, Command)
{
    test::ScopedHome home;
    QTemporaryDir dir;
    // Neither of the two folder levels exists yet, so the command has to create both.
    const QString folder = dir.filePath(QStringLiteral("nueva/carpeta"));
    EXPECT_EQ(runCli({QStringLiteral("sample"),
                      folder,
                      QStringLiteral("--today"),
                      QStringLiteral("2025-03-14")}),
              0);
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Ahorro.lgr"))));
    EXPECT_EQ(runCli({QStringLiteral("sample"), folder}), 1) << "second time: refused";
    // A missing folder argument is a usage error with code 2, unlike the refusal above, which
    // gives 1.
    EXPECT_EQ(runCli({QStringLiteral("sample")}), 2);
    EXPECT_EQ(
        runCli(
            {QStringLiteral("sample"), folder, QStringLiteral("--today"), QStringLiteral("ayer")}),
        1);
}
