/*
 * Reads amount cells into whole cents and turns the cells of one line into the expense and income
 * texts of the account. ReadImportAmount strips blanks, sign and currency from both ends, then
 * readNumber has to account for each character left. ImportRowAmounts picks the side from the
 * column and the sign and writes it through CentsAmountText. Amounts stay integers all the way, so
 * nothing is rounded.
 */
#include "exchange/ImportAmount.h"

#include "model/Formats.h"

#include <algorithm>
#include <cstdlib>

namespace balanzo {

namespace {

constexpr char kNoBreakSpace = '\xA0';
// 999999999999.99, the most that twelve whole digits and two decimals can hold.
constexpr std::int64_t kMaxCents = 99999999999999;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Currency codes are ISO 4217's: three capital letters.
bool isCodeLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool isBlank(char c)
{
    return c == ' ' || c == kNoBreakSpace || c == '\t';
}

bool isGroupingChar(char c)
{
    return c == '.' || c == ',' || c == ' ' || c == kNoBreakSpace || c == '\'';
}

// Single bytes of Windows-1252 (the euro is 0x80 there), so cells have to arrive in that code page
// and not as UTF-8.
bool isCurrencySymbol(char c)
{
    return c == '\x80' || c == '$' || c == '\xA3' || c == '\xA5';
}

// The length of a currency symbol or code at the front of
// `text` (from the back when `atEnd`), or 0.
size_t currencyLength(std::string_view text, bool atEnd)
{
    if (text.empty())
        return 0;
    if (isCurrencySymbol(atEnd ? text.back() : text.front()))
        return 1;
    size_t letters = 0;
    if (atEnd) {
        while (letters < text.size() && isCodeLetter(text[text.size() - 1 - letters]))
            ++letters;
    } else {
        while (letters < text.size() && isCodeLetter(text[letters]))
            ++letters;
    }
    // The whole run of capitals is counted first, so a longer word such as "EURO" is no code, not
    // a code plus a stray letter.
    return letters == 3 ? 3 : 0;
}

// The whole part: digits, grouped or not.
bool readWholePart(std::string_view text, std::int64_t &value)
{
    if (text.empty() || !isDigit(text.front()) || !isDigit(text.back()))
        return false;
    char grouping = 0;
    size_t groupLength = 0;
    bool firstGroup = true;
    int digits = 0;
    value = 0;
    for (const char c : text) {
        if (isDigit(c)) {
            ++groupLength;
            // Leading zeros do not count towards the twelve digits: "000123" counts three. The
            // limit also keeps value far from overflowing.
            if (value != 0 || c != '0')
                ++digits;
            if (digits > 12)
                return false;
            value = value * 10 + (c - '0');
            continue;
        }
        if (!isGroupingChar(c) || (grouping != 0 && c != grouping) || groupLength == 0)
            return false;
        // The first group may have one to three digits, later ones exactly three: "1.234.567"
        // passes, "1234.567" does not.
        if (firstGroup ? groupLength > 3 : groupLength != 3)
            return false;
        grouping = c;
        firstGroup = false;
        groupLength = 0;
    }
    // The last group has no separator after it, so its length is checked here; "1.234.56" fails on
    // its final two digits.
    return firstGroup || groupLength == 3;
}

// "1.234,56" splits at the comma into 1234 units and 56, giving 123456 cents. "1.234" has three
// digits after its separator, so it stays whole and gives 123400.
bool readNumber(std::string_view text, std::int64_t &cents)
{
    const size_t last = text.find_last_of(".,");
    std::string_view whole = text;
    std::string_view decimals;
    if (last != std::string_view::npos) {
        const std::string_view after = text.substr(last + 1);
        const bool once = std::count(text.begin(), text.end(), text[last]) == 1;
        if (once && (after.size() == 1 || after.size() == 2)
            && std::all_of(after.begin(), after.end(), isDigit)) {
            whole = text.substr(0, last);
            decimals = after;
            if (whole.find(text[last]) != std::string_view::npos)
                return false;
        }
    }
    std::int64_t units = 0;
    if (!readWholePart(whole, units))
        return false;
    std::int64_t fraction = 0;
    for (const char c : decimals)
        fraction = fraction * 10 + (c - '0');
    // A single decimal is tenths: "12,5" is 1250 cents.
    if (decimals.size() == 1)
        fraction *= 10;
    cents = units * 100 + fraction;
    return cents <= kMaxCents;
}

} // namespace

bool ReadImportAmount(std::string_view cell, std::int64_t &cents)
{
    std::string_view text = cell;
    const auto trimBlanks = [&text] {
        while (!text.empty() && isBlank(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && isBlank(text.back()))
            text.remove_suffix(1);
    };
    trimBlanks();
    cents = 0;
    if (text.empty())
        return true;
    int signs = 0;
    bool negative = false;
    // Parentheses count as a sign, so "(-12)" has two and is refused. They must enclose the whole
    // cell: "(12.50) EUR" is refused too.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        ++signs;
        negative = true;
        text = text.substr(1, text.size() - 2);
        trimBlanks();
    }
    bool currency = false;
    // Front first, then back, with the sign count and the currency flag shared by both ends.
    // "-12,50 EUR" loses "-", then "EUR" and the blank, and leaves "12,50"; a second currency
    // stays in the text and makes readNumber fail.
    for (bool atEnd : {false, true}) {
        for (;;) {
            if (text.empty())
                break;
            const char c = atEnd ? text.back() : text.front();
            size_t length = 0;
            if (c == '-' || (c == '+' && !atEnd)) {
                ++signs;
                negative = negative || c == '-';
                length = 1;
            } else if (isBlank(c)) {
                length = 1;
            } else if (!currency && (length = currencyLength(text, atEnd)) > 0) {
                currency = true;
            } else {
                break;
            }
            if (atEnd)
                text.remove_suffix(length);
            else
                text.remove_prefix(length);
        }
    }
    // A cell with just a sign or a currency is empty by now and readNumber refuses it, while a
    // blank cell was taken as 0 above.
    if (signs > 1 || !readNumber(text, cents))
        return false;
    if (negative)
        cents = -cents;
    return true;
}

AnsiString CentsAmountText(std::int64_t cents)
{
    const std::int64_t magnitude = std::abs(cents);
    AnsiString text = std::to_string(magnitude / 100);
    text += formatSettings().DecimalSeparator;
    // The two decimals are written one by one to keep their zeros: 5 cents gives "0", the
    // separator, "0" and "5".
    text += char('0' + magnitude % 100 / 10);
    text += char('0' + magnitude % 10);
    return text;
}

bool ImportRowAmounts(std::string_view expenseCell,
                      std::string_view incomeCell,
                      bool oneSignedColumn,
                      ImportAmounts &amounts,
                      QString &error)
{
    amounts = {};
    std::int64_t expense = 0;
    if (!ReadImportAmount(expenseCell, expense)) {
        error = InvalidAmountMessage(expenseCell);
        return false;
    }
    std::int64_t income = 0;
    if (oneSignedColumn) {
        income = expense;
        expense = 0;
    } else if (!ReadImportAmount(incomeCell, income)) {
        error = InvalidAmountMessage(incomeCell);
        return false;
    }
    std::int64_t debit = std::abs(expense);
    std::int64_t credit = 0;
    // A negative income is added to the expense: 10.00 in one column and -2.50 in the other give a
    // debit of 12.50. This branch also serves the single signed column, whose amount was moved to
    // income.
    if (income < 0)
        debit -= income;
    else
        credit = income;
    // Two amounts within the limit can add up to more than it.
    if (debit > kMaxCents) {
        error = InvalidAmountMessage(incomeCell);
        return false;
    }
    if (debit != 0)
        amounts.expense = CentsAmountText(debit);
    if (credit != 0)
        amounts.income = CentsAmountText(credit);
    return true;
}

QString InvalidAmountMessage(std::string_view cell)
{
    return QString::fromUtf8("Importe no válido \"") + ansiToQString(cell)
           + QString::fromUtf8("\"\rImportación abandonada");
}

} // namespace balanzo
