#pragma once
// The window's side of the device procedures, both the operation host and
// the procedures' front end: operation texts and progress reach the root
// page's ActionName / ProgressBar1, the hidden TMPLabel and the system page's
// status line as queued calls on the UI thread; while an operation runs the
// UI thread waits in a local loop that paints those updates but swallows
// every user input; message boxes, identity, status panels, Timer2 and the
// clear-configuration countdown come from the window. Created, used and
// destroyed on the UI thread.
#include "OperationHost.h"
#include "ProcedureFrontEnd.h"
#include "WindowSide.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QTimer;

namespace krv {

// A status label (and optional progress bar) on the UI thread. Any thread may
// call it; calls from other threads are queued to the UI thread in order.
// Colours: black, pure blue, pure red as the label's text colour.
class LabelSink final : public StatusSink {
public:
    LabelSink() = default;
    void SetTargets(QLabel* label, QProgressBar* progress);
    void ShowStatus(const QString& text, StatusColour colour) override;
    void ShowText(const QString& text) override;
    void ShowProgress(int position, int maximum) override;

private:
    void OnUiThread(std::function<void()> call);
    QPointer<QLabel> m_label;
    QPointer<QProgressBar> m_progress;
};

class WindowHost final : public QObject, public OperationHost, public ProcedureFrontEnd {
    Q_OBJECT
public:
    explicit WindowHost(WindowSide& window);
    ~WindowHost() override;

    // Where the monitoring worker attaches: StartMonitoring / StopMonitoring
    // call these (nothing while unset). `present` answers whether the running
    // worker sees a controller; unset means no worker.
    void SetMonitoring(std::function<void()> start, std::function<void()> stop, std::function<bool()> present = {});
    // The running worker's controller-present flag, or nullopt when there is no worker.
    std::function<bool()> ControllerPresent() const { return m_present; }
    // Seconds the clear-configuration countdown starts from (1800; tests shorten it).
    void SetCountdownSeconds(int seconds) { m_countdownSeconds = seconds; }
    // The system page's status line and progress bar, once that page exists.
    void SetSystemTargets(QLabel* label, QProgressBar* progress) { m_system.SetTargets(label, progress); }
    // True while an operation runs (the UI thread waits for it).
    bool Waiting() const { return m_waiting; }

    SerialPortFactory Port() override;
    StatusSink& ActionStatus() override { return m_action; }
    StatusSink& HiddenStatus() override { return m_hidden; }
    StatusSink& SystemStatus() override { return m_system; }
    // The window's operation texts (the language file may have replaced them).
    const QStringList& Messages() override;
    void ShowIdentity(const IdentityTexts& identity) override;
    void SelectPage(int pageIndex) override;
    void DisableDeviceActions() override;
    void EnableDeviceActions() override;
    void StartMonitoring() override;
    void StopMonitoring() override;
    void ShowMessage(const QString& caption, const QString& text, MessageIcon icon) override;
    void ShowFileName(const QString& name) override;
    void ShowCommandResult(const QString& text) override;
    void ArmRestartTimer() override;
    bool ClearModeMemoryChecked() override;
    bool RunClearConfigCountdown() override;
    void EncodeCurrentPage() override;
    void DecodeCurrentPage() override;
    void EnableSystemProgramming() override;
    [[nodiscard]] Result WaitForOperation(TReadData& operation) override;

private:
    WindowSide& m_window;
    LabelSink m_action;
    LabelSink m_hidden;
    LabelSink m_system;
    std::function<void()> m_start;
    std::function<void()> m_stop;
    std::function<bool()> m_present;
    int m_countdownSeconds = 1800;
    bool m_waiting = false;
};

} // namespace krv
