#pragma once
// The main window of a window test: a working directory of the test's own,
// the window, answers to its modal dialogs and, where the test starts one, the
// controller simulator. A test object takes it as a second base; its init()
// and cleanup() slots call the steps they need and its tests use the members.
#include "MainWindow.h"
#include "Simulator.h"
#include "TestSupport.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QFileDialog;

namespace krv::test {

class WindowFixture {
protected:
    // A new working directory.
    void EnterWorkDir();
    // A new window, shown.
    void ShowWindow();
    // Answers for the modal dialogs to come, with no failure recorded yet.
    void AnswerModals();
    // All three: where a test of the window's dialogs starts.
    void StartAnsweredWindow();
    // An unpaced simulator published as COMSIM in the port folder.
    void StartSim(sim::Options options = {});
    // Ends what the steps made: the answers, the window, the simulator, and
    // last the working directory.
    void TearDown();

    // The window's child `name`. A missing one is a renamed control, not a
    // finding of the test: the run stops there.
    template <typename T> T* W(const char* name) const
    {
        auto* w = m_window->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Opens a page through its node in the navigation tree, as a click does.
    void Select(int pageIndex);
    // Triggers the action, then checks that every answer was used, that no
    // modal dialog came unanswered and that no answer recorded a failure.
    void Run(const char* action);
    // Answers the next modal with the file dialog titled `title`: `check`
    // looks at the dialog, then `path` is chosen (an empty path cancels).
    void ChooseFile(const QString& title, const QString& path, std::function<void(QFileDialog*)> check = {});
    // Types `path` into the dialog's name field and accepts, as a user would.
    void Choose(QFileDialog* dialog, const QString& path);

    // Frames with command `command` the simulator received.
    int Frames(std::uint8_t command) const;

    std::unique_ptr<WorkDir> m_dir;
    std::unique_ptr<TForm1> m_window;
    std::unique_ptr<ModalAnswers> m_answers;
    QStringList m_failures; // what the answers found wrong
    std::unique_ptr<sim::Simulator> m_sim;
};

} // namespace krv::test
