/*
 * Emulates the controller on a pseudo-terminal. Start opens a pty pair, can link an alias to it,
 * and runs Serve on a thread. Serve alternates two steps: Receive reads bytes and advances a
 * simulated wire clock, and AnswerReceived splits the buffer into binary-mode lines and checked
 * frames. Each frame goes to Answer, which under the mutex records it, counts attempts, runs the
 * password-clear countdown, calls a handler by command code and applies faults. Send then writes
 * the answer at the baud rate. Public getters and setters take the same mutex, so tests can
 * inspect and change state while the thread serves.
 */
#include "Simulator.h"

#include "Bytes.h"
#include "ConfigStore.h"
#include "Frame.h"
#include "PortNames.h"
#include "SerialPort.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <random>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace krv::sim {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

// One byte at 19200 baud, 8N1: 10 bits.
constexpr nanoseconds kByteTime{1'000'000'000LL * 10 / kBaudRate};
// Largest payload a request can carry: a block write's 6 header bytes (4-byte address, 2-byte
// count) plus one full block. A larger length field cannot start a real frame.
constexpr std::size_t kMaxPayload = kBlockSize + 6;
// Buffered bytes that get no new byte for this long are dropped as a broken frame (see Receive).
constexpr auto kPartialFrameTimeout = std::chrono::milliseconds(100);
// In paced mode answers are written in chunks of this many bytes, each released once its bytes
// would have left the wire.
constexpr std::size_t kPaceChunk = 8;

// Byte sizes of areas 1 to 7, indexed by area - 1; AreaSize returns 0 for any area number outside
// 1..kAreaCount.
constexpr std::size_t kAreaSizes[kAreaCount] = {kMainImageSize,        2048,         2048, kModeMemorySize,
                                                kSystemParametersSize, kKeyListSize, 1024};

// The steady_clock time is passed as an absolute CLOCK_MONOTONIC deadline. An interrupted sleep
// (EINTR) retries with the same deadline, so the wake time does not drift, and a deadline already
// past returns at once.
void SleepUntil(Clock::time_point t)
{
    const auto ns = std::chrono::duration_cast<nanoseconds>(t.time_since_epoch()).count();
    timespec ts{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

// Raw mode (no echo, line editing or byte translation) lets frame bytes pass unchanged; if the
// attributes cannot be read, the descriptor is left as it is.
void MakeRaw(int fd)
{
    termios t{};
    if (tcgetattr(fd, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
    }
}

// Copies the text without its terminating zero, so the bytes after it keep their earlier value
// (zero in a fresh identity).
void PutText(DeviceIdentity& id, std::size_t offset, const char* text)
{
    std::memcpy(id.data() + offset, text, std::strlen(text));
}

} // namespace

std::size_t AreaSize(int area) { return area >= 1 && area <= kAreaCount ? kAreaSizes[area - 1] : 0; }

// Builds the record Identify answers with: all zeros, then text and numbers written at fixed
// offsets.
DeviceIdentity DefaultSimIdentity()
{
    DeviceIdentity id{};
    PutText(id, 0, "KRV614");
    PutText(id, 9, "TQ");
    WriteU16(id, 18, 0x1402);
    WriteU16(id, 20, 0x0104);
    WriteU16(id, 22, 0x0101);
    PutText(id, 24, "14.03.2024");
    PutText(id, 36, "007");
    PutText(id, 56, "356938035643809");
    WriteU32(id, 72, 305419896);
    WriteU32(id, 76, 2271560481u);
    WriteU32(id, 80, 7);
    WriteU32(id, 84, 4000000000u);
    return id;
}

// All controller state, guarded by mutex; the serving thread's receive buffer and wire clocks live
// apart in Line.
struct Simulator::Impl {
    mutable std::mutex mutex;
    int master = -1;
    int slave = -1; // kept open so that the terminal survives the configurator's closes
    // An eventfd that Stop writes to, so a poll in Receive returns at once.
    int wake = -1;
    // The pty slave's name; linkPath below is the alias symlink, empty when there is none or it
    // could not be made.
    std::string devicePath;
    std::string linkPath;

    Faults faults;
    DeviceIdentity identity = DefaultSimIdentity();
    // Areas 1..7 at index area - 1, each sized by AreaSize in the constructor.
    std::array<std::vector<std::uint8_t>, kAreaCount> areas;
    bool loggedIn = false;
    // Whether the binary-mode line is acknowledged with a single 0x06 byte.
    bool binaryAnswerByte = true;
    // Every complete frame Answer has taken, in arrival order.
    std::vector<std::vector<std::uint8_t>> received;
    // The six payload bytes of the last accepted SetClock.
    std::optional<std::vector<std::uint8_t>> lastClock;
    // Drives the bit-error fault; seeded from the options, so runs repeat.
    std::mt19937 random;

    // Live state.
    Clock::time_point started = Clock::now();
    std::time_t clockBase = 0; // controller clock (as UTC fields) at clockSetAt
    Clock::time_point clockSetAt = Clock::now();
    // Output bits reported in the status record; Control sets or clears bit `object`.
    std::uint8_t outputs = 0x01;
    // Two bits per perimeter in the status record. Mode 1 means a change is in progress: after
    // perimeterChangeUntil, UpdateModes moves the perimeter to perimeterTarget.
    std::array<std::uint8_t, 4> perimeterMode{0, 2, 0, 3};
    std::array<Clock::time_point, 4> perimeterChangeUntil{};
    std::array<std::uint8_t, 4> perimeterTarget{0, 2, 0, 3};
    // An input bit set by Control sub-command 4, ORed into the status inputs until
    // inputPulseUntil.
    std::uint16_t inputPulse = 0;
    Clock::time_point inputPulseUntil{};

    // Attempt tracking and the clear-password countdown.
    std::vector<std::uint8_t> lastFrame;
    // attempt counts how many times in a row the same frame has come (1 for a new frame). answered
    // counts frames that passed the disconnect check; Request21 reports it and disconnectAfter is
    // compared with it.
    int attempt = 0;
    int answered = 0;
    // Set by the first refused login; while it is set, RunClearCountdown may restore the factory
    // area 1. busySince marks the start of uninterrupted traffic, and lastFrameAt is the previous
    // frame's time.
    std::optional<Clock::time_point> refusedAt;
    Clock::time_point busySince{};
    Clock::time_point lastFrameAt{};

    // The password in force: taken from area 1 when the configuration is
    // applied or the controller restarts, not while area 1 is being written.
    std::array<std::uint8_t, kAdminPasswordWidth> password{};
    // Copies area 1's password field as it stands; block writes into area 1 change nothing until
    // this runs.
    void ActivatePassword() { password = AdminPasswordField(areas[0]); }
    // An empty password is one whose first byte is zero.
    bool PasswordSet() const { return password[0] != 0; }
    bool NeedsLogin() const { return PasswordSet() && !loggedIn; }

    // Seconds since construction; every cycling live value is derived from it.
    double Seconds() const { return std::chrono::duration<double>(Clock::now() - started).count(); }

    // Moves each perimeter whose two-second change has ended to its target mode. It runs before
    // every status record, so the change shows on the next poll.
    void UpdateModes()
    {
        const auto now = Clock::now();
        for (int p = 0; p < 4; ++p)
            if (perimeterMode[p] == 1 && now >= perimeterChangeUntil[p])
                perimeterMode[p] = perimeterTarget[p];
    }

    // Builds the 36-byte status record: the controller time, then values that cycle with elapsed
    // seconds. E.g. 4 s after the clock is set to 10:00:00, the time fields read 10:00:04.
    std::vector<std::uint8_t> StatusRecord()
    {
        UpdateModes();
        std::vector<std::uint8_t> r(36, 0);
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - clockSetAt).count();
        const std::time_t t = clockBase + std::time_t(elapsed);
        std::tm tm{};
        gmtime_r(&t, &tm);
        r[0] = std::uint8_t(tm.tm_year % 100);
        r[1] = std::uint8_t(tm.tm_mon + 1);
        r[2] = std::uint8_t(tm.tm_mday);
        r[3] = std::uint8_t(tm.tm_hour);
        r[4] = std::uint8_t(tm.tm_min);
        r[5] = std::uint8_t(tm.tm_sec);
        const double s = Seconds();
        // Eight 16-bit values on phase-shifted sine waves around 2048 with amplitude 1800, clamped
        // to 0..4095; at s = 0 and k = 0 the value is 2048.
        for (int k = 0; k < 8; ++k) {
            const double v = 2048 + 1800 * std::sin(s / 4.0 + k * 0.7);
            WriteU16(r, std::size_t(6 + 2 * k), std::uint16_t(std::clamp(v, 0.0, 4095.0)));
        }
        // Cycles through 122..127, one step every 3 s.
        r[22] = std::uint8_t(122 + int(s / 3) % 6);
        const int second = int(s) % 60;
        // Reads 254 during seconds 50 to 54 of each minute; otherwise it steps through 70..100
        // every 10 s.
        r[24] = second >= 50 && second < 55 ? 254 : std::uint8_t(70 + int(s / 10) % 31);
        // The low bits step through 12..26 every 2 s; bit 0x20 is always set and never overlaps
        // them.
        r[25] = std::uint8_t((12 + int(s / 2) % 15) | 0x20);
        std::uint8_t modes = 0;
        // Perimeter p occupies bits 2p and 2p+1. E.g. the initial modes 0, 2, 0, 3 pack to 0xC8.
        for (int p = 0; p < 4; ++p)
            modes |= std::uint8_t((perimeterMode[p] & 3) << (2 * p));
        r[26] = modes;
        r[27] = 0x03;
        // One input bit walks through bits 0..7, moving every second, plus the pulsed bit while
        // the pulse lasts.
        std::uint8_t inputs = std::uint8_t(1u << (int(s) % 8));
        if (Clock::now() < inputPulseUntil)
            inputs |= std::uint8_t(inputPulse);
        r[28] = inputs;
        r[29] = outputs;
        r[30] = 8;
        // Cycles through 21..25 every 5 s, stored as a signed byte.
        r[31] = std::uint8_t(std::int8_t(21 + int(s / 5) % 5));
        // A fixed float stored as its bit pattern; memcpy copies the bytes without reading the
        // float through an integer pointer.
        const float balance = 1234.56f;
        std::uint32_t bits;
        std::memcpy(&bits, &balance, 4);
        WriteU32(r, 32, bits);
        return r;
    }

    // A 12-byte record, all zeros except during seconds 10 to 12 of every 15, when it holds a
    // fixed 8-byte code and 0x03 at offset 8.
    std::vector<std::uint8_t> TouchKeyRecord() const
    {
        std::vector<std::uint8_t> r(12, 0);
        const int phase = int(Seconds()) % 15;
        if (phase >= 10 && phase < 13) {
            const std::uint8_t code[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
            std::copy(code, code + 8, r.begin());
            r[8] = 0x03;
        }
        return r;
    }

    // One well-formed request frame.
    struct Request {
        std::uint8_t command = 0;
        // Views the frame buffer held by Answer, so it is only valid during that call.
        std::span<const std::uint8_t> payload;
        Clock::time_point now;
    };
    // A handler's answer, before faults are applied.
    struct Reply {
        std::vector<std::uint8_t> bytes;
        std::size_t statusAt = 0; // offset of the status byte (command answers, write acknowledgements); 0: none
        bool blockRead = false;   // a block-read answer carrying data
    };
    using Handler = Reply (Impl::*)(const Request&);
    // The handler of a command code; nullptr for codes the controller does not know.
    static Handler HandlerOf(std::uint8_t command);

    // Counts repeats of the same frame (attempts of one request).
    void CountAttempt(const std::vector<std::uint8_t>& frame);
    // A refused login followed by uninterrupted polling clears the password.
    void RunClearCountdown(Clock::time_point now, int clearAfterSeconds);
    // Applies the faults to an answer of a command they cover.
    void ApplyFaults(Reply& reply);

    // A frame whose payload is the single status byte; statusAt 4 is that byte's offset after the
    // start, command and length bytes.
    Reply StatusReply(std::uint8_t command, std::uint8_t status) const;
    Reply WriteBlock(const Request& r);
    Reply ReadBlock(const Request& r);
    Reply Identify(const Request& r);
    Reply Request12(const Request& r);
    Reply Request14(const Request& r);
    Reply Request21(const Request& r);
    Reply SetClock(const Request& r);
    Reply Login(const Request& r);
    Reply ApplyConfiguration(const Request& r);
    Reply Restart(const Request& r);
    Reply Control(const Request& r);
};

// Fills area 1 and area 4 from the factory images and zero-fills the others to their sizes. It
// then writes the unit values, the key list of a default ConfigStore, the password and the clock.
Simulator::Simulator(Options options) : m_options(std::move(options)), m_impl(std::make_unique<Impl>())
{
    Impl& d = *m_impl;
    d.binaryAnswerByte = m_options.binaryAnswerByte;
    d.random.seed(m_options.seed);
    const MainImageBytes& factory = FactoryMainImage();
    d.areas[0].assign(factory.begin(), factory.end());
    const ModeMemoryBytes& modes = FactoryModeMemory();
    d.areas[3].assign(modes.begin(), modes.end());
    for (int a = 1; a <= kAreaCount; ++a)
        if (d.areas[a - 1].empty())
            d.areas[a - 1].assign(AreaSize(a), 0);
    // Individual values of this unit: clock calibration 12345, add a second.
    WriteU32(d.areas[4], 0, 12345u | (0u << 17));
    ConfigStore keys;
    d.areas[5].assign(keys.KeyList.begin(), keys.KeyList.end());
    SetPassword(m_options.password);
    // The clock keeps local wall time in UTC fields: localtime_r splits the current time in the
    // local zone, timegm packs those fields as if they were UTC, and gmtime_r in StatusRecord
    // unpacks them unchanged. E.g. 14:00 local time is stored as 14:00 UTC.
    d.clockBase = std::time(nullptr);
    {
        std::tm local{};
        localtime_r(&d.clockBase, &local);
        d.clockBase = timegm(&local);
    }
}

Simulator::~Simulator() { Stop(); }

// Returns true at once while already serving. It opens a pty master, unlocks and opens its slave,
// makes both raw and the master non-blocking, then starts Serve. Descriptors opened before a false
// return are closed by HangUp, which Stop runs.
bool Simulator::Start()
{
    Impl& d = *m_impl;
    if (m_thread.joinable())
        return true;
    d.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (d.master < 0 || grantpt(d.master) != 0 || unlockpt(d.master) != 0)
        return false;
    char name[128];
    if (ptsname_r(d.master, name, sizeof name) != 0)
        return false;
    d.devicePath = name;
    d.slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (d.slave < 0)
        return false;
    MakeRaw(d.slave);
    MakeRaw(d.master);
    // With a non-blocking master, a full pty makes write return EAGAIN, which Send waits out with
    // poll, instead of blocking the thread.
    fcntl(d.master, F_SETFL, fcntl(d.master, F_GETFL) | O_NONBLOCK);
    d.wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (!m_options.alias.empty()) {
        // The alias becomes a symlink to the slave in the simulator port folder. An old link of
        // that name is removed first; if linking fails, linkPath stays empty and HangUp removes
        // nothing.
        const std::string folder = SimulatorPortFolder().toStdString();
        ::mkdir(folder.c_str(), 0700);
        d.linkPath = folder + "/" + m_options.alias;
        ::unlink(d.linkPath.c_str());
        if (::symlink(d.devicePath.c_str(), d.linkPath.c_str()) != 0)
            d.linkPath.clear();
    }
    // Reset before the thread starts, so Start after Stop serves again.
    m_stop = false;
    m_hungUp = false;
    m_thread = std::thread([this] { Serve(); });
    return true;
}

// Sets the stop flag and wakes a blocked poll through the eventfd. It joins the thread before
// HangUp closes the descriptors the thread uses, and closes the eventfd last. A second call finds
// nothing left to join or close.
void Simulator::Stop()
{
    Impl& d = *m_impl;
    m_stop = true;
    if (d.wake >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(d.wake, &one, sizeof one);
    }
    if (m_thread.joinable())
        m_thread.join();
    HangUp();
    if (d.wake >= 0) {
        ::close(d.wake);
        d.wake = -1;
    }
}

// Removes the alias and closes both pty sides under the mutex, so the configurator sees the line
// drop. Master then returns -1, which ends the serving loop.
void Simulator::HangUp()
{
    Impl& d = *m_impl;
    std::lock_guard lock(d.mutex);
    if (!d.linkPath.empty()) {
        ::unlink(d.linkPath.c_str());
        d.linkPath.clear();
    }
    if (d.slave >= 0) {
        ::close(d.slave);
        d.slave = -1;
    }
    if (d.master >= 0) {
        ::close(d.master);
        d.master = -1;
    }
    m_hungUp = true;
}

std::string Simulator::DevicePath() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->devicePath;
}

void Simulator::SetFaults(const Faults& faults)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->faults = faults;
    // Restarting attempt tracking lets successOnThirdAttempt count from the next request.
    m_impl->lastFrame.clear();
    m_impl->attempt = 0;
}

void Simulator::SetIdentity(const DeviceIdentity& identity)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->identity = identity;
}

