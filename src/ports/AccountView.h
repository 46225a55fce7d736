// What the main window shows of the open account that the rules refresh:
// the account bar's captions, the status bar, the entries grid and the
// multi-account pool.
#pragma once

#include <QString>

namespace balanzo {

struct TApunte;

// The texts one balance refresh shows.
struct BalanceCaptions
{
    QString valueDate;            // "Saldo valor: ..."
    QString today;                // "Saldo hoy: ..."
    QString pointed;              // "Saldo punteado: ...", with " (... filtrado)" when filtered
    QString balance;              // status-bar panel 1: "Saldo: ..." and the countervalue
    QString entryCount;           // status-bar panel 0: "%d apuntes" or "%d (%d) apuntes"
    QString statementDifference;  // the reconciliation window's "%.2f" difference
    bool differenceIsZero = true; // drawn in red otherwise
};

class AccountView
{
public:
    virtual ~AccountView() = default;

    // Whether the entries grid has an active filter, and what it shows.
    virtual bool entriesFiltered() const = 0;
    virtual bool isEntryShown(const TApunte &entry) const = 0;

    virtual void showBalances(const BalanceCaptions &captions) = 0;
    // "Conciliada el ..." / "No conciliada" and "Modificada el ...".
    virtual void showStatusCaptions(const QString &reconciled, const QString &modified) = 0;
    // The entries grid reads the list again (the busy cursor is on meanwhile).
    virtual void refreshEntries() = 0;
    // The multi-account pool reloads the open account, when there is one.
    virtual void refreshPool() = 0;
    // Empties every balance caption, the status panels, the search box and
    // the pool's selection, and resets the reconciliation inputs (today's
    // date, "0", no difference).
    virtual void clearAccountDisplay() = 0;

    // An account is open: its name in the ribbon, the account selector on
    // it, the entries page forward, the grid on its last entry.
    virtual void showAccountOpened(const QString &path) = 0;
    // No account: the caption "Balanzo", the notes page, no account tabs.
    virtual void showNoAccount() = 0;
    // The period and search selectors back to their start.
    virtual void resetSelectors() = 0;
    // The entry form, search, replace and reconciliation windows close.
    virtual void closeModelessWindows() = 0;
    // After the open account was saved on closing: recent lists, pool.
    virtual void accountClosed(const QString &path) = 0;
    // The account selector and lists read the work folder again.
    virtual void rebuildAccountLists() = 0;
};

// The nested busy cursor: the first Begin shows it, the End that brings the
// count back to zero restores the cursor of before; an End too many does
// nothing.
class BusyIndicator
{
public:
    virtual ~BusyIndicator() = default;
    void BeginBusy()
    {
        if (m_depth++ == 0)
            showBusy(true);
    }
    void EndBusy()
    {
        if (m_depth == 0)
            return;
        if (--m_depth == 0)
            showBusy(false);
    }
    int depth() const { return m_depth; }

protected:
    virtual void showBusy(bool busy) = 0;

private:
    int m_depth = 0;
};

// Keeps the busy cursor on for a scope.
class BusyScope
{
public:
    explicit BusyScope(BusyIndicator &busy)
        : m_busy(busy)
    {
        m_busy.BeginBusy();
    }
    ~BusyScope() { m_busy.EndBusy(); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    BusyIndicator &m_busy;
};

} // namespace balanzo
