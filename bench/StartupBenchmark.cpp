// The window's creation (start-up up to the first page shown) without and
// with the English language file in the working directory: what applying the
// file adds to start-up.
#include "MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void Start(benchmark::State& state, bool withLanguageFile)
{
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    if (withLanguageFile && !QFile::copy(QStringLiteral(KRV_ENGLISH_LNG), dir.filePath(QStringLiteral("lng.txt")))) {
        state.SkipWithError("no language file");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto window = std::make_unique<krv::TForm1>();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void BM_StartWithoutLanguageFile(benchmark::State& s) { Start(s, false); }
void BM_StartWithLanguageFile(benchmark::State& s) { Start(s, true); }

BENCHMARK(BM_StartWithoutLanguageFile)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartWithLanguageFile)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
