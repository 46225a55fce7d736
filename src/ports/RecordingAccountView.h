// An account view without a window: it keeps what it was last shown and
// does nothing else. The command line and the benchmarks open accounts
// through it; tests build their fakes on it.
#pragma once

#include "ports/AccountView.h"

namespace balanzo {

class RecordingAccountView : public AccountView, public BusyIndicator
{
public:
    explicit RecordingAccountView(QString statement = {})
        : statement(std::move(statement))
    {
    }

    QString statement; // the reconciliation window's statement balance
    BalanceCaptions captions;
    QString reconciled;
    QString modified;

    QString statementText() const override { return statement; }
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

} // namespace balanzo
