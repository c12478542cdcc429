#pragma once
// Whether the configuration differs from the one last opened, saved, set to
// the standard one, read or programmed (the shown page's controls count), and
// the marker in the window's caption that says so. The check runs shortly
// after user input to the window (its drop-down lists and dialogs included),
// once for a burst of it. UI thread only.
#include "ConfigStore.h"

#include <QObject>

#include <functional>

class QTimer;
class QWidget;

namespace krv {

class EditorWindow;

class UnsavedEdits : public QObject {
    Q_OBJECT
public:
    // `window` is the top-level widget whose caption carries the marker;
    // while `busy` is true an operation may use the store and nothing is checked.
    UnsavedEdits(EditorWindow& editor, QWidget* window, std::function<bool()> busy);

    bool Present() const;
    // MainImage as it would be with the shown page encoded (the store is not touched).
    MainImageBytes EncodedImage() const;
    // The configuration now is the one without unsaved edits.
    void MarkClean();
    // Checks soon (after a page was encoded, a procedure ended).
    void ScheduleCheck();
    // No more checks: the window is closing.
    void Stop() { m_stopped = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Check();
    void SetModified(bool modified);
    // The caption with the marker, as the desktop shows it; windowTitle()
    // stays the caption alone.
    void ShowTitle();

    EditorWindow& m_editor;
    QWidget* m_window;
    std::function<bool()> m_busy;
    QTimer* m_check = nullptr;
    MainImageBytes m_clean{};
    bool m_stopped = false;
};

} // namespace krv
