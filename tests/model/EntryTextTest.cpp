// How an entry's fields read in grids and listings.
#include "model/EntryText.h"

#include <gtest/gtest.h>

namespace balanzo {
namespace {

// The euro sign as its single Windows-1252 byte, which ends the money texts under the Spanish
// settings.
const AnsiString kEuro = "\x80";

TEST(EntryTextTest, MoneyTexts)
{
    struct Case
    {
        const char *amount;
        AnsiString expected;
    };
    // The amount is stored as text and read before it is written. A text that is no number as a
    // whole counts as zero: "12,3x" gives 0,00 and not 12,30.
    const Case cases[] = {
        {"1200,00", "1.200,00 " + kEuro},
        {"1200", "1.200,00 " + kEuro},
        {"0,5", "0,50 " + kEuro},
        {"-35,20", "-35,20 " + kEuro},
        {"-1200,00", "-1.200,00 " + kEuro},
        {"1234567,89", "1.234.567,89 " + kEuro},
        {"", "0,00 " + kEuro},
        {"abc", "0,00 " + kEuro},
        {"12,3x", "0,00 " + kEuro},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MoneyText(c.amount), c.expected) << '"' << c.amount << '"';
}

TEST(EntryTextTest, EachMoneyColumnShowsItsOwnField)
{
    TApunte entry;
    // Debit, credit and balance all differ, so a column that reads its neighbour's field fails.
    entry.DEBIT = "10,00";
    entry.CREDIT = "20,00";
    // The balance is a number, unlike the two texts above; the extra 0.004 shows that it is
    // rounded to two decimals.
    entry.RunningBalance = 1500.004;
    EXPECT_EQ(EntryDebitText(entry), "10,00 " + kEuro);
    EXPECT_EQ(EntryCreditText(entry), "20,00 " + kEuro);
    EXPECT_EQ(EntryBalanceText(entry), "1.500,00 " + kEuro);

    entry.CREDIT = "";
    EXPECT_EQ(EntryCreditText(entry), "0,00 " + kEuro);

    TDesglose split;
    split.Amount = "3,5";
    EXPECT_EQ(SplitAmountText(split), "3,50 " + kEuro);
}

TEST(EntryTextTest, DateText)
{
    TApunte entry;
    entry.DATE = 41225;
    EXPECT_EQ(EntryDateText(entry), "12/11/2012");
    // An entry without a date shows an empty cell, not a date made from the marker value.
    entry.DATE = NoDate;
    EXPECT_EQ(EntryDateText(entry), "");
}

TEST(EntryTextTest, MarkLetter)
{
    struct Case
    {
        const char *mark;
        const char *letter;
    };
    // The stored mark is not the letter shown: "R" reads as "C", while "P" and an empty mark stay
    // as they are.
    for (const Case &c : {Case{"R", "C"}, Case{"P", "P"}, Case{"", ""}}) {
        TApunte entry;
        entry.P = c.mark;
        EXPECT_EQ(EntryMarkLetter(entry), c.letter) << '"' << c.mark << '"';
    }
}

} // namespace
} // namespace balanzo
