// The welcome window's account list: a work folder of 200 accounts, each
// with a year or two of entries, read for their groups and balances. Only
// the headers are read, so the time must not grow with the entries.
#include "bench/AccountGenerator.h"
#include "bench/BenchSupport.h"
#include "session/WelcomeAccounts.h"
#include "storage/AccountFileWriter.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

using namespace balanzo;

const QString &workFolder(int entriesEach)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    static std::map<int, QString> paths;
    std::unique_ptr<QTemporaryDir> &folder = folders[entriesEach];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        TDataObject document;
        bench::GenerateAccount(document, entriesEach);
        SilentMessages messages;
        for (int i = 0; i < 200; ++i) {
            document.Cuenta.GROUP = i % 3 == 0 ? "Ahorro" : "Bancos";
            const QString path
                = QDir(folder->path()).filePath(QStringLiteral("Cuenta %1.lgr").arg(i));
            if (!SaveAccountFile(document, path, messages))
                throw std::runtime_error("the sample folder cannot be written");
        }
        paths[entriesEach] = folder->path();
    }
    return paths[entriesEach];
}

void BM_WelcomeAccountRecords(benchmark::State &state)
{
    const QString &folder = workFolder(int(state.range(0)));
    for (auto _ : state) {
        const std::vector<TCompteRecord> records = ReadAccountRecords(folder, true);
        benchmark::DoNotOptimize(WelcomeAccountRows(records));
    }
}
BENCHMARK(BM_WelcomeAccountRecords)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
