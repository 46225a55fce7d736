// The main window with a 100,000-entry account: opening it (reading, the
// grid's model reset and the first paint), scrolling the grid page by page
// and typing in its filter row. Runs on the offscreen platform; a paint is a grab of the window.
#include "app/ui/entries/EntriesPage.h"
#include "app/ui/shell/MainWindow.h"
#include "bench/AccountGenerator.h"
#include "bench/BenchSupport.h"
#include "storage/AccountFileWriter.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace balanzo;

QTemporaryDir &home()
{
    static QTemporaryDir dir;
    return dir;
}

// The account file of that size in the window's work folder, written once.
QString accountFile(TfrmMain &window, int entries)
{
    const QString path
        = QDir(window.folders().work).filePath(QStringLiteral("Cuenta %1.lgr").arg(entries));
    if (!QFileInfo::exists(path)) {
        TDataObject document;
        bench::GenerateAccount(document, entries);
        SilentMessages messages;
        SaveAccountFile(document, path, messages);
    }
    return path;
}

TfrmMain &mainWindow()
{
    static TfrmMain *window = [] {
        // Nothing modal at the start of a measurement.
        TConfig().WriteUserValue(QStringLiteral("WelcomeScreen"), ConfigValue::boolean(false));
        auto *w = new TfrmMain;
        w->resize(1280, 800);
        w->show();
        QApplication::processEvents();
        return w;
    }();
    return *window;
}

void BM_OpenInWindow(benchmark::State &state)
{
    TfrmMain &window = mainWindow();
    const QString path = accountFile(window, int(state.range(0)));
    for (auto _ : state) {
        window.session().OpenAccount(path);
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
        state.PauseTiming();
        window.session().closeAccountAndClear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenInWindow)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScrollEntries(benchmark::State &state)
{
    TfrmMain &window = mainWindow();
    window.session().OpenAccount(accountFile(window, 100000));
    QApplication::processEvents();
    QScrollBar *bar = window.entriesPage().view().verticalScrollBar();
    int position = 0;
    for (auto _ : state) {
        position = (position + bar->pageStep()) % (bar->maximum() + 1);
        bar->setValue(position);
        benchmark::DoNotOptimize(window.entriesPage().view().viewport()->grab());
    }
    state.counters["pages/s"]
        = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    window.session().closeAccountAndClear();
}
BENCHMARK(BM_ScrollEntries)->Unit(benchmark::kMillisecond);

// Typing in the filter row of the open window: each pass is one change (the
// condition set, then cleared), with everything the window redoes after it
// (the rows shown, the footer's sums, the balances, the repaint).
void BM_FilterRowInWindow(benchmark::State &state)
{
    TfrmMain &window = mainWindow();
    window.session().OpenAccount(accountFile(window, 100000));
    QApplication::processEvents();
    EntriesFilter &filter = window.entriesPage().filter();
    bool set = true;
    for (auto _ : state) {
        filter.setFilterText(ApunteTerceroCol, set ? QStringLiteral("*mer*") : QString());
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.entriesPage().view().viewport()->grab());
        set = !set;
    }
    window.session().closeAccountAndClear();
}
BENCHMARK(BM_FilterRowInWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("BALANZO_HOME", QFile::encodeName(home().path()));
    QApplication app(argc, argv);
    balanzo::TConfig().WriteUserValue(QStringLiteral("ConfirmExit"),
                                      balanzo::ConfigValue::boolean(false));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
