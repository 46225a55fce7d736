// Converting an account to another currency: the dialog's filters and
// checks, every amount converted, the rounding entry and the messages.
#include "engine/CurrencyConversion.h"
#include "engine/BackupQuestion.h"
#include "engine/Balances.h"
#include "engine/SplitRules.h"
#include "model/FixedTexts.h"
#include "model/KeyFilters.h"
#include "ports/Progress.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// The tests pin today to this date, so the dates of the rounding entry can be compared exactly.
const TDateTime kToday = encodeDate(2026, 12, 16);

// Keeps the last values the conversion reported. Both start at -1, which no real count gives, so a
// conversion that reports nothing fails the checks on them.
class CountedProgress final : public Progress
{
public:
    int maximum = -1;
    int position = -1;
    void setMaximum(int, int value) override { maximum = value; }
    void setPosition(int, int value) override { position = value; }
    void processEvents() override {}
};

class CurrencyConversionTest : public ::testing::Test
{
protected:
    TDataObject document;
    ScriptedMessages messages;
    CountedProgress progress;
    // A conversion writes the account's new symbol into the global format settings. This copy is
    // taken when the fixture is built, before the test body runs, and TearDown puts it back so
    // that no later test sees a changed symbol.
    TFormatSettings savedSettings = formatSettings();

    void SetUp() override { setFixedToday(kToday); }
    void TearDown() override
    {
        // The pinned date lives outside the fixture as well, so it has to be reset by hand.
        setFixedToday(NoDate);
        formatSettings() = savedSettings;
    }

    // Appends an entry with the amounts as typed text. Its day follows from the number of entries:
    // the first is 1 May 2001, the second 2 May, so date order and index order agree. That leaves
    // room for 31 entries in a test. The account owns the entry and the caller gets a reference to
    // it.
    TApunte &add(const char *debit, const char *credit)
    {
        auto entry = std::make_unique<TApunte>();
        entry->DATE = encodeDate(2001, 5, document.Apuntes.count() + 1);
        entry->DATEVALUE = entry->DATE;
        entry->DEBIT = debit;
        entry->CREDIT = credit;
        return document.AppendEntry(std::move(entry));
    }

    // Runs a whole conversion on the fixture's document with no question beforehand. The default
    // symbol is one ANSI byte, the euro sign in Windows-1252, not its UTF-8 form.
    EntryChange
    convert(ConversionOperation operation, const char *rate, const char *symbol = "\x80")
    {
        return ConvertAccount(document, {operation, rate, symbol}, progress, messages);
    }

    // The balance is turned into Currency so that two totals can be compared with plain equality,
    // free of binary fraction noise.
    Currency total() { return doubleToCurrency(ComputeBalances(document, "").total); }
};

} // namespace

TEST(ConversionKeys, RateTakesDigitsAndOneDecimalSeparator)
{
    struct Case
    {
        const char *text;
        char key;
        // The character that goes into the field, which may differ from the key pressed: a typed
        // '.' comes out as ','. An empty optional means the key is refused, as for a second
        // separator in "166,3".
        std::optional<char> inserted;
    };
    const Case cases[] = {
        {"166", ',', ','},
        {"166", '.', ','},
        {"166,3", ',', std::nullopt},
        {"166,3", '.', std::nullopt},
        {"", '7', '7'},
        {"1", '\b', '\b'},
        {"1", '\r', '\r'},
        {"1", '-', std::nullopt},
        {"1", 'e', std::nullopt},
        {"1", ' ', std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " + " << c.key);
        EXPECT_EQ(RateKey({c.text, int(std::strlen(c.text)), c.key}), c.inserted);
    }

    // The separator comes from the global settings and is not fixed. With '.' in force for this
    // scope, a typed ',' turns into '.', and "1.5" already holds its one separator.
    TFormatSettings dot = formatSettings();
    dot.DecimalSeparator = '.';
    ScopedFormatSettings english(dot);
    EXPECT_EQ(RateKey({"166", 3, ','}), '.');
    EXPECT_EQ(RateKey({"1.5", 3, ','}), std::nullopt);
}

TEST(ConversionKeys, SymbolRefusesSpacesSeparatorsAndDigits)
{
    for (char refused : {' ', ',', '-', '.', '0', '9'})
        EXPECT_EQ(CurrencyKey({"", 0, refused}), std::nullopt) << refused;
    // The last two are bytes above 0x7F, negative where char is signed, so a range check on the
    // key must not shut them out.
    for (char taken : {'$', 'P', '\x80', '\xA3'})
        EXPECT_EQ(CurrencyKey({"", 0, taken}), taken);
}

