/*
 * Checks the rules for dividing an entry's amount over several category lines, at the three points
 * where they apply: while the list of lines is edited, when one line is accepted, and when the
 * entry is saved. Amounts are fixed-point integers and only the stored lines hold text, so totals
 * are worked out by reading the texts back. The checks differ in strictness: accepting the list
 * refuses a part split, while saving lets it through and drops lines that exceed the amount.
 * Messages go to a scripted double that records what was shown and supplies the answers.
 */
#include "engine/SplitRules.h"

#include "model/FixedTexts.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// A Currency counts ten-thousandths of a unit, so one cent is 100 of them: cents(1234) is 123400
// and reads as 12,34.
constexpr Currency cents(std::int64_t value)
{
    return value * 100;
}

// Fills a line as it might come from a file, without the cleaning and formatting of MakeSplitLine,
// so that unreadable amounts such as "abc" can be tested.
TDesglose line(const char *category, const char *amount, const char *subcategory = "")
{
    TDesglose result;
    result.Category = category;
    result.Subcategory = subcategory;
    result.Amount = amount;
    return result;
}

// Names the lines A, B, C and so on, which is already the list's sort order, so the lines stay in
// the order of the amounts. The temporary string lives until line() has returned, which keeps its
// c_str() valid.
std::vector<TDesglose> lines(std::vector<const char *> amounts)
{
    std::vector<TDesglose> result;
    char category = 'A';
    for (const char *amount : amounts)
        result.push_back(line(std::string(1, category++).c_str(), amount));
    return result;
}

// Each category is followed by a space, the last one too, so the expected texts end in a space.
std::string categories(const SplitList &list)
{
    std::string text;
    for (const TDesglose &each : list.lines())
        text += ansiToUtf8(each.Category.str()) + ' ';
    return text;
}

const char *const kHeading = "Este desglose no puede validarse";

} // namespace

// amount is what the entry has to divide and total is what its lines add up to; the expected
// remainder is the difference of the two.
struct TotalsCase
{
    const char *name;
    std::vector<const char *> amounts;
    Currency amount;
    Currency total;
    const char *remainingText;
    bool canAdd;
};

TEST(SplitTotals, SumInFixedPointAndGiveTheRemainder)
{
    // Ten times 0,1 tells integers from floating point: 10 x 1000 is exactly 10000, whereas ten
    // additions of the double 0.1 stop just short of 1.
    const TotalsCase cases[] = {
        {"tenths add up exactly", {"0,10", "0,20"}, cents(30), cents(30), "0,00", false},
        {"ten tenths make one",
         {"0,1", "0,1", "0,1", "0,1", "0,1", "0,1", "0,1", "0,1", "0,1", "0,1"},
         cents(100),
         cents(100),
         "0,00",
         false},
        {"part split", {"12,50", "7,25"}, cents(5000), cents(1975), "30,25", true},
        {"unreadable and empty texts add nothing",
         {"12,50", "abc", ""},
         cents(2000),
         cents(1250),
         "7,50",
         true},
        {"negative line", {"30,00", "-5,00"}, cents(3000), cents(2500), "5,00", true},
        {"over split", {"60,00", "50,00"}, cents(10000), cents(11000), "-10,00", false},
        {"no lines", {}, cents(10000), 0, "100,00", true},
    };
    for (const TotalsCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TDesglose> split = lines(c.amounts);
        EXPECT_EQ(SplitTotal(split), c.total);
        const SplitList list(c.amount, split);
        EXPECT_EQ(list.total(), c.total);
        // The remainder may go below zero: lines of 60,00 and 50,00 against 100,00 leave -10,00,
        // and then no further line can be added.
        EXPECT_EQ(list.remaining(), c.amount - c.total);
        EXPECT_EQ(list.remainingText(), c.remainingText);
        EXPECT_EQ(list.canAdd(), c.canAdd);
    }
}

