// The entries grid over 100,000 entries: what a refresh costs before the
// first screen shows (reset and one screenful of cells), and what sorting on
// a column, typing in the filter row or searching costs over the whole list.
#include "app/ui/entries/EntriesFilter.h"
#include "app/ui/entries/EntriesModel.h"
#include "bench/AccountGenerator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace balanzo;

constexpr int kEntries = 100000;
constexpr int kScreenRows = 40;

TDataObject &generated()
{
    static TDataObject document;
    if (document.Apuntes.count() != kEntries) {
        bench::GenerateAccount(document, kEntries);
        document.SortEntries();
    }
    return document;
}

// A reset through the data source, then every role the view asks for of a
// screenful of rows in the middle of the list, through the filter model.
void BM_EntriesResetAndScreen(benchmark::State &state)
{
    TDataObject &document = generated();
    EntriesModel model(document.Apuntes);
    EntriesFilter filter(model);
    const int first = kEntries / 2;
    for (auto _ : state) {
        document.Apuntes.DataSource->DataChanged();
        for (int row = first; row < first + kScreenRows; ++row) {
            for (int column = 0; column < EntryColumnCount; ++column) {
                const QModelIndex index = filter.index(row, column);
                for (int role : {int(Qt::DisplayRole),
                                 int(Qt::DecorationRole),
                                 int(Qt::ForegroundRole),
                                 int(Qt::TextAlignmentRole)})
                    benchmark::DoNotOptimize(filter.data(index, role));
            }
        }
    }
}
BENCHMARK(BM_EntriesResetAndScreen)->Unit(benchmark::kMillisecond);

void BM_EntriesSort(benchmark::State &state)
{
    TDataObject &document = generated();
    EntriesModel model(document.Apuntes);
    EntriesFilter filter(model);
    const int column = int(state.range(0));
    bool descending = false;
    for (auto _ : state) {
        // Alternating the order makes every pass a real sort.
        filter.sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        descending = !descending;
    }
}
BENCHMARK(BM_EntriesSort)
    ->Arg(ApunteFechaCol)
    ->Arg(ApunteTerceroCol)
    ->Arg(ApunteGastoCol)
    ->Unit(benchmark::kMillisecond);

// The first sort on a column, which makes its keys (collation keys of a
// text column, the amounts of a money column): two columns in turn, so every
// pass starts without keys.
void BM_EntriesSortColumnFirstTime(benchmark::State &state)
{
    TDataObject &document = generated();
    EntriesModel model(document.Apuntes);
    EntriesFilter filter(model);
    const int columns[2] = {int(state.range(0)), int(state.range(1))};
    int turn = 0;
    for (auto _ : state) {
        filter.sort(columns[turn], Qt::AscendingOrder);
        turn = 1 - turn;
    }
}
BENCHMARK(BM_EntriesSortColumnFirstTime)
    ->Args({ApunteTerceroCol, ApunteCatCol})
    ->Args({ApunteNotaCol, ApunteTipoCol})
    ->Args({ApunteSCatCol, ApuntePuntCol})
    ->Args({ApunteGastoCol, ApunteIngresoCol})
    ->Unit(benchmark::kMillisecond);

// A text condition, and a money condition (which formats every amount):
// each pass is one change of the filter row, the condition set or cleared.
void BM_EntriesFilter(benchmark::State &state)
{
    TDataObject &document = generated();
    EntriesModel model(document.Apuntes);
    EntriesFilter filter(model);
    const int column = int(state.range(0));
    const QString pattern
        = column == ApunteGastoCol ? QStringLiteral("1*") : QStringLiteral("*mer*");
    bool set = true;
    for (auto _ : state) {
        filter.setFilterText(column, set ? pattern : QString());
        benchmark::DoNotOptimize(filter.rowCount());
        set = !set;
    }
}
BENCHMARK(BM_EntriesFilter)
    ->Arg(ApunteTerceroCol)
    ->Arg(ApunteGastoCol)
    ->Unit(benchmark::kMillisecond);

// The "Buscar" pass as the page makes it, over the grid's rows in their
// order: a text no entry has, so every row is tried.
void BM_EntriesQuickSearch(benchmark::State &state)
{
    TDataObject &document = generated();
    EntriesModel model(document.Apuntes);
    EntriesFilter filter(model);
    const EntryQuickSearch search("zzqx");
    for (auto _ : state) {
        int found = 0;
        const int rows = filter.rowCount();
        for (int row = 0; row < rows; ++row) {
            const TApunte *entry = filter.entryAt(row);
            if (entry && search.matches(*entry))
                ++found;
        }
        if (found != 0)
            state.SkipWithError("the text was found");
    }
}
BENCHMARK(BM_EntriesQuickSearch)->Unit(benchmark::kMillisecond);

} // namespace
