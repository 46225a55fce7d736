/*
 * Checks how the amount cells of a bank file turn into whole cents and then into the expense and
 * income texts of an account entry. ReadImportAmount works out the separators from the cell alone
 * and refuses text that could be read in two ways. CentsAmountText writes cents back with the
 * decimal separator in force. ImportRowAmounts joins both steps for a line, decides the side from
 * the sign and the column, and reports a message when a cell is refused.
 */
#include "exchange/ImportAmount.h"

#include "model/FormatSettings.h"

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

// Lies far outside the amounts in the table, so it can't be mistaken for an expected result.
constexpr std::int64_t kUnreadable = INT64_MIN;

struct AmountCase
{
    // Raw single-byte text as the bank file holds it: \x80 is the euro sign and \xA0 a no-break
    // space.
    const char *cell;
    std::int64_t cents; // kUnreadable when refused
};

} // namespace

TEST(ImportAmount, ReadsEachCellByItsOwnSeparators)
{
    // A single separator before exactly three digits groups thousands, so "1.234" is 123400 cents,
    // while before one or two digits it marks decimals, so "12,5" is 1250. "1234.567" fits
    // neither, as four digits precede the group. Only one sign and one currency mark may appear.
    // Literals such as "1\xA0" "234,56" are split because a hex escape would otherwise swallow the
    // digits after it.
    const AmountCase cases[] = {
        {"", 0},
        {"12", 1200},
        {"12,50", 1250},
        {"12.50", 1250},
        {"12,5", 1250},
        {"0.05", 5},
        {"1.234,56", 123456},
        {"1,234.56", 123456},
        {"1.234.567,89", 123456789},
        {"1,234,567.89", 123456789},
        {"1.234", 123400},
        {"1,234", 123400},
        {"1.234.567", 123456700},
        {"1 234,56", 123456},
        {"1\xA0"
         "234,56",
         123456},
        {"1'234.56", 123456},
        {"-12,50", -1250},
        {"+12,50", 1250},
        {"12,50-", -1250},
        {"(12.50)", -1250},
        {"( 1.234,56 )", -123456},
        {"- 12,50", -1250},
        {"-12,50 EUR", -1250},
        {"12,50\x80", 1250},
        {"\x80 -12,50", -1250},
        {"-\x80"
         "12,50",
         -1250},
        {"$1,234.56", 123456},
        {"USD 12.50", 1250},
        {"999.999.999.999,99", 99999999999999},
        {"000012,50", 1250},
        // Refused: more than one reading, or none.
        {"1.2345", kUnreadable},
        {"1,234,56", kUnreadable},
        {"12,345,6", kUnreadable},
        {"1234.567", kUnreadable},
        {"1.23.456", kUnreadable},
        {"1,234.567", kUnreadable},
        {"1.234 567,00", kUnreadable},
        {"12,", kUnreadable},
        {",50", kUnreadable},
        {"12..50", kUnreadable},
        {"--12", kUnreadable},
        {"-12-", kUnreadable},
        {"(-12)", kUnreadable},
        {"12+", kUnreadable},
        {"12 abc", kUnreadable},
        {"EURO 12", kUnreadable},
        {"12,50 eur", kUnreadable},
        {"\x80 12 EUR", kUnreadable},
        {"abc", kUnreadable},
        {"-", kUnreadable},
        {"1.000.000.000.000,00", kUnreadable},
        {"12/50", kUnreadable},
    };
    for (const AmountCase &c : cases) {
        SCOPED_TRACE(c.cell);
        // A value no row expects, so the empty cell passes only if the call really writes 0.
        std::int64_t cents = 42;
        const bool readable = ReadImportAmount(c.cell, cents);
        EXPECT_EQ(readable, c.cents != kUnreadable);
        if (readable) {
            EXPECT_EQ(cents, c.cents);
        }
    }
}

