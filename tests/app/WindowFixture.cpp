/*
 * Carries out the setup steps and helpers of the window test fixture. Each step replaces one owned
 * member. ChooseFile queues an answer on the ModalAnswers; the answer runs later, when a modal
 * appears during an action, and writes what it finds wrong into m_failures. Run then triggers the
 * action and checks that those failures, any unexpected modals and any leftover answers are all
 * empty. TearDown releases the members in a fixed order that ends with the working directory.
 */
#include "WindowFixture.h"

#include "NavigationTree.h"

#include <QAction>
#include <QFileDialog>
#include <QTest>
#include <QTreeWidget>

namespace krv::test {

void WindowFixture::EnterWorkDir() { m_dir = std::make_unique<WorkDir>(); }

void WindowFixture::ShowWindow()
{
    m_window = std::make_unique<TForm1>();
    m_window->show();
}

void WindowFixture::AnswerModals()
{
    m_answers = std::make_unique<ModalAnswers>();
    m_failures.clear();
}

void WindowFixture::StartAnsweredWindow()
{
    EnterWorkDir();
    ShowWindow();
    AnswerModals();
}

void WindowFixture::StartSim(sim::Options options)
{
    options.alias = "COMSIM";
    options.paced = false;
    m_sim = std::make_unique<sim::Simulator>(options);
    QVERIFY(m_sim->Start());
}

void WindowFixture::TearDown()
{
    m_answers.reset();
    m_window.reset();
    // Stop is called only when StartSim ran, so tests that start no simulator can use the same
    // TearDown.
    if (m_sim)
        m_sim->Stop();
    m_sim.reset();
    // Last, so the earlier working directory comes back only after the window and simulator are
    // gone.
    m_dir.reset();
}

void WindowFixture::Select(int pageIndex)
{
    auto* tree = W<QTreeWidget>("TreeView1");
    tree->setCurrentItem(NodeOf(tree, pageIndex));
}

void WindowFixture::Run(const char* action)
{
    W<QAction>(action)->trigger();
    // Joining with '|' prints every recorded failure in one comparison message.
    QCOMPARE(m_failures.join(QLatin1Char('|')), QString());
    QCOMPARE(m_answers->Unexpected(), QStringList());
    QCOMPARE(m_answers->Pending(), 0);
}

void WindowFixture::ChooseFile(const QString& title, const QString& path, std::function<void(QFileDialog*)> check)
{
    // Captures title, path and check by value so the answer stays valid after ChooseFile returns;
    // this is captured for m_failures and Choose.
    m_answers->Then([=, this](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        if (!d) {
            m_failures << QStringLiteral("no file dialog");
            return;
        }
        if (d->windowTitle() != title)
            m_failures << QStringLiteral("dialog title ") + d->windowTitle();
        if (check)
            check(d);
        if (path.isEmpty()) {
            d->reject();
            return;
        }
        Choose(d, path);
    });
}

void WindowFixture::Choose(QFileDialog* dialog, const QString& path)
{
    if (!ChooseInFileDialog(dialog, path))
        m_failures << QStringLiteral("the dialog refused ") + path;
}

int WindowFixture::Frames(std::uint8_t command) const
{
    int n = 0;
    // Byte 1 of each received frame is compared with the command, and each match adds one as a
    // bool converted to 0 or 1.
    for (const auto& f : m_sim->Received())
        n += f[1] == command;
    return n;
}

} // namespace krv::test
