// krvctl device commands: argument parsing and output only; the procedures
// live in link/.
#include "AtomicFile.h"
#include "Commands.h"
#include "ConfigFile.h"
#include "ControlCommands.h"
#include "Cp1251.h"
#include "DeviceOperation.h"
#include "DeviceProcedures.h"
#include "FieldRules.h"
#include "FieldValues.h"
#include "LiveRecords.h"
#include "TerminalHost.h"

#include <cctype>
#include <chrono>
#include <functional>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>
#include <thread>

namespace krv::cli {

// Serialises whole lines across the per-port threads of OnEveryPort. The function-local static
// mutex is shared by every caller and both streams, and the flush inside the lock sends the line
// out before another thread may write, so lines of two ports never interleave within a line.
void PrintLine(std::ostream& stream, const std::string& line)
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    stream << line << '\n' << std::flush;
}

// Every status text of a host goes through PrintLine, so a port's prefix and its text stay
// together on one stderr line even while other ports print.
void StderrSink::Print(const QString& text) const { PrintLine(std::cerr, m_prefix + text.toStdString()); }

// Builds a new factory for the host's port on each call; the countdown below asks for one per
// identification.
SerialPortFactory TerminalHost::Port() { return QtSerialPortFactory(m_port); }

// Only the message text reaches stderr, with the host's prefix; the caption and icon are dropped.
void TerminalHost::ShowMessage(const QString&, const QString& text, MessageIcon) { m_stderr.Print(text); }

// Paces identifications against absolute deadlines counted from the start, rather than sleeping a
// second after each, so the time an identification takes does not stretch the countdown. When one
// runs past its deadline, sleep_until returns at once and the next tick catches up.
bool TerminalHost::RunClearConfigCountdown()
{
    // Without --wait-countdown there is no waiting: returning false makes the procedure treat the
    // countdown as cancelled.
    if (!waitCountdown)
        return false;
    constexpr int kCountdownSeconds = 1800;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // Runs kCountdownSeconds + 1 ticks, and tick t identifies at about t-1 seconds. Tick 1
    // identifies at 0 s and tick 1801 at about 1800 s, so the controller is checked again at the
    // end of the 1800 seconds, and true comes back about 1801 s after the start.
    for (int tick = 1; tick <= kCountdownSeconds + 1; ++tick) {
        DeviceIdentity identity{};
        // The identification texts go to a silent sink, so the once-a-second checks print nothing;
        // only a failed identification ends the loop.
        SilentSink silent;
        if (RunOperation(silent, Port(), DeviceOperation::Identify, identity, 0, 0, &Messages()) != Result::Ok)
            return false; // the controller went away: the countdown is void
        std::this_thread::sleep_until(start + std::chrono::seconds(tick));
    }
    return true;
}

namespace {

// Filled by Parse for every command; the allowed list passed to Parse decides which fields a
// command may set.
struct Options {
    std::string port;               // the first --port
    std::vector<std::string> ports; // every --port, in order
    std::optional<std::string> password;
    std::string output;
    bool clearModes = false;
    bool noRestart = false;
    bool waitCountdown = false;
    std::vector<std::string> positional;
};

// Parses the options a command allows; false (after a message) on anything else.
bool Parse(const Args& args, const std::string& allowed, Options& o)
{
    // Each allowed name is looked up with its trailing space, so every name in the list must end
    // with a space. Because of that space, "--port " never matches inside "--port... ", which is a
    // separate marker that lets several ports through.
    auto allows = [&](const char* name) { return allowed.find(std::string(name) + ' ') != std::string::npos; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it; an option that comes
        // last, with nothing after it, makes Parse fail.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        if (a == "--port" && allows("--port")) {
            std::string port;
            if (!value(port))
                return false;
            o.ports.push_back(port);
            // Every --port is kept in ports, but port keeps only the first one, which the
            // single-port commands use.
            if (o.port.empty())
                o.port = port;
        } else if (a == "--password" && allows("--password")) {
            std::string pw;
            if (!value(pw))
                return false;
            // The controller holds at most 8 characters: a longer password
            // would be cut and then fail the login, or lock the owner out
            // once programmed.
            if (ToCp1251(QString::fromStdString(pw)).size() > kAdminPasswordWidth - 1) {
                std::cerr << "Пароль длиннее 8 символов\n";
                return false;
            }
            o.password = pw;
        } else if (a == "-o" && allows("-o")) {
            if (!value(o.output))
                return false;
        } else if (a == "--clear-modes" && allows("--clear-modes")) {
            o.clearModes = true;
        } else if (a == "--no-restart" && allows("--no-restart")) {
            o.noRestart = true;
        } else if (a == "--wait-countdown" && allows("--wait-countdown")) {
            o.waitCountdown = true;
        } else if (a.size() > 1 && a[0] == '-' && !(a.size() > 1 && std::isdigit(static_cast<unsigned char>(a[1])))) {
            return false;
        } else {
            o.positional.push_back(a);
        }
    }
    // One port, unless the command runs on several ports at once.
    return !o.port.empty() && (o.ports.size() == 1 || allows("--port..."));
}

