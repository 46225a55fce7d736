// A balance refresh over 100,000 entries: what every change of the open
// account costs before the window shows it again.
#include "bench/AccountGenerator.h"
#include "engine/AccountStatus.h"
#include "ports/Headless.h"

#include <benchmark/benchmark.h>

namespace {

using namespace balanzo;

// The window without a window, with the grid filtered to the expenses when
// asked.
class BenchView final : public HeadlessAccountView
{
public:
    bool filtered = false;
    bool entriesFiltered() const override { return filtered; }
    bool isEntryShown(const TApunte &entry) const override { return !entry.DEBIT.empty(); }
};

TDataObject &generated(int entries)
{
    static TDataObject document;
    if (document.Apuntes.count() != entries) {
        document.ClearEntries();
        bench::GenerateAccount(document, entries);
        document.SortEntries();
    }
    return document;
}

void BM_RefreshBalances(benchmark::State &state)
{
    TDataObject &document = generated(int(state.range(0)));
    BenchView view;
    view.filtered = state.range(1) != 0;
    const bool sortFirst = state.range(2) != 0;
    for (auto _ : state)
        RefreshBalances(document, "", view, view, sortFirst);
    state.counters["entries/s"] = benchmark::Counter(double(state.iterations()) * state.range(0),
                                                     benchmark::Counter::kIsRate);
}

// Arguments: entries, filtered, sorted first.
BENCHMARK(BM_RefreshBalances)
    ->ArgNames({"entries", "filtered", "sort"})
    ->Args({100000, 0, 0})
    ->Args({100000, 1, 0})
    ->Args({100000, 0, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