TEST(ImportAmount, TextAsTheAccountKeepsIt)
{
    EXPECT_EQ(CentsAmountText(123456), "1234,56");
    EXPECT_EQ(CentsAmountText(5), "0,05");
    // The sign is dropped, because an entry shows it by the side on which the amount stands.
    EXPECT_EQ(CentsAmountText(-1250), "12,50");
    EXPECT_EQ(CentsAmountText(99999999999999), "999999999999,99");
    TFormatSettings english = TFormatSettings::spanish();
    english.DecimalSeparator = '.';
    english.ThousandSeparator = ',';
    // Comes after the checks with a comma, since it changes the separator that CentsAmountText
    // uses.
    ScopedFormatSettings scoped(english);
    EXPECT_EQ(CentsAmountText(123456), "1234.56");
}

TEST(ImportAmount, SidesOfALine)
{
    struct Case
    {
        const char *name;
        const char *expenseCell;
        const char *incomeCell;
        // When true, both cells hold the same text and its sign picks the side. When false, each
        // column has its own side, except that a minus in Ingreso moves the amount to the
        // expenses.
        bool oneSignedColumn;
        const char *expense;
        const char *income;
    };
    // A zero amount gives an empty text, not "0,00". Two amounts on the same side are added: 5,00
    // in Gasto and -30,00 in Ingreso make an expense of 35,00.
    const Case cases[] = {
        {"signed column, minus is an expense", "-45,10", "-45,10", true, "45,10", ""},
        {"signed column, plain is an income", "45,10", "45,10", true, "", "45,10"},
        {"signed column in parentheses", "(45.10)", "(45.10)", true, "45,10", ""},
        {"signed column empty", "", "", true, "", ""},
        {"separate columns", "12,00", "", false, "12,00", ""},
        {"a minus in Gasto stays an expense", "-12,00", "", false, "12,00", ""},
        {"a minus in Ingreso books an expense", "", "-30,00", false, "30,00", ""},
        {"an income", "", "30,00", false, "", "30,00"},
        {"zero in the other column is no amount", "0,00", "30,00", false, "", "30,00"},
        {"both columns filled", "5,00", "30,00", false, "5,00", "30,00"},
        {"two expenses add up", "5,00", "-30,00", false, "35,00", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportAmounts amounts;
        QString error;
        // ASSERT ends the whole test at the first refused row, as its amounts would mean nothing.
        ASSERT_TRUE(
            ImportRowAmounts(c.expenseCell, c.incomeCell, c.oneSignedColumn, amounts, error));
        EXPECT_EQ(amounts.expense, c.expense);
        EXPECT_EQ(amounts.income, c.income);
        EXPECT_TRUE(error.isEmpty());
    }
}

TEST(ImportAmount, AnUnreadableCellRefusesTheLine)
{
    const QString expected
        = QString::fromUtf8("Importe no válido \"1,234,56\"\rImportación abandonada");
    ImportAmounts amounts;
    QString error;
    EXPECT_FALSE(ImportRowAmounts("1,234,56", "", false, amounts, error));
    EXPECT_EQ(error, expected);
    // Emptied before each call, so that a message left by the previous one can't satisfy the next
    // check.
    error.clear();
    EXPECT_FALSE(ImportRowAmounts("", "1,234,56", false, amounts, error));
    EXPECT_EQ(error, expected);
    error.clear();
    EXPECT_FALSE(ImportRowAmounts("1,234,56", "1,234,56", true, amounts, error));
    EXPECT_EQ(error, expected);
    EXPECT_EQ(InvalidAmountMessage("12 \x80x"),
              QString::fromUtf8("Importe no válido \"12 €x\"\rImportación abandonada"));
}

// Each cell is readable by itself, being the largest accepted amount. The minus in the second
// makes it an expense too, and the sum of 1.999.999.999.999,98 no longer fits, so the line is
// refused with a message.
TEST(ImportAmount, TwoLargestExpensesOverflowTheEntry)
{
    ImportAmounts amounts;
    QString error;
    EXPECT_FALSE(
        ImportRowAmounts("999.999.999.999,99", "-999.999.999.999,99", false, amounts, error));
    EXPECT_FALSE(error.isEmpty());
}
