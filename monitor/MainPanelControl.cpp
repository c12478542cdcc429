#include "MainPanelControl.h"

#include "DeviceOperation.h"
#include "PageTable.h"
#include "StatusSink.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QThread>

#include <chrono>
#include <utility>

#if defined(Q_OS_UNIX)
#include <pthread.h>
#include <sched.h>
#endif

Q_LOGGING_CATEGORY(lcMonitor, "krv.monitor", QtInfoMsg)

namespace krv {
namespace {

constexpr std::chrono::milliseconds kPause{100};
// While the port is not there at all (no such device, or no hardware behind
// it) a cycle costs a thread and an open attempt for nothing: poll it once a
// second, so that a controller plugged in is still found within a second or
// so. A port that is there keeps the 100 ms cycle, answering or not.
constexpr std::chrono::milliseconds kAbsentPause{1000};

// The hidden result label of the worker's operations: only the last text
// counts (it goes to status panel 3).
class LastTextSink : public StatusSink {
public:
    void ShowStatus(const QString& text, StatusColour) override { Set(text); }
    void ShowText(const QString& text) override { Set(text); }
    QString Text() const
    {
        std::lock_guard lock(m_mutex);
        return m_text;
    }

private:
    void Set(const QString& text)
    {
        std::lock_guard lock(m_mutex);
        m_text = text;
    }
    mutable std::mutex m_mutex;
    QString m_text;
};

// Idle priority while no controller answers, so that the retries do not
// compete with the window; normal once one does. Leaving the idle class may
// need a privilege the user lacks: the worker then stays idle, which only
// makes it yield more.
void SetOwnPriority(bool idle)
{
#if defined(Q_OS_LINUX)
    sched_param param{};
    param.sched_priority = 0;
    int policy = 0;
    sched_param current{};
    if (pthread_getschedparam(pthread_self(), &policy, &current) == 0 && (policy == SCHED_IDLE) == idle)
        return;
    if (const int rc = pthread_setschedparam(pthread_self(), idle ? SCHED_IDLE : SCHED_OTHER, &param); rc != 0)
        qCDebug(lcMonitor) << "worker priority not changed, error" << rc;
#else
    QThread::currentThread()->setPriority(idle ? QThread::IdlePriority : QThread::NormalPriority);
#endif
}

} // namespace

// What the UI object and one run's thread share: the end request and the pause.
class TMainPanelControl::Run {
public:
    explicit Run(SerialPortFactory port, unsigned generation) : port(std::move(port)), generation(generation) {}

    // Pauses for `pause`; false when the end was requested (before or during it).
    bool Pause(std::chrono::milliseconds pause)
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, pause, [this] { return m_stop; });
        return !m_stop;
    }
    bool Stopping() const
    {
        std::lock_guard lock(m_mutex);
        return m_stop;
    }
    void RequestStop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
    }

    const SerialPortFactory port;
    const unsigned generation;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};

TMainPanelControl::TMainPanelControl(SerialPortFactory port, QObject* parent) : QObject(parent), m_port(std::move(port))
{
    setObjectName(QStringLiteral("MainPanelControl"));
    m_snapshot.messages = DefaultStatusMessages();
}

TMainPanelControl::~TMainPanelControl() { StopMonitoring(); }

void TMainPanelControl::SetPageIndex(int pageIndex)
{
    std::lock_guard lock(m_snapshotMutex);
    m_snapshot.pageIndex = pageIndex;
}

void TMainPanelControl::SetClockEditing(bool editing)
{
    std::lock_guard lock(m_snapshotMutex);
    m_snapshot.clockEditing = editing;
}

void TMainPanelControl::SetAdminPassword(const LoginPassword& password)
{
    std::lock_guard lock(m_snapshotMutex);
    m_snapshot.password = password;
    m_snapshot.password.back() = 0;
}

void TMainPanelControl::SetMessages(const QStringList& messages)
{
    if (messages.size() != kStatusMessageCount)
        return;
    std::lock_guard lock(m_snapshotMutex);
    m_snapshot.messages = messages;
}

void TMainPanelControl::SetPort(SerialPortFactory port)
{
    if (!Running())
        m_port = std::move(port);
}

TMainPanelControl::Snapshot TMainPanelControl::Current() const
{
    std::lock_guard lock(m_snapshotMutex);
    return m_snapshot;
}

template <typename F> void TMainPanelControl::Post(unsigned generation, F emitIt)
{
    {
        std::lock_guard lock(m_postedMutex);
        m_posted.push_back({generation, std::function<void()>(std::move(emitIt))});
    }
    QMetaObject::invokeMethod(this, "DrainPosted", Qt::QueuedConnection);
}

