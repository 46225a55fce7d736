// What the welcome screen shows without opening any account: the accounts of
// the work folder by group with their balances (read from each file's
// header only), the notes whose reminder is near, and the balance chart's
// bars.
#pragma once

#include "model/DataObject.h"
#include "model/ShortText.h"

#include <QString>

#include <functional>
#include <vector>

namespace balanzo {

struct TCompteRecord
{
    AnsiString fileName;       // with its extension
    ShortText<60> displayName; // without it
    ShortText<40> group;       // empty: none
    // The stored balance; empty when the header could not be read, the
    // account hides its balance, it has none, or balances are not shown.
    ShortText<20> balance;
};

// One record per account of the work folder, in the order of the account
// lists. afterEachFile runs after every file, so a window can stay alive
// while a large folder is read.
std::vector<TCompteRecord> ReadAccountRecords(const QString &workFolder,
                                              bool showBalances,
                                              const std::function<void()> &afterEachFile = {});

struct WelcomeAccountRow
{
    bool heading = false;
    AnsiString text; // " Group" (or " Sin grupo"), or seven spaces and the name
    AnsiString balance;
};

// A heading per group (the groups sorted without regard to case, the empty
// one first as "Sin grupo"), each followed by its accounts in file order.
std::vector<WelcomeAccountRow> WelcomeAccountRows(const std::vector<TCompteRecord> &records);

// The account a row opens: the row text from its eighth character on.
AnsiString WelcomeRowAccountName(const AnsiString &rowText);

// The notes whose reminder date falls from today to today + days, in the
// list's order.
std::vector<const TNota *> NotesToRemind(const TNotasList &notes, TDateTime today, int days);

struct BalanceBar
{
    AnsiString label; // the account's name and a space
    double value = 0;
    // Index into the palette; -1 when the balance did not convert (the bar
    // is drawn in the button-face colour and takes no palette colour).
    int colour = -1;
};

// One bar per account with a balance, in file order, the palette's colours
// taken in turn.
std::vector<BalanceBar> BalanceBars(const std::vector<TCompteRecord> &records, int paletteSize);

} // namespace balanzo