// A rate that parses is written back in its shortest form, so "166,3860" loses its last zero.
// Blank text stays as typed without a warning. Text that does not parse is replaced by 6,55957,
// with a warning. Zero passes here and is refused later, by AcceptConversionForm.
TEST(ConversionForm, LeavingTheRateRewritesIt)
{
    struct Case
    {
        const char *typed;
        const char *shown;
        bool warned;
    };
    const Case cases[] = {
        {"166,3860", "166,386", false},
        {"0", "0", false},
        {"", "", false},
        {"  ", "  ", false},
        {",", "6,55957", true},
        {"1,2,3", "6,55957", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedMessages messages;
        EXPECT_EQ(RateTextOnLeave(c.typed, messages), c.shown);
        ASSERT_EQ(messages.shown.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Warning);
            EXPECT_EQ(messages.shown[0].text,
                      QString::fromUtf8("Introducción numérica incorrecta para un importe en "
                                        "Euros"));
        }
    }
}

// Rate and symbol are both checked before anything is reported, so two mistakes give one message
// whose detail has two lines joined by CR LF. Zero, blank, non-numeric and negative rates share
// the same error line.
TEST(ConversionForm, ConvertCollectsTheWrongValues)
{
    struct Case
    {
        const char *rate;
        const char *symbol;
        const char *errors; // empty when accepted
    };
    const Case cases[] = {
        {"166,386", "\x80", ""},
        {"0,5", "PTS", ""},
        {"0", "\x80", "- La tasa de conversión no es válida"},
        {"", "\x80", "- La tasa de conversión no es válida"},
        {"abc", "\x80", "- La tasa de conversión no es válida"},
        {"-2", "\x80", "- La tasa de conversión no es válida"},
        {"2", "", "- Símbolo monetario no introducido"},
        {"0", "", "- La tasa de conversión no es válida\r\n- Símbolo monetario no introducido"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        ScriptedMessages messages;
        const bool accepted
            = AcceptConversionForm({ConversionOperation::Divide, c.rate, c.symbol}, messages);
        // An empty errors text starts with its terminator, which marks the case as accepted.
        EXPECT_EQ(accepted, *c.errors == 0);
        if (accepted) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  QString::fromUtf8("La conversión de la cuenta no puede iniciarse"));
        EXPECT_EQ(messages.shown[0].detail, QString::fromUtf8(c.errors));
    }
}

TEST(ConversionForm, ListsAndBackupQuestion)
{
    EXPECT_EQ(ConversionOperationNames(),
              (QStringList{QStringLiteral("Dividir (/)"), QStringLiteral("Multiplicar (x)")}));
    EXPECT_EQ(ConversionSymbolChoices().join(u' '), QString::fromUtf8("€ F $ £"));
    // Four is also the length a converted account's symbol is cut to, so the proposed symbol fits
    // without loss.
    EXPECT_LE(RegionalCurrencySymbol().size(), 4u);

    ScriptedMessages messages;
    // One answer is queued for two questions: the first call takes the Yes, and the second, with
    // nothing left in the queue, ends as Cancel.
    messages.answers = {true};
    EXPECT_EQ(AskBackupBeforeConversion(messages), BackupAnswer::MakeCopy);
    EXPECT_EQ(AskBackupBeforeConversion(messages), BackupAnswer::Cancel);
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("La conversión de la cuenta será registrada de forma "
                                "automática,\res recomendable hacer una copia de seguridad de la "
                                "cuenta actual\rcon otro nombre antes de efectuar la "
                                "conversión.\r\r¿Desea realizar una copia de la cuenta ahora?"));
}

// 1000,00 / 166,386 is 6,0101..., stored as 6,01. The empty credit side stays empty instead of
// becoming a zero amount.
TEST_F(CurrencyConversionTest, PesetasDividedIntoEuros)
{
    add("1000,00", "");
    document.Cuenta.CURRENCYSTRING = "PTS";
    formatSettings().CurrencyString = "PTS";
    const EntryChange change = convert(ConversionOperation::Divide, "166,386", "\x80");

    EXPECT_EQ(document.Apuntes[0].DEBIT, "6,01");
    EXPECT_EQ(document.Apuntes[0].CREDIT, "");
    // 6,01 is 999,98 pesetas: less than a cent of euro is not worth an entry.
    EXPECT_EQ(document.Apuntes.count(), 1);
    EXPECT_EQ(change.entry, nullptr);
    // The balances need a sorted refresh even when no rounding entry was added, because the
    // amounts themselves changed.
    EXPECT_EQ(change.refresh, BalanceRefresh::Sorted);
    EXPECT_TRUE(document.AccountModified);
    EXPECT_EQ(document.Cuenta.CURRENCYSTRING.str(), "\x80");
    // Format takes its symbol from the global settings, so this shows that the new symbol reaches
    // formatted amounts as well as the account.
    EXPECT_EQ(Format("%.2m", {-6.01}), "-6,01 \x80");
    EXPECT_EQ(progress.maximum, 1);
    EXPECT_EQ(progress.position, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Information);
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("La conversión ha terminado. El programa puede haber insertado "
                                "una línea en la cuenta\rcon el fin de corregir los errores de "
                                "redondeo.\r\r"));
}