void TMainPanelControl::DrainPosted()
{
    std::vector<Posted> posted;
    {
        std::lock_guard lock(m_postedMutex);
        posted.swap(m_posted);
    }
    // Calls of a stopped run are dropped.
    for (Posted& p : posted)
        if (m_generation.load(std::memory_order_acquire) == p.generation)
            p.emitIt();
}

void TMainPanelControl::StartMonitoring()
{
    if (Running())
        return;
    if (m_portSource)
        m_port = m_portSource();
    const unsigned generation = ++m_lastGeneration == 0 ? ++m_lastGeneration : m_lastGeneration;
    m_generation.store(generation, std::memory_order_release);
    m_run = std::make_shared<Run>(m_port, generation);
    std::shared_ptr<Run> run = m_run;
    m_thread = std::thread([this, run] {
#if defined(Q_OS_LINUX)
        pthread_setname_np(pthread_self(), "krv.monitor");
#endif
        auto pause = kPause;
        while (run->Pause(pause)) {
            pause = RunCycle(*run) == PortFailure::Absent ? kAbsentPause : kPause;
            m_cycles.fetch_add(1, std::memory_order_acq_rel);
        }
    });
}

void TMainPanelControl::StopMonitoring()
{
    if (!Running())
        return;
    // From here on nothing of this run reaches the UI, even what is queued.
    m_generation.store(0, std::memory_order_release);
    m_run->RequestStop();
    m_thread.join();
    m_run.reset();
}

PortFailure TMainPanelControl::RunCycle(Run& run)
{
    const Snapshot ui = Current();
    const unsigned gen = run.generation;

    LastTextSink hidden;
    DeviceIdentity identity{};
    TReadData identify(hidden, run.port, identity, DeviceOperation::Identify);
    identify.SetMessages(ui.messages);
    identify.Start();
    if (identify.Wait() != Result::Ok) {
        m_present.store(false, std::memory_order_release);
        Post(gen, [this, text = hidden.Text()] { emit ControllerAbsent(text); });
        SetOwnPriority(true);
        return identify.OpenFailure();
    }
    const IdentityTexts shown = DisplayIdentity(identity);
    Post(gen, [this, shown, text = hidden.Text()] { emit ControllerFound(shown, text); });
    m_present.store(true, std::memory_order_release);
    SetOwnPriority(false);
    if (!IsSupportedDevice(shown)) {
        Post(gen, [this, text = UnsupportedDeviceText(shown)] { emit ControllerRefused(text); });
        return PortFailure::None;
    }
    if (!IsSupportedVersion(shown)) {
        Post(gen, [this, text = UnsupportedVersionText(shown)] { emit ControllerRefused(text); });
        return PortFailure::None;
    }

    LiveStep step;
    if (RunPageStep(run, ui, step))
        Post(gen, [this, step] { emit LiveStepReady(step); });
    return PortFailure::None;
}

bool TMainPanelControl::RunPageStep(const Run& run, const Snapshot& ui, LiveStep& step)
{
    LastTextSink hidden;
    const int page = ui.pageIndex;
    step.pageIndex = page;
    // Runs a status query; a failure goes to status panel 3.
    auto query = [&](DeviceOperation operation, std::span<std::uint8_t> answer) {
        step.queried = true;
        if (RunOperation(hidden, run.port, operation, answer) == Result::Ok)
            return true;
        Post(run.generation, [this, text = hidden.Text()] { emit PageStepFailed(text); });
        return false;
    };
    auto request12 = [&] {
        std::array<std::uint8_t, kStatusRecordSize> answer{};
        if (query(DeviceOperation::Request12, answer))
            step.status = ParseStatusRecord(answer);
    };

    if (InGroup(page, PageGroup::Root) || InGroup(page, PageGroup::Power) || InGroup(page, PageGroup::Input)) {
        request12();
        return true;
    }
    if (InGroup(page, PageGroup::Clock)) {
        step.pcClock = PcClockText(QDateTime::currentDateTime());
        if (!ui.clockEditing)
            request12();
        return true;
    }
    if (InGroup(page, PageGroup::Perimeter)) {
        LoginPassword password = ui.password;
        if (RunOperation(hidden, run.port, DeviceOperation::Login, password) != Result::Ok) {
            step.loginRefused = true;
            return true;
        }
        std::array<std::uint8_t, kTouchKeyRecordSize> answer{};
        if (query(DeviceOperation::Request14, answer))
            step.key = ParseTouchKeyRecord(answer);
        return true;
    }
    return false; // pages without a page step
}

} // namespace krv
