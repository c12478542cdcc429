#pragma once
// The monitoring worker (TMainPanelControl): while it runs, a thread of its
// own polls the controller in cycles of a 100 ms pause, an identification and
// the query of the shown page, and hands what it found to the UI thread.
// While the port itself is absent the pause is one second.
//
// Threads. The object lives on the UI thread; every public function is called
// there. The cycle runs on the worker's own thread, whose device operations
// open the port themselves, so the port is only ever used by the operation
// the worker is waiting for. The worker reads the UI's state from a
// mutex-guarded snapshot that the setters keep current, and never waits for
// the UI thread: everything it shows is posted as a queued call stamped with
// the run's generation, and the signals are emitted on the UI thread only
// while that run is still the current one. Calls of a stopped run are
// dropped, also those already queued when StopMonitoring() returns.
#include "ConfigStore.h"
#include "DeviceIdentity.h"
#include "LiveState.h"
#include "SerialPort.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace krv {

// The administrator password as the login sends it (AdminPasswordField of the
// store): up to 8 characters and a zero in byte 8.
using LoginPassword = std::array<std::uint8_t, kAdminPasswordWidth>;

class TMainPanelControl : public QObject {
    Q_OBJECT
public:
    // `port` makes the port object of each operation (on the operation's
    // thread). The worker is created stopped.
    explicit TMainPanelControl(SerialPortFactory port, QObject* parent = nullptr);
    // Stops a running worker.
    ~TMainPanelControl() override;

    // Starts a fresh run of cycles; nothing when one is running. The run
    // begins at normal thread priority.
    void StartMonitoring();
    // Requests the end, wakes the pause and waits until the running cycle,
    // with its operations and their time-outs, has finished. Nothing when
    // stopped. After it returns no signal of the stopped run is emitted.
    void StopMonitoring();
    bool Running() const { return m_thread.joinable(); }

    // The snapshot the cycle reads (any time, also while running).
    void SetPageIndex(int pageIndex);
    // The controller-clock field is being edited: the clock page leaves it alone.
    void SetClockEditing(bool editing);
    // The 9 bytes the perimeter pages log in with (byte 8 is forced to 0).
    void SetAdminPassword(const LoginPassword& password);
    // The 20 operation texts the identification shows (the language file may replace them).
    void SetMessages(const QStringList& messages);
    // Only while stopped: the port of the next run.
    void SetPort(SerialPortFactory port);
    // When set, every StartMonitoring() takes the port of the run from it
    // (called on the UI thread, so it may read the window's port name).
    void SetPortSource(std::function<SerialPortFactory()> source) { m_portSource = std::move(source); }

    // Set after every successful identification, cleared after every failed
    // one; false before the first. Any thread.
    bool ControllerPresent() const { return m_present.load(std::memory_order_acquire); }
    // Cycles completed by all runs so far. Any thread.
    int CycleCount() const { return m_cycles.load(std::memory_order_acquire); }

signals:
    // The identification failed: show the placeholder identity, `result` (the
    // operation's result text) in status panel 3, "NC" in panel 1, and empty
    // the status label in black.
    void ControllerAbsent(const QString& result);
    // The identification succeeded: show `identity`, `result` in panel 3 and
    // the port name in panel 1.
    void ControllerFound(const krv::IdentityTexts& identity, const QString& result);
    // The controller is refused (model or version): `text` in red in the status label.
    void ControllerRefused(const QString& text);
    // A query of the page step failed: its result text for status panel 3.
    // Emitted before the step's LiveStepReady.
    void PageStepFailed(const QString& result);
    // What the page step brought, for TPages::ShowLive.
    void LiveStepReady(const krv::LiveStep& step);

private:
    struct Snapshot {
        int pageIndex = 0;
        bool clockEditing = false;
        LoginPassword password{};
        QStringList messages;
    };
    class Run;

    Snapshot Current() const;
    // One cycle after the pause, on the run's thread. Returns why the port
    // did not open for the identification (None when it did).
    PortFailure RunCycle(Run& run);
    // The query of the page `ui.pageIndex` into `step`; false for pages without one.
    bool RunPageStep(const Run& run, const Snapshot& ui, LiveStep& step);
    // Posts `emitIt` to the UI thread for run `generation`: queued under a
    // mutex of ours and drained by a queued call that carries no data, so the
    // hand-over is a synchronisation every checker sees.
    template <typename F> void Post(unsigned generation, F emitIt);
    Q_INVOKABLE void DrainPosted();

    struct Posted {
        unsigned generation;
        std::function<void()> emitIt;
    };
    std::mutex m_postedMutex;
    std::vector<Posted> m_posted;

    SerialPortFactory m_port;
    std::function<SerialPortFactory()> m_portSource;
    mutable std::mutex m_snapshotMutex;
    Snapshot m_snapshot;
    std::atomic<bool> m_present{false};
    std::atomic<int> m_cycles{0};
    std::atomic<unsigned> m_generation{0}; // of the current run; 0 while stopped
    unsigned m_lastGeneration = 0;
    std::shared_ptr<Run> m_run;
    std::thread m_thread;
};

} // namespace krv