// A procedure's result as the exit code of its command.
int ExitCodeOf(Result result) { return result == Result::Ok ? kExitOk : kExitFailed; }

// Always exit 2, so a wrong command line is told apart from a failed device operation (exit 1).
int Usage(const char* text)
{
    std::cerr << "usage: krvctl " << text << "\n";
    return kExitUsage;
}

// The administrator password as the common connection page stores it in
// MainImage offset 20: without one, nine zero bytes.
void PutPassword(ConfigStore& store, const Options& o)
{
    // The subspan limits the write to the kAdminPasswordWidth bytes at kAdminPasswordOffset; the
    // rest of MainImage is left as it was.
    EncodeText(std::span(store.MainImage).subspan(kAdminPasswordOffset, kAdminPasswordWidth),
               ToCp1251(QString::fromStdString(o.password.value_or(""))), Trim::None);
}

// A value on one line: CR LF inside it removed.
std::string OneLine(QString text)
{
    // CR LF pairs are removed first, so they do not turn into spaces. A lone LF then becomes a
    // space and a lone CR is dropped; for example "a\r\nb\nc" becomes "ab c".
    text.remove(QStringLiteral("\r\n"));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.remove(QLatin1Char('\r'));
    return text.toStdString();
}

void PrintIdentity(const IdentityTexts& t, const std::string& prefix)
{
    // The keys print in this order, one "key: value" line each. Each value is folded onto one
    // line, so a multi-line text cannot break that format.
    const std::pair<const char*, const QString*> lines[] = {
        {"name", &t.name},         {"modification", &t.modification}, {"hardware", &t.hardware},
        {"software", &t.software}, {"bootloader", &t.bootloader},     {"date", &t.date},
        {"country", &t.country},   {"binding", &t.binding},           {"imei", &t.imei},
        {"unique", &t.unique},     {"version", &t.version},
    };
    for (const auto& [key, value] : lines)
        PrintLine(std::cout, prefix + key + ": " + OneLine(*value));
}

// The prefix of every line of one port's run: none for a single port.
std::string PrefixFor(const Options& o, const std::string& port)
{
    // With one port nothing is prefixed. With several, every line of a run starts with the port
    // name and ": ".
    return o.ports.size() > 1 ? port + ": " : std::string();
}

