// "Saldo multi cuentas": every account of the work folder with its balance,
// by group, with subtotals per group and currency and grand totals per
// currency, as plain rows for the window to draw and print.
//
// The accounts are taken in the account lists' order. Other accounts give
// the balance their header stores, and only when they share it; the open
// account gives its current balance under its own currency. Sums are kept
// in whole cents.
#pragma once

#include "model/AnsiText.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace balanzo {

// One account of the list.
struct BalanceLine
{
    AnsiString group; // empty: none
    AnsiString name;  // the file name without its extension
    AnsiString balanceText;
    AnsiString currency;
    std::int64_t cents = 0; // 0 when the text is not a number
};

// The open account as the window knows it: its file, header and current
// balance.
struct OpenAccountBalance
{
    QString path;
    AnsiString group;
    AnsiString currency; // its CURRENCYSTRING
    double balance = 0;
};

struct BalanceReading
{
    // A file whose header could not be read: it is left out of the list.
    // The account's name and why (UTF-8 text for the user).
    std::function<void(const QString &name, const QString &reason)> damaged;
    // After every file, so a window can stay alive while a large folder is
    // read.
    std::function<void()> afterEachFile;
};

// The symbol a balance text ends with: what follows its last blank, digit,
// "-" or decimal separator ("1.234,56 €" gives "€", "€ 10,00" nothing).
AnsiString BalanceCurrency(std::string_view balanceText);

// The accounts of the work folder that show a balance, in the lists' order.
// The open account is known by its file (links and "." resolved) and is
// listed whatever its header says about sharing its balance.
std::vector<BalanceLine> ReadBalanceLines(const QString &workFolder,
                                          const std::optional<OpenAccountBalance> &open,
                                          const BalanceReading &reading = {});

enum class BalanceRowKind { Heading, Account, Subtotal, Blank, Total };

struct BalanceRow
{
    BalanceRowKind kind = BalanceRowKind::Blank;
    AnsiString text;    // the "Cuentas" column
    AnsiString balance; // the "Saldos" column
};

// Each group in order of first appearance: its heading (" Sin asociación "
// for the accounts without a group), its accounts, then one subtotal per
// currency of the group. When there is any account, an empty row and one
// grand total per currency follow.
std::vector<BalanceRow> BalanceRows(const std::vector<BalanceLine> &lines);

} // namespace balanzo
