// Read, program and compare of MainImage against the simulator.
//
// Paced (19200 baud): the measured time, the wire floor for the bytes actually
// sent and received (10 bits a byte at 19200 baud), and their ratio.
//
// Unpaced: the wire takes next to nothing, so what is left is the program's
// own cost: per procedure the total, the gap between operations (from the
// last answer of one operation to the "BINARY\r" of the next: closing,
// thread start, reopening) and the time spent in reads that ended without a
// byte (waits for nothing).
#include "DeviceProcedures.h"
#include "Frame.h"
#include "PortNames.h"
#include "RecordingPort.h"
#include "Simulator.h"

#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

using namespace krv;
using Clock = std::chrono::steady_clock;

class NullSink final : public StatusSink {
public:
    void ShowStatus(const QString&, StatusColour) override {}
    void ShowText(const QString&) override {}
};

// The gaps between operations (from the last answer of one to the
// "BINARY\r" of the next), the time spent in reads that got nothing, and in
// opening and closing the port.
struct Overhead {
    std::vector<double> gapsMs;
    double idleMs = 0;
    double openMs = 0, closeMs = 0;
    double handoffMs = 0; // from one operation's close to the next one's open: thread end and start
};

Overhead OverheadOf(const std::vector<test::PortCall>& calls)
{
    using test::PortCall;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    Overhead o;
    // The zero time point stands for none.
    Clock::time_point lastAnswer{}, lastAnswerOfPrevious{}, lastClose{};
    for (const PortCall& c : calls) {
        if (c.kind == PortCall::Close) {
            o.closeMs += ms(c.ended - c.began);
            lastClose = c.ended;
        }
        if (c.kind == PortCall::Open) {
            o.openMs += ms(c.ended - c.began);
            if (lastClose != Clock::time_point{})
                o.handoffMs += ms(c.began - lastClose);
            lastAnswerOfPrevious = lastAnswer;
            lastAnswer = {};
        } else if (c.kind == PortCall::Write && c.size == sizeof kBinaryLine - 1 &&
                   std::memcmp(c.bytes.data(), kBinaryLine, c.size) == 0) {
            if (lastAnswerOfPrevious != Clock::time_point{})
                o.gapsMs.push_back(ms(c.began - lastAnswerOfPrevious));
            lastAnswerOfPrevious = {};
        } else if (c.kind == PortCall::Read && c.result > 0) {
            lastAnswer = c.ended;
        } else if (c.kind == PortCall::Read && c.result == 0) {
            o.idleMs += ms(c.ended - c.began);
        }
    }
    return o;
}

class BenchHost final : public OperationHost, public ProcedureFrontEnd {
public:
    SerialPortFactory Port() override
    {
        return test::RecordingFactory(QtSerialPortFactory(QStringLiteral("COMBNCH")), log);
    }
    StatusSink& ActionStatus() override { return m_sink; }
    StatusSink& HiddenStatus() override { return m_sink; }
    StatusSink& SystemStatus() override { return m_sink; }
    void ShowIdentity(const IdentityTexts&) override {}
    void ShowMessage(const QString&, const QString&, MessageIcon) override {}
    void ShowCommandResult(const QString&) override {}
    bool ClearModeMemoryChecked() override { return false; }
    bool RunClearConfigCountdown() override { return false; }

    test::PortLog log;

private:
    NullSink m_sink;
};

enum class Procedure { Read, Program, Compare };

