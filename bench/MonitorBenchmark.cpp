// The window while its monitoring worker polls, on the offscreen platform:
//  1. the longest gap of the UI event loop while the worker polls the paced
//     simulator (target under 20 ms);
//  2. the CPU the whole process (window and worker) uses while no controller
//     answers: with a port that does not exist, by alias and by device path
//     (polled once a second; target at most 1 % of one core), and with a port
//     on which nothing answers, named by its alias and by its device path
//     (polled every 100 ms; target under 2 % of one core); the window alone
//     without a worker as the baseline.
// Usage: bench_monitor [seconds per measurement, default 30]
#include "MainPanelControl.h"
#include "MainWindow.h"
#include "Pages.h"
#include "Simulator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <memory>

using namespace krv;

namespace {

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for `ms` milliseconds.
void RunFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct GapResult {
    qint64 longestNs = 0;
    qint64 ticks = 0;
};

// The longest time between two runs of a 1 ms timer over `ms` milliseconds.
GapResult LongestGap(int ms)
{
    GapResult result;
    QElapsedTimer clock;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    qint64 last = -1;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0 && now - last > result.longestNs)
            result.longestNs = now - last;
        last = now;
        ++result.ticks;
    });
    clock.start();
    tick.start();
    RunFor(ms);
    return result;
}

// A window whose worker polls the port `alias`; waits until the worker has run.
std::unique_ptr<TForm1> OpenWindow(const QString& alias)
{
    auto window = std::make_unique<TForm1>();
    window->Port().SetPortName(alias);
    window->show();
    RunFor(1500); // Timer2 (500 ms) and the first cycles
    return window;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 30;

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    QDir::setCurrent(dir.path());
    QDir(dir.path()).mkdir(QStringLiteral("ports"));
    qputenv("KRV_PORT_DIR", QFile::encodeName(dir.filePath(QStringLiteral("ports"))));

    // 1. UI gaps: the window alone as the baseline, then while polling the paced simulator.
    {
        auto window = OpenWindow(QStringLiteral("COMNONE"));
        window->Monitor().StopMonitoring();
        const GapResult gap = LongestGap(seconds * 1000);
        std::printf("UI gap, the window alone, no worker (baseline): longest %.2f ms over %d s (%lld timer runs)\n",
                    double(gap.longestNs) / 1e6, seconds, static_cast<long long>(gap.ticks));
        // What one cycle's display costs the UI thread, repaint included.
        const int rounds = 2000;
        auto timed = [&](const char* what, const std::function<void(int)>& show) {
            QElapsedTimer clock;
            qint64 longest = 0, total = 0;
            for (int i = 0; i < rounds; ++i) {
                clock.start();
                show(i);
                QCoreApplication::processEvents(); // the repaint it causes
                const qint64 ns = clock.nsecsElapsed();
                longest = std::max(longest, ns);
                total += ns;
            }
            std::printf("%s: mean %.3f ms, longest %.2f ms over %d cycles\n", what, double(total) / rounds / 1e6,
                        double(longest) / 1e6, rounds);
        };
        LiveStep step{kRootPage, true, StatusRecord{}};
        step.status->perimeterModes = 0x55; // every perimeter blinking
        step.status->validity = 3;
        timed("Root page live state, inputs changing every cycle", [&](int i) {
            step.status->inputs = i % 2 ? 0xAA : 0x55;
            window->Pages().ShowLive(step);
        });
        const IdentityTexts ids[2] = {DisplayIdentity(sim::DefaultSimIdentity()),
                                      DisplayIdentity(PlaceholderIdentity())};
        timed("Identity, changing every cycle", [&](int i) { window->ShowIdentity(ids[i % 2]); });
        timed("Identity, unchanged", [&](int) { window->ShowIdentity(ids[0]); });
    }
    {
        sim::Options options;
        options.alias = "COMSIM";
        options.paced = true;
        sim::Simulator sim(options);
        if (!sim.Start()) {
            std::fprintf(stderr, "simulator did not start\n");
            return 1;
        }
        auto window = OpenWindow(QStringLiteral("COMSIM"));
        const int cyclesBefore = window->Monitor().CycleCount();
        const GapResult gap = LongestGap(seconds * 1000);
        const int cycles = window->Monitor().CycleCount() - cyclesBefore;
        const QString name = window->findChild<QLabel*>(QStringLiteral("iDeviceNameLabel"))->text();
        std::printf("UI gap while polling the paced simulator: longest %.2f ms over %d s "
                    "(%lld timer runs, %d cycles, %.1f cycles/s, device \"%s\", controller present: %s)\n",
                    double(gap.longestNs) / 1e6, seconds, static_cast<long long>(gap.ticks), cycles,
                    double(cycles) / seconds, qPrintable(name), window->Monitor().ControllerPresent() ? "yes" : "no");
        window.reset();
        sim.Stop();
    }

    // 2. Idle CPU without a controller.
    auto idleCpu = [&](const char* what, const QString& alias, bool monitoring = true) {
        auto window = OpenWindow(alias);
        if (!monitoring)
            window->Monitor().StopMonitoring();
        const int cyclesBefore = window->Monitor().CycleCount();
        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = CpuSeconds();
        RunFor(seconds * 1000);
        const double cpu = CpuSeconds() - cpuBefore;
        const double elapsed = double(wall.nsecsElapsed()) / 1e9;
        std::printf("Idle CPU, %s: %.3f s CPU in %.1f s = %.2f %% of one core (%d cycles, controller present: %s)\n",
                    what, cpu, elapsed, 100.0 * cpu / elapsed, window->Monitor().CycleCount() - cyclesBefore,
                    window->Monitor().ControllerPresent() ? "yes" : "no");
    };
    idleCpu("the window alone, no worker (baseline)", QStringLiteral("COMNONE"), false);
    idleCpu("port absent by alias (target at most 1 %)", QStringLiteral("COMNONE"));
    idleCpu("port absent by device path (target at most 1 %)", QStringLiteral("/dev/ttyKRVNONE"));
    {
        // A port on which nothing answers: the simulator stays silent.
        sim::Options options;
        options.alias = "COMQ";
        options.paced = true;
        sim::Simulator sim(options);
        if (!sim.Start())
            return 1;
        sim::Faults silent;
        silent.silent = true;
        sim.SetFaults(silent);
        idleCpu("port present by alias, no answer (the silent simulator's thread included)", QStringLiteral("COMQ"));
        // The same port by its device path: no port enumeration on each open.
        idleCpu("port present by device path, no answer (simulator included)",
                QString::fromStdString(sim.DevicePath()));
        sim.Stop();
    }
    return 0;
}
