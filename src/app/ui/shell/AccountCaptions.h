// What the main window shows of the open account's state: the ribbon group
// "Información" (reconciled, modified, pointed, value-date and today's
// balances, the focused entry's countervalue) and the status bar's panels
// (entry count, balance, the hint of the control under the pointer, the
// date, the shortcuts).
#pragma once

#include <QString>

class QAction;
class QLabel;
class QMainWindow;

namespace balanzo {

class RibbonTab;
struct BalanceCaptions;

class AccountCaptions final
{
public:
    // The group goes on the tab; the panels on the window's status bar, the
    // shortcut commands at its right end.
    AccountCaptions(RibbonTab &tab, QMainWindow &window, const QList<QAction *> &shortcuts);

    void showBalances(const BalanceCaptions &captions);
    void showStatus(const QString &reconciled, const QString &modified);
    void showReconciled(const QString &reconciled);
    void showCountervalue(const QString &countervalue);
    void showHint(const QString &hint);
    // No account: every caption empty.
    void clear();

private:
    QLabel *m_reconciled;
    QLabel *m_modified;
    QLabel *m_pointed;
    QLabel *m_valueDate;
    QLabel *m_today;
    QLabel *m_countervalue;
    QLabel *m_entryCount;
    QLabel *m_balance;
    QLabel *m_hint;
};

} // namespace balanzo
