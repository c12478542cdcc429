// The monitoring worker against the simulator on a pseudo-terminal: what it
// hands to the UI thread, for which page, and that a stopped worker neither
// reaches the UI nor shares the port.
#include "MainPanelControl.h"
#include "SimFixture.h"

#include "ConfigStore.h"
#include "PageTable.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace krv {
namespace {

using test::SimFixture;

// Everything the worker emitted, in order.
struct Seen {
    QStringList absent, refused, failures;
    std::vector<IdentityTexts> found;
    std::vector<LiveStep> steps;
    int Total() const { return int(absent.size() + refused.size() + failures.size() + found.size() + steps.size()); }
};

class Worker : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        worker = std::make_unique<TMainPanelControl>(Port());
        QObject::connect(worker.get(), &TMainPanelControl::ControllerAbsent,
                         [this](const QString& t) { seen.absent << t; });
        QObject::connect(worker.get(), &TMainPanelControl::ControllerFound,
                         [this](const IdentityTexts& id, const QString&) { seen.found.push_back(id); });
        QObject::connect(worker.get(), &TMainPanelControl::ControllerRefused,
                         [this](const QString& t) { seen.refused << t; });
        QObject::connect(worker.get(), &TMainPanelControl::PageStepFailed,
                         [this](const QString& t) { seen.failures << t; });
        QObject::connect(worker.get(), &TMainPanelControl::LiveStepReady,
                         [this](const LiveStep& s) { seen.steps.push_back(s); });
    }
    void TearDown() override
    {
        worker.reset();
        SimFixture::TearDown();
    }
    // Runs the UI event loop until `done` holds; false after a generous limit.
    bool WaitUntil(const std::function<bool()>& done, int limitMs = 20000)
    {
        QDeadlineTimer deadline(limitMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        return true;
    }
    // The step for `page` once one has come.
    std::optional<LiveStep> StepFor(int page)
    {
        seen.steps.clear();
        worker->SetPageIndex(page);
        // The first step may still be of the page before: wait for this page's.
        const bool came = WaitUntil([&] {
            for (const auto& s : seen.steps)
                if (s.pageIndex == page)
                    return true;
            return false;
        });
        if (!came)
            return std::nullopt;
        for (const auto& s : seen.steps)
            if (s.pageIndex == page)
                return s;
        return std::nullopt;
    }

    std::unique_ptr<TMainPanelControl> worker;
    Seen seen;
};

TEST_F(Worker, IdentifiesAndQueriesTheRootPage)
{
    EXPECT_FALSE(worker->ControllerPresent());
    worker->StartMonitoring();
    const auto step = StepFor(kRootPage);
    ASSERT_TRUE(step);
    ASSERT_FALSE(seen.found.empty());
    EXPECT_EQ(seen.found.back().name, "KRV614");
    EXPECT_EQ(seen.found.back().version, "TQ.01.04");
    EXPECT_EQ(seen.found.back().imei, "356938035643809");
    EXPECT_TRUE(worker->ControllerPresent());
    EXPECT_TRUE(step->queried);
    ASSERT_TRUE(step->status);
    // The simulator's fixed values came through the record.
    const auto now = sim->StatusRecordNow();
    EXPECT_EQ(step->status->gsmState, now[30]);
    EXPECT_EQ(step->status->perimeterModes, now[26]);
    EXPECT_TRUE(seen.absent.empty());
    EXPECT_TRUE(seen.failures.empty());
}

TEST_F(Worker, ControllerGoneAndBack)
{
    worker->StartMonitoring();
    ASSERT_TRUE(WaitUntil([&] { return !seen.found.empty(); }));
    sim->Stop();
    ASSERT_TRUE(WaitUntil([&] { return !seen.absent.empty(); }));
    EXPECT_FALSE(worker->ControllerPresent());
    EXPECT_FALSE(seen.absent.back().isEmpty()); // the operation's result text

    StartSim({});
    const std::size_t before = seen.found.size();
    ASSERT_TRUE(WaitUntil([&] { return seen.found.size() > before; }));
    EXPECT_TRUE(worker->ControllerPresent());
}

// A port that is not there is tried about once a second, not every 100 ms;
// a controller that appears on it is found at the next try.
TEST_F(Worker, AbsentPortPolledSeldomAndFoundOnceItAppears)
{
    worker->SetPort(QtSerialPortFactory(QStringLiteral("COMLATE")));
    worker->StartMonitoring();
    ASSERT_TRUE(WaitUntil([&] { return !seen.absent.empty(); }));
    EXPECT_EQ(seen.absent.back(), test::Msg(0) + "COMLATE");
    // Three seconds: a 100 ms cycle would have tried some 25 times.
    const auto before = seen.absent.size();
    const QDeadlineTimer window(3000);
    WaitUntil([&] { return window.hasExpired(); });
    EXPECT_LE(seen.absent.size() - before, 4);

    QCoreApplication::processEvents();
    const auto absentBefore = seen.absent.size();
    sim::Simulator late(sim::Options{.alias = "COMLATE", .paced = false});
    ASSERT_TRUE(late.Start());
    ASSERT_TRUE(WaitUntil([&] { return !seen.found.empty(); }));
    // At most the try under way when it appeared failed.
    EXPECT_LE(seen.absent.size() - absentBefore, 1);
    EXPECT_TRUE(worker->ControllerPresent());
    worker->StopMonitoring();
    late.Stop();
}