// Runs `one` for every port of `o`, each on a thread of its own, and ends
// with one summary line per port; 0 only when every port succeeded.
int OnEveryPort(const Options& o, const std::function<int(const std::string& port, const std::string& prefix)>& one)
{
    // A single port runs on the calling thread and prints no summary lines.
    if (o.ports.size() == 1)
        return one(o.port, {});
    // Each port's run on an OperationThread: a QThread, as the operations it
    // starts are QThreads too (Qt then owns the thread data of every thread
    // involved and frees it when it ends), whose end the thread checker sees,
    // so the results and everything the runs used are ordered before what
    // follows the joins.
    std::vector<int> results(o.ports.size(), kExitFailed);
    std::vector<std::unique_ptr<OperationThread>> runs;
    for (std::size_t i = 0; i < o.ports.size(); ++i) {
        runs.push_back(
            std::make_unique<OperationThread>([&, i] { results[i] = one(o.ports[i], PrefixFor(o, o.ports[i])); }));
        runs.back()->Start();
    }
    // The results are read only after every Join, which orders all writes of the runs before the
    // summary.
    for (auto& run : runs)
        run->Join();
    // The summary once every run has printed its own lines.
    int failed = 0;
    for (std::size_t i = 0; i < o.ports.size(); ++i) {
        failed += results[i] != kExitOk;
        PrintLine(std::cout, o.ports[i] + ": " + (results[i] == kExitOk ? "успешно" : "ошибка"));
    }
    // For example, three ports with one failure print 2 of 3 after the per-port lines; failed
    // counts the runs whose code is not kExitOk.
    PrintLine(std::cout, "Итого: успешно " + std::to_string(o.ports.size() - std::size_t(failed)) + " из " +
                             std::to_string(o.ports.size()));
    // A single failed port is enough to make the whole command exit 1.
    return failed ? kExitFailed : kExitOk;
}

int Identify(const Args& args)
{
    Options o;
    // "--port... " lets identify run on several controllers at once, each on its own thread with
    // its own host and store.
    if (!Parse(args, "--port --port... ", o) || !o.positional.empty())
        return Usage("identify --port P [--port P2 ...]");
    return OnEveryPort(o, [](const std::string& port, const std::string& prefix) {
        TerminalHost host(QString::fromStdString(port), prefix);
        ConfigStore store;
        DeviceProcedures procedures(store, host, host);
        const Result result = procedures.IdentifyAndAccept(host.ActionStatus());
        // The host's identity starts as the placeholder's display texts and is replaced when the
        // procedure shows an identity. So the texts print whenever the controller answered, even
        // if the identification was not accepted, and also whenever the result is Ok.
        if (host.Identity().name != DisplayIdentity(PlaceholderIdentity()).name || result == Result::Ok)
            PrintIdentity(host.Identity(), prefix);
        return ExitCodeOf(result);
    });
}

int Read(const Args& args)
{
    Options o;
    // read takes one port and needs -o. PutPassword writes the given password, or an empty one,
    // into the store's image before the procedure runs.
    if (!Parse(args, "--port --password -o ", o) || o.output.empty() || !o.positional.empty())
        return Usage("read --port P [--password PW] -o FILE");
    TerminalHost host(QString::fromStdString(o.port));
    ConfigStore store;
    PutPassword(store, o);
    DeviceProcedures procedures(store, host, host);
    if (procedures.ReadConf() != Result::Ok)
        return kExitFailed;
    // The store, as read from the controller, is saved as a configuration file; a nonzero result
    // means the file could not be saved.
    if (SaveConfigFile(store, o.output) != 0) {
        std::cerr << o.output << ": Невозможно сохранить файл\n";
        return kExitFailed;
    }
    return kExitOk;
}

int Program(const Args& args)
{
    Options o;
    // Exactly one positional argument, the configuration file, is accepted. A load failure exits 2
    // before any port is used.
    if (!Parse(args, "--port --port... --password --clear-modes --no-restart ", o) || o.positional.size() != 1)
        return Usage("program --port P [--port P2 ...] [--password PW] [--clear-modes] [--no-restart] FILE");
    ConfigStore loaded;
    if (!LoadImageOrReport(o.positional[0], loaded.MainImage))
        return kExitUsage;
    // The password from the command line, or an empty one when none is given, replaces the file's
    // password for every controller programmed.
    PutPassword(loaded, o);
    return OnEveryPort(o, [&](const std::string& port, const std::string& prefix) {
        ConfigStore store = loaded; // each controller's procedure works on its own store
        TerminalHost host(QString::fromStdString(port), prefix);
        host.clearModes = o.clearModes;
        DeviceProcedures procedures(store, host, host);
        // --no-restart selects Reconfigurate instead of Programm. host.clearModes is what the host
        // returns when the procedure calls ClearModeMemoryChecked.
        return ExitCodeOf(o.noRestart ? procedures.Reconfigurate() : procedures.Programm());
    });
}