// Zeroes area 1's password field, then writes at most width - 1 bytes, so the field always keeps a
// trailing zero. The password takes effect at once and any login is dropped; an empty string
// leaves no password set.
void Simulator::SetPassword(const std::string& password)
{
    std::lock_guard lock(m_impl->mutex);
    auto& area = m_impl->areas[0];
    std::fill(area.begin() + kAdminPasswordOffset, area.begin() + kAdminPasswordOffset + kAdminPasswordWidth, 0);
    std::copy_n(password.begin(), std::min<std::size_t>(password.size(), kAdminPasswordWidth - 1),
                area.begin() + kAdminPasswordOffset);
    m_impl->ActivatePassword();
    m_impl->loggedIn = false;
}

void Simulator::SetBinaryAnswerByte(bool on)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->binaryAnswerByte = on;
}

std::vector<std::uint8_t> Simulator::Area(int area) const
{
    std::lock_guard lock(m_impl->mutex);
    return area >= 1 && area <= kAreaCount ? m_impl->areas[area - 1] : std::vector<std::uint8_t>{};
}

// Copies at most the area's size, leaving bytes past bytes.size() unchanged; an area number out of
// range is ignored.
void Simulator::SetArea(int area, const std::vector<std::uint8_t>& bytes)
{
    std::lock_guard lock(m_impl->mutex);
    if (area >= 1 && area <= kAreaCount) {
        auto& a = m_impl->areas[area - 1];
        std::copy_n(bytes.begin(), std::min(bytes.size(), a.size()), a.begin());
    }
}

