#pragma once
// The window's file actions: a new configuration (the standard one), open
// (also in the controller's history folder), save, the JSON text out and in,
// and the commissioning report. Whatever replaces the configuration asks
// first when there are unsaved edits. UI thread only.
#include <QObject>
#include <QString>

namespace krv {

class EditTools;
class UnsavedEdits;
class WindowActions;
class WindowSide;

class FileActions : public QObject {
    Q_OBJECT
public:
    // `openDirectory`: where the open dialog starts.
    FileActions(WindowSide& window, UnsavedEdits& unsaved, EditTools& edits, QString openDirectory, QObject* parent);

    // Connects the file actions (but "Закрыть").
    void Connect(const WindowActions& actions);

    void FileNew1Execute();
    void FileOpen1Execute();
    void FileSave1Execute() { (void)SaveConfiguration(); }
    void FileExportJsonExecute();
    void FileImportJsonExecute();
    void FileReportExecute();
    // "История контроллера...": the open dialog in the folder of the last
    // controller identified (its history root when it has none yet).
    void ControllerHistoryExecute();

private:
    // "Сохранить изменения?" when there are unsaved edits; false when the user
    // cancelled (or the save did not happen) and nothing may be replaced.
    bool SaveEditsFirst();
    void OpenConfigurationIn(const QString& directory);
    // The save dialog and the file; true when the file was written.
    bool SaveConfiguration();
    // The shown page's controls into the store, and back (masks tidy them).
    void EncodeShownPage();

    WindowSide& m_window;
    UnsavedEdits& m_unsaved;
    EditTools& m_edits;
    QString m_openDirectory;
};

} // namespace krv
