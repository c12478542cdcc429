#pragma once
// The main window: menu, tool bar, navigation tree, editor area and status
// bar; the start-up and exit sequences, the page switch, the port dialog and
// the About box. It owns the configuration store and the serial port for the
// whole run, and the helpers that do the rest (file and controller actions,
// the unsaved-edits marker, find and the edit history); they see it through
// WindowSide. Main thread only.
#include "ComPort.h"
#include "ConfigStore.h"
#include "DeviceIdentity.h"
#include "PageHost.h"
#include "WindowSide.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QLabel;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace krv {

class ControllerActions;
class DeviceProcedures;
class EditTools;
class FileActions;
class TMainPanelControl;
class TPages;
class UnsavedEdits;
class WindowActions;
class WindowHost;

class TForm1 : public QMainWindow, public PageHost, public WindowSide {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 925;
    static constexpr int kClientHeight = 554;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    ConfigStore& Store() override { return m_store; }
    TPages& Pages() override { return *m_pages; }
    ComPort& Port() { return m_port; }
    QWidget* Widget() override { return this; }
    QString PortName() const override { return m_port.PortName(); }
    // The monitoring worker, started by Timer2 (stopped while stopped by the procedures).
    TMainPanelControl& Monitor() { return *m_monitor; }

    // What the pages ask of the window: the clock field's editing state goes
    // to the worker's snapshot, the clock chain runs through the procedures,
    // node texts are the tree's current ones.
    void SetClockEditing(bool editing) override;
    [[nodiscard]] Result SendClock(const QString& text) override;
    QString NodeText(int pageIndex) const override;
    int ShownPage() const override { return m_shownPage; }
    QString ProgramDirectory() const { return m_programDirectory; }
    QString StatusPanelText(StatusPanel panel) const override;
    // The configuration differs from the one last opened, saved, set to the
    // standard one, read or programmed (the shown page's controls count).
    // The caption shows it with a marker; windowTitle() stays the caption.
    bool HasUnsavedEdits() const;
    QStringList SupportedVersions() const { return m_supportedVersions; }

    // The operation texts and GSM state texts the workers are given (the
    // language file may have replaced them).
    const QStringList& StatusMessages() const override { return m_statusMessages; }
    const QStringList& GsmStateTexts() const { return m_gsmStateTexts; }

    // The ten device and file actions, all at once.
    void DisableDeviceActions() override;
    void EnableDeviceActions() override;

    // Handlers.
    void TreeView1Change(QTreeWidgetItem* node);
    void ComPortConfigExecute();
    void AbautExecute();
    // A second copy was started: come to the front and say so.
    void ShowAlreadyRunning();
    // The controller actions (the procedures' handlers).
    ControllerActions& Controller() { return *m_controller; }
    // The window's side of the procedures (the monitoring worker attaches its
    // start and stop there).
    WindowHost& Host() { return *m_host; }
    DeviceProcedures& Procedures() { return *m_procedures; }
    // The identity shown in the identity labels and the version panel.
    void ShowIdentity(const IdentityTexts& identity) override;
    const IdentityTexts& ShownIdentity() const override { return m_identity; }
    QString ControllerImei() const override { return m_controllerImei; }
    // Selects the tree node of `pageIndex` (the page switch runs).
    void SelectPage(int pageIndex) override;
    void SetStatusPanel(StatusPanel panel, const QString& text) override;
    // Timer2, one shot: when it fires monitoring starts and the actions are enabled.
    void ArmTimer2(int milliseconds) override;
    void StopTimer2() override;
    bool Timer2Armed() const;
    // Find, the change marks and the undo history ("Правка").
    EditTools& Edits() { return *m_editTools; }
    QWidget* EditorArea() const override;
    QTreeWidget* NavigationTree() const override { return m_tree; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildStatusBar();
    QWidget* BuildCentre();
    void FormCreate();
    // The file and controller actions, once the edit tools exist.
    void ConnectActions();
    // "lng.txt" of the working directory, when there is one that can be applied.
    void ApplyLanguageFile();
    void FormClose();
    void Timer2Timer();
    // The monitoring worker and the window: what it reads kept current, what
    // it shows put into the root page, the pages and the status bar.
    void ConnectMonitor();
    void ComPort1AfterOpen();

    ConfigStore m_store;
    ComPort m_port;
    WindowHost* m_host = nullptr;
    EditTools* m_editTools = nullptr;
    UnsavedEdits* m_unsaved = nullptr;
    ControllerActions* m_controller = nullptr;
    FileActions* m_files = nullptr;
    std::unique_ptr<DeviceProcedures> m_procedures;
    IdentityTexts m_identity;
    QString m_controllerImei; // of the last controller identified, for its history
    TPages* m_pages = nullptr;
    TMainPanelControl* m_monitor = nullptr;
    QTreeWidget* m_tree = nullptr;
    QStackedWidget* m_editor = nullptr;
    QTimer* m_timer2 = nullptr;
    std::array<QLabel*, 4> m_statusPanels{};
    int m_shownPage = -1;
    bool m_closed = false;
    bool m_centred = false;
    QString m_programDirectory;
    QStringList m_supportedVersions;

    // The lists handed to the workers; the language file may replace their texts.
    QStringList m_statusMessages;
    QStringList m_gsmStateTexts;

    std::unique_ptr<WindowActions> m_actions;
};

} // namespace krv