std::vector<std::vector<std::uint8_t>> Simulator::Received() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->received;
}

void Simulator::ClearReceived()
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->received.clear();
}

bool Simulator::LoggedIn() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->loggedIn;
}

std::optional<std::vector<std::uint8_t>> Simulator::LastClock() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->lastClock;
}

std::vector<std::uint8_t> Simulator::StatusRecordNow() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->StatusRecord();
}

std::vector<std::uint8_t> Simulator::TouchKeyRecordNow() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->TouchKeyRecord();
}

// The serving thread's view of the line: bytes received and not yet taken,
// and where the paced line stands in each direction.
struct Simulator::Line {
    // Received bytes not yet taken as a binary line or a frame.
    std::vector<std::uint8_t> in;
    Clock::time_point rxClock{}; // when the last byte read would have arrived on the wire
    Clock::time_point txClock{}; // when the last byte sent has left on the wire
    // Time of the last read that returned data; the partial-frame timeout counts from it.
    Clock::time_point lastRx = Clock::now();
};

// Serving loop: reads what the configurator sends, paces it as a 19200-baud
// line would deliver it, answers complete frames, and paces the answers.
void Simulator::Serve()
{
    Line line;
    // Ends when a stop is asked, when the master is gone, or when a hang-up or a failed send
    // returns Stop.
    while (!m_stop)
        if (!Receive(line) || !AnswerReceived(line))
            return;
}