TEST(SplitTotals, AmountShownWithTwoDecimals)
{
    // 123400 + 50 is 12,345, and the half cent is rounded up to 12,35.
    EXPECT_EQ(SplitList(cents(1234) + 50, {}).amountText(), "12,35");
    // The whole part is zero here, so the minus sign has to come from the amount itself and not
    // from that part.
    EXPECT_EQ(SplitList(-cents(5), {}).amountText(), "-0,05");
}

TEST(SplitLine, StoredCleanedCutAndWithTwoDecimals)
{
    // The characters ; | < and > each turn into one space. The amount is one ten-thousandth above
    // 12,50 and is stored rounded to two decimals.
    const TDesglose made = MakeSplitLine("Casa;Luz|x",
                                         "Agua<fr\xED"
                                         "a>",
                                         cents(1250) + 1);
    EXPECT_EQ(made.Category.str(), "Casa Luz x");
    // The literal is split after \xED so that the following a is not taken as another digit of the
    // escape.
    EXPECT_EQ(made.Subcategory.str(),
              "Agua fr\xED"
              "a ");
    EXPECT_EQ(made.Amount.str(), "12,50");

    const TDesglose longOne = MakeSplitLine(std::string(40, 'c'), std::string(35, 's'), cents(1));
    EXPECT_EQ(longOne.Category.size(), 30u);
    EXPECT_EQ(longOne.Subcategory.size(), 30u);
    // Written out, this amount needs at least 17 characters, 14 digits before the comma and 3
    // after, and the field keeps 15. Multiplied by 100 it still fits in 64 bits.
    EXPECT_EQ(MakeSplitLine("A", "", cents(1234567890123456)).Amount.size(), 15u);
}

TEST(SplitList, KeepsTheLinesInTheListOrder)
{
    // The order ignores letter case and falls back on the subcategory: casa with Agua comes before
    // Casa with Luz, and ocio is last although it was given first.
    SplitList list(cents(100),
                   {line("ocio", "1"), line("Casa", "1", "Luz"), line("casa", "1", "Agua")});
    EXPECT_EQ(categories(list), "casa Casa ocio ");
    EXPECT_EQ(list.lines()[0].Subcategory.str(), "Agua");

    // add returns the index at which the sorted line landed. The three lines already exceed the
    // amount of 1,00, so add itself does not check the remainder; callers have canAdd for that.
    EXPECT_EQ(list.add("Banco", "", cents(10)), 0);
    EXPECT_EQ(list.add("Viajes", "", cents(10)), 4);
    EXPECT_EQ(categories(list), "Banco casa Casa ocio Viajes ");
}

