// The ports without windows. The command line and the benchmarks open
// accounts through them, and the tests' fakes build on them: each shows
// nothing and keeps what it was told for the caller to read.
#pragma once

#include "model/AnsiText.h"
#include "ports/AccountView.h"
#include "ports/SessionPorts.h"
#include "ports/UserMessages.h"

#include <QString>

#include <optional>

namespace balanzo {

// Shows nothing and agrees to every question; counts what it was told, so
// a caller can tell that something went wrong.
class SilentMessages : public UserMessages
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

// The main window's side of an open account without a window: it keeps the
// captions it was last shown; every entry is shown, nothing is filtered.
class HeadlessAccountView : public AccountView, public BusyIndicator
{
public:
    BalanceCaptions captions;
    QString reconciled;
    QString modified;

    bool entriesFiltered() const override { return false; }
    bool isEntryShown(const TApunte &) const override { return true; }
    void showBalances(const BalanceCaptions &shown) override { captions = shown; }
    void showStatusCaptions(const QString &r, const QString &m) override
    {
        reconciled = r;
        modified = m;
    }
    void refreshEntries() override {}
    void refreshPool() override {}
    void clearAccountDisplay() override {}
    void showAccountOpened(const QString &) override {}
    void showNoAccount() override {}
    void resetSelectors() override {}
    void closeModelessWindows() override {}
    void accountClosed(const QString &) override {}
    void rebuildAccountLists() override {}

protected:
    void showBusy(bool) override {}
};

// No opening window: the bars go nowhere.
class NoOpeningWindow : public OpeningWindow
{
public:
    void showOpening() override {}
    void hideOpening() override {}
    void setMaximum(int, int) override {}
    void setPosition(int, int) override {}
    void processEvents() override {}
};

// A password known beforehand, offered at the first asking only, so a wrong
// one ends the opening instead of being tried three times.
class GivenPassword : public PasswordDialog
{
public:
    explicit GivenPassword(std::optional<QString> password = std::nullopt)
        : m_password(std::move(password))
    {
    }

    std::optional<AnsiString> askPassword(const QString &, const QString &, bool) override
    {
        asked = true;
        std::optional<AnsiString> typed;
        if (m_password)
            typed = qstringToAnsi(*m_password);
        m_password.reset();
        return typed;
    }

    bool asked = false;

private:
    std::optional<QString> m_password;
};

// Every file chooser is cancelled.
class NoFileDialogs : public FileDialogs
{
public:
    std::optional<QString>
    chooseOpenFile(const QString &, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<QString> chooseSaveFile(const QString &,
                                          const QString &,
                                          const QString &,
                                          const QString &,
                                          const QString &) override
    {
        return std::nullopt;
    }
};

} // namespace balanzo