int Compare(const Args& args)
{
    Options o;
    if (!Parse(args, "--port --port... --password ", o) || o.positional.size() != 1)
        return Usage("compare --port P [--port P2 ...] [--password PW] FILE");
    ConfigStore loaded;
    if (!LoadImageOrReport(o.positional[0], loaded.MainImage))
        return kExitUsage;
    // As in the window: the password is part of the compared image, and a
    // stored one is given to the controller before the read.
    if (o.password)
        PutPassword(loaded, o);
    return OnEveryPort(o, [&](const std::string& port, const std::string& prefix) {
        ConfigStore store = loaded;
        TerminalHost host(QString::fromStdString(port), prefix);
        DeviceProcedures procedures(store, host, host);
        MainImageBytes controller = store.MainImage; // stays so unless the whole read succeeds
        // Ok means the controller's image matched the file. Otherwise the differences are listed,
        // with the controller's image as the first side and the file's as the second. When the
        // read failed, controller still equals the file's image, so no lines print, yet the exit
        // is still 1.
        if (procedures.CompareConf(&controller) == Result::Ok)
            return kExitOk;
        for (const FieldDifference& d : DiffBlocks(BlockId::MainImage, controller, store.MainImage))
            PrintLine(std::cout, prefix + d.Line());
        return kExitFailed;
    });
}

int Restart(const Args& args)
{
    Options o;
    // restart takes no positional arguments; it still writes the given or empty password into the
    // store before calling Reset.
    if (!Parse(args, "--port --password ", o) || !o.positional.empty())
        return Usage("restart --port P [--password PW]");
    TerminalHost host(QString::fromStdString(o.port));
    ConfigStore store;
    PutPassword(store, o);
    DeviceProcedures procedures(store, host, host);
    return ExitCodeOf(procedures.Reset());
}

int FactoryReset(const Args& args)
{
    Options o;
    // --wait-countdown only sets the host flag that RunClearConfigCountdown reads when the
    // procedure asks for the countdown.
    if (!Parse(args, "--port --wait-countdown ", o) || !o.positional.empty())
        return Usage("factory-reset --port P [--wait-countdown]");
    TerminalHost host(QString::fromStdString(o.port));
    host.waitCountdown = o.waitCountdown;
    ConfigStore store;
    DeviceProcedures procedures(store, host, host);
    return ExitCodeOf(procedures.FactoryConfig());
}

int SysParams(const Args& args)
{
    const char* usage =
        "sysparams read --port P [--password PW] -o FILE | sysparams program --port P [--password PW] FILE";
    if (args.empty())
        return Usage(usage);
    // The sub-command word is taken before parsing, so Parse sees only the options. Whether -o or
    // FILE is required is decided per sub-command below.
    const std::string sub = args[0];
    Options o;
    if (!Parse(Args(args.begin() + 1, args.end()), "--port --password -o ", o))
        return Usage(usage);
    TerminalHost host(QString::fromStdString(o.port));
    ConfigStore store;
    PutPassword(store, o);
    DeviceProcedures procedures(store, host, host);
    // read needs -o and no positional file; the whole SystemParameters block is written as raw
    // bytes in one atomic write.
    if (sub == "read" && !o.output.empty() && o.positional.empty()) {
        if (procedures.ReadSystemParameters() != Result::Ok)
            return kExitFailed;
        // WriteFileAtomically takes a list of byte spans; here there is a single part.
        const std::span<const unsigned char> parts[] = {store.SystemParameters};
        if (!WriteFileAtomically(o.output, parts)) {
            std::cerr << "Невозможно сохранить файл\n";
            return kExitFailed;
        }
        return kExitOk;
    }
    if (sub == "program" && o.output.empty() && o.positional.size() == 1) {
        // One byte more than the block shows a file that is too long.
        const auto bytes = ReadRegularFile(o.positional[0], kSystemParametersSize + 1, OpenFor::Reading);
        if (!bytes) {
            std::cerr << "Невозможно открыть файл\n";
            return kExitUsage;
        }
        // Both shorter and longer files are refused. For example, a file with one byte too many
        // reads as kSystemParametersSize + 1 bytes and fails here.
        if (bytes->size() != kSystemParametersSize) {
            std::cerr << o.positional[0] << ": файл должен содержать ровно 24 байта\n";
            return kExitUsage;
        }
        // The exact-size check above makes this copy fill the block completely.
        std::copy(bytes->begin(), bytes->end(), store.SystemParameters.begin());
        return ExitCodeOf(procedures.ProgramSystemParameters());
    }
    // Any other sub-command, or read or program with the wrong mix of -o and FILE, ends here.
    return Usage(usage);
}

