#pragma once
// What the window's helpers (its device host, its file and controller
// actions, find and the edit history) may ask of the main window, so that
// none of them needs the window's own header. The window implements it.
// UI thread only.
#include "EditorWindow.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace krv {

struct IdentityTexts;

// The status bar's four panels, left to right.
enum class StatusPanel { File, Port, Version, Result };

class WindowSide : public EditorWindow {
public:
    // The window itself: the parent of message boxes and dialogs.
    virtual QWidget* Widget() = 0;
    // The port the window's settings name.
    virtual QString PortName() const = 0;
    // The operation texts handed to the workers (the language file may have replaced them).
    virtual const QStringList& StatusMessages() const = 0;
    // The identity labels and the version panel.
    virtual void ShowIdentity(const IdentityTexts& identity) = 0;
    virtual const IdentityTexts& ShownIdentity() const = 0;
    // The IMEI of the last controller identified (empty before any), for its history.
    virtual QString ControllerImei() const = 0;
    // The ten device and file actions, all at once.
    virtual void DisableDeviceActions() = 0;
    virtual void EnableDeviceActions() = 0;
    virtual void SetStatusPanel(StatusPanel panel, const QString& text) = 0;
    virtual QString StatusPanelText(StatusPanel panel) const = 0;
    // Timer2, one shot: when it fires monitoring starts and the actions are enabled.
    virtual void ArmTimer2(int milliseconds) = 0;
    virtual void StopTimer2() = 0;
};

} // namespace krv
