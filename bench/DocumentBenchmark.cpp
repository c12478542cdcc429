// Configurations as documents: applying a whole dump (the work of krvctl load)
// and the report of a whole configuration, as HTML and printed to PDF.
#include "ConfigStore.h"
#include "JsonConfig.h"
#include "Report.h"
#include "ReportFile.h"

#include <QDir>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace krv;

MainImageBytes RandomImage()
{
    std::mt19937 rng(614);
    MainImageBytes image;
    for (auto& b : image)
        b = std::uint8_t(rng());
    return image;
}

// A whole dump applied over another image: every field checked and written.
void LoadFullDump(benchmark::State& state, const MainImageBytes& image)
{
    const std::string dump = DumpJson(BlockId::MainImage, image);
    for (auto _ : state) {
        MainImageBytes target{};
        const auto problems = ApplyJson(BlockId::MainImage, dump, "dump.json", target);
        if (!problems.empty() || target != image)
            state.SkipWithError("the dump did not load back");
        benchmark::DoNotOptimize(target);
    }
    state.counters["bytes"] = double(dump.size());
}
BENCHMARK_CAPTURE(LoadFullDump, factory, FactoryMainImage())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadFullDump, random, RandomImage())->Unit(benchmark::kMillisecond);

void DumpFull(benchmark::State& state)
{
    const MainImageBytes image = RandomImage();
    for (auto _ : state)
        benchmark::DoNotOptimize(DumpJson(BlockId::MainImage, image));
}
BENCHMARK(DumpFull)->Unit(benchmark::kMillisecond);

// The report of every field (--all), as HTML and as a PDF file.
void ReportAll(benchmark::State& state, const char* name)
{
    const MainImageBytes image = RandomImage();
    const std::string path =
        (QDir::tempPath() + QStringLiteral("/krv-bench-report-") + QLatin1String(name)).toStdString();
    for (auto _ : state) {
        const QString html = ReportHtml(image, {.date = QDateTime::currentDateTime(),
                                                .fileName = QStringLiteral("bench.cnt"),
                                                .identity = ReportIdentity{"KRV614", "TQ.01.02", "350000000000000"},
                                                .allFields = true});
        if (!WriteReportFile(html, path))
            state.SkipWithError("the report was not written");
    }
    QFile::remove(QString::fromStdString(path));
}
BENCHMARK_CAPTURE(ReportAll, html, "all.html")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReportAll, pdf, "all.pdf")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Printing needs Qt Gui's fonts, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
