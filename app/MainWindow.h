#pragma once
// The main window: menu, tool bar, navigation tree, editor area and status
// bar; the start-up and exit sequences, the page switch, the file actions,
// the port dialog and the About box. It owns the configuration store and the
// serial port for the whole run; its helpers see it through WindowSide.
// Main thread only.
#include "ComPort.h"
#include "ConfigStore.h"
#include "DeviceIdentity.h"
#include "EditorWindow.h"

#include "PageHost.h"
#include "WindowSide.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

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

// The factory reset's questions: before anything is done, and when the
// controller's configuration could not be read into its history.
inline constexpr char kFactoryCaption[] = "Восстановить заводскую конфигурацию";
inline constexpr char kFactoryQuestion[] =
    "Конфигурация контроллера будет заменена заводской конфигурацией, конфигурация в программе также станет "
    "заводской.\nПеред этим конфигурация контроллера будет считана в его историю.\n\nПродолжить?";
inline constexpr char kFactoryWithoutHistory[] =
    "Не удалось считать конфигурацию контроллера в историю.\nВосстановить заводскую конфигурацию без сохранения "
    "текущей?";

struct CatalogueField;
class DeviceProcedures;
class EditTools;
class TMainPanelControl;
class TPages;
class WindowActions;
class WindowHost;

class TForm1 : public QMainWindow, public PageHost, public EditorWindow, public WindowSide {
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
    [[nodiscard]] int SendClock(const QString& text) override;
    QString NodeText(int pageIndex) const override;
    int ShownPage() const override { return m_shownPage; }
    QString ProgramDirectory() const { return m_programDirectory; }
    QString StatusPanelText(StatusPanel panel) const;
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
    void FileNew1Execute();
    void FileOpen1Execute();
    void FileSave1Execute();
    // The configuration as JSON text out and in, and the commissioning report.
    void FileExportJsonExecute();
    void FileImportJsonExecute();
    void FileReportExecute();
    void ComPortConfigExecute();
    void AbautExecute();
    // A second copy was started: come to the front and say so.
    void ShowAlreadyRunning();

    // The controller: the six procedures of the controller actions, the IMEI
    // copy, the support e-mail and direct control. Each blocks the UI thread
    // until its chain ends (the window paints but takes no input meanwhile).
    void ReadConfExecute();
    void ProgrammExecute();
    void CompareConfExecute();
    void ResetExecute();
    void FactoryConfigExecute();
    void ReconfigurateExecute();
    void ReadIMEICodeExecute();
    void Button21Click();
    // "История контроллера...": the open dialog in the shown controller's history folder.
    void ControllerHistoryExecute();
    // "Написать в техническую поддержку": the support address with the shown identity as subject.
    QString SupportSubject() const;
    QUrl SupportMailUrl() const;
    // The window's side of the procedures (the monitoring worker attaches its
    // start and stop there).
    WindowHost& Host() { return *m_host; }
    DeviceProcedures& Procedures() { return *m_procedures; }
    // The identity shown in the identity labels and the version panel.
    void ShowIdentity(const IdentityTexts& identity) override;
    const IdentityTexts& ShownIdentity() const { return m_identity; }
    // Selects the tree node of `pageIndex` (the page switch runs).
    void SelectPage(int pageIndex) override;
    // Shows the page of `field` and puts the user at its control.
    void ShowField(const CatalogueField* field);
    void SetStatusPanel(StatusPanel panel, const QString& text) override;
    // Timer2, one shot: when it fires monitoring starts and the actions are enabled.
    void ArmTimer2(int milliseconds) override;
    void StopTimer2() override;
    bool Timer2Armed() const;
    // Find, the change marks and the undo history ("Правка").
    EditTools& Edits() { return *m_editTools; }
    QWidget* EditorArea() const override;
    QTreeWidget* NavigationTree() const override { return m_tree; }

public slots:
    // The command chain of direct control with a command-20 payload.
    void SendControlCommand(const std::array<std::uint8_t, 3>& payload);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // User input anywhere in the window schedules the unsaved-edits check.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildActions();
    void BuildMenu();
    void BuildToolBar();
    void BuildStatusBar();
    QWidget* BuildCentre();
    void FormCreate();
    // "lng.txt" of the working directory, when there is one that can be applied.
    void ApplyLanguageFile();
    void FormClose();
    void Timer2Timer();
    // The monitoring worker and the window: what it reads kept current, what
    // it shows put into the root page, the pages and the status bar.
    void ConnectMonitor();
    void ComPort1AfterOpen();
    void ConnectDeviceActions();
    void OpenConfigurationIn(const QString& directory);
    int FileMessage(const QString& caption, const QString& text, int buttons);
    // A modal message box with Russian button texts; returns the button pressed.
    int Ask(QMessageBox::Icon icon, const QString& caption, const QString& text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton byDefault, const char* name);
    // The save dialog and the file; true when the file was written.
    bool SaveConfiguration();
    // "Сохранить изменения?" when there are unsaved edits; false when the user
    // cancelled (or the save did not happen) and nothing may be replaced.
    bool SaveEditsFirst();
    // MainImage as it would be with the shown page encoded (the store is not touched).
    MainImageBytes EncodedImage() const;
    // The configuration now is the one without unsaved edits.
    void MarkClean();
    void ScheduleModifiedCheck();
    void CheckModified();
    void SetModified(bool modified);
    // The caption with the modified marker, as the desktop shows it.
    void ShowTitle();

    ConfigStore m_store;
    ComPort m_port;
    WindowHost* m_host = nullptr;
    EditTools* m_editTools = nullptr;
    std::unique_ptr<DeviceProcedures> m_procedures;
    IdentityTexts m_identity;
    QString m_controllerImei; // of the last controller identified, for its history
    TPages* m_pages = nullptr;
    TMainPanelControl* m_monitor = nullptr;
    QTreeWidget* m_tree = nullptr;
    QStackedWidget* m_editor = nullptr;
    QTimer* m_timer2 = nullptr;
    QTimer* m_modifiedCheck = nullptr;
    MainImageBytes m_cleanImage{};
    std::array<QLabel*, 4> m_statusPanels{};
    int m_shownPage = -1;
    bool m_closed = false;
    bool m_centred = false;
    QString m_programDirectory;
    QString m_openDirectory;
    QStringList m_supportedVersions;

    // The lists handed to the workers; the language file may replace their texts.
    QStringList m_statusMessages;
    QStringList m_gsmStateTexts;

    std::unique_ptr<WindowActions> m_actions;
};

} // namespace krv
