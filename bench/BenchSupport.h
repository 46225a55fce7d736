// What the benchmarks and the timing tools share: a user who is never told
// anything, and opening an account the way the program does.
#pragma once

#include "engine/Balances.h"
#include "ports/UserMessages.h"

#include <string>

namespace balanzo::bench {

// Shows nothing and agrees to every question; counts what it was told so a
// run can tell that something went wrong.
class SilentMessages final : public UserMessages
{
public:
    bool Ask(const QString &, const QString &, const QString &) override
    {
        ++messages;
        return true;
    }
    void Inform(const QString &, const QString &, const QString &) override { ++messages; }
    void Warn(const QString &, const QString &) override { ++messages; }
    void ShowError(const QString &, const QString &) override { ++messages; }
    void ShowErrors(const QString &, const TAppErrors &errors) override
    {
        if (!errors.empty())
            ++messages;
    }
    MessageResult ShowMessageBox(const QString &, MessageKind, MessageButtons buttons) override
    {
        ++messages;
        return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel
                   ? MessageResult::Ok
                   : MessageResult::Yes;
    }

    int messages = 0;
};

// Opens the account file into an empty document as the program does: the
// whole file parsed, every part read, the entries sorted and the balances
// computed. No password is asked for; throws std::runtime_error when a part
// cannot be read, and the reader's errors for a file that is not an account.
Balances OpenAccountFile(const QString &path, TDataObject &document);

// The amount with two decimals and a decimal point, as ledger prints it.
std::string PlainAmount(double value);

} // namespace balanzo::bench
