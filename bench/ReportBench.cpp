// The report page recomputes on every change of its controls: an account of
// 100,000 entries pooled with 20 accounts of 10,000 each, reported over a
// whole year by category and by payee (the pooled list merged again each
// time, as the page does).
#include "analysis/AccountPool.h"
#include "analysis/Report.h"
#include "bench/AccountGenerator.h"
#include "model/CategoryTree.h"
#include "model/ReferenceDefaults.h"
#include "ports/Headless.h"
#include "storage/AccountFileWriter.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace balanzo;

constexpr int kOpenEntries = 100'000;
constexpr int kPooledAccounts = 20;
constexpr int kPooledEntries = 10'000;

// The pool is held by pointer because its constructor takes the open account and the folder's
// path, and it is made only after that account has been filled.
struct PooledAccounts
{
    QTemporaryDir folder;
    TDataObject open;
    TCategoryTree categories;
    std::unique_ptr<TDataObjectMultiCpt> pool;
};

PooledAccounts &pooledAccounts()
{
    static PooledAccounts *accounts = [] {
        auto *made = new PooledAccounts;
        bench::GenerateAccount(made->open, kOpenEntries);
        InstallDefaultCategories(made->categories);
        made->pool = std::make_unique<TDataObjectMultiCpt>(
            made->open, QStringLiteral("Cuenta"), made->folder.path());
        SilentMessages messages;
        HeadlessAccountView busy;
        // With no password callback, a file that asked for one would be refused.
        const PoolPorts ports{messages, busy, {}};
        for (int i = 0; i < kPooledAccounts; ++i) {
            TDataObject other;
            // Accounts 0 to 19 get kDefaultStart to kDefaultStart + 19, so no two are generated
            // from the same arguments.
            bench::GenerateAccount(other, kPooledEntries, bench::kDefaultStart + std::uint32_t(i));
            const QString name = QStringLiteral("Otra%1").arg(i);
            // The file has to exist before AddAccount, which looks for the name plus ".lgr" in the
            // folder the pool was given.
            SaveAccountFile(
                other, QDir(made->folder.path()).filePath(name + QStringLiteral(".lgr")), messages);
            made->pool->AddAccount(name, ports);
        }
        return made;
    }();
    return *accounts;
}

void BM_PooledReportOfAYear(benchmark::State &state)
{
    PooledAccounts &accounts = pooledAccounts();
    // The open account counts too: 20 + 1 = 21. The results of saving and adding are not looked at
    // during the setup, so an account that failed either step shows up here.
    if (accounts.pool->AccountCount() != kPooledAccounts + 1)
        state.SkipWithError("the accounts were not all pooled");
    PeriodSelection year = PeriodSelection::startingAt(bench::lastGeneratedDate());
    year.setMonth(0); // "-Todos-"
    ReportOptions options;
    options.kind = ReportKind(state.range(0));
    SilentMessages messages;
    const ReportLists lists{accounts.categories, accounts.open.Terceros, accounts.open.Tipos};
    size_t rows = 0;
    for (auto _ : state) {
        // Entries() builds its list anew on each call, merging 100,000 open entries with the
        // 200,000 the pool already keeps in date order.
        const Report report = ComputeReport(
            PooledReportSource(accounts.pool->Entries(), accounts.pool->AccountNames()),
            lists,
            year,
            options,
            messages);
        rows = report.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    // Taken from the last pass; it stays 0 when the run was skipped.
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PooledReportOfAYear)
    ->Arg(int(ReportKind::Categories))
    ->Arg(int(ReportKind::PayeesByExpense))
    ->Unit(benchmark::kMillisecond);

} // namespace
