#pragma once
// The device procedures (read, compare, program, restart, reconfigure,
// factory reset, IMEI read), the system-parameter transfers and the short command chains
// of direct control, as sequences of device operations over the store and a
// front end. Front-end independent: the window and krvctl drive the same code.
//
// Every procedure runs on the caller's thread and returns Ok on success and
// Failed on failure or refusal; the reason has been shown on one of the
// operation host's status sinks.
#include "ConfigStore.h"
#include "DeviceIdentity.h"
#include "DeviceOperation.h"
#include "OperationHost.h"
#include "ProcedureFrontEnd.h"
#include "Result.h"

#include <array>
#include <cstdint>
#include <functional>

namespace krv {

inline constexpr char kInvalidConfigurationText[] =
    "Контроллер не содержит достоверную конфигурацию.\n"
    "Настройте параметры как необходимо и запрограммируйте конфигурацию.";

class DeviceProcedures {
public:
    // `operations` runs the device operations, `frontEnd` hears what the
    // procedures report; the window and krvctl pass one object as both.
    DeviceProcedures(ConfigStore& store, OperationHost& operations, ProcedureFrontEnd& frontEnd);

    [[nodiscard]] Result ReadConf();
    // Logs in with the stored administrator password first when there is one.
    // With `controllerImage`, a complete read also delivers the controller's image there.
    [[nodiscard]] Result CompareConf(MainImageBytes* controllerImage = nullptr);
    [[nodiscard]] Result Programm();
    [[nodiscard]] Result Reset();
    [[nodiscard]] Result Reconfigurate();
    // With `beforeReset`, the controller's configuration is read first (after
    // a login with the stored password) and handed to it, or nullptr when the
    // read failed; the reset goes on only when it returns true.
    [[nodiscard]] Result
    FactoryConfig(const std::function<bool(const MainImageBytes* controllerImage)>& beforeReset = {});
    // Identifies and logs in with the stored password, so that the identity
    // shown carries the controller's IMEI; Ok when both succeeded.
    [[nodiscard]] Result ReadIMEICode();
    // Timer2 fired: start monitoring, enable the device actions.
    void FinishAfterRestart();

    [[nodiscard]] Result ReadSystemParameters();
    [[nodiscard]] Result ProgramSystemParameters();

    // Identify with the given sink and accept the controller: shows the
    // identity (or the placeholder) and the refusal texts. Ok when accepted.
    [[nodiscard]] Result IdentifyAndAccept(StatusSink& sink);
    // The command chain of direct control (command 20, with login).
    [[nodiscard]] Result SendControl(const std::array<std::uint8_t, 3>& payload);
    // The clock chain (command 13, no login).
    [[nodiscard]] Result SendClock(const std::array<std::uint8_t, 6>& payload);

    // The identity last shown (the placeholder before any identification).
    const IdentityTexts& ShownIdentity() const { return m_shown; }
    // Runs one operation with the operation host's texts and waits for it.
    [[nodiscard]] Result Run(StatusSink& sink, DeviceOperation operation, std::span<std::uint8_t> buffer, int area = 0);

private:
    void Start();
    void End();
    [[nodiscard]] Result LoginWith(StatusSink& sink, std::span<const std::uint8_t> password);
    [[nodiscard]] Result LoginStored(StatusSink& sink);
    [[nodiscard]] bool ConfigurationAccepted();
    void ShowPlaceholder();
    // Writes the store's image, then (after a successful write, with
    // `defaultModes`) the default mode memory, and sends the apply command on
    // the hidden label: after a successful write, or always with
    // `applyAfterFailedWrite`. Returns the image write's result.
    // Stops monitoring, identifies (and logs in with `login`), runs one
    // command with `payload` and shows its result in the status bar.
    [[nodiscard]] Result CommandChain(DeviceOperation operation, std::span<std::uint8_t> payload, bool login);
    [[nodiscard]] Result WriteImageAndApply(StatusSink& status, bool defaultModes, bool applyAfterFailedWrite);

    ConfigStore& m_store;
    OperationHost& m_operations;
    ProcedureFrontEnd& m_frontEnd;
    IdentityTexts m_shown;
};

} // namespace krv
