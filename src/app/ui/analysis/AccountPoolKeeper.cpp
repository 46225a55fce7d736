/*
 * Owns the optional pool of accounts and decides whether a report reads the pooled entries or
 * those of the open account. The pool is made by the first tick and lasts until accountChanged
 * drops it; unticking an account leaves the pool object in place. Each successful change emits
 * poolChanged, on which check lists redraw and the report page computes again.
 */
#include "app/ui/analysis/AccountPoolKeeper.h"

#include "config/Folders.h"
#include "ports/SessionPorts.h"
#include "session/PasswordPrompt.h"
#include "storage/AccountFolder.h"
#include "storage/PasswordHash.h"

namespace balanzo {

AccountPoolKeeper::AccountPoolKeeper(const WindowContext &context,
                                     std::unique_ptr<PasswordDialog> passwords,
                                     std::function<AnsiString()> lastPassword,
                                     QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_passwords(std::move(passwords))
    , m_lastPassword(std::move(lastPassword))
{
}

// Defined here because the header only forward-declares PasswordDialog, and unique_ptr needs the
// complete type to delete it.
AccountPoolKeeper::~AccountPoolKeeper() = default;

QStringList AccountPoolKeeper::otherAccounts() const
{
    const QString open = m_context.accountName ? m_context.accountName() : QString();
    QStringList names = AccountNames(m_context.folders.work);
    names.removeAll(open);
    return names;
}

bool AccountPoolKeeper::pooled(const QString &name) const
{
    // Position 0 does not count as ticked and a name not found gives -1, so only positions from 1
    // up are pooled accounts.
    return m_pool && m_pool->names().indexOf(name) > 0;
}

bool AccountPoolKeeper::setPooled(const QString &name, bool pooled)
{
    if (pooled == this->pooled(name))
        return true;
    if (!pooled) {
        // m_pool cannot be null here: with no pool, pooled(name) is false and the early return
        // above was taken.
        m_pool->RemoveAccount(name);
        emit poolChanged();
        return true;
    }
    if (!m_pool) {
        const QString open = m_context.accountName ? m_context.accountName() : QString();
        m_pool = std::make_unique<TDataObjectMultiCpt>(
            m_context.document, open, m_context.folders.work);
    }
    const PoolPorts ports{m_context.messages, m_context.busy, [this](const AccountInfos &infos) {
                              return PasswordPrompt(
                                  *m_passwords,
                                  QString::fromUtf8("Esta cuenta requiere una contraseña"),
                                  [&infos](const AnsiString &text) {
                                      return PasswordMatches(text, infos.idc, infos.crypt);
                                  });
                          }};
    // A refusal returns without a signal, and a pool made just above is kept for the next attempt.
    if (!m_pool->AddAccount(name, ports, m_lastPassword ? m_lastPassword() : AnsiString()))
        return false;
    emit poolChanged();
    return true;
}

void AccountPoolKeeper::accountChanged()
{
    if (!m_pool)
        return;
    // The pool goes before the signal, because listeners call back into reportSource and pooled
    // while it is being delivered and must already find the open account alone.
    m_pool.reset();
    emit poolChanged();
}

bool AccountPoolKeeper::active() const
{
    return m_pool && m_pool->Active();
}

ReportSource AccountPoolKeeper::reportSource() const
{
    if (active())
        return PooledReportSource(m_pool->Entries(), m_pool->AccountNames());
    return AccountReportSource(
        m_context.document,
        qstringToAnsi(m_context.accountName ? m_context.accountName() : QString()));
}

} // namespace balanzo
