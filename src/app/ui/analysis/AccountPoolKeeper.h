// The multi-account view of the main window: the pool of the accounts
// ticked in "Seleccionar varias cuentas" on the chart, report and budget
// pages, which read the pooled entries instead of the open account's while
// more than one account is ticked. Made on the first tick, freed when the
// open account closes.
#pragma once

#include "analysis/AccountPool.h"
#include "analysis/Report.h"
#include "app/ui/shell/WindowContext.h"

#include <QObject>

#include <functional>
#include <memory>

namespace balanzo {

class PasswordDialog;

class AccountPoolKeeper final : public QObject
{
    Q_OBJECT

public:
    // `lastPassword` is the password of the account opened last: a pooled
    // account protected by it does not ask again.
    AccountPoolKeeper(const WindowContext &context,
                      std::unique_ptr<PasswordDialog> passwords,
                      std::function<AnsiString()> lastPassword,
                      QObject *parent = nullptr);
    ~AccountPoolKeeper() override;

    // The accounts of the work folder that can be ticked: all but the open
    // one, in the lists' order.
    QStringList otherAccounts() const;
    bool pooled(const QString &name) const;
    // Ticks or unticks an account. A tick the pool refuses (missing,
    // read-only, damaged, password not given) is taken back: false.
    bool setPooled(const QString &name, bool pooled);

    // The open account opened or closed: any pool is freed.
    void accountChanged();

    // More than one account is pooled.
    bool active() const;
    const TDataObjectMultiCpt *pool() const { return m_pool.get(); }

    // What a report reads: the pooled entries while active, else the open
    // account's.
    ReportSource reportSource() const;

signals:
    // An account was ticked or unticked, or the pool freed: the page shown
    // computes again and every check list shows the ticks.
    void poolChanged();

private:
    const WindowContext &m_context;
    std::unique_ptr<PasswordDialog> m_passwords;
    std::function<AnsiString()> m_lastPassword;
    std::unique_ptr<TDataObjectMultiCpt> m_pool;
};

} // namespace balanzo
