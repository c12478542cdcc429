#pragma once
// The window's actions: file, controller, port and About, with their texts,
// icons, tips and shortcuts, their places in the menu and the tool bar, and
// the rules that enable them. The actions are children of the window (found
// there by their names); the window connects their handlers. UI thread only.
#include <QKeySequence>

class QAction;
class QMenuBar;
class QObject;
class QToolBar;
class QWidget;

namespace krv {

class WindowActions {
public:
    // Creates every action with `window` as its parent.
    explicit WindowActions(QObject* window);

    QAction* FileNew1() const { return m_fileNew1; }
    QAction* FileOpen1() const { return m_fileOpen1; }
    QAction* FileSave1() const { return m_fileSave1; }
    QAction* FileExportJson() const { return m_fileExportJson; }
    QAction* FileImportJson() const { return m_fileImportJson; }
    QAction* FileReport() const { return m_fileReport; }
    QAction* FileExit1() const { return m_fileExit1; }
    QAction* Programm() const { return m_programm; }
    QAction* ReadConf() const { return m_readConf; }
    QAction* CompareConf() const { return m_compareConf; }
    QAction* Reconfigurate() const { return m_reconfigurate; }
    QAction* Reset() const { return m_reset; }
    QAction* ReadIMEICode() const { return m_readIMEICode; }
    QAction* FactoryConfig() const { return m_factoryConfig; }
    QAction* ComPortConfig() const { return m_comPortConfig; }
    QAction* Abaut() const { return m_abaut; }
    QAction* ControllerHistory() const { return m_controllerHistory; }

    // The menus "Файл", "Настройка" (with the language menu of `window`),
    // "Контроллер" and "?".
    void FillMenuBar(QMenuBar* bar, QWidget* window);
    // The fixed buttons of the tool bar.
    void FillToolBar(QToolBar* bar);
    // Gives every menu and submenu of `bar` and every item without a mnemonic (a language
    // file's texts carry none) the first letter of its text that no other
    // entry of its menu uses.
    static void GiveMnemonics(QMenuBar* bar);

    // The ten device and file actions, all at once: off while a procedure runs.
    void DisableDeviceActions();
    void EnableDeviceActions();
    // False from DisableDeviceActions() until EnableDeviceActions().
    bool DeviceActionsEnabled() const;
    // The six controller transfers; off while the system parameters page
    // (which has transfer buttons of its own) is shown.
    void SetControllerActionsEnabled(bool enabled);

private:
    QAction* MakeAction(const char* name, const char* text, const char* iconText, const char* hint,
                        const QKeySequence& shortcut, const char* icon = nullptr);

    QObject* m_window;
    QAction* m_fileNew1 = nullptr;
    QAction* m_fileOpen1 = nullptr;
    QAction* m_fileSave1 = nullptr;
    QAction* m_fileExportJson = nullptr;
    QAction* m_fileImportJson = nullptr;
    QAction* m_fileReport = nullptr;
    QAction* m_fileExit1 = nullptr;
    QAction* m_programm = nullptr;
    QAction* m_readConf = nullptr;
    QAction* m_compareConf = nullptr;
    QAction* m_reconfigurate = nullptr;
    QAction* m_reset = nullptr;
    QAction* m_readIMEICode = nullptr;
    QAction* m_factoryConfig = nullptr;
    QAction* m_comPortConfig = nullptr;
    QAction* m_abaut = nullptr;
    QAction* m_controllerHistory = nullptr;
};

} // namespace krv
