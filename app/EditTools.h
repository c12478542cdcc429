#pragma once
// The window's "Правка" menu and what it runs: find (Ctrl+F and the tool
// bar's search field), the marks on what differs from the reference
// configuration with the list of those differences ("Изменения..."), and the
// undo history of the edits. The window calls the hooks below when the
// configuration is replaced or reaches the controller. Main thread only.
#include "Result.h"

#include <QObject>

#include <functional>
#include <span>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;

namespace krv {

class ChangeMarks;
class EditHistory;
class EditorWindow;
class FindPanel;

class EditTools : public QObject {
    Q_OBJECT
public:
    // Builds everything; `window` must outlive it.
    EditTools(EditorWindow& window, QWidget* windowWidget);
    ~EditTools() override;

    // Adds the "Правка" menu to `bar` before `before` (appended when nullptr).
    QMenu* AddMenu(QMenuBar* bar, QAction* before = nullptr);
    QLineEdit* SearchField() const;

    FindPanel& Find() { return *m_find; }
    ChangeMarks& Marks() { return *m_marks; }
    EditHistory& History() { return *m_history; }

    // Hooks. The store was replaced by an opened file, by the defaults of a
    // new configuration.
    void FileOpened();
    void DefaultsSet();
    // Runs a device procedure that reads or writes the image (`reads`: a
    // success leaves the controller's image in the store). Edits not yet
    // recorded are recorded first; a store the procedure replaced starts a
    // fresh history (programming keeps it); after a success the controller's
    // image is the reference. Returns the procedure's result.
    Result RunProcedure(const std::function<Result()>& procedure, bool reads);
    // A comparison read the controller's image.
    void ControllerCompared(std::span<const std::uint8_t> image);
    // The system parameters were read from or written into the controller.
    void SystemParametersTransferred(bool read);
    // A language was applied: captions and node texts changed.
    void LanguageChanged();

    // "Изменения...": the differences from the reference, each line opening its field.
    void ShowChanges();
    // The lines "page / caption: reference -> current" of the differences.
    QStringList ChangeLines() const;

private:
    void PageEntered();

    EditorWindow& m_window;
    FindPanel* m_find = nullptr;
    EditHistory* m_history = nullptr;
    ChangeMarks* m_marks = nullptr;
    QAction* m_findAction = nullptr;
    QAction* m_changes = nullptr;
    QAction* m_factory = nullptr;
};

} // namespace krv
