// The account view for tests: the headless view that also counts what it was
// asked to do; the statement text and the grid's filter are set by the test.
#pragma once

#include "model/Records.h"
#include "ports/Headless.h"
#include "support/QtPrinters.h"

#include <QStringList>

#include <functional>

namespace balanzo::test {

class FakeAccountView final : public HeadlessAccountView
{
public:
    std::function<bool(const TApunte &)> filter; // none: not filtered

    int entryRefreshes = 0;
    int poolRefreshes = 0;
    int clears = 0;
    int busyDepthWhileRefreshing = -1;
    int busyChanges = 0;

    bool entriesFiltered() const override { return bool(filter); }
    bool isEntryShown(const TApunte &entry) const override { return !filter || filter(entry); }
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
