/*
 * Reads the balances of a work folder's accounts and lays them out as rows with sums.
 * ReadBalanceLines makes one line per account, from the caller's values for the open one and from
 * the stored header for the others; BalanceRows then works on those lines alone and touches no
 * file. A line carries its money twice, as the text to show and as whole cents, and only the cents
 * are added up. Reading and writing amounts both depend on the current format settings.
 */
#include "analysis/AccountBalances.h"

#include "model/Cents.h"
#include "model/FormatSettings.h"
#include "model/Formats.h"
#include "storage/AccountFolder.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace balanzo {
namespace {

const AnsiString kAccountIndent(7, ' ');
const AnsiString kSubtotalDots(64, '.');
const AnsiString kTotalDots(67, '.');

std::int64_t toCents(double value)
{
    // Rounds instead of truncating: 0.29 * 100.0 is slightly under 29 in binary, and a plain cast
    // would give 28.
    return std::llround(value * 100.0);
}

// 0 for a text that is not a number, or one beyond any account's amounts.
std::int64_t balanceCents(std::string_view balanceText)
{
    double value = 0;
    // Written as a negated "<=" so that a NaN, which fails every comparison, is refused as well.
    if (!TryStrToFloat(KeepAmountChars(balanceText), value) || !(std::abs(value) <= kMaxAmount))
        return 0;
    return toCents(value);
}

AnsiString sumText(std::int64_t cents, const AnsiString &currency)
{
    return Format("%.2n ", {CentsValue(cents)}) + currency;
}

template<class T>
void addOnce(std::vector<T> &list, const T &value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

// A null group sums over all groups; a pointer to an empty text sums only the accounts without a
// group.
std::int64_t
sumOf(const std::vector<BalanceLine> &lines, const AnsiString *group, const AnsiString &currency)
{
    std::int64_t sum = 0;
    for (const BalanceLine &line : lines) {
        if ((!group || line.group == *group) && line.currency == currency)
            sum += line.cents;
    }
    return sum;
}

BalanceLine openAccountLine(const QString &name, const OpenAccountBalance &open)
{
    // "%m" takes its symbol from the format settings, so the account's own currency is put in
    // force while the text is made and the previous settings return with the scope.
    TFormatSettings settings = formatSettings();
    settings.CurrencyString = open.currency;
    const ScopedFormatSettings ownCurrency(settings);
    return {open.group,
            qstringToAnsi(name),
            Format("%m", {open.balance}),
            open.currency,
            toCents(open.balance)};
}

} // namespace

AnsiString BalanceCurrency(std::string_view balanceText)
{
    const char decimal = formatSettings().DecimalSeparator;
    size_t start = balanceText.size();
    // Walks back from the end: "-5,00EUR" passes R, U and E, stops at the 0 and gives "EUR". A
    // text without any stopping character is returned whole. The byte is unsigned because 0xA0
    // would be negative in a signed char and not match.
    while (start > 0) {
        const unsigned char c = static_cast<unsigned char>(balanceText[start - 1]);
        // Blanks: the space, the tab and the no-break space money texts use.
        if (c == ' ' || c == '\t' || c == 0xA0 || (c >= '0' && c <= '9') || c == '-'
            || c == static_cast<unsigned char>(decimal))
            break;
        --start;
    }
    return AnsiString(balanceText.substr(start));
}

std::vector<BalanceLine> ReadBalanceLines(const QString &workFolder,
                                          const std::optional<OpenAccountBalance> &open,
                                          const BalanceReading &reading)
{
    const QString openFile = open ? QFileInfo(open->path).canonicalFilePath() : QString();
    std::vector<BalanceLine> lines;
    for (const FolderAccount &account : ReadFolderSummaries(workFolder, reading.afterEachFile)) {
        // canonicalFilePath is empty for a file that does not exist, hence the check before
        // comparing. This case comes first so that the open account is listed even when its header
        // on disk cannot be read.
        if (!openFile.isEmpty() && QFileInfo(account.path).canonicalFilePath() == openFile) {
            lines.push_back(openAccountLine(account.name, *open));
        } else if (!account.summary) {
            if (reading.damaged)
                reading.damaged(account.name, account.error);
        } else if (account.summary->hasBalance) {
            const AnsiString &text = account.summary->solde;
            lines.push_back({account.summary->group,
                             qstringToAnsi(account.name),
                             text,
                             BalanceCurrency(text),
                             balanceCents(text)});
        }
    }
    return lines;
}

// Lines of 10 € in A, 5 $ in B and 2,50 € in A give ten rows: A with two accounts and a subtotal
// of 12,50 €, B with one account and 5,00 $, the blank row, then a total for € and one for $.
std::vector<BalanceRow> BalanceRows(const std::vector<BalanceLine> &lines)
{
    std::vector<AnsiString> groups;
    std::vector<AnsiString> currencies;
    for (const BalanceLine &line : lines) {
        addOnce(groups, line.group);
        addOnce(currencies, line.currency);
    }

    std::vector<BalanceRow> rows;
    for (const AnsiString &group : groups) {
        rows.push_back(
            {BalanceRowKind::Heading, group.empty() ? ansi(" Sin asociación ") : " " + group, {}});
        // Collected per group, so a group gets no zero subtotal for a currency only others use.
        std::vector<AnsiString> groupCurrencies;
        for (const BalanceLine &line : lines) {
            if (line.group != group)
                continue;
            rows.push_back({BalanceRowKind::Account, kAccountIndent + line.name, line.balanceText});
            addOnce(groupCurrencies, line.currency);
        }
        for (const AnsiString &currency : groupCurrencies)
            rows.push_back({BalanceRowKind::Subtotal,
                            "         SUBTOTAL en " + currency + " " + kSubtotalDots,
                            sumText(sumOf(lines, &group, currency), currency)});
    }
    if (rows.empty())
        return rows;
    rows.push_back({BalanceRowKind::Blank, {}, {}});
    // Summed again from the lines, not from the subtotals.
    for (const AnsiString &currency : currencies)
        rows.push_back({BalanceRowKind::Total,
                        "TOTAL GENERAL en " + currency + " " + kTotalDots,
                        sumText(sumOf(lines, nullptr, currency), currency)});
    return rows;
}

} // namespace balanzo
