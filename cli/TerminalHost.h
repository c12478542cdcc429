#pragma once
// The operation host and procedure front end of krvctl: status texts as
// lines on stderr, in order, exactly as the window's status label shows them;
// no window, no monitoring, so the front end's display-only calls keep their
// empty defaults.
#include "DeviceIdentity.h"
#include "OperationHost.h"
#include "ProcedureFrontEnd.h"

#include <mutex>
#include <ostream>
#include <string>

namespace krv::cli {

// Writes one whole line to stdout or stderr; lines of several threads never
// mix within a line. Any thread.
void PrintLine(std::ostream& stream, const std::string& line);

// Prints every text as one line on stderr (UTF-8), after `prefix` (the port
// name and ": " when several ports run at once).
class StderrSink final : public StatusSink {
public:
    explicit StderrSink(std::string prefix = {}) : m_prefix(std::move(prefix)) {}
    void ShowStatus(const QString& text, StatusColour) override { Print(text); }
    void ShowText(const QString& text) override { Print(text); }
    void Print(const QString& text) const;

private:
    std::string m_prefix;
};

// Drops every text (the hidden label).
class SilentSink final : public StatusSink {
public:
    void ShowStatus(const QString&, StatusColour) override {}
    void ShowText(const QString&) override {}
};

class TerminalHost final : public OperationHost, public ProcedureFrontEnd {
public:
    // `prefix` starts every line this host prints.
    explicit TerminalHost(QString port, std::string prefix = {}) : m_port(std::move(port)), m_stderr(std::move(prefix))
    {
    }

    SerialPortFactory Port() override;
    StatusSink& ActionStatus() override { return m_stderr; }
    StatusSink& HiddenStatus() override { return m_silent; }
    StatusSink& SystemStatus() override { return m_stderr; }
    void ShowIdentity(const IdentityTexts& identity) override { m_identity = identity; }
    void ShowMessage(const QString& caption, const QString& text, MessageIcon icon) override;
    void ShowCommandResult(const QString& text) override { m_stderr.Print(text); }
    bool ClearModeMemoryChecked() override { return clearModes; }
    // With waitCountdown: 1800 seconds during which the controller is
    // identified once a second, as monitoring would; false as soon as it is
    // absent. Without it the countdown counts as cancelled.
    bool RunClearConfigCountdown() override;

    const IdentityTexts& Identity() const { return m_identity; }

    bool clearModes = false;
    bool waitCountdown = false;

private:
    QString m_port;
    StderrSink m_stderr;
    SilentSink m_silent;
    IdentityTexts m_identity = DisplayIdentity(PlaceholderIdentity());
};

} // namespace krv::cli
