// What opening a large account adds besides reading it: the scheduled
// entries looked for among the entries (every open does it, and after the
// first one nothing is due), and the budget's state for a year, which the
// budget page and the alerts compute.
#include "analysis/Budget.h"
#include "bench/AccountGenerator.h"
#include "bench/BenchSupport.h"
#include "engine/Schedule.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using namespace balanzo;

// An account whose scheduled entries have a year of occurrences due, already
// generated once, as every later open finds it.
std::map<int, int> generatedOnce;

TDataObject &scheduledAccount(int entries)
{
    static std::map<int, std::unique_ptr<TDataObject>> documents;
    std::unique_ptr<TDataObject> &document = documents[entries];
    if (!document) {
        document = std::make_unique<TDataObject>();
        bench::GenerateAccount(*document, entries);
        for (TVencimiento &scheduled : document->Vencimientos)
            scheduled.LIAISONECH.clear(); // no other account to write to
        document->Cuenta.ECHEANCEINSERT = true;
        setFixedToday(bench::lastGeneratedDate() + 365);
        SilentMessages messages;
        const int before = document->Apuntes.count();
        GenerateDueEntries(*document, ScheduleContext{messages, {}, nullptr});
        generatedOnce[entries] = document->Apuntes.count() - before;
    }
    setFixedToday(bench::lastGeneratedDate() + 365);
    return *document;
}

void BM_GenerateDueEntriesNothingNew(benchmark::State &state)
{
    TDataObject &document = scheduledAccount(int(state.range(0)));
    SilentMessages messages;
    if (generatedOnce[int(state.range(0))] == 0)
        state.SkipWithError("nothing was due the first time: nothing to look for");
    const int before = document.Apuntes.count();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GenerateDueEntries(document, ScheduleContext{messages, {}, nullptr}));
    if (document.Apuntes.count() != before)
        state.SkipWithError("a second generation inserted entries");
    setFixedToday(NoDate);
}
BENCHMARK(BM_GenerateDueEntriesNothingNew)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

void BM_BudgetStatusOfAYear(benchmark::State &state)
{
    TDataObject &document = scheduledAccount(int(state.range(0)));
    SilentMessages messages;
    PeriodSelection year = PeriodSelection::startingAt(bench::lastGeneratedDate());
    year.setMonth(0); // "-Todos-"
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeBudgetStatus(document, year, "Cuenta", false, messages));
    setFixedToday(NoDate);
}
BENCHMARK(BM_BudgetStatusOfAYear)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