// Read under the mutex because HangUp can close the master and set it to -1.
int Simulator::Master() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->master;
}

bool Simulator::Receive(Line& line)
{
    const int master = Master();
    if (master < 0)
        return false;
    pollfd fds[2] = {{master, POLLIN, 0}, {m_impl->wake, POLLIN, 0}};
    // Waits up to 200 ms when idle, but only 20 ms while a partial frame is buffered, so its
    // timeout is checked soon.
    const int ready = ::poll(fds, 2, line.in.empty() ? 200 : 20);
    if (m_stop)
        return false;
    if (ready > 0 && (fds[0].revents & POLLIN)) {
        std::uint8_t buf[4096];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0) {
            const auto now = Clock::now();
            line.lastRx = now;
            line.in.insert(line.in.end(), buf, buf + n);
            m_bytesIn += std::uint64_t(n);
            // Bytes cannot arrive faster than the baud rate, so each read extends rxClock by n
            // byte times from the later of now and its previous end. E.g. 10 bytes read at once
            // end about 5.2 ms later (10 × 0.52 ms at 19200 baud).
            line.rxClock = std::max(line.rxClock, now) + kByteTime * std::int64_t(n);
        }
    } else if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR))) {
        // Cannot happen while our own slave descriptor is open; avoid spinning anyway.
        ::poll(nullptr, 0, 20);
    }
    // The timeout counts from the last byte received, so a slow but continuous sender keeps its
    // partial frame.
    if (!line.in.empty() && Clock::now() - line.lastRx > kPartialFrameTimeout)
        line.in.clear(); // a partial frame that never completed
    return true;
}