void Run(benchmark::State& state, Procedure procedure, bool paced, bool binaryByte)
{
    QTemporaryDir ports;
    qputenv("KRV_PORT_DIR", ports.path().toLocal8Bit());
    sim::Simulator controller({.alias = "COMBNCH", .paced = paced, .binaryAnswerByte = binaryByte});
    if (!controller.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    ConfigStore store;
    BenchHost host;
    DeviceProcedures procedures(store, host, host);
    double seconds = 0, floor = 0, idleMs = 0, openMs = 0, closeMs = 0, handoffMs = 0;
    std::vector<double> gaps;
    for (auto _ : state) {
        host.log.Clear();
        const auto in = controller.BytesIn(), out = controller.BytesOut();
        const auto start = Clock::now();
        const Result rc = procedure == Procedure::Read      ? procedures.ReadConf()
                          : procedure == Procedure::Program ? procedures.Programm()
                                                            : procedures.CompareConf();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(elapsed);
        if (rc != Result::Ok) {
            state.SkipWithError("procedure failed");
            break;
        }
        seconds += elapsed;
        const double bytes = double(controller.BytesIn() - in + controller.BytesOut() - out);
        floor += bytes * 10 / kBaudRate;
        const Overhead o = OverheadOf(host.log.Calls());
        gaps.insert(gaps.end(), o.gapsMs.begin(), o.gapsMs.end());
        idleMs += o.idleMs;
        openMs += o.openMs;
        closeMs += o.closeMs;
        handoffMs += o.handoffMs;
    }
    controller.Stop();
    qunsetenv("KRV_PORT_DIR");
    const double n = double(state.iterations());
    if (n == 0)
        return;
    double gapSum = 0, gapMax = 0;
    for (double g : gaps) {
        gapSum += g;
        gapMax = std::max(gapMax, g);
    }
    // The median: a busy machine's scheduling stalls go to the mean and the maximum.
    std::sort(gaps.begin(), gaps.end());
    state.counters["gap_median_ms"] = gaps.empty() ? 0 : gaps[gaps.size() / 2];
    // Gaps per procedure run, plus the first operation: the operations of one run.
    const double operations = double(gaps.size()) / n + 1;
    state.counters["ops"] = operations;
    state.counters["gap_mean_ms"] = gaps.empty() ? 0 : gapSum / double(gaps.size());
    state.counters["gap_max_ms"] = gapMax;
    state.counters["idle_ms"] = idleMs / n;
    state.counters["open_ms"] = openMs / n / operations;
    state.counters["close_ms"] = closeMs / n / operations;
    if (operations > 1)
        state.counters["handoff_ms"] = handoffMs / n / (operations - 1);
    state.counters["total_ms"] = seconds * 1000 / n;
    if (paced) {
        state.counters["wire_floor_ms"] = floor * 1000 / n;
        state.counters["ratio"] = seconds / floor;
    } else {
        state.counters["overhead_per_op_ms"] = seconds * 1000 / n / operations;
    }
}

void BM_Read(benchmark::State& s) { Run(s, Procedure::Read, true, s.range(0) != 0); }
void BM_Program(benchmark::State& s) { Run(s, Procedure::Program, true, s.range(0) != 0); }
void BM_Compare(benchmark::State& s) { Run(s, Procedure::Compare, true, s.range(0) != 0); }
void BM_ReadUnpaced(benchmark::State& s) { Run(s, Procedure::Read, false, true); }
void BM_ProgramUnpaced(benchmark::State& s) { Run(s, Procedure::Program, false, true); }
void BM_CompareUnpaced(benchmark::State& s) { Run(s, Procedure::Compare, false, true); }

// The parts of the gap between two operations, one at a time.
void BM_PortParts(benchmark::State& state)
{
    QTemporaryDir ports;
    qputenv("KRV_PORT_DIR", ports.path().toLocal8Bit());
    sim::Simulator controller({.alias = "COMBNCH", .paced = false});
    if (!controller.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    const QString alias = QStringLiteral("COMBNCH");
    const QString device = QString::fromStdString(controller.DevicePath());
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(DeviceForPort(alias));
        const auto t1 = Clock::now();
        {
            auto port = MakeQtSerialPort(device);
            if (!port->Open())
                state.SkipWithError("cannot open");
            port->Close();
        }
        const auto t2 = Clock::now();
        QThread* thread = QThread::create([] {});
        thread->start();
        thread->wait();
        delete thread;
        const auto t3 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t3 - t0).count());
        auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
        state.counters["resolve_ms"] += ms(t1 - t0);
        state.counters["open_close_ms"] += ms(t2 - t1);
        state.counters["thread_ms"] += ms(t3 - t2);
    }
    for (const char* k : {"resolve_ms", "open_close_ms", "thread_ms"})
        state.counters[k] = double(state.counters[k]) / double(state.iterations());
    controller.Stop();
    qunsetenv("KRV_PORT_DIR");
}
BENCHMARK(BM_PortParts)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

// Unpaced first: a few seconds in all.
BENCHMARK(BM_ReadUnpaced)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramUnpaced)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareUnpaced)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
// Argument: 1 = the simulator sends one byte after "BINARY\r", 0 = nothing.
BENCHMARK(BM_Read)->Arg(1)->Arg(0)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Program)->Arg(1)->Arg(0)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Compare)->Arg(1)->Arg(0)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
