// Check digits of the Spanish bank account code (CCC).
#include "model/BankCode.h"

#include <gtest/gtest.h>

namespace balanzo {
namespace {

// Bank + branch digits are weighted 4 8 5 10 9 7 3 6, the account number's
// 1 2 4 8 5 10 9 7 3 6; r = sum mod 11 gives 0 for r = 0, 1 for r = 1,
// otherwise 11 - r.
//
// 2100 0418 45 0200051332, by hand:
//   2*4 + 1*8 + 0*5 + 0*10 + 0*9 + 4*7 + 1*3 + 8*6 = 95, 95 mod 11 = 7, 11 - 7 = 4
//   0*1 + 2*2 + 0*4 + 0*8 + 0*5 + 5*10 + 1*9 + 3*7 + 3*3 + 2*6 = 105,
//   105 mod 11 = 6, 11 - 6 = 5
TEST(BankCodeTest, ComputesTheCheckDigits)
{
    struct Case
    {
        const char *bank;
        const char *branch;
        const char *account;
        const char *digits;
        const char *why;
    };
    // The rows with a single nonzero digit reach one weight at a time, including the special
    // remainders 0 and 1. A letter clears only its own half of the code: "21A0" makes the first
    // digit 0 and leaves the account's 5, while "02000X1332" keeps the 4 and makes the second
    // digit 0.
    const Case cases[] = {
        {"2100", "0418", "0200051332", "45", "worked out above"},
        {" 2100 ", "418", "200051332", "45", "trimmed and padded with zeros"},
        {"0000", "0000", "0000000000", "00", "r = 0 both"},
        {"0000", "0002", "1000000000", "11", "2*6 = 12, r = 1; 1*1, r = 1"},
        {"0001", "0000", "0100000000", "19", "1*10, r = 10 -> 1; 1*2, r = 2 -> 9"},
        {"1000", "0000", "0000000001", "75", "1*4, r = 4 -> 7; 1*6, r = 6 -> 5"},
        {"0000", "0000", "0000010000", "01", "account 1*10, r = 10 -> 1"},
        {"21A0", "0418", "0200051332", "05", "letter in the bank: bank and branch are zeros"},
        {"2100", "04B8", "0200051332", "05", "letter in the branch: bank and branch are zeros"},
        {"2100", "0418", "02000X1332", "40", "letter in the account: account is zeros"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComputeCCCDigits(c.bank, c.branch, c.account), c.digits) << c.why;
}

TEST(BankCodeTest, ValidatesTheWholeCode)
{
    // The answers below are expected under "ES". ASSERT ends the test here, so another language
    // gives this one failure instead of a list of misleading ones.
    ASSERT_EQ(LanguageCode(), "ES");
    struct Case
    {
        const char *bank;
        const char *branch;
        const char *dc;
        const char *account;
        bool valid;
        const char *why;
    };
    // Four empty fields are valid, but a code with only some of them filled in is not. The
    // mistyped branch "0419" adds 6 to the sum of 95: 101 mod 11 = 2 gives the digit 9, so the 4
    // no longer fits. The rows with "21A0" follow the rule of the test above: the letter turns the
    // first digit into 0, which makes "05" the accepted pair.
    const Case cases[] = {
        {"", "", "", "", true, "nothing typed"},
        {"2100", "0418", "45", "0200051332", true, "known good code"},
        {"2100", "0418", "44", "0200051332", false, "wrong second digit"},
        {"2100", "0418", "54", "0200051332", false, "digits swapped"},
        {"2100", "0419", "45", "0200051332", false, "branch mistyped"},
        {"", "", "", "0200051332", false, "only the account number"},
        {"2100", "0418", "", "0200051332", false, "check digits missing"},
        {"2100", "", "45", "0200051332", false, "branch missing"},
        {"21A0", "0418", "05", "0200051332", true, "letter in the bank: first digit 0"},
        {"21A0", "0418", "45", "0200051332", false, "letter in the bank: 4 is wrong"},
    };
    // The reason is printed with a failure, as the values alone do not tell which rule a row
    // stands for.
    for (const Case &c : cases)
        EXPECT_EQ(ValidateCCC(c.bank, c.branch, c.dc, c.account), c.valid) << c.why;
}

} // namespace
} // namespace balanzo