bool Simulator::AnswerReceived(Line& line)
{
    // Takes units from the front until the buffer is empty or a unit is incomplete; bytes that
    // start neither a binary line ('B') nor a frame are dropped one at a time.
    while (!line.in.empty()) {
        Taken taken;
        if (line.in[0] == 'B') {
            taken = TakeBinaryLine(line);
        } else if (line.in[0] == kFrameStart) {
            taken = TakeFrame(line);
        } else {
            line.in.erase(line.in.begin());
            continue;
        }
        if (taken == Taken::Incomplete)
            return true;
        if (taken == Taken::Stop)
            return false;
    }
    return true;
}

Simulator::Taken Simulator::TakeBinaryLine(Line& line)
{
    auto& in = line.in;
    const std::size_t lineSize = sizeof kBinaryLine - 1;
    const std::size_t n = std::min(in.size(), lineSize);
    // Compares only the bytes buffered so far: a mismatch drops the first byte so the search
    // resumes at the next one, and a matching prefix waits for more bytes.
    if (std::memcmp(in.data(), kBinaryLine, n) != 0) {
        in.erase(in.begin());
        return Taken::Done;
    }
    if (in.size() < lineSize)
        return Taken::Incomplete;
    in.erase(in.begin(), in.begin() + lineSize);
    bool answerByte;
    {
        std::lock_guard lock(m_impl->mutex);
        answerByte = m_impl->binaryAnswerByte;
        m_impl->lastFrame.clear(); // a new operation: attempts count afresh
    }
    // The acknowledgement goes out only after the line would have fully arrived.
    if (m_options.paced)
        SleepUntil(line.rxClock);
    if (answerByte && !Send(line, {0x06}))
        return Taken::Stop;
    return Taken::Done;
}

Simulator::Taken Simulator::TakeFrame(Line& line)
{
    auto& in = line.in;
    if (in.size() < 4)
        return Taken::Incomplete;
    // A frame is a start byte, the command, a 16-bit payload length at offset 2, the payload from
    // offset 4, and a check byte last.
    const std::size_t length = ReadU16(in, 2);
    // An impossible length means this start byte was really a data byte; skipping it avoids
    // waiting for bytes that may never come.
    if (length > kMaxPayload) {
        in.erase(in.begin());
        return Taken::Done;
    }
    if (in.size() < length + kFrameOverhead)
        return Taken::Incomplete;
    std::vector<std::uint8_t> frame(in.begin(), in.begin() + std::ptrdiff_t(length + kFrameOverhead));
    if (!CheckByteMatches(frame)) {
        in.erase(in.begin()); // not a frame after all; look further
        return Taken::Done;
    }
    in.erase(in.begin(), in.begin() + std::ptrdiff_t(frame.size()));
    // Answers only after the request would have finished arriving on a real line.
    if (m_options.paced)
        SleepUntil(line.rxClock);
    bool hangUp = false;
    int delayMs = 0;
    std::vector<std::uint8_t> answer = Answer(frame, hangUp, delayMs);
    // A hang-up fault closes the line and ends the serving thread.
    if (hangUp) {
        HangUp();
        return Taken::Stop;
    }
    if (delayMs > 0)
        SleepUntil(Clock::now() + std::chrono::milliseconds(delayMs));
    return Send(line, std::move(answer)) ? Taken::Done : Taken::Stop;
}

