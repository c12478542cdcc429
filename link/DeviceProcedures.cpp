#include "DeviceProcedures.h"

#include "CheckConfiguration.h"
#include "ConfigFile.h"
#include "PageTable.h"

namespace krv {
namespace {

using enum DeviceOperation;

inline constexpr std::uint32_t kNoOffset = 0;
inline constexpr int kAreaMainImage = 1;
inline constexpr int kAreaModeMemory = 4;
inline constexpr int kAreaSystemParameters = 5;

// Forwards to another sink and remembers the last text, for the hidden label
// whose final text goes to status panel 3.
class RememberingSink final : public StatusSink {
public:
    explicit RememberingSink(StatusSink& target) : m_target(target) {}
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
    StatusSink& m_target;
    QString m_last;
};

} // namespace

DeviceProcedures::DeviceProcedures(ConfigStore& store, OperationHost& operations, ProcedureFrontEnd& frontEnd)
    : m_store(store), m_operations(operations), m_frontEnd(frontEnd), m_shown(DisplayIdentity(PlaceholderIdentity()))
{
}

int DeviceProcedures::Run(StatusSink& sink, DeviceOperation operation, std::span<std::uint8_t> buffer, int area)
{
    TReadData op(sink, m_operations.Port(), kNoOffset, buffer, area, operation);
    op.SetMessages(m_operations.Messages());
    op.Start();
    return m_operations.WaitForOperation(op);
}

void DeviceProcedures::ShowPlaceholder()
{
    m_shown = DisplayIdentity(PlaceholderIdentity());
    m_frontEnd.ShowIdentity(m_shown);
}

int DeviceProcedures::IdentifyAndAccept(StatusSink& sink)
{
    DeviceIdentity identity{};
    if (Run(sink, Identify, identity) != 0) {
        ShowPlaceholder();
        return 1;
    }
    m_shown = DisplayIdentity(identity);
    m_frontEnd.ShowIdentity(m_shown);
    if (!IsSupportedDevice(m_shown)) {
        sink.ShowText(UnsupportedDeviceText(m_shown));
        return 1;
    }
    if (!IsSupportedVersion(m_shown)) {
        sink.ShowText(UnsupportedVersionText(m_shown));
        return 1;
    }
    return 0;
}

void DeviceProcedures::Start()
{
    m_frontEnd.StopMonitoring();
    m_frontEnd.SelectPage(kRootPage);
    m_frontEnd.DisableDeviceActions();
}

void DeviceProcedures::End()
{
    m_frontEnd.EnableDeviceActions();
    m_frontEnd.StartMonitoring();
}

void DeviceProcedures::FinishAfterRestart()
{
    m_frontEnd.StartMonitoring();
    m_frontEnd.EnableDeviceActions();
}

int DeviceProcedures::LoginWith(StatusSink& sink, std::span<const std::uint8_t> password)
{
    std::array<std::uint8_t, kAdminPasswordWidth> payload{};
    std::copy_n(password.begin(), std::min(password.size(), payload.size()), payload.begin());
    return Run(sink, Login, payload);
}

int DeviceProcedures::LoginStored(StatusSink& sink)
{
    return LoginWith(sink, AdminPasswordField(m_store.MainImage));
}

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

int DeviceProcedures::ReadConf()
{
    Start();
    StatusSink& status = m_operations.ActionStatus();
    int result = 1;
    if (IdentifyAndAccept(status) == 0 && LoginStored(status) == 0) {
        // ReadArea copies into the store only after the whole read succeeded.
        // The marker is judged only then: a failed read leaves the store (and
        // the failure text) as they were.
        if (Run(status, ReadArea, m_store.MainImage, kAreaMainImage) == 0) {
            if (m_store.MarkerMatchesDefault()) {
                result = 0;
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

int DeviceProcedures::CompareConf(MainImageBytes* controllerImage)
{
    Start();
    StatusSink& status = m_operations.ActionStatus();
    int result = 1;
    // A controller with a password refuses the read until it is given; without
    // a stored password the chain has no login.
    const auto password = AdminPasswordField(m_store.MainImage);
    if (IdentifyAndAccept(status) == 0 && (password[0] == 0 || LoginWith(status, password) == 0)) {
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

int DeviceProcedures::Programm()
{
    Start();
    StatusSink& status = m_operations.ActionStatus();
    if (IdentifyAndAccept(status) != 0 || !ConfigurationAccepted() || LoginStored(status) != 0 ||
        Run(status, WriteArea, m_store.MainImage, kAreaMainImage) != 0) {
        End();
        return 1;
    }
    if (m_frontEnd.ClearModeMemoryChecked()) {
        m_store.SetDefaultModeMemory();
        if (Run(status, WriteArea, m_store.ModeMemory, kAreaModeMemory) != 0) {
            End();
            return 1;
        }
    }
    std::array<std::uint8_t, 1> zero{};
    // The image is written and verified; a restart whose answer is lost does
    // not undo that, and its text is on the label already.
    (void)Run(status, Restart, zero);
    ShowPlaceholder();
    m_frontEnd.ArmRestartTimer();
    return 0;
}

int DeviceProcedures::Reset()
{
    Start();
    StatusSink& status = m_operations.ActionStatus();
    if (IdentifyAndAccept(status) != 0 || LoginStored(status) != 0) {
        End();
        return 1;
    }
    std::array<std::uint8_t, 1> zero{};
    const int result = Run(status, Restart, zero);
    ShowPlaceholder();
    m_frontEnd.ArmRestartTimer();
    return result;
}

int DeviceProcedures::ReadIMEICode()
{
    Start();
    StatusSink& status = m_operations.ActionStatus();
    const int result = IdentifyAndAccept(status) != 0 || LoginStored(status) != 0 ? 1 : 0;
    End();
    return result;
}

int DeviceProcedures::Reconfigurate()
{
    Start();
    StatusSink& status = m_operations.ActionStatus();
    if (IdentifyAndAccept(status) != 0 || !ConfigurationAccepted() || LoginStored(status) != 0) {
        End();
        return 1;
    }
    // The apply command goes even after a failed write.
    const int written = WriteImageAndApply(status, m_frontEnd.ClearModeMemoryChecked(), true);
    End();
    return written;
}

int DeviceProcedures::FactoryConfig(const std::function<bool(const MainImageBytes*)>& beforeReset)
{
    Start();
    StatusSink& status = m_operations.ActionStatus();
    if (IdentifyAndAccept(status) != 0) {
        End();
        return 1;
    }
    if (beforeReset) {
        MainImageBytes controller{};
        const bool read = LoginStored(status) == 0 && Run(status, ReadArea, controller, kAreaMainImage) == 0;
        if (!beforeReset(read ? &controller : nullptr)) {
            End();
            return 1;
        }
    }
    const std::array<std::uint8_t, kAdminPasswordWidth> empty{};
    if (LoginWith(status, empty) != 0) {
        // A password is set: the controller clears it after the countdown,
        // during which monitoring keeps the link busy.
        m_frontEnd.StartMonitoring();
        if (!m_frontEnd.RunClearConfigCountdown()) {
            m_frontEnd.EnableDeviceActions();
            return 1;
        }
        m_frontEnd.StopMonitoring();
    }
    m_store.SetDefaultMainImage();
    const int written = WriteImageAndApply(status, true, false);
    End();
    return written;
}

int DeviceProcedures::WriteImageAndApply(StatusSink& status, bool defaultModes, bool applyAfterFailedWrite)
{
    const int written = Run(status, WriteArea, m_store.MainImage, kAreaMainImage);
    if (written == 0 && defaultModes) {
        m_store.SetDefaultModeMemory();
        // The result is the image's: a failed mode-memory write leaves its red
        // text on the label.
        (void)Run(status, WriteArea, m_store.ModeMemory, kAreaModeMemory);
    }
    if (written == 0 || applyAfterFailedWrite) {
        std::array<std::uint8_t, 1> zero{};
        (void)Run(m_operations.HiddenStatus(), ApplyConfiguration, zero);
    }
    return written;
}

int DeviceProcedures::ReadSystemParameters()
{
    m_frontEnd.StopMonitoring();
    StatusSink& status = m_operations.SystemStatus();
    int result = 1;
    if (IdentifyAndAccept(status) == 0 && LoginStored(status) == 0) {
        m_frontEnd.EncodeCurrentPage();
        result = Run(status, ReadArea, m_store.SystemParameters, kAreaSystemParameters);
        if (result == 0)
            m_frontEnd.EnableSystemProgramming();
        m_frontEnd.DecodeCurrentPage();
    }
    m_frontEnd.StartMonitoring();
    return result;
}

int DeviceProcedures::ProgramSystemParameters()
{
    m_frontEnd.StopMonitoring();
    StatusSink& status = m_operations.SystemStatus();
    int result = 1;
    if (IdentifyAndAccept(status) == 0) {
        m_frontEnd.EncodeCurrentPage();
        m_frontEnd.DecodeCurrentPage();
        if (LoginStored(status) == 0)
            result = Run(status, WriteArea, m_store.SystemParameters, kAreaSystemParameters);
    }
    m_frontEnd.StartMonitoring();
    return result;
}

int DeviceProcedures::SendControl(const std::array<std::uint8_t, 3>& payload)
{
    m_frontEnd.StopMonitoring();
    m_frontEnd.DisableDeviceActions();
    StatusSink& status = m_operations.ActionStatus();
    int result = 1;
    if (IdentifyAndAccept(status) == 0 && LoginStored(status) == 0) {
        RememberingSink hidden(m_operations.HiddenStatus());
        std::array<std::uint8_t, 3> bytes = payload;
        result = Run(hidden, Control, bytes);
        m_frontEnd.ShowCommandResult(hidden.Last());
    }
    m_frontEnd.EnableDeviceActions();
    m_frontEnd.StartMonitoring();
    return result;
}

int DeviceProcedures::SendClock(const std::array<std::uint8_t, 6>& payload)
{
    m_frontEnd.StopMonitoring();
    m_frontEnd.DisableDeviceActions();
    StatusSink& status = m_operations.ActionStatus();
    int result = 1;
    if (IdentifyAndAccept(status) == 0) {
        RememberingSink hidden(m_operations.HiddenStatus());
        std::array<std::uint8_t, 6> bytes = payload;
        result = Run(hidden, SetClock, bytes);
        m_frontEnd.ShowCommandResult(hidden.Last());
    }
    m_frontEnd.EnableDeviceActions();
    m_frontEnd.StartMonitoring();
    return result;
}

} // namespace krv