// Every page step: which query runs and what the step carries.
TEST_F(Worker, PageSteps)
{
    sim->SetPassword("1234");
    LoginPassword password{};
    std::memcpy(password.data(), "1234", 4);
    worker->StartMonitoring();

    // Clock page while the clock field is edited: the PC time only.
    worker->SetClockEditing(true);
    auto clock = StepFor(PageOf(PageGroup::Clock));
    ASSERT_TRUE(clock);
    EXPECT_FALSE(clock->queried);
    EXPECT_FALSE(clock->status);
    EXPECT_EQ(clock->pcClock.size(), 17);
    worker->SetClockEditing(false);
    clock = StepFor(PageOf(PageGroup::Clock));
    ASSERT_TRUE(clock);
    EXPECT_TRUE(clock->queried);
    EXPECT_TRUE(clock->status);

    for (PageGroup group : {PageGroup::Power, PageGroup::Input}) {
        const auto step = StepFor(PageOf(group, PageCount(group) - 1));
        ASSERT_TRUE(step);
        EXPECT_TRUE(step->status);
    }

    // Perimeter pages: a wrong password is refused and no key is asked for.
    const int perimeter = PageOf(PageGroup::Perimeter, 2);
    sim->ClearReceived();
    auto refused = StepFor(perimeter);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->loginRefused);
    EXPECT_FALSE(refused->queried);
    EXPECT_EQ(FramesOf(14), 0);
    worker->SetAdminPassword(password);
    // The snapshot is read at the top of a cycle: wait for a step with the new password.
    ASSERT_TRUE(WaitUntil([&] { return !seen.steps.empty() && !seen.steps.back().loginRefused; }));
    const LiveStep perim = seen.steps.back();
    EXPECT_TRUE(perim.queried);
    ASSERT_TRUE(perim.key);
    EXPECT_GT(FramesOf(14), 0);

    // Pages without a step: identification only.
    worker->SetPageIndex(PageOf(PageGroup::Connection, 0));
    const int cycles = worker->CycleCount();
    ASSERT_TRUE(WaitUntil([&] { return worker->CycleCount() > cycles + 1; }));
    seen.steps.clear();
    const int more = worker->CycleCount();
    ASSERT_TRUE(WaitUntil([&] { return worker->CycleCount() > more + 1; }));
    EXPECT_TRUE(seen.steps.empty());
    EXPECT_TRUE(seen.failures.empty());
}

TEST_F(Worker, RefusedVersionSendsNoQuery)
{
    DeviceIdentity id = sim::DefaultSimIdentity();
    id[20] = 0x05; // software 01.05
    sim->SetIdentity(id);
    worker->StartMonitoring();
    ASSERT_TRUE(WaitUntil([&] { return seen.refused.size() >= 2; }));
    EXPECT_EQ(seen.refused.back(), "Версия TQ.01.05 не поддерживается");
    EXPECT_TRUE(seen.steps.empty());
    EXPECT_EQ(FramesOf(12), 0);
    EXPECT_TRUE(worker->ControllerPresent()); // the checks do not change presence
}

// Calls still queued when the worker is stopped never reach the UI.
TEST_F(Worker, StoppedWorkerIsNotShown)
{
    worker->StartMonitoring();
    // Let cycles complete without running the UI loop: their calls queue up.
    while (worker->CycleCount() < 2)
        QThread::msleep(5);
    worker->StopMonitoring();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(seen.Total(), 0);

    // A new run is shown again.
    worker->StartMonitoring();
    ASSERT_TRUE(WaitUntil([&] { return !seen.found.empty(); }));
}

// Stopping at any moment of a cycle leaves the port free: an operation right
// after StopMonitoring() opens it and gets its answer.
TEST_F(Worker, StopThenOperateNeverOverlaps)
{
    worker->SetPageIndex(kRootPage);
    for (int round = 0; round < 12; ++round) {
        const std::size_t frames = sim->Received().size();
        worker->StartMonitoring();
        // Stop at a different point of the cycle each round.
        while (sim->Received().size() < frames + 1 + std::size_t(round % 3))
            QThread::msleep(1);
        worker->StopMonitoring();
        DeviceIdentity id{};
        EXPECT_EQ(Run(DeviceOperation::Identify, id), Result::Ok)
            << "round " << round << ": " << sink.Last().text.toStdString();
        EXPECT_EQ(id, sim::DefaultSimIdentity());
    }
}

} // namespace
} // namespace krv

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
