/*
 * Runs one device operation on its own thread and reports the outcome through a status sink.
 * TReadData stores the request and builds an OperationThread whose body is Execute; Start launches
 * that thread, and Wait joins it and returns m_result. Execute opens the port through the factory
 * and either records why opening failed or hands the open port to RunSteps. RunSteps enters binary
 * mode, then either transfers blocks of an area (read, write with read-back verification, compare)
 * or sends one command or query. Any exception ends the operation as Failed.
 */
#include "DeviceOperation.h"

#include "Exchanges.h"
#include "Frame.h"
#include "LinkLog.h"
#include "OperationHost.h"

#include <QThread>

#include <algorithm>
#include <cstring>
#include <exception>
#include <thread>
#include <vector>

namespace krv {
namespace {

using enum DeviceOperation;

bool IsBlockOperation(DeviceOperation operation)
{
    return operation == ReadArea || operation == WriteArea || operation == CompareArea;
}

std::uint8_t CommandOf(DeviceOperation operation)
{
    switch (operation) {
    case Identify: return CmdIdentify;
    case Request12: return CmdRequest12;
    case SetClock: return CmdSetClock;
    case Request14: return CmdRequest14;
    case ApplyConfiguration: return CmdApplyConfiguration;
    case Restart: return CmdRestart;
    case Login: return CmdLogin;
    case Control: return CmdControl;
    case Request21: return CmdRequest21;
    // Block operations have no command byte; RunSteps branches them off before CommandOf is
    // reached.
    default: return 0;
    }
}

bool IsQuery(DeviceOperation operation)
{
    return operation == Identify || operation == Request12 || operation == Request14 || operation == Request21;
}

// Returns an index into the messages list, not a text.
int SuccessText(DeviceOperation operation)
{
    switch (operation) {
    case Identify: return MsgVersionRead;
    case Request12:
    case Request14:
    case Request21: return MsgDataRead;
    case Restart: return MsgRestartStarted;
    default: return MsgDataSent;
    }
}

} // namespace

// The default host simply blocks until the operation's thread has ended.
Result OperationHost::WaitForOperation(TReadData& operation) { return operation.Wait(); }

OperationThread::OperationThread(std::function<void()> body) : m_body(std::move(body)) {}

OperationThread::~OperationThread() { Join(); }

void OperationThread::Start()
{
    // A second Start leaves the running thread alone.
    if (m_thread)
        return;
    m_thread.reset(QThread::create([this] {
        m_body();
        m_ended.store(true, std::memory_order_release); // the body's last access to anything of ours
    }));
    m_thread->start(QThread::NormalPriority);
}

void OperationThread::OnEnded(QObject* context, std::function<void()> call)
{
    // Before Start there is no thread, so `call` is dropped without being connected.
    if (m_thread)
        QObject::connect(m_thread.get(), &QThread::finished, context, std::move(call), Qt::QueuedConnection);
}

void OperationThread::Join()
{
    if (!m_thread)
        return;
    m_thread->wait();
    // The body has ended, so the flag is set: one acquire load, which is the
    // synchronisation the checker sees.
    while (!Ended())
        std::this_thread::yield();
}

// The body captures `this`, but nothing runs until Start(), so every member is constructed before
// Execute can touch it.
TReadData::TReadData(StatusSink& sink, SerialPortFactory port, std::uint32_t startOffset,
                     std::span<std::uint8_t> buffer, int area, DeviceOperation operation)
    : m_sink(sink), m_portFactory(std::move(port)), m_startOffset(startOffset), m_buffer(buffer), m_area(area),
      m_operation(operation), m_messages(DefaultStatusMessages()), m_thread([this] { Execute(); })
{
}

TReadData::TReadData(StatusSink& sink, SerialPortFactory port, std::span<std::uint8_t> buffer,
                     DeviceOperation operation)
    : TReadData(sink, std::move(port), 0, buffer, 0, operation)
{
}

TReadData::~TReadData()
{
    (void)Wait(); // only to let the thread end; a creator that wants the result calls Wait()
}

void TReadData::SetMessages(const QStringList& messages)
{
    // After Start the thread reads m_messages, so a later list is ignored rather than swapped in
    // while it is in use.
    if (messages.size() == kStatusMessageCount && !m_thread.Started())
        m_messages = messages;
}

void TReadData::KeepReadData(std::span<std::uint8_t> out)
{
    // Equal sizes let RunSteps copy `work` into `out` without overrunning it.
    if (!m_thread.Started() && out.size() == m_buffer.size())
        m_readCopy = out;
}

void TReadData::Start() { m_thread.Start(); }

Result TReadData::Wait()
{
    // Join returns at once when the thread never started, leaving the initial Failed.
    m_thread.Join();
    return m_result;
}

void TReadData::Execute()
{
    try {
        // Data arrives in this scratch buffer, so the caller's buffer changes only after a
        // complete, successful read or query.
        std::vector<std::uint8_t> work(m_buffer.size());
        // A missing factory is treated like a port that cannot be opened.
        std::unique_ptr<SerialPort> port = m_portFactory ? m_portFactory() : nullptr;
        if (!port || !port->Open() || !port->IsOpen()) {
            m_openFailure = port ? port->OpenFailure() : PortFailure::Other;
            // A port can open and then report that it is not open while its failure is still None,
            // so OpenFailure after a failed open is never None.
            if (m_openFailure == PortFailure::None)
                m_openFailure = PortFailure::Other; // opened, but closed again at once
            const QString name = port ? port->Name() : QString();
            m_sink.ShowStatus(m_messages.value(MsgCannotOpen) + name, StatusColour::Red);
        } else {
            m_result = RunSteps(*port, work);
            port->Close();
        }
    } catch (const std::exception& e) {
        // Standard exceptions are logged before the failure; any other exception only sets Failed.
        qCWarning(lcLink) << "device operation failed:" << e.what();
        m_result = Result::Failed;
    } catch (...) {
        m_result = Result::Failed;
    }
}

Result TReadData::RunSteps(SerialPort& port, std::span<std::uint8_t> work)
{
    // The enum values run 0 to 11 in order, so this rejects any value cast from an out-of-range
    // int.
    if (m_operation < ReadArea || m_operation > Request21)
        return Result::Failed; // nothing sent, nothing shown
    ExchangeContext ctx{port, m_sink, m_messages};
    auto show = [&](int message, StatusColour colour) { m_sink.ShowStatus(m_messages.value(message), colour); };
    auto enterBinary = [&] {
        // sizeof minus one leaves out the literal's terminating zero.
        const auto* line = reinterpret_cast<const std::uint8_t*>(kBinaryLine);
        if (port.Purge() && port.Write({line, sizeof kBinaryLine - 1}))
            return true;
        m_sink.ShowStatus(m_messages.value(MsgPortError) + port.Name(), StatusColour::Red);
        return false;
    };

    if (IsBlockOperation(m_operation)) {
        show(MsgIdentifying, StatusColour::Black);
        show(m_operation == WriteArea ? MsgWriting : MsgReading, StatusColour::Black);
        if (!enterBinary())
            return Result::Failed;
        if (m_operation == WriteArea) {
            // A successful write is read back in full and compared with the source before it
            // counts as programmed.
            if (WriteBlocks(ctx, m_area, m_startOffset, m_buffer) != Result::Ok)
                return Result::Failed;
            show(MsgReading, StatusColour::Black);
            // The byte after "BINARY\r" went before the write.
            if (ReadBlocks(ctx, m_area, m_startOffset, work, BinaryByte::AlreadyDiscarded) != Result::Ok)
                return Result::Failed;
            if (!std::equal(work.begin(), work.end(), m_buffer.begin())) {
                show(MsgVerifyMismatch, StatusColour::Red);
                return Result::Failed;
            }
            show(MsgProgrammed, StatusColour::Blue);
            return Result::Ok;
        }
        if (ReadBlocks(ctx, m_area, m_startOffset, work) != Result::Ok)
            return Result::Failed;
        if (m_operation == ReadArea) {
            // A read area reaches the destination only after every block was read.
            std::copy(work.begin(), work.end(), m_buffer.begin());
            show(MsgDataRead, StatusColour::Blue);
            return Result::Ok;
        }
        // The copy for KeepReadData is made before the comparison, so the caller sees the device's
        // bytes even when they differ.
        if (!m_readCopy.empty())
            std::copy(work.begin(), work.end(), m_readCopy.begin());
        if (!std::equal(work.begin(), work.end(), m_buffer.begin())) {
            show(MsgCompareDiffer, StatusColour::Red);
            return Result::Failed;
        }
        show(MsgCompareEqual, StatusColour::Blue);
        return Result::Ok;
    }

    if (!enterBinary())
        return Result::Failed;
    show(MsgIdentifying, StatusColour::Black);
    const std::uint8_t command = CommandOf(m_operation);
    // A query receives its answer into `work`, sized like the buffer; a command sends the buffer
    // as its payload.
    const Result rc = IsQuery(m_operation) ? Query(ctx, command, work) : SendCommand(ctx, command, m_buffer);
    if (rc != Result::Ok)
        return Result::Failed;
    if (IsQuery(m_operation))
        std::copy(work.begin(), work.end(), m_buffer.begin());
    // For example, Identify shows MsgVersionRead, Restart shows MsgRestartStarted, and SetClock
    // falls through to MsgDataSent.
    show(SuccessText(m_operation), StatusColour::Blue);
    return Result::Ok;
}

Result RunOperation(StatusSink& sink, const SerialPortFactory& port, DeviceOperation operation,
                    std::span<std::uint8_t> buffer, int area, std::uint32_t startOffset, const QStringList* messages)
{
    // Without `messages` the default texts stay, and SetMessages ignores a list that does not have
    // exactly 20 entries.
    TReadData op(sink, port, startOffset, buffer, area, operation);
    if (messages)
        op.SetMessages(*messages);
    op.Start();
    return op.Wait();
}

} // namespace krv
