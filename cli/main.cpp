// krvctl: the configurator's command-line front end.
#include "Commands.h"
#include "Version.h"

#include <cstdio>
#include <iostream>
#include <string_view>

namespace {

// Prints the command summary to standard error and returns the usage exit status. The device
// command lines are in the text only when the build defines KRV_HAVE_DEVICE_COMMANDS.
int Usage()
{
    std::cerr
        << "usage: krvctl COMMAND [ARGS] | --version\n"
           "  defaults -o FILE        write the factory-default configuration file\n"
           "  dump FILE               print every field of a configuration file as JSON\n"
           "  load JSON... -o FILE [--base FILE]\n"
           "                          build a configuration file from JSON texts in the dump's form\n"
           "  report FILE -o OUT.pdf|OUT.html [--all]\n"
           "                          the fields that differ from the factory configuration (--all: every field)\n"
           "  diff A B                print the fields that differ (exit 1 when any)\n"
           "  lang check FILE         whether a language file would be applied (exit 0) or not (1)\n"
#ifdef KRV_HAVE_DEVICE_COMMANDS
           "  identify | read | program | compare | restart | factory-reset |\n"
           "  sysparams | status | control | set-clock   device commands (--port P)\n"
#endif
        ;
    return krv::cli::kExitUsage;
}

} // namespace

#ifndef KRV_HAVE_DEVICE_COMMANDS
// Built without the device link: no command is a device command.
int krv::cli::RunDeviceCommand(const std::string&, const Args&) { return -1; }
#endif

namespace {

// Matches the file commands by exact name. Any other name goes to RunDeviceCommand, whose negative
// result means the name is not one of its commands, so the usage text is printed. Without the
// device link every unknown name ends there.
int Run(const std::string& command, const krv::cli::Args& args)
{
    using namespace krv::cli;
    if (command == "defaults")
        return Defaults(args);
    if (command == "dump")
        return Dump(args);
    if (command == "load")
        return Load(args);
    if (command == "report")
        return Report(args);
    if (command == "diff")
        return Diff(args);
    if (command == "lang")
        return Lang(args);
    const int device = RunDeviceCommand(command, args);
    return device >= 0 ? device : Usage();
}

// True when everything written to standard output reached it: the stream
// holds what a failed write left, and the last buffer goes out here, not
// unchecked at exit.
bool StandardOutputWritten()
{
    std::cout.flush();
    const bool ok = std::cout.good();
    return (std::fflush(stdout) == 0) && !std::ferror(stdout) && ok;
}

} // namespace

// With no command the usage text is printed. "--version" is recognised only as the first argument,
// and before any dispatch.
int main(int argc, char** argv)
{
    using namespace krv::cli;
    if (argc < 2)
        return Usage();
    if (std::string_view(argv[1]) == "--version") {
        std::cout << KRV_VERSION << "\n";
        return StandardOutputWritten() ? kExitOk : kExitFailed;
    }
    // Everything after the command name is passed on as Args, built from the rest of the argv
    // range.
    const int status = Run(argv[1], Args(argv + 2, argv + argc));
    // A command that succeeded still fails here when a write to standard output did not go through
    // in full, so a truncated output never exits with the command's own status.
    if (!StandardOutputWritten()) {
        std::cerr << "Ошибка записи в стандартный вывод\n";
        return kExitFailed;
    }
    return status;
}