TEST_F(CurrencyConversionTest, RoundingEntryMakesUpTheLostCents)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<const char *, const char *>> entries; // debit, credit
        ConversionOperation operation;
        const char *rate;
        const char *converted; // the first entry's amount afterwards
        const char *debit;     // the rounding entry's; both empty: none
        const char *credit;
    };
    // In the first case each 1,00 becomes 0,33 and the sum 0,99, while the balance 3,00 / 3 is
    // 1,00: a credit of 0,01 is missing. In the third, 0,02 / 3 rounds up to 0,01, the sum is 0,03
    // against 0,02, and a debit of 0,01 takes the excess away. In the fourth, 0,01 x 0,6 rounds up
    // to 0,01, so 0,02 stands against 0,012, again one cent too high.
    const Case cases[] = {
        {"three incomes of 1,00 divided by 3",
         {{"", "1,00"}, {"", "1,00"}, {"", "1,00"}},
         ConversionOperation::Divide,
         "3",
         "0,33",
         "",
         "0,01"},
        {"three expenses of 1,00 divided by 3",
         {{"1,00", ""}, {"1,00", ""}, {"1,00", ""}},
         ConversionOperation::Divide,
         "3",
         "0,33",
         "0,01",
         ""},
        {"rounded up: the balance is too high",
         {{"", "0,02"}, {"", "0,02"}, {"", "0,02"}},
         ConversionOperation::Divide,
         "3",
         "0,01",
         "0,01",
         ""},
        {"multiplied",
         {{"", "0,01"}, {"", "0,01"}},
         ConversionOperation::Multiply,
         "0,6",
         "0,01",
         "0,01",
         ""},
        {"exact", {{"", "10,00"}, {"4,00", ""}}, ConversionOperation::Divide, "2", "5,00", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's document, so the old entries must go for Apuntes[0] and
        // the total to belong to this case.
        document.ClearEntries();
        messages.shown.clear();
        for (const auto &[debit, credit] : c.entries)
            add(debit, credit);
        double rate = 0;
        ASSERT_TRUE(TryStrToFloat(c.rate, rate));
        // The expected balance has to be worked out before the conversion, which overwrites the
        // amounts that total() adds up.
        const double expected = c.operation == ConversionOperation::Divide
                                    ? currencyToDouble(total()) / rate
                                    : currencyToDouble(total()) * rate;

        const EntryChange change = convert(c.operation, c.rate);
        const TApunte &first = document.Apuntes[0];
        EXPECT_EQ(first.DEBIT.empty() ? first.CREDIT : first.DEBIT, c.converted);
        const bool rounding = *c.debit || *c.credit;
        ASSERT_EQ(document.Apuntes.count(), int(c.entries.size()) + (rounding ? 1 : 0));
        if (rounding) {
            ASSERT_NE(change.entry, nullptr);
            const TApunte &entry = *change.entry;
            EXPECT_EQ(entry.DEBIT, c.debit);
            EXPECT_EQ(entry.CREDIT, c.credit);
            // The type is "Gasto" whichever side is filled, so a rounding entry that credits 0,01
            // carries it too.
            EXPECT_EQ(entry.TYPE, "Gasto");
            EXPECT_EQ(entry.TIERS, "Balanzo");
            EXPECT_EQ(entry.NOTES, ansi("Gestión de errores de redondeo"));
            EXPECT_EQ(entry.DATE, kToday);
            EXPECT_EQ(entry.DATEVALUE, kToday);
            EXPECT_EQ(entry.DATEP, NoDate);
            EXPECT_EQ(entry.SequenceNumber, int(c.entries.size()));
        } else {
            EXPECT_EQ(change.entry, nullptr);
        }
        // The new balance is the old one converted, to the cent.
        EXPECT_EQ(total(), doubleToCurrency(std::round(expected * 100) / 100));
    }
}

