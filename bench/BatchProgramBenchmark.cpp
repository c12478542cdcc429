// krvctl programming one controller and four at once, each on its own paced
// simulator (19200 baud): the batch should take little longer than one.
#include "ConfigFile.h"
#include "ConfigStore.h"
#include "Simulator.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace krv;

void Program(benchmark::State& state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    // Set before any simulator starts; the krvctl child inherits the environment, so the
    // simulators and krvctl use the same temporary port directory.
    qputenv("KRV_PORT_DIR", QFile::encodeName(dir.path()));
    std::vector<std::unique_ptr<sim::Simulator>> controllers;
    QStringList args{QStringLiteral("program")};
    for (int i = 0; i < count; ++i) {
        // Aliases COMB0 to COMB{count-1}: with Arg(4), krvctl gets four --port options, one for
        // each paced simulator.
        const std::string alias = "COMB" + std::to_string(i);
        controllers.push_back(std::make_unique<sim::Simulator>(sim::Options{.alias = alias, .paced = true}));
        if (!controllers.back()->Start()) {
            state.SkipWithError("simulator did not start");
            return;
        }
        args << QStringLiteral("--port") << QString::fromStdString(alias);
    }
    ConfigStore store;
    store.SetDefaultMainImage();
    const QString file = dir.filePath(QStringLiteral("batch.cnt"));
    if (SaveConfigFile(store, file.toStdString()) != 0) {
        state.SkipWithError("no configuration file");
        return;
    }
    // The arguments become "program --port COMB0 … --port COMBn batch.cnt", with the configuration
    // file last.
    args << file;
    for (auto _ : state) {
        QProcess krvctl;
        // The clock starts before the process is launched, so krvctl's own start-up counts in the
        // measured time.
        const auto start = std::chrono::steady_clock::now();
        krvctl.start(QStringLiteral(KRVCTL_PATH), args);
        // The wait is 120000 ms, two minutes. A timeout or a nonzero exit code skips the
        // benchmark, giving the last 300 bytes of stderr as the reason.
        if (!krvctl.waitForFinished(120000) || krvctl.exitCode() != 0) {
            state.SkipWithError(
                ("programming failed: " + krvctl.readAllStandardError().right(300).toStdString()).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    for (auto& c : controllers)
        c->Stop();
}

BENCHMARK(Program)->Arg(1)->Arg(4)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
