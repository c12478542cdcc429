#pragma once
// A serial port that passes every call on to a real one and notes it with its
// bytes and times: which calls an operation makes, and where its time goes.
// Used by the link tests and by bench_link.
#include "SerialPort.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace krv::test {

struct PortCall {
    enum Kind { Open, Close, Purge, Write, Read } kind;
    std::size_t size = 0;            // Write: bytes written; Read: bytes asked for
    std::vector<std::uint8_t> bytes; // written, or received
    int result = 0;                  // Read: the count (-1 on error); others: 1 success, 0 failure
    std::chrono::steady_clock::time_point began, ended;
};

// The calls of every port made by one factory, in order; any thread.
class PortLog {
public:
    void Add(PortCall call)
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    std::vector<PortCall> Calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_calls.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<PortCall> m_calls;
};

class RecordingPort final : public SerialPort {
public:
    RecordingPort(std::unique_ptr<SerialPort> port, PortLog& log) : m_port(std::move(port)), m_log(log) {}
    QString Name() const override { return m_port->Name(); }
    bool IsOpen() const override { return m_port->IsOpen(); }
    bool Open() override
    {
        return Note(PortCall::Open, {}, [&] { return m_port->Open(); });
    }
    void Close() override
    {
        Note(PortCall::Close, {}, [&] {
            m_port->Close();
            return true;
        });
    }
    bool Purge() override
    {
        return Note(PortCall::Purge, {}, [&] { return m_port->Purge(); });
    }
    bool Write(std::span<const std::uint8_t> bytes) override
    {
        return Note(PortCall::Write, {bytes.begin(), bytes.end()}, [&] { return m_port->Write(bytes); });
    }
    int Read(std::span<std::uint8_t> dest) override
    {
        const auto began = std::chrono::steady_clock::now();
        const int n = m_port->Read(dest);
        m_log.Add({PortCall::Read,
                   dest.size(),
                   {dest.begin(), dest.begin() + std::max(n, 0)},
                   n,
                   began,
                   std::chrono::steady_clock::now()});
        return n;
    }

private:
    template <class F> bool Note(PortCall::Kind kind, std::vector<std::uint8_t> bytes, F call)
    {
        const auto began = std::chrono::steady_clock::now();
        const bool ok = call();
        const std::size_t size = bytes.size();
        m_log.Add({kind, size, std::move(bytes), ok ? 1 : 0, began, std::chrono::steady_clock::now()});
        return ok;
    }

    std::unique_ptr<SerialPort> m_port;
    PortLog& m_log;
};

// Ports of `inner` that note their calls in `log`.
inline SerialPortFactory RecordingFactory(SerialPortFactory inner, PortLog& log)
{
    return [inner = std::move(inner), &log] { return std::make_unique<RecordingPort>(inner(), log); };
}

} // namespace krv::test