int Status(const Args& args)
{
    Options o;
    if (!Parse(args, "--port ", o) || !o.positional.empty())
        return Usage("status --port P");
    TerminalHost host(QString::fromStdString(o.port));
    ConfigStore store;
    DeviceProcedures procedures(store, host, host);
    // Identification must succeed before the status request; its texts are printed ahead of the
    // status lines.
    if (procedures.IdentifyAndAccept(host.ActionStatus()) != Result::Ok)
        return kExitFailed;
    PrintIdentity(host.Identity(), {});
    std::array<std::uint8_t, kStatusRecordSize> bytes{};
    // The status record is fetched as raw bytes and decoded by ParseStatusRecord.
    if (procedures.Run(host.ActionStatus(), DeviceOperation::Request12, bytes) != Result::Ok)
        return kExitFailed;
    const StatusRecord r = ParseStatusRecord(bytes);
    // Numbers in the balance, temperature and power lines follow the system locale.
    const QLocale locale = QLocale::system();
    auto line = [](const char* key, const QString& value) { std::cout << key << ": " << OneLine(value) << '\n'; };
    line("clock", ControllerClockText(r));
    line("gsm", GsmStateText(DefaultGsmStateTexts(), r.gsmState));
    line("signal", QString::number(SignalLevel(r.signalFlags)));
    line("balance", BalanceText(r.BalanceValid(), r.balance, locale));
    const TemperatureDisplay t = TemperatureFor(r.temperature, r.TemperatureValid(), locale);
    // When the reading is not valid, the caption is printed in place of a value.
    line("temperature", t.valid ? t.value : t.caption);
    const PowerDisplay power = MainPowerFor(r.mainPower, locale);
    line("power", power.text);
    const BatteryDisplay battery = BatteryFor(r.battery);
    line("battery", battery.percent + QLatin1Char(' ') + battery.message.trimmed());
    // The keys are numbered 1 to 4, but the index passed on is 0-based. ButtonFace is only a
    // colour argument; only the caption is printed.
    for (int p = 0; p < 4; ++p) {
        const std::string key = "perimeter" + std::to_string(p + 1);
        line(key.c_str(), PerimeterPanelFor(PerimeterMode(r.perimeterModes, p), PanelColour::ButtonFace).caption);
    }
    QString inputs, outputs, analog;
    // One character per indicator, starting at index 0: '1' where the indicator colour is Lime,
    // else '0'. For example, inputs 0 and 2 lit give "1010000000000000".
    for (int k = 0; k < 16; ++k)
        inputs += IndicatorColour(r.inputs, k) == PanelColour::Lime ? QLatin1Char('1') : QLatin1Char('0');
    for (int k = 0; k < 7; ++k)
        outputs += IndicatorColour(r.outputs, k) == PanelColour::Lime ? QLatin1Char('1') : QLatin1Char('0');
    // The eight analog values are joined with single spaces, with no leading space.
    for (int k = 0; k < 8; ++k)
        analog += (k ? QStringLiteral(" ") : QString()) + QString::number(r.analog[k]);
    line("inputs", inputs);
    line("outputs", outputs);
    line("analog", analog);
    return kExitOk;
}

// A 1-based number in [1, max]; nullopt otherwise.
std::optional<int> Index(const std::string& text, int max)
{
    // The parsed value is range-checked before it is narrowed to int, so an out-of-range value is
    // rejected rather than truncated. For example, "3" with max 7 gives 3, while "0" or "8" gives
    // nullopt.
    const auto v = ParseInteger(text);
    if (!v || *v < 1 || *v > max)
        return std::nullopt;
    return int(*v);
}