// Each amount halves to whole cents (12,34 to 6,17 and 0,02 to 0,01), so neither pass loses
// anything or adds a rounding entry. An odd amount such as 0,01 has no exact half in cents and
// would not fit this test.
TEST_F(CurrencyConversionTest, DividingThenMultiplyingRestoresEvenCents)
{
    add("12,34", "");
    add("", "1000,00");
    add("0,02", "");
    convert(ConversionOperation::Divide, "2");
    convert(ConversionOperation::Multiply, "2");
    EXPECT_EQ(document.Apuntes[0].DEBIT, "12,34");
    EXPECT_EQ(document.Apuntes[1].CREDIT, "1000,00");
    EXPECT_EQ(document.Apuntes[2].DEBIT, "0,02");
    EXPECT_EQ(document.Apuntes.count(), 3);
}

TEST_F(CurrencyConversionTest, EveryKindOfAmountIsConverted)
{
    // An entry whose amount does not parse keeps its text, unlike a scheduled or budgeted amount,
    // which becomes "0".
    add("abc", "");
    TApunte &split = add("1,00", "");
    // 0,50 / 3 rounds to 0,17 for each line, 0,34 together, but the entry is 0,33. The last line
    // gives up the cent and ends at 0,16.
    split.CAT = kSplitCategory;
    split.Splits = {{"Casa", "", "0,50"}, {"Ocio", "", "0,50"}};
    // The lines cover 3,00 of the 9,00, so they did not add up beforehand. The line is then just
    // converted to 1,00 and not stretched to fill the entry.
    TApunte &partial = add("9,00", "");
    partial.CAT = kSplitCategory;
    partial.Splits = {{"Casa", "", "3,00"}};
    TVencimiento &scheduled = document.Vencimientos.add();
    scheduled.MONTECH = "30,00";
    document.Vencimientos.add().MONTECH = "treinta";
    document.Vencimientos.add().MONTECH = "";
    TPresupuesto &budget = document.Presupuestos.add();
    budget.MONTBUD = "300,00";
    document.Presupuestos.add().MONTBUD = "x";
    document.Cuenta.SOLDEINITIAL = "-90,00";
    document.Cuenta.DECOUVERTAUTORISE = "500,00";
    document.Cuenta.MONTANTMAX = "";
    // With the countervalue switched on, the closing message gains a last sentence asking the user
    // to correct it. The rate in the next line must come through unchanged.
    document.Cuenta.CONTREVALEUR = true;
    document.Cuenta.CONTRETAUX = 166.386;

    convert(ConversionOperation::Divide, "3", "$US");

    EXPECT_EQ(document.Apuntes[0].DEBIT, "abc");
    EXPECT_EQ(document.Apuntes[1].DEBIT, "0,33");
    // The lines still make up their entry's amount.
    EXPECT_EQ(SplitTotal(document.Apuntes[1].Splits), doubleToCurrency(0.33));
    EXPECT_EQ(document.Apuntes[1].Splits[0].Amount.str(), "0,17");
    EXPECT_EQ(document.Apuntes[1].Splits[1].Amount.str(), "0,16");
    EXPECT_EQ(document.Apuntes[2].DEBIT, "3,00");
    EXPECT_EQ(document.Apuntes[2].Splits[0].Amount.str(), "1,00");
    EXPECT_EQ(document.Vencimientos[0].MONTECH, "10,00");
    EXPECT_EQ(document.Vencimientos[1].MONTECH, "0");
    EXPECT_EQ(document.Vencimientos[2].MONTECH, "");
    EXPECT_EQ(document.Presupuestos[0].MONTBUD, "100,00");
    EXPECT_EQ(document.Presupuestos[1].MONTBUD, "0");
    EXPECT_EQ(document.Cuenta.SOLDEINITIAL, "-30,00");
    EXPECT_EQ(document.Cuenta.DECOUVERTAUTORISE, "166,67");
    EXPECT_EQ(document.Cuenta.MONTANTMAX, "");
    // The countervalue is the user's to correct.
    EXPECT_DOUBLE_EQ(document.Cuenta.CONTRETAUX, 166.386);
    EXPECT_EQ(document.Cuenta.CURRENCYSTRING.str(), "$US");
    EXPECT_EQ(formatSettings().CurrencyString, "$US");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.endsWith(QString::fromUtf8(
        "\r\rPor favor corrija los parámetros incorrectos relativos al contra-valor.")));
}

// Five characters go in and four are kept, in the account and in the global settings alike. The
// rate of 1 leaves the amounts out of the question.
TEST_F(CurrencyConversionTest, SymbolIsCutToFourCharacters)
{
    add("2,00", "");
    convert(ConversionOperation::Multiply, "1", "DOLAR");
    EXPECT_EQ(document.Cuenta.CURRENCYSTRING.str(), "DOLA");
    EXPECT_EQ(formatSettings().CurrencyString, "DOLA");
}
