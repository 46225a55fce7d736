// Opening and saving account files of 10,000 to 1,000,000 entries.
//
// Each size is generated and saved once, outside the timed loops. Opening is
// what the program does when the user opens an account: the whole file
// parsed, every part read, the entries sorted and the balances computed.
// Freeing the document afterwards is not timed.
#include "bench/AccountGenerator.h"
#include "bench/BenchSupport.h"
#include "storage/AccountFileReader.h"
#include "storage/AccountFileWriter.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

using namespace balanzo;

QTemporaryDir &temporaryDir()
{
    static QTemporaryDir dir;
    return dir;
}

struct SampleAccount
{
    int entries = 0;
    TDataObject document; // as generated, for the writing cases
    QString path;         // the document saved
    std::int64_t fileBytes = 0;
};

const SampleAccount &sampleAccount(int entries)
{
    static std::map<int, std::unique_ptr<SampleAccount>> samples;
    std::unique_ptr<SampleAccount> &sample = samples[entries];
    if (!sample) {
        sample = std::make_unique<SampleAccount>();
        sample->entries = entries;
        bench::GenerateAccount(sample->document, entries);
        sample->path = temporaryDir().filePath(QStringLiteral("cuenta-%1.lgr").arg(entries));
        SilentMessages messages;
        if (!SaveAccountFile(sample->document, sample->path, messages))
            throw std::runtime_error("the sample account cannot be saved");
        sample->fileBytes = QFileInfo(sample->path).size();
    }
    return *sample;
}

void reportSize(benchmark::State &state, const SampleAccount &sample)
{
    using benchmark::Counter;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * sample.fileBytes);
    state.counters["entries/s"]
        = Counter(double(sample.entries), Counter::kIsIterationInvariantRate);
    state.counters["file_size"]
        = Counter(double(sample.fileBytes), Counter::kDefaults, Counter::OneK::kIs1024);
}

void BM_OpenAccount(benchmark::State &state)
{
    const SampleAccount &sample = sampleAccount(int(state.range(0)));
    for (auto _ : state) {
        auto document = std::make_unique<TDataObject>();
        const Balances balances = bench::OpenAccountFile(sample.path, *document);
        benchmark::DoNotOptimize(balances.total);
        state.PauseTiming();
        if (document->Apuntes.count() != sample.entries)
            state.SkipWithError("the account opened with another number of entries");
        document.reset();
        state.ResumeTiming();
    }
    reportSize(state, sample);
}

// The first step of opening alone: the whole file parsed and checked, the
// records staged.
void BM_ParseAccountFile(benchmark::State &state)
{
    const SampleAccount &sample = sampleAccount(int(state.range(0)));
    for (auto _ : state) {
        auto reader = std::make_unique<AccountFileReader>(sample.path);
        benchmark::DoNotOptimize(reader.get());
        state.PauseTiming();
        reader.reset();
        state.ResumeTiming();
    }
    reportSize(state, sample);
}

void BM_AccountFileBytes(benchmark::State &state)
{
    const SampleAccount &sample = sampleAccount(int(state.range(0)));
    for (auto _ : state) {
        const std::string bytes = AccountFileBytes(sample.document, today());
        benchmark::DoNotOptimize(bytes.data());
        if (std::int64_t(bytes.size()) != sample.fileBytes)
            state.SkipWithError("the bytes differ in size from the saved file");
    }
    reportSize(state, sample);
}

void BM_SaveAccountFile(benchmark::State &state)
{
    const SampleAccount &sample = sampleAccount(int(state.range(0)));
    const QString path = temporaryDir().filePath(QStringLiteral("guardada.lgr"));
    SilentMessages messages;
    for (auto _ : state) {
        if (!SaveAccountFile(sample.document, path, messages))
            state.SkipWithError("the account cannot be saved");
    }
    reportSize(state, sample);
}

// Passes of a few hundred milliseconds vary from one to the next on a shared
// machine: two seconds of them give a steadier figure.
void smallSizes(benchmark::internal::Benchmark *b)
{
    b->Arg(10'000)->Arg(100'000)->MinTime(2.0)->Unit(benchmark::kMillisecond)->UseRealTime();
}
// A million entries takes seconds a pass: a few passes are enough.
void largeSize(benchmark::internal::Benchmark *b)
{
    b->Arg(1'000'000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_AccountFileBytes)->Apply(smallSizes);
BENCHMARK(BM_AccountFileBytes)->Apply(largeSize);
BENCHMARK(BM_SaveAccountFile)->Apply(smallSizes);
BENCHMARK(BM_SaveAccountFile)->Apply(largeSize);
BENCHMARK(BM_ParseAccountFile)->Apply(smallSizes);
BENCHMARK(BM_ParseAccountFile)->Apply(largeSize);
BENCHMARK(BM_OpenAccount)->Apply(smallSizes);
BENCHMARK(BM_OpenAccount)->Apply(largeSize);

BENCHMARK_MAIN();
