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
#include "DeviceHost.h"
#include "DeviceProcedures.h"
#include "Frame.h"
#include "Simulator.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace {

using namespace krv;
using Clock = std::chrono::steady_clock;

class NullSink final : public StatusSink {
public:
    void ShowStatus(const QString&, StatusColour) override {}
    void ShowText(const QString&) override {}
};

// What the ports of one procedure did, with times.
class Timeline {
public:
    void OperationStarted()
    {
        std::lock_guard lock(m_mutex);
        m_lastAnswerOfPrevious = m_lastAnswer;
        m_lastAnswer.reset();
    }
    void BinaryLineSent(Clock::time_point at)
    {
        std::lock_guard lock(m_mutex);
        if (m_lastAnswerOfPrevious) {
            m_gaps.push_back(std::chrono::duration<double, std::milli>(at - *m_lastAnswerOfPrevious).count());
            m_lastAnswerOfPrevious.reset();
        }
    }
    void ReadEnded(Clock::time_point began, Clock::time_point ended, int count)
    {
        std::lock_guard lock(m_mutex);
        if (count > 0)
            m_lastAnswer = ended;
        else if (count == 0)
            m_idleMs += std::chrono::duration<double, std::milli>(ended - began).count();
    }
    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_gaps.clear();
        m_idleMs = 0;
        m_lastAnswer.reset();
        m_lastAnswerOfPrevious.reset();
    }
    std::vector<double> Gaps() const
    {
        std::lock_guard lock(m_mutex);
        return m_gaps;
    }
    double IdleMs() const
    {
        std::lock_guard lock(m_mutex);
        return m_idleMs;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<double> m_gaps;
    double m_idleMs = 0;
    std::optional<Clock::time_point> m_lastAnswer, m_lastAnswerOfPrevious;
};

// The real port with times noted on a timeline.
class TimedPort final : public SerialPort {
public:
    TimedPort(std::unique_ptr<SerialPort> port, Timeline& timeline) : m_port(std::move(port)), m_timeline(timeline) {}
    QString Name() const override { return m_port->Name(); }
    bool Open() override
    {
        m_timeline.OperationStarted();
        return m_port->Open();
    }
    bool IsOpen() const override { return m_port->IsOpen(); }
    void Close() override { m_port->Close(); }
    bool Purge() override { return m_port->Purge(); }
    bool Write(std::span<const std::uint8_t> bytes) override
    {
        constexpr std::size_t n = sizeof kBinaryLine - 1;
        if (bytes.size() == n && std::memcmp(bytes.data(), kBinaryLine, n) == 0)
            m_timeline.BinaryLineSent(Clock::now());
        return m_port->Write(bytes);
    }
    int Read(std::span<std::uint8_t> dest) override
    {
        const auto began = Clock::now();
        const int n = m_port->Read(dest);
        m_timeline.ReadEnded(began, Clock::now(), n);
        return n;
    }

private:
    std::unique_ptr<SerialPort> m_port;
    Timeline& m_timeline;
};

class BenchHost final : public DeviceHost {
public:
    SerialPortFactory Port() override
    {
        return [this] { return std::make_unique<TimedPort>(MakeQtSerialPort(QStringLiteral("COMBNCH")), timeline); };
    }
    StatusSink& ActionStatus() override { return m_sink; }
    StatusSink& HiddenStatus() override { return m_sink; }
    StatusSink& SystemStatus() override { return m_sink; }
    void ShowIdentity(const IdentityTexts&) override {}
    void SelectPage(int) override {}
    void DisableDeviceActions() override {}
    void EnableDeviceActions() override {}
    void StartMonitoring() override {}
    void StopMonitoring() override {}
    void ShowMessage(const QString&, const QString&, MessageIcon) override {}
    void ShowFileName(const QString&) override {}
    void ShowCommandResult(const QString&) override {}
    void ArmRestartTimer() override {}
    bool ClearModeMemoryChecked() override { return false; }
    bool RunClearConfigCountdown() override { return false; }

    Timeline timeline;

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
    DeviceProcedures procedures(store, host);
    double seconds = 0, floor = 0, idleMs = 0;
    std::vector<double> gaps;
    for (auto _ : state) {
        host.timeline.Clear();
        const auto in = controller.BytesIn(), out = controller.BytesOut();
        const auto start = Clock::now();
        const int rc = procedure == Procedure::Read      ? procedures.ReadConf()
                       : procedure == Procedure::Program ? procedures.Programm()
                                                         : procedures.CompareConf();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(elapsed);
        if (rc != 0) {
            state.SkipWithError("procedure failed");
            break;
        }
        seconds += elapsed;
        const double bytes = double(controller.BytesIn() - in + controller.BytesOut() - out);
        floor += bytes * 10 / kBaudRate;
        const auto g = host.timeline.Gaps();
        gaps.insert(gaps.end(), g.begin(), g.end());
        idleMs += host.timeline.IdleMs();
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
    // Gaps per procedure run, plus the first operation: the operations of one run.
    const double operations = double(gaps.size()) / n + 1;
    state.counters["ops"] = operations;
    state.counters["gap_mean_ms"] = gaps.empty() ? 0 : gapSum / double(gaps.size());
    state.counters["gap_max_ms"] = gapMax;
    state.counters["idle_ms"] = idleMs / n;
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
