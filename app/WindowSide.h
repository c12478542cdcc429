#pragma once
// What the window's helpers (its device host, its actions) may ask of the
// main window, so that none of them needs the window's own header. The
// window implements it. UI thread only.
#include <QString>
#include <QStringList>

class QWidget;

namespace krv {

struct IdentityTexts;
class TPages;

// The status bar's four panels, left to right.
enum class StatusPanel { File, Port, Version, Result };

class WindowSide {
public:
    // The window itself: the parent of message boxes and dialogs.
    virtual QWidget* Widget() = 0;
    virtual TPages& Pages() = 0;
    // The page index shown in the editor area (-1 before the first).
    virtual int ShownPage() const = 0;
    // The port the window's settings name.
    virtual QString PortName() const = 0;
    // The operation texts handed to the workers (the language file may have replaced them).
    virtual const QStringList& StatusMessages() const = 0;
    // The identity labels and the version panel.
    virtual void ShowIdentity(const IdentityTexts& identity) = 0;
    // Selects the tree node of `pageIndex` (the page switch runs).
    virtual void SelectPage(int pageIndex) = 0;
    // The ten device and file actions, all at once.
    virtual void DisableDeviceActions() = 0;
    virtual void EnableDeviceActions() = 0;
    virtual void SetStatusPanel(StatusPanel panel, const QString& text) = 0;
    // Timer2, one shot: when it fires monitoring starts and the actions are enabled.
    virtual void ArmTimer2(int milliseconds) = 0;
    virtual void StopTimer2() = 0;

protected:
    ~WindowSide() = default;
};

} // namespace krv
