// Read, program and compare run from the window's actions (the window's host:
// queued status texts, the waiting loop that paints and swallows input, the
// history file after a read or programming) against the paced simulator. For
// each: the measured time, the wire floor for the bytes actually sent and
// received (10 bits a byte at 19200 baud), and their ratio, as bench_link
// reports them for the headless procedures.
#include "SerialPort.h"
#include "ControllerActions.h"
#include "MainWindow.h"
#include "Settings.h"
#include "Simulator.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace krv;

struct Bench {
    QTemporaryDir dir;
    sim::Simulator controller{{.alias = "COMBNCH", .paced = true}};
    std::unique_ptr<TForm1> window;
    bool ready = false;

    Bench()
    {
        qputenv("KRV_PORT_DIR", QFile::encodeName(dir.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        QDir::setCurrent(dir.path());
        if (!controller.Start() || !WriteSettings(dir.path().toStdString(), "COMBNCH"))
            return;
        window = std::make_unique<TForm1>();
        window->show();
        while (window->Timer2Armed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ready = true;
    }
};

Bench* g_bench = nullptr; // made in main, after the application object

enum class Procedure { Read, Program, Compare };

void Run(benchmark::State& state, Procedure procedure)
{
    if (!g_bench->ready) {
        state.SkipWithError("no simulator");
        return;
    }
    TForm1& window = *g_bench->window;
    sim::Simulator& controller = g_bench->controller;
    double seconds = 0, floor = 0;
    for (auto _ : state) {
        const auto in = controller.BytesIn(), out = controller.BytesOut();
        const auto start = std::chrono::steady_clock::now();
        switch (procedure) {
        case Procedure::Read: window.Controller().ReadConfExecute(); break;
        case Procedure::Program: window.Controller().ProgrammExecute(); break;
        case Procedure::Compare: window.Controller().CompareConfExecute(); break;
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        const double bytes = double(controller.BytesIn() - in + controller.BytesOut() - out);
        floor += bytes * 10 / kBaudRate;
    }
    const double n = double(state.iterations());
    state.counters["measured_s"] = seconds / n;
    state.counters["wire_floor_s"] = floor / n;
    state.counters["ratio"] = seconds / floor;
}

void BM_WindowRead(benchmark::State& s) { Run(s, Procedure::Read); }
void BM_WindowProgram(benchmark::State& s) { Run(s, Procedure::Program); }
void BM_WindowCompare(benchmark::State& s) { Run(s, Procedure::Compare); }

BENCHMARK(BM_WindowRead)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowProgram)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowCompare)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench bench;
    g_bench = &bench;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench.window.reset();
    bench.controller.Stop();
    return 0;
}
