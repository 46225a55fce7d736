// The account view for tests: remembers what it was shown; the statement
// text and the grid's filter are set by the test.
#pragma once

#include "model/Records.h"
#include "ports/AccountView.h"
#include "support/QtPrinters.h"

#include <QStringList>

#include <functional>

namespace balanzo::test {

class FakeAccountView final : public AccountView, public BusyIndicator
{
public:
    QString statement;
    std::function<bool(const TApunte &)> filter; // none: not filtered

    BalanceCaptions captions;
    QString reconciled, modified;
    int entryRefreshes = 0;
    int poolRefreshes = 0;
    int clears = 0;
    int busyDepthWhileRefreshing = -1;
    int busyChanges = 0;

    QString statementText() const override { return statement; }
    bool entriesFiltered() const override { return bool(filter); }
    bool isEntryShown(const TApunte &entry) const override { return !filter || filter(entry); }
    void showBalances(const BalanceCaptions &shown) override { captions = shown; }
    void showStatusCaptions(const QString &r, const QString &m) override
    {
        reconciled = r;
        modified = m;
    }
    void refreshEntries() override
    {
        ++entryRefreshes;
        busyDepthWhileRefreshing = depth();
    }
    void refreshPool() override { ++poolRefreshes; }
    void clearAccountDisplay() override { ++clears; }

    // What happened to the window, in order ("opened <path>", "no account",
    // "selectors reset", "modeless closed", "closed <path>", "lists").
    QStringList events;
    void showAccountOpened(const QString &path) override
    {
        events << QStringLiteral("opened ") + path;
    }
    void showNoAccount() override { events << QStringLiteral("no account"); }
    void resetSelectors() override { events << QStringLiteral("selectors reset"); }
    void closeModelessWindows() override { events << QStringLiteral("modeless closed"); }
    void accountClosed(const QString &path) override { events << QStringLiteral("closed ") + path; }
    void rebuildAccountLists() override { events << QStringLiteral("lists"); }

protected:
    void showBusy(bool) override { ++busyChanges; }
};

} // namespace balanzo::test
