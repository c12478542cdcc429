/*
 * Runs the controller procedures as chains of device operations over the configuration store,
 * reporting to a front end. Each procedure stops monitoring and disables device actions first, and
 * turns them back on at the end. In between it identifies the controller, may log in, and then
 * reads or writes areas of the store through Run. Run blocks on the caller's thread, so the steps
 * happen in strict order and a chain stops at its first failure. The identity last shown is kept
 * in m_shown and feeds the support and configuration checks; texts go to the host's action, system
 * or hidden sinks.
 */
#include "DeviceProcedures.h"

#include "CheckConfiguration.h"
#include "ConfigFile.h"
#include "PageTable.h"

namespace krv {
namespace {

using enum DeviceOperation;

// Every operation started here begins at offset zero of its area.
inline constexpr std::uint32_t kNoOffset = 0;
// Area numbers given to the read and write operations for the store's main image, mode memory and
// system parameters.
inline constexpr int kAreaMainImage = 1;
inline constexpr int kAreaModeMemory = 4;
inline constexpr int kAreaSystemParameters = 5;

// Forwards to another sink and remembers the last text, for the hidden label
// whose final text goes to status panel 3.
class RememberingSink final : public StatusSink {
public:
    explicit RememberingSink(StatusSink& target) : m_target(target) {}
    // Both text calls overwrite the remembered text, so Last holds whichever came latest; progress
    // is forwarded but not remembered.
    void ShowStatus(const QString& text, StatusColour colour) override
    {
        m_last = text;
        m_target.ShowStatus(text, colour);
    }
    void ShowText(const QString& text) override
    {
        m_last = text;
        m_target.ShowText(text);
    }
    void ShowProgress(int position, int maximum) override { m_target.ShowProgress(position, maximum); }
    const QString& Last() const { return m_last; }

private:
    // Held by reference, so the target must outlive this sink.
    StatusSink& m_target;
    QString m_last;
};

} // namespace

// m_shown starts as the placeholder identity, so ShownIdentity has a value before any
// identification.
DeviceProcedures::DeviceProcedures(ConfigStore& store, OperationHost& operations, ProcedureFrontEnd& frontEnd)
    : m_store(store), m_operations(operations), m_frontEnd(frontEnd), m_shown(DisplayIdentity(PlaceholderIdentity()))
{
}

// Builds one operation on the host's port at offset zero, gives it the host's message texts,
// starts it and blocks until the host returns its result; buffer is the bytes sent or the
// destination read into, depending on the operation.
Result DeviceProcedures::Run(StatusSink& sink, DeviceOperation operation, std::span<std::uint8_t> buffer, int area)
{
    TReadData op(sink, m_operations.Port(), kNoOffset, buffer, area, operation);
    op.SetMessages(m_operations.Messages());
    op.Start();
    return m_operations.WaitForOperation(op);
}

// Resets m_shown as well as the display, so ShownIdentity no longer reports a controller that
// failed to answer or is restarting.
void DeviceProcedures::ShowPlaceholder()
{
    m_shown = DisplayIdentity(PlaceholderIdentity());
    m_frontEnd.ShowIdentity(m_shown);
}

// The identity is shown before it is checked, so a refused controller still appears in the front
// end; only a failed identify falls back to the placeholder.
Result DeviceProcedures::IdentifyAndAccept(StatusSink& sink)
{
    DeviceIdentity identity{};
    if (Run(sink, Identify, identity) != Result::Ok) {
        ShowPlaceholder();
        return Result::Failed;
    }
    m_shown = DisplayIdentity(identity);
    m_frontEnd.ShowIdentity(m_shown);
    if (!IsSupportedDevice(m_shown)) {
        sink.ShowText(UnsupportedDeviceText(m_shown));
        return Result::Failed;
    }
    if (!IsSupportedVersion(m_shown)) {
        sink.ShowText(UnsupportedVersionText(m_shown));
        return Result::Failed;
    }
    return Result::Ok;
}

// Monitoring is stopped first so it stays off the link while the procedure's operations run; the
// root-page selection is not undone by End.
void DeviceProcedures::Start()
{
    m_frontEnd.StopMonitoring();
    m_frontEnd.SelectPage(kRootPage);
    m_frontEnd.DisableDeviceActions();
}

// Undoes Start in reverse order: actions are re-enabled before monitoring restarts.
void DeviceProcedures::End()
{
    m_frontEnd.EnableDeviceActions();
    m_frontEnd.StartMonitoring();
}

// The same two steps as End in the opposite order, for procedures that skipped End after a
// restart.
void DeviceProcedures::FinishAfterRestart()
{
    m_frontEnd.StartMonitoring();
    m_frontEnd.EnableDeviceActions();
}

// The password is copied into a zero-filled buffer of kAdminPasswordWidth bytes: a shorter one is
// padded with zeros, a longer one is cut to the width.
Result DeviceProcedures::LoginWith(StatusSink& sink, std::span<const std::uint8_t> password)
{
    std::array<std::uint8_t, kAdminPasswordWidth> payload{};
    std::copy_n(password.begin(), std::min(password.size(), payload.size()), payload.begin());
    return Run(sink, Login, payload);
}

Result DeviceProcedures::LoginStored(StatusSink& sink)
{
    return LoginWith(sink, AdminPasswordField(m_store.MainImage));
}

// CheckConfiguration gives 0 when the image is accepted, otherwise a connection number; the page
// of index connection - 1 in the Connection group is selected before the message, e.g. 2 selects
// index 1.
bool DeviceProcedures::ConfigurationAccepted()
{
    const std::string hardware = m_shown.hardware.toStdString();
    const int connection = CheckConfiguration(hardware, m_store.MainImage);
    if (connection == 0)
        return true;
    m_frontEnd.SelectPage(PageOf(PageGroup::Connection, connection - 1));
    m_frontEnd.ShowMessage(QString::fromUtf8(kCheckConfigurationCaption),
                           QString::fromStdString(CheckConfigurationMessage(hardware, connection)),
                           MessageIcon::Exclamation);
    return false;
}

// Result stays Failed unless identify, login and the read succeed and the marker matches the
// default; a mismatch also resets the store to the default image and shows the autosave name.
Result DeviceProcedures::ReadConf()
{
    Start();
    StatusSink& status = m_operations.ActionStatus();
    Result result = Result::Failed;
    if (IdentifyAndAccept(status) == Result::Ok && LoginStored(status) == Result::Ok) {
        // ReadArea copies into the store only after the whole read succeeded.
        // The marker is judged only then: a failed read leaves the store (and
        // the failure text) as they were.
        if (Run(status, ReadArea, m_store.MainImage, kAreaMainImage) == Result::Ok) {
            if (m_store.MarkerMatchesDefault()) {
                result = Result::Ok;
            } else {
                m_store.SetDefaultMainImage();
                m_frontEnd.ShowFileName(QString::fromUtf8(kAutosaveFileName));
                status.ShowStatus(QString::fromUtf8(kInvalidConfigurationText), StatusColour::Red);
            }
        }
    }
    End();
    return result;
}

// The compare operation takes the store's image as reference; KeepReadData is set before Start so
// the controller's bytes can reach controllerImage.
Result DeviceProcedures::CompareConf(MainImageBytes* controllerImage)
{
    Start();
    StatusSink& status = m_operations.ActionStatus();
    Result result = Result::Failed;
    // A controller with a password refuses the read until it is given; without
    // a stored password the chain has no login.
    const auto password = AdminPasswordField(m_store.MainImage);
    // A zero first byte counts as no stored password.
    if (IdentifyAndAccept(status) == Result::Ok && (password[0] == 0 || LoginWith(status, password) == Result::Ok)) {
        TReadData op(status, m_operations.Port(), kNoOffset, m_store.MainImage, kAreaMainImage, CompareArea);
        op.SetMessages(m_operations.Messages());
        if (controllerImage)
            op.KeepReadData(*controllerImage);
        op.Start();
        result = m_operations.WaitForOperation(op);
    }
    End();
    return result;
}

// Every failure before the restart calls End; after the restart End is not called, and the
// placeholder and armed timer stand until FinishAfterRestart.
Result DeviceProcedures::Programm()
{
    Start();
    StatusSink& status = m_operations.ActionStatus();
    // The configuration check uses the identity shown by the identify step just before it, and the
    // login precedes the image write; || stops at the first failure.
    if (IdentifyAndAccept(status) != Result::Ok || !ConfigurationAccepted() || LoginStored(status) != Result::Ok ||
        Run(status, WriteArea, m_store.MainImage, kAreaMainImage) != Result::Ok) {
        End();
        return Result::Failed;
    }
    // Mode memory is reset to defaults and written only when the front end's option is checked,
    // and only after the image write succeeded.
    if (m_frontEnd.ClearModeMemoryChecked()) {
        m_store.SetDefaultModeMemory();
        if (Run(status, WriteArea, m_store.ModeMemory, kAreaModeMemory) != Result::Ok) {
            End();
            return Result::Failed;
        }
    }
    std::array<std::uint8_t, 1> zero{};
    // The image is written and verified; a restart whose answer is lost does
    // not undo that, and its text is on the label already.
    (void)Run(status, Restart, zero);
    ShowPlaceholder();
    m_frontEnd.ArmRestartTimer();
    return Result::Ok;
}

// Unlike Programm, the restart's own result is returned, and the placeholder and timer follow
// whatever it was; End is skipped on this path too.
Result DeviceProcedures::Reset()
{
    Start();
    StatusSink& status = m_operations.ActionStatus();
    if (IdentifyAndAccept(status) != Result::Ok || LoginStored(status) != Result::Ok) {
        End();
        return Result::Failed;
    }
    std::array<std::uint8_t, 1> zero{};
    const Result result = Run(status, Restart, zero);
    ShowPlaceholder();
    m_frontEnd.ArmRestartTimer();
    return result;
}

// No operation runs beyond identify and login; the ternary maps any failing step to Failed, and
// login runs only after a successful identify.
Result DeviceProcedures::ReadIMEICode()
{
    Start();
    StatusSink& status = m_operations.ActionStatus();
    const Result result = IdentifyAndAccept(status) != Result::Ok || LoginStored(status) != Result::Ok ? Result::Failed
                                                                                                       : Result::Ok;
    End();
    return result;
}

// Unlike Programm, no restart follows; the configuration is applied with the apply command
// instead, and mode memory follows the front end's option.
Result DeviceProcedures::Reconfigurate()
{
    Start();
    StatusSink& status = m_operations.ActionStatus();
    if (IdentifyAndAccept(status) != Result::Ok || !ConfigurationAccepted() || LoginStored(status) != Result::Ok) {
        End();
        return Result::Failed;
    }
    // The apply command goes even after a failed write.
    const Result written = WriteImageAndApply(status, m_frontEnd.ClearModeMemoryChecked(), true);
    End();
    return written;
}

// The pre-reset read is optional and its failure is not fatal: the callback then gets nullptr and
// decides alone whether the reset goes on.
Result DeviceProcedures::FactoryConfig(const std::function<bool(const MainImageBytes*)>& beforeReset)
{
    Start();
    StatusSink& status = m_operations.ActionStatus();
    if (IdentifyAndAccept(status) != Result::Ok) {
        End();
        return Result::Failed;
    }
    if (beforeReset) {
        MainImageBytes controller{};
        const bool read = LoginStored(status) == Result::Ok &&
                          Run(status, ReadArea, controller, kAreaMainImage) == Result::Ok;
        if (!beforeReset(read ? &controller : nullptr)) {
            End();
            return Result::Failed;
        }
    }
    const std::array<std::uint8_t, kAdminPasswordWidth> empty{};
    if (LoginWith(status, empty) != Result::Ok) {
        // A password is set: the controller clears it after the countdown,
        // during which monitoring keeps the link busy.
        m_frontEnd.StartMonitoring();
        // Monitoring was started above, so on a refused countdown only device actions are
        // re-enabled instead of calling End.
        if (!m_frontEnd.RunClearConfigCountdown()) {
            m_frontEnd.EnableDeviceActions();
            return Result::Failed;
        }
        m_frontEnd.StopMonitoring();
    }
    // The store is reset to the default image, then written with default mode memory; apply runs
    // only after a successful write.
    m_store.SetDefaultMainImage();
    const Result written = WriteImageAndApply(status, true, false);
    End();
    return written;
}

// The apply command reports to the hidden sink, so its texts stay off the status label and its
// result is dropped.
Result DeviceProcedures::WriteImageAndApply(StatusSink& status, bool defaultModes, bool applyAfterFailedWrite)
{
    const Result written = Run(status, WriteArea, m_store.MainImage, kAreaMainImage);
    if (written == Result::Ok && defaultModes) {
        m_store.SetDefaultModeMemory();
        // The result is the image's: a failed mode-memory write leaves its red
        // text on the label.
        (void)Run(status, WriteArea, m_store.ModeMemory, kAreaModeMemory);
    }
    if (written == Result::Ok || applyAfterFailedWrite) {
        std::array<std::uint8_t, 1> zero{};
        (void)Run(m_operations.HiddenStatus(), ApplyConfiguration, zero);
    }
    return written;
}

// Uses the system sink and stops only monitoring, not device actions or the page as Start does.
// DecodeCurrentPage runs after the read whatever its result; system programming is enabled only
// after a successful read.
Result DeviceProcedures::ReadSystemParameters()
{
    m_frontEnd.StopMonitoring();
    StatusSink& status = m_operations.SystemStatus();
    Result result = Result::Failed;
    if (IdentifyAndAccept(status) == Result::Ok && LoginStored(status) == Result::Ok) {
        m_frontEnd.EncodeCurrentPage();
        result = Run(status, ReadArea, m_store.SystemParameters, kAreaSystemParameters);
        if (result == Result::Ok)
            m_frontEnd.EnableSystemProgramming();
        m_frontEnd.DecodeCurrentPage();
    }
    m_frontEnd.StartMonitoring();
    return result;
}

// Encode and decode both run before login and the write, even when login then fails.
Result DeviceProcedures::ProgramSystemParameters()
{
    m_frontEnd.StopMonitoring();
    StatusSink& status = m_operations.SystemStatus();
    Result result = Result::Failed;
    if (IdentifyAndAccept(status) == Result::Ok) {
        m_frontEnd.EncodeCurrentPage();
        m_frontEnd.DecodeCurrentPage();
        if (LoginStored(status) == Result::Ok)
            result = Run(status, WriteArea, m_store.SystemParameters, kAreaSystemParameters);
    }
    m_frontEnd.StartMonitoring();
    return result;
}

// The payload is copied because CommandChain takes a mutable span and the argument is const.
Result DeviceProcedures::SendControl(const std::array<std::uint8_t, 3>& payload)
{
    std::array<std::uint8_t, 3> bytes = payload;
    return CommandChain(Control, bytes, true);
}

Result DeviceProcedures::SendClock(const std::array<std::uint8_t, 6>& payload)
{
    std::array<std::uint8_t, 6> bytes = payload;
    return CommandChain(SetClock, bytes, false);
}

// Brackets itself like Start and End but without selecting the root page; login is skipped when
// login is false, as for the clock.
Result DeviceProcedures::CommandChain(DeviceOperation operation, std::span<std::uint8_t> payload, bool login)
{
    m_frontEnd.StopMonitoring();
    m_frontEnd.DisableDeviceActions();
    StatusSink& status = m_operations.ActionStatus();
    Result result = Result::Failed;
    if (IdentifyAndAccept(status) == Result::Ok && (!login || LoginStored(status) == Result::Ok)) {
        // The command's own texts go to the hidden label; its last one is the command result.
        RememberingSink hidden(m_operations.HiddenStatus());
        result = Run(hidden, operation, payload);
        // Shown whether the command succeeded or failed.
        m_frontEnd.ShowCommandResult(hidden.Last());
    }
    m_frontEnd.EnableDeviceActions();
    m_frontEnd.StartMonitoring();
    return result;
}

} // namespace krv
