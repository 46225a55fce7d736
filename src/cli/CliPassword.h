// The password of a protected account for balanzo-cli. It is never taken
// from the command line, where every local user sees it (ps, /proc): it is
// read from standard input with --password-stdin, or typed at the terminal
// without echo, and only once an account turns out to need one.
#pragma once

#include "model/AnsiText.h"
#include "ports/SessionPorts.h"
#include "storage/AccountLoad.h"

#include <QString>

#include <optional>

namespace balanzo {

class CliPassword final : public PasswordDialog
{
public:
    explicit CliPassword(bool fromStandardInput);

    // The password, read at the first call (later calls give nothing: the
    // command line gets one attempt). Nothing when there is no terminal to
    // ask at and no --password-stdin, or when the text is longer than an
    // account can hold (said on stderr).
    std::optional<AnsiString> read();

    std::optional<AnsiString> askPassword(const QString &, const QString &, bool) override
    {
        return read();
    }

    bool asked() const { return m_read; }

    // What opening a protected account asks: the password read, when it
    // opens that account (the check value and CRYPT of its file).
    PasswordRequest request();

    // Why an account stayed closed, for the message after a refused
    // password: the password given was wrong, too long, or none was given.
    void printRefusal() const;

private:
    bool m_fromStandardInput;
    bool m_read = false;
    bool m_given = false;
    bool m_tooLong = false;
};

} // namespace balanzo
