/*
 * Computes and verifies the two check digits of an account code. The groups are first brought to
 * fixed-width digit strings by readDigits(), then checkDigit() weighs each string, once for bank
 * and branch together and once for the account. ValidateCCC() handles empty fields itself and
 * compares the rest with the computed pair.
 */
#include "model/BankCode.h"

#include <array>

namespace balanzo {
namespace {

// The text trimmed and read as a number, written with `width` digits; false
// when it is not a number that fits.
bool readDigits(std::string_view text, size_t width, std::string &digits)
{
    text = trimmed(text);
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    // Leading zeros go before the width test, so "00012" fits in 4 digits and comes out as "0012".
    while (text.size() > 1 && text[0] == '0')
        text.remove_prefix(1);
    if (text.size() > width)
        return false;
    digits += std::string(width - text.size(), '0');
    digits += text;
    return true;
}

// The weights must be at least as many as the digits. Digits 00000012 with the bank weights sum
// 1*3 + 2*6 = 15, remainder 4, so the digit is 7. Remainder 1 would give 10, which is not one
// digit, and becomes 1.
char checkDigit(const std::string &digits, const int *weights)
{
    int sum = 0;
    for (size_t i = 0; i < digits.size(); ++i)
        sum += (digits[i] - '0') * weights[i];
    const int r = sum % 11;
    const int digit = r == 0 ? 0 : r == 1 ? 1 : 11 - r;
    return char('0' + digit);
}

} // namespace

AnsiString LanguageCode()
{
    return "ES";
}

AnsiString
ComputeCCCDigits(std::string_view bank, std::string_view branch, std::string_view account)
{
    static constexpr int kBankWeights[] = {4, 8, 5, 10, 9, 7, 3, 6};
    static constexpr int kAccountWeights[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    // A group that does not read as numbers counts as all zeros.
    std::string bankBranch;
    // readDigits() appends, so a good bank may already be in the string when the branch fails; the
    // whole string is replaced.
    if (!readDigits(bank, 4, bankBranch) || !readDigits(branch, 4, bankBranch))
        bankBranch = std::string(8, '0');
    std::string accountDigits;
    if (!readDigits(account, 10, accountDigits))
        accountDigits = std::string(10, '0');
    AnsiString result;
    result += checkDigit(bankBranch, kBankWeights);
    result += checkDigit(accountDigits, kAccountWeights);
    return result;
}

bool ValidateCCC(std::string_view bank,
                 std::string_view branch,
                 std::string_view checkDigits,
                 std::string_view account)
{
    if (LanguageCode() == "MX")
        return true;
    const std::array<std::string_view, 4> fields{bank, branch, checkDigits, account};
    bool allEmpty = true;
    bool allFilled = true;
    for (auto field : fields) {
        allEmpty = allEmpty && field.empty();
        allFilled = allFilled && !field.empty();
    }
    if (allEmpty)
        return true;
    // A partly filled code is refused. The check digits are compared as text, so blanks around
    // them make them differ.
    return allFilled && checkDigits == ComputeCCCDigits(bank, branch, account);
}

} // namespace balanzo