// Writes an answer; in paced mode it goes out 8 bytes at a time, each chunk released when its last
// byte would have left the wire. Starting from txClock queues answers sent back to back. E.g. a
// 20-byte answer goes out as 8, 8 and 4 bytes, released after 8, 16 and 20 byte times.
bool Simulator::Send(Line& line, std::vector<std::uint8_t> bytes)
{
    if (bytes.empty())
        return true;
    std::size_t done = 0;
    Clock::time_point t = std::max(Clock::now(), line.txClock);
    while (done < bytes.size()) {
        const std::size_t n = m_options.paced ? std::min(kPaceChunk, bytes.size() - done) : bytes.size() - done;
        if (m_options.paced) {
            t += kByteTime * std::int64_t(n);
            SleepUntil(t); // the chunk's last byte has left the wire
        }
        const int master = Master();
        if (master < 0)
            return false;
        const ssize_t w = ::write(master, bytes.data() + done, n);
        if (w < 0) {
            // On a full pty it waits up to 10 ms for room and retries the same chunk; any other
            // error ends serving.
            if (errno == EAGAIN || errno == EINTR) {
                pollfd p{master, POLLOUT, 0};
                ::poll(&p, 1, 10);
                continue;
            }
            return false;
        }
        done += std::size_t(w);
        m_bytesOut += std::uint64_t(w);
    }
    line.txClock = t;
    return true;
}

Simulator::Impl::Handler Simulator::Impl::HandlerOf(std::uint8_t command)
{
    // Indexed by command code; code 0 and codes 24 and above have no handler, and Answer then
    // replies with status 3.
    static constexpr std::array<Handler, 24> kHandlers = {
        nullptr,                   // 0
        &Impl::WriteBlock,         // 1 area 2
        &Impl::ReadBlock,          // 2 area 2
        &Impl::WriteBlock,         // 3 area 3
        &Impl::ReadBlock,          // 4 area 3
        &Impl::Identify,           // 5
        &Impl::WriteBlock,         // 6 area 1
        &Impl::ReadBlock,          // 7 area 1
        &Impl::WriteBlock,         // 8 area 4
        &Impl::ReadBlock,          // 9 area 4
        &Impl::WriteBlock,         // 10 area 7
        &Impl::ReadBlock,          // 11 area 7
        &Impl::Request12,          // 12
        &Impl::SetClock,           // 13
        &Impl::Request14,          // 14
        &Impl::ApplyConfiguration, // 15
        &Impl::Restart,            // 16
        &Impl::Login,              // 17
        &Impl::WriteBlock,         // 18 area 5
        &Impl::ReadBlock,          // 19 area 5
        &Impl::Control,            // 20
        &Impl::Request21,          // 21
        &Impl::WriteBlock,         // 22 area 6
        &Impl::ReadBlock,          // 23 area 6
    };
    return command < kHandlers.size() ? kHandlers[command] : nullptr;
}

void Simulator::Impl::CountAttempt(const std::vector<std::uint8_t>& frame)
{
    // The same frame sent again is another attempt of the same request; any different frame starts
    // over at attempt 1.
    if (frame == lastFrame) {
        ++attempt;
    } else {
        attempt = 1;
        lastFrame = frame;
    }
}

// While a refused login is pending, traffic with gaps of at most 5 s counts as uninterrupted, and
// a longer gap restarts busySince. Once the stretch reaches clearAfterSeconds, area 1 returns to
// the factory image and its password takes effect. E.g. with 30, polling every second for 30 s
// clears it; a 6 s pause restarts the count.
void Simulator::Impl::RunClearCountdown(Clock::time_point now, int clearAfterSeconds)
{
    if (refusedAt) {
        if (now - lastFrameAt > std::chrono::seconds(5))
            busySince = now;
        if (now - busySince >= std::chrono::seconds(clearAfterSeconds)) {
            const MainImageBytes& factory = FactoryMainImage();
            areas[0].assign(factory.begin(), factory.end());
            ActivatePassword();
            refusedAt.reset();
        }
    }
    lastFrameAt = now;
}

Simulator::Impl::Reply Simulator::Impl::StatusReply(std::uint8_t command, std::uint8_t status) const
{
    const std::uint8_t payload[1] = {status};
    return {BuildFrame(command, payload), 4};
}

// The payload is a 4-byte address, a 2-byte count and count data bytes. The answer echoes the 6
// header bytes, then a status and a zero byte, so its status sits at frame offset 10. Status 3
// covers a short header, a count above kBlockSize, a range past the area's end, or data of another
// length; nothing is written then.
Simulator::Impl::Reply Simulator::Impl::WriteBlock(const Request& r)
{
    auto& area = areas[std::size_t(AreaOfCommand(r.command)->area - 1)];
    const auto& payload = r.payload;
    const std::uint32_t address = payload.size() >= 6 ? ReadU32(payload, 0) : 0;
    const std::uint16_t count = payload.size() >= 6 ? ReadU16(payload, 4) : 0;
    // E.g. address 2040 with count 16 in a 2048-byte area ends at 2056, past the end, so the
    // request is refused.
    const bool inRange = payload.size() >= 6 && count <= kBlockSize && address + count <= area.size();
    std::uint8_t status = StatusOk;
    if (NeedsLogin())
        status = StatusPasswordRequired;
    else if (!inRange || payload.size() != std::size_t(count) + 6)
        status = 3;
    else
        std::copy(payload.begin() + 6, payload.end(), area.begin() + address);
    std::uint8_t body[8] = {};
    // A payload shorter than 6 bytes is echoed as far as it goes, zero-padded.
    std::copy_n(payload.begin(), std::min<std::size_t>(6, payload.size()), body);
    body[6] = status;
    body[7] = 0;
    return {BuildFrame(r.command, body), 10};
}

