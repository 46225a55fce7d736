// A bank file of 10,000 lines imported into an account of as many entries:
// reading, the comparison list, the comparison and the import, the whole
// walk through the import dialog but for the windows.
#include "bench/AccountGenerator.h"
#include "exchange/DelimitedImport.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace balanzo;

QByteArray bankFile(int lines)
{
    QByteArray text = "Fecha;Fecha valor;Concepto;Tercero;Importe\r\n";
    for (int i = 0; i < lines; ++i) {
        char line[160];
        std::snprintf(
            line,
            sizeof line,
            "%02d/%02d/2024;%02d/%02d/2024;\"RECIBO; CARGO %d\";COMERCIO %d;%s%d.%03d,%02d\r\n",
            i % 28 + 1,
            i % 12 + 1,
            i % 28 + 1,
            i % 12 + 1,
            i,
            i % 300,
            i % 3 == 0 ? "" : "-",
            i % 9 + 1,
            i % 1000,
            i % 100);
        text += line;
    }
    return text;
}

ImportSettings bankSettings()
{
    ImportSettings settings;
    settings.firstLine = 2;
    settings.setColumn(ImportField::Fecha, 0);
    settings.setColumn(ImportField::FechaValor, 1);
    settings.setColumn(ImportField::Tipo, 2);
    settings.setColumn(ImportField::Tercero, 3);
    // The file has a single signed amount column, so expense and income both read column 4.
    settings.setColumn(ImportField::Gasto, 4);
    settings.setColumn(ImportField::Ingreso, 4);
    return settings;
}

void BM_DelimitedImport(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QByteArray bytes = bankFile(lines);
    for (auto _ : state) {
        // The import changes the document, so each pass starts from a newly generated one, built
        // with the clock stopped.
        state.PauseTiming();
        auto document = std::make_unique<TDataObject>();
        bench::GenerateAccount(*document, int(state.range(1)));
        state.ResumeTiming();

        const DelimitedFile file = ReadDelimitedBytes(bytes, ';');
        std::vector<ImportRow> rows;
        QString error;
        if (!BuildImportRows(file, bankSettings(), rows, error)) {
            // SkipWithError does not leave the loop by itself, hence the return.
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        CompareWithAccount(rows, *document, CompareOptions());
        const ImportOutcome outcome
            = ImportIntoAccount(*document, BuildFinalList(rows), ImportMark::None, today());
        benchmark::DoNotOptimize(outcome.imported);

        state.PauseTiming();
        // Only the document is freed off the clock; the file and the rows are destroyed at the end
        // of the pass, after timing resumes.
        document.reset();
        state.ResumeTiming();
    }
    state.counters["lines/s"]
        = benchmark::Counter(double(state.iterations()) * lines, benchmark::Counter::kIsRate);
}

// Arguments: lines of the file, entries of the account.
BENCHMARK(BM_DelimitedImport)
    ->ArgNames({"lines", "entries"})
    ->Args({10000, 10000})
    ->Args({10000, 100000})
    ->Unit(benchmark::kMillisecond);

} // namespace