TEST(SplitList, AddingTheRemainderSplitsTheWholeAmount)
{
    SplitList list(cents(30), {});
    EXPECT_TRUE(list.canAdd());
    list.add("Casa", "Luz", cents(10));
    EXPECT_EQ(list.remaining(), cents(20));
    // The remainder of 0,20 goes straight back in as the amount of the next line, which must bring
    // it to exactly zero for the list to be accepted.
    list.add("Ocio", "", list.remaining());
    EXPECT_EQ(list.remaining(), 0);
    EXPECT_FALSE(list.canAdd());
    ScriptedMessages messages;
    EXPECT_TRUE(list.accept(messages));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(SplitList, ChangedLineCountsAsNothingUntilTheFormCloses)
{
    SplitList list(cents(10000), {line("Casa", "60,00"), line("Ocio", "40,00")});
    ASSERT_EQ(list.remaining(), 0);

    list.beginChange(0);
    EXPECT_EQ(list.changing(), 0);
    EXPECT_EQ(list.remaining(), cents(6000));
    EXPECT_TRUE(list.canAdd());
    list.cancelChange();
    EXPECT_EQ(list.remaining(), 0);
    EXPECT_EQ(list.lines()[0].Amount.str(), "60,00");

    list.beginChange(0);
    // Returns the new index: renamed to Viajes, the line moves behind Ocio, from 0 to 1. Any index
    // kept from before the change is out of date.
    EXPECT_EQ(list.finishChange("Viajes", "Tren", cents(5500)), 1);
    EXPECT_EQ(list.changing(), -1);
    EXPECT_EQ(categories(list), "Ocio Viajes ");
    EXPECT_EQ(list.lines()[1].Subcategory.str(), "Tren");
    EXPECT_EQ(list.lines()[1].Amount.str(), "55,00");
    // 100,00 less the 40,00 of Ocio and the new 55,00 leaves 5,00.
    EXPECT_EQ(list.remaining(), cents(500));

    list.beginChange(7); // no such line: nothing is being changed
    EXPECT_EQ(list.changing(), -1);
    // With no change under way the values are dropped and -1 comes back; no line is added in their
    // place.
    EXPECT_EQ(list.finishChange("X", "", cents(1)), -1);
    EXPECT_EQ(list.lines().size(), 2u);
}

TEST(SplitList, RemovingAsksFirst)
{
    SplitList list(cents(10000), {line("Casa", "60,00"), line("Ocio", "40,00")});
    ScriptedMessages messages;

    // -1 stands for no selection. It gets a notice and no question, so no scripted answer is
    // needed yet.
    EXPECT_FALSE(list.remove(-1, messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("Ningún elemento seleccionado"));
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Information);

    messages.answers = {false};
    EXPECT_FALSE(list.remove(1, messages));
    EXPECT_EQ(list.lines().size(), 2u);
    // The messages are not cleared between the steps, so the question comes second, after the
    // notice about the selection.
    EXPECT_EQ(messages.shown[1].text,
              QString::fromUtf8("¿Está seguro/a de querer eliminar este elemento?"));

    messages.answers = {true};
    EXPECT_TRUE(list.remove(1, messages));
    EXPECT_EQ(categories(list), "Casa ");
    EXPECT_EQ(list.remaining(), cents(4000));
}

// Only a remainder above zero is refused: 0,29 of 0,30 fails by one cent, while 0,40 of 0,30
// passes. An empty list has its own error.
TEST(SplitList, AcceptRefusesAnEmptyOrPartSplitList)
{
    struct Case
    {
        const char *name;
        std::vector<const char *> amounts;
        Currency amount;
        const char *error; // nullptr when accepted
    } const cases[] = {
        {"empty", {}, cents(10), "- La lista de desgloses está vacía"},
        {"part split", {"0,10", "0,19"}, cents(30), "- El total del importe no está desglosado"},
        {"whole amount", {"0,10", "0,20"}, cents(30), nullptr},
        {"more than the amount", {"0,10", "0,30"}, cents(30), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        const SplitList list(c.amount, lines(c.amounts));
        EXPECT_EQ(list.accept(messages), c.error == nullptr);
        if (c.error == nullptr) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        // kind is the name of the message call that was used. The heading goes into the text and
        // the list of errors into the detail.
        EXPECT_EQ(messages.shown[0].kind, QStringLiteral("ShowErrors"));
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(kHeading));
        EXPECT_EQ(messages.shown[0].detail, QString::fromUtf8(c.error));
    }
}

TEST(SplitLineForm, CaptionTellsWhatIsLeft)
{
    // The caption is single-byte text and is converted here because of the euro sign. The amount
    // is shown with a point for the thousands.
    EXPECT_EQ(ansiToUtf8(SplitLineCaption(cents(125050))), "Importe pendiente: 1.250,50 €");
    EXPECT_EQ(SplitLineCaption(0), "Saldo correcto");
    // A remainder below zero gets the same caption as none at all, since nothing is left to divide
    // in either case.
    EXPECT_EQ(SplitLineCaption(-cents(1)), "Saldo correcto");
}

TEST(SplitLineForm, AcceptChecksCategoryAndRemainder)
{
    // The remainder is 0,30 in every case. cents(30) + 100 is one cent above it, the smallest
    // excess in cents; equal to the remainder is still accepted.
    struct Case
    {
        const char *name;
        const char *category;
        Currency amount;
        const char *errors; // empty when accepted
    } const cases[] = {
        {"amount equal to the remainder", "Casa", cents(30), ""},
        {"lower amount", "Casa", cents(29), ""},
        {"blank category", "   ", cents(10), "- Categoría no introducida"},
        {"over the remainder",
         "Casa",
         cents(30) + 100,
         "- El importe no es inferior o igual al resto a desglosar"},
        {"both",
         "",
         cents(31),
         "- Categoría no introducida\r\n- El importe no es inferior o igual al resto a "
         "desglosar"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        const bool accepted = AcceptSplitLine(c.category, c.amount, cents(30), messages);
        EXPECT_EQ(accepted, *c.errors == '\0');
        if (accepted) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(kHeading));
        // Both errors arrive in one message, joined by a carriage return and line feed, with the
        // category first.
        EXPECT_EQ(messages.shown[0].detail, QString::fromUtf8(c.errors));
    }
}

struct CheckCase
{
    const char *name;
    Currency amount;
    bool transfer;
    std::vector<const char *> amounts;
    bool kept;
    MessageKind kind;  // of the box, when one is shown
    const char *shown; // UTF-8, nullptr for no box
};

TEST(CheckSplits, KeepsOrDropsTheLinesOnSave)
{
    // 12,50 + 7,50 = 20,00 is dropped against 19,99, one cent too much. For a negative amount the
    // comparison keeps its sign, so 5,00 counts as more than -10,00. Without lines the marker
    // category is removed silently.
    const CheckCase cases[] = {
        {"whole amount split",
         cents(30),
         false,
         {"0,10", "0,20"},
         true,
         MessageKind::Plain,
         nullptr},
        {"part split is accepted",
         cents(10000),
         false,
         {"10,00"},
         true,
         MessageKind::Plain,
         nullptr},
        {"no amount",
         0,
         false,
         {"10,00"},
         false,
         MessageKind::Information,
         "Esta operación no tiene importe,\reste registro se registrará sin dsglose."},
        {"transfer",
         cents(10000),
         true,
         {"10,00"},
         false,
         MessageKind::Warning,
         "No es posible desglosar una operación relacionada con otra cuenta,\reste registro se "
         "registrará sin dsglose."},
        {"amount lowered below the lines",
         cents(1999),
         false,
         {"12,50", "7,50"},
         false,
         MessageKind::Information,
         "El importe desglosado de esta operación [20,00] es superior al importe total "
         "[19,99]\reste registro se registrará sin dsglose."},
        {"negative amount",
         -cents(1000),
         false,
         {"5,00"},
         false,
         MessageKind::Information,
         "El importe desglosado de esta operación [5,00] es superior al importe total "
         "[-10,00]\reste registro se registrará sin dsglose."},
        {"no lines", cents(10000), false, {}, false, MessageKind::Plain, nullptr},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        // CheckSplits changes both the category and the lines it is given, so each case needs
        // fresh ones.
        AnsiString category = kSplitCategory;
        std::vector<TDesglose> split = lines(c.amounts);
        EXPECT_EQ(CheckSplits(c.amount, c.transfer, category, split, messages), c.kept);
        // The marker and the lines stay or go together. An entry keeping the marker without lines,
        // or lines without the marker, would contradict itself.
        if (c.kept) {
            EXPECT_EQ(category, kSplitCategory);
            EXPECT_EQ(split.size(), c.amounts.size());
        } else {
            EXPECT_EQ(category, "");
            EXPECT_TRUE(split.empty());
        }
        if (c.shown == nullptr) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, QStringLiteral("MessageBox"));
        EXPECT_EQ(messages.shown[0].boxKind, c.kind);
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.shown));
    }
}