Simulator::Impl::Reply Simulator::Impl::ReadBlock(const Request& r)
{
    const auto& area = areas[std::size_t(AreaOfCommand(r.command)->area - 1)];
    const auto& payload = r.payload;
    const std::uint32_t address = payload.size() >= 6 ? ReadU32(payload, 0) : 0;
    const std::uint16_t count = payload.size() >= 6 ? ReadU16(payload, 4) : 0;
    const bool inRange = payload.size() >= 6 && count <= kBlockSize && address + count <= area.size();
    // The request payload must be exactly 8 bytes; its first 6, the address and count, are echoed
    // in the answer.
    if (NeedsLogin() || !inRange || payload.size() != 8) {
        // No data without a login or for a range outside the area: a status
        // answer, which the configurator takes as a short answer. Faults do
        // not treat it as one.
        Reply reply = StatusReply(r.command, NeedsLogin() ? StatusPasswordRequired : 3);
        reply.statusAt = 0;
        return reply;
    }
    // The answer is the 6 echoed bytes followed by count bytes of the area; address 0 with count
    // 64 gives a 70-byte payload.
    std::vector<std::uint8_t> body(6 + count);
    std::copy_n(payload.begin(), 6, body.begin());
    std::copy_n(area.begin() + address, count, body.begin() + 6);
    return {BuildFrame(r.command, body), 0, true};
}

Simulator::Impl::Reply Simulator::Impl::Identify(const Request& r) { return {BuildFrame(r.command, identity)}; }

Simulator::Impl::Reply Simulator::Impl::Request12(const Request& r) { return {BuildFrame(r.command, StatusRecord())}; }

Simulator::Impl::Reply Simulator::Impl::Request14(const Request& r)
{
    return {BuildFrame(r.command, TouchKeyRecord())};
}

Simulator::Impl::Reply Simulator::Impl::Request21(const Request& r)
{
    // Reports how many frames have been answered so far, in the first 4 bytes of a 16-byte record.
    std::vector<std::uint8_t> body(16, 0);
    WriteU32(body, 0, std::uint32_t(answered));
    return {BuildFrame(r.command, body)};
}

Simulator::Impl::Reply Simulator::Impl::SetClock(const Request& r)
{
    const auto& payload = r.payload;
    // Six bytes: year within the century (added to 2000), month, day, hour, minute and second.
    // They are stored as UTC fields to match StatusRecord; timegm normalises out-of-range values,
    // so second 60 rolls into the next minute.
    if (payload.size() != 6)
        return StatusReply(r.command, 3);
    std::tm tm{};
    tm.tm_year = 100 + payload[0];
    tm.tm_mon = payload[1] - 1;
    tm.tm_mday = payload[2];
    tm.tm_hour = payload[3];
    tm.tm_min = payload[4];
    tm.tm_sec = payload[5];
    clockBase = timegm(&tm);
    clockSetAt = r.now;
    lastClock = std::vector<std::uint8_t>(payload.begin(), payload.end());
    return StatusReply(r.command, StatusOk);
}

Simulator::Impl::Reply Simulator::Impl::Login(const Request& r)
{
    // Without a password any login is accepted: that is how a first password
    // gets programmed.
    const bool right = r.payload.size() == kAdminPasswordWidth &&
                       (!PasswordSet() || std::equal(password.begin(), password.end(), r.payload.begin()));
    // A wrong login also logs out. Only the first refusal starts the clear countdown; later
    // refusals keep its start time.
    loggedIn = right;
    if (right) {
        refusedAt.reset();
    } else if (!refusedAt) {
        refusedAt = r.now;
        busySince = r.now;
    }
    return StatusReply(r.command, right ? StatusOk : StatusPasswordRequired);
}

Simulator::Impl::Reply Simulator::Impl::ApplyConfiguration(const Request& r)
{
    if (NeedsLogin())
        return StatusReply(r.command, StatusPasswordRequired);
    // Makes the password now written in area 1 take effect without logging out.
    ActivatePassword();
    return StatusReply(r.command, StatusOk);
}

Simulator::Impl::Reply Simulator::Impl::Restart(const Request& r)
{
    if (NeedsLogin())
        return StatusReply(r.command, StatusPasswordRequired);
    // Unlike ApplyConfiguration, it also logs out, so a password that is set must be entered
    // again.
    ActivatePassword();
    loggedIn = false;
    return StatusReply(r.command, StatusOk);
}

