#pragma once
// One device operation on its own short-lived thread (TReadData): open the
// port, enter binary mode, run one exchange or block transfer, show the
// result on the status sink, close the port.
//
// Creator's protocol: construct, optionally SetMessages(), Start(), Wait()
// (or just destroy: the destructor waits for the end). While the operation
// runs the creator touches neither the buffer nor the sink. Nothing is thrown
// across the thread boundary; the result is Ok or Failed.
#include "Result.h"
#include "SerialPort.h"
#include "StatusSink.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <memory>

class QObject;
class QThread;

namespace krv {

enum class DeviceOperation : int {
    ReadArea = 0,
    WriteArea = 1,
    CompareArea = 2,
    Identify = 3,
    Request12 = 4,
    SetClock = 5,
    Request14 = 6,
    ApplyConfiguration = 7,
    Restart = 8,
    Login = 9,
    Control = 10,
    Request21 = 11,
};

// A thread of ours that runs `body` once: a QThread, so that the QSerialPort
// objects made on it find their event dispatcher, whose end ThreadSanitizer
// sees as well. Qt ends QThread::wait() on a futex the checker does not see;
// here the body's very last action releases a flag that Join() acquires
// after that wait, so everything the body did (and every object it used)
// is ordered before what follows Join().
//
// Start() and Join() are called by the creating thread; Join() returns at
// once when the thread never started. The destructor joins.
class OperationThread {
public:
    explicit OperationThread(std::function<void()> body);
    ~OperationThread();
    OperationThread(const OperationThread&) = delete;
    OperationThread& operator=(const OperationThread&) = delete;

    // Starts the thread at normal priority. Once only.
    void Start();
    // Waits for the end of the body.
    void Join();
    bool Started() const { return m_thread != nullptr; }
    // After Start(), on the creating thread: `call` runs in `context`'s
    // thread (queued) once the thread has ended; Ended() is true before it is
    // queued, so a creator that checks Ended() after this call misses no end.
    // Dropped with `context`.
    void OnEnded(QObject* context, std::function<void()> call);
    // True once the body has returned. Any thread.
    bool Ended() const { return m_ended.load(std::memory_order_acquire); }

private:
    std::function<void()> m_body;
    std::atomic<bool> m_ended{false};
    std::unique_ptr<QThread> m_thread;
};

class TReadData {
public:
    // Block form: `buffer` is the source (write, compare) or the destination
    // (read) of buffer.size() bytes of `area` from `startOffset`.
    TReadData(StatusSink& sink, SerialPortFactory port, std::uint32_t startOffset, std::span<std::uint8_t> buffer,
              int area, DeviceOperation operation);
    // Simple form: `buffer` holds the command payload (commands) or receives
    // the answer data (queries, N = buffer.size()).
    TReadData(StatusSink& sink, SerialPortFactory port, std::span<std::uint8_t> buffer, DeviceOperation operation);
    ~TReadData();
    TReadData(const TReadData&) = delete;
    TReadData& operator=(const TReadData&) = delete;

    // Replaces the texts; a list without exactly 20 entries is ignored.
    // Only before Start().
    void SetMessages(const QStringList& messages);
    // CompareArea only: after a complete read, the bytes read are also copied
    // to `out` (of the buffer's size), so that a caller can show what differs.
    // Only before Start().
    void KeepReadData(std::span<std::uint8_t> out);

    // Runs the operation on a new thread. Once only.
    void Start();
    // Waits for the end and returns the result (Failed when never started).
    [[nodiscard]] Result Wait();
    // True once the operation's thread is done with this object: a creator
    // polling it then calls Wait() without blocking for long. Any thread.
    bool Finished() const { return m_thread.Ended(); }
    // After Start(): `call` runs in `context`'s thread once the operation's
    // thread has ended (see OperationThread::OnEnded).
    void OnFinished(QObject* context, std::function<void()> call) { m_thread.OnEnded(context, std::move(call)); }
    // After Wait(): why the port did not open (None when it did, or when the
    // operation never started). A poller uses it to tell a port that is not
    // there from a controller that does not answer.
    PortFailure OpenFailure() const { return m_openFailure; }

private:
    void Execute();
    [[nodiscard]] Result RunSteps(SerialPort& port, std::span<std::uint8_t> work);

    StatusSink& m_sink;
    SerialPortFactory m_portFactory;
    std::uint32_t m_startOffset = 0;
    std::span<std::uint8_t> m_buffer;
    int m_area = 0;
    DeviceOperation m_operation = DeviceOperation::ReadArea;
    QStringList m_messages;
    std::span<std::uint8_t> m_readCopy;
    Result m_result = Result::Failed;
    PortFailure m_openFailure = PortFailure::None;
    OperationThread m_thread; // last member: joined before the others go
};

// Constructs, starts and waits for one operation; returns its result.
[[nodiscard]] Result RunOperation(StatusSink& sink, const SerialPortFactory& port, DeviceOperation operation,
                                  std::span<std::uint8_t> buffer, int area = 0, std::uint32_t startOffset = 0,
                                  const QStringList* messages = nullptr);

} // namespace krv
