#pragma once
// What a device procedure reports to its front end (the window or krvctl) and
// the two questions it asks it. All calls come from the thread that runs the
// procedure (the UI thread in the window), never from an operation thread.
//
// The calls with an empty body only show something or drive a part of the
// window (pages, actions, monitoring, timer) that a front end without it
// ignores.
#include "DeviceIdentity.h"

#include <QString>

namespace krv {

enum class MessageIcon { Information, Warning, Exclamation, Error };

class ProcedureFrontEnd {
public:
    virtual ~ProcedureFrontEnd() = default;

    // Shows an identity in the identity labels and status panel 2.
    virtual void ShowIdentity(const IdentityTexts& identity) = 0;
    // Selects navigation node `pageIndex`; leaving a page encodes it into the store.
    virtual void SelectPage(int /*pageIndex*/) {}
    virtual void DisableDeviceActions() {}
    virtual void EnableDeviceActions() {}
    virtual void StartMonitoring() {}
    virtual void StopMonitoring() {}
    // A modal message box with an OK button.
    virtual void ShowMessage(const QString& caption, const QString& text, MessageIcon icon) = 0;
    // Status-bar panel 0 (file name) and panel 3 (result of the last command).
    virtual void ShowFileName(const QString& /*name*/) {}
    virtual void ShowCommandResult(const QString& text) = 0;
    // The one-shot 3000 ms timer after a restart; when it fires the front end
    // calls DeviceProcedures::FinishAfterRestart() (start monitoring, enable
    // the device actions).
    virtual void ArmRestartTimer() {}
    // "При программировании очистить память режимов".
    virtual bool ClearModeMemoryChecked() = 0;
    // The clear-configuration countdown (modal); true when it completed.
    virtual bool RunClearConfigCountdown() = 0;
    // The system-parameter page: encode its controls into the store, decode
    // the store into them, and enable its program button after a read.
    virtual void EncodeCurrentPage() {}
    virtual void DecodeCurrentPage() {}
    virtual void EnableSystemProgramming() {}
};

} // namespace krv
