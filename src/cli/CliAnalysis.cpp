/*
 * Loads what an analysis reads and chooses which entries it sees. openAnalysisAccounts must
 * succeed before source() is used: it fills the first account, then its lists, then the pool when
 * more files are given. Every file ends up in the one AnalysisAccounts.
 */
#include "cli/CliAnalysis.h"

#include "cli/CliAccount.h"
#include "cli/CliPassword.h"
#include "ports/Headless.h"
#include "storage/AccountFolder.h"

#include <QFileInfo>

namespace balanzo {

AnalysisAccounts::AnalysisAccounts(const Options &options)
    : path(options.positional.value(1))
    , messages(options.acceptOld)
{
}

ReportSource AnalysisAccounts::source() const
{
    // A pool that exists but is not active still falls through to the single account.
    if (pool && pool->Active())
        return PooledReportSource(pool->Entries(), pool->AccountNames());
    return AccountReportSource(document, qstringToAnsi(AccountName(path)));
}

bool openAnalysisAccounts(const Options &options, AnalysisAccounts &accounts)
{
    if (!readAccount(
            accounts.path, options, accounts.document, accounts.messages, &accounts.loaded))
        return false;
    accounts.document.SortEntries();
    if (!loadSharedLists(options, accounts.path, accounts.document, accounts.categories))
        return false;
    // Position 0 is the command and 1 the first account, so a size of 2 means there is nothing to
    // pool.
    if (options.positional.size() <= 2)
        return true;

    accounts.pool = std::make_unique<TDataObjectMultiCpt>(
        accounts.document, AccountName(accounts.path), QFileInfo(accounts.path).absolutePath());
    // Created once, outside the loop, so that one password request serves every file.
    CliPassword password(options.passwordStdin);
    HeadlessAccountView busy;
    const PoolPorts ports{accounts.messages, busy, password.request()};
    for (qsizetype i = 2; i < options.positional.size(); ++i) {
        const QString other = options.positional[i];
        if (!accounts.pool->AddAccountFile(other, ports, accounts.loaded.password)) {
            printError(QString::fromUtf8("No se ha podido añadir la cuenta: ") + other);
            return false;
        }
    }
    return true;
}

} // namespace balanzo