Simulator::Impl::Reply Simulator::Impl::Control(const Request& r)
{
    if (NeedsLogin())
        return StatusReply(r.command, StatusPasswordRequired);
    if (r.payload.size() != 3)
        return StatusReply(r.command, 3);
    // Sub 0 or 1 starts a two-second change of perimeter 0..3 to target 2 or 0. Sub 2 clears
    // output bit `object` for action 2 and sets it for actions 1 and 3..16. Sub 4 pulses input bit
    // `object` for two seconds. Anything else gets status 3.
    const std::uint8_t sub = r.payload[0], object = r.payload[1], action = r.payload[2];
    if ((sub == 0 || sub == 1) && object < 4) {
        perimeterMode[object] = 1;
        perimeterTarget[object] = sub == 0 ? 2 : 0;
        perimeterChangeUntil[object] = r.now + std::chrono::seconds(2);
    } else if (sub == 2 && object < 7 && action >= 1 && action <= 16) {
        const std::uint8_t bit = std::uint8_t(1u << object);
        if (action == 2)
            outputs &= std::uint8_t(~bit);
        else
            outputs |= bit;
    } else if (sub == 4 && object < 16) {
        inputPulse = std::uint16_t(1u << object);
        inputPulseUntil = r.now + std::chrono::seconds(2);
    } else {
        return StatusReply(r.command, 3);
    }
    return StatusReply(r.command, StatusOk);
}

void Simulator::Impl::ApplyFaults(Reply& reply)
{
    // Order matters: the field edits come first and share one recomputed check byte, so only their
    // content differs. badCheck, truncation and bit errors act on the finished frame after that.
    const Faults& f = faults;
    auto& answer = reply.bytes;
    bool recheck = false;
    if (f.corruptReadBack && reply.blockRead) {
        const std::size_t count = answer.size() - kReadAnswerOverhead;
        if (count > 0) {
            // Data starts at frame offset 10 (4 frame bytes plus 6 echoed bytes), so with 64 data
            // bytes the byte at offset 42 is flipped.
            answer[10 + count / 2] ^= 0x5A;
            recheck = true;
        }
    }
    if (f.status >= 0 && reply.statusAt != 0) {
        answer[reply.statusAt] = std::uint8_t(f.status);
        recheck = true;
    }
    if (f.wrongLengthField) {
        // Alters the first byte of the length field at offset 2.
        answer[2] ^= 0x33;
        recheck = true;
    }
    if (f.wrongEcho) {
        // Alters the command byte, and, for answers that echo an address, the first address byte
        // at offset 4.
        answer[1] ^= 0x40;
        if (reply.blockRead || reply.statusAt == 10)
            answer[4] ^= 0x01;
        recheck = true;
    }
    if (recheck)
        answer.back() = CheckByte(std::span(answer).subspan(1, answer.size() - 2));
    if (f.badCheck)
        answer.back() ^= 0xFF;
    // Attempts 1 and 2 get only the first 5 bytes. The third gets the whole answer and clears
    // lastFrame, so an identical next request counts as attempt 1 again.
    if (f.successOnThirdAttempt) {
        if (attempt < 3)
            answer.resize(std::min<std::size_t>(answer.size(), 5));
        else
            lastFrame.clear(); // the next request starts again at attempt 1
    }
    if (f.shortBy > 0)
        answer.resize(answer.size() > std::size_t(f.shortBy) ? answer.size() - std::size_t(f.shortBy) : 0);
    // Each byte is hit with probability bitErrorRate (capped at 1), and a hit flips one random
    // bit; at 0.01, a 100-byte answer averages one flipped bit.
    if (f.bitErrorRate > 0) {
        std::bernoulli_distribution hit(std::min(1.0, f.bitErrorRate));
        std::uniform_int_distribution<int> bit(0, 7);
        for (auto& b : answer)
            if (hit(random))
                b ^= std::uint8_t(1u << bit(random));
    }
}

std::vector<std::uint8_t> Simulator::Answer(const std::vector<std::uint8_t>& frame, bool& hangUp, int& delayMs)
{
    Impl& d = *m_impl;
    // Holds the mutex for the whole answer, so setters from other threads take effect between
    // frames. Every frame is recorded, counted as an attempt and timed for the countdown,
    // including frames that later get no answer.
    std::lock_guard lock(d.mutex);
    d.received.push_back(frame);
    const Impl::Request request{frame[1], std::span(frame.data() + 4, frame.size() - kFrameOverhead), Clock::now()};
    d.CountAttempt(frame);
    d.RunClearCountdown(request.now, m_options.clearAfterSeconds);

    const Faults& f = d.faults;
    // A negative command means the faults cover every command.
    const bool faulty = f.command < 0 || f.command == request.command;
    // answered counts every frame passed on, whether covered or not. With disconnectAfter 3, the
    // first covered frame after three answers hangs up.
    if (faulty && f.disconnectAfter > 0 && d.answered >= f.disconnectAfter) {
        hangUp = true;
        return {};
    }
    ++d.answered;
    // A silent frame still counts as answered, so Request21 includes frames that got no reply.
    if (faulty && f.silent)
        return {};
    if (faulty)
        delayMs = f.delayMs;

    const Impl::Handler handler = Impl::HandlerOf(request.command);
    // Unknown codes get a status 3 frame rather than silence.
    Impl::Reply reply = handler ? (d.*handler)(request) : d.StatusReply(request.command, 3);
    if (faulty)
        d.ApplyFaults(reply);
    return std::move(reply.bytes);
}

} // namespace krv::sim