int Control(const Args& args)
{
    const char* usage = "control --port P [--password PW] output K on|off|scenario S | arm N | disarm N | input N";
    Options o;
    // At least two positional words are required; each form below checks its exact count.
    if (!Parse(args, "--port --password ", o) || o.positional.size() < 2)
        return Usage(usage);
    const auto& p = o.positional;
    std::optional<std::array<std::uint8_t, 3>> payload;
    // output K takes 1 to 7 and scenario S takes 1 to 14, both passed 0-based. A wrong word, count
    // or number leaves payload empty.
    if (p[0] == "output" && p.size() >= 3) {
        const auto k = Index(p[1], 7);
        if (k && p[2] == "on" && p.size() == 3)
            payload = OutputOnPayload(*k - 1);
        else if (k && p[2] == "off" && p.size() == 3)
            payload = OutputOffPayload(*k - 1);
        else if (k && p[2] == "scenario" && p.size() == 4)
            if (const auto s = Index(p[3], 14))
                payload = ScenarioPayload(*k - 1, *s - 1);
    } else if (p.size() == 2) {
        // arm and disarm take N from 1 to 4 and input takes 1 to 16, all passed 0-based; p[0] can
        // equal only one of these words.
        if (p[0] == "arm")
            if (const auto n = Index(p[1], 4))
                payload = ArmPayload(*n - 1);
        if (p[0] == "disarm")
            if (const auto n = Index(p[1], 4))
                payload = DisarmPayload(*n - 1);
        if (p[0] == "input")
            if (const auto n = Index(p[1], 16))
                payload = InputPayload(*n - 1);
    }
    // A bad command line is refused before a host is built.
    if (!payload)
        return Usage(usage);
    TerminalHost host(QString::fromStdString(o.port));
    ConfigStore store;
    PutPassword(store, o);
    DeviceProcedures procedures(store, host, host);
    return ExitCodeOf(procedures.SendControl(*payload));
}

// Exactly "dd.mm.yy hh:mm:ss": two digits each, nothing before or after.
bool IsClockText(std::string_view text)
{
    // A '0' in the shape stands for any digit, and every other character must match exactly. For
    // example, "01.02.24 03:04:05" passes, while "1.02.24 03:04:05" fails on size.
    constexpr std::string_view shape = "00.00.00 00:00:00";
    if (text.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '0' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
            return false;
    return true;
}

int SetClock(const Args& args)
{
    Options o;
    if (!Parse(args, "--port ", o) || o.positional.size() != 1 || !IsClockText(o.positional[0]))
        return Usage("set-clock --port P \"dd.mm.yy hh:mm:ss\"");
    const std::string& text = o.positional[0];
    // A bad shape gives a usage error (exit 2). A well-shaped text that ValidateClockText rejects
    // prints its message and exits 1 before any procedure runs.
    if (const auto message = ValidateClockText(text)) {
        // The sink has no prefix, so the message prints as a plain stderr line.
        StderrSink().Print(*message);
        return kExitFailed;
    }
    TerminalHost host(QString::fromStdString(o.port));
    ConfigStore store;
    DeviceProcedures procedures(store, host, host);
    return ExitCodeOf(procedures.SendClock(ClockPayload(text)));
}

} // namespace

// -1 lies outside the exit codes 0 to 2, so the caller can tell an unknown command from a result.
int RunDeviceCommand(const std::string& command, const Args& args)
{
    if (command == "identify")
        return Identify(args);
    if (command == "read")
        return Read(args);
    if (command == "program")
        return Program(args);
    if (command == "compare")
        return Compare(args);
    if (command == "restart")
        return Restart(args);
    if (command == "factory-reset")
        return FactoryReset(args);
    if (command == "sysparams")
        return SysParams(args);
    if (command == "status")
        return Status(args);
    if (command == "control")
        return Control(args);
    if (command == "set-clock")
        return SetClock(args);
    return -1;
}

} // namespace krv::cli
