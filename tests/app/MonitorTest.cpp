// The window with its monitoring worker against the simulator on a
// pseudo-terminal: identity and live state on the root page and in the
// status bar, the placeholders when the controller goes, the page's query.
#include "ComPortConfig.h"
#include "MainPanelControl.h"
#include "MainWindow.h"
#include "NavigationTree.h"
#include "PageTable.h"
#include "Pages.h"
#include "RootPage.h"
#include "Simulator.h"
#include "WindowFixture.h"
#include "widgets/CellGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <cstring>
#include <memory>

using namespace krv;
using namespace krv::test;

namespace {

constexpr int kWaitMs = 15000; // a generous limit for what the worker brings

QTreeWidgetItem* Node(QTreeWidget* tree, int pageIndex) { return NodeOf(tree, pageIndex); }

} // namespace

class MonitorTest : public QObject, public WindowFixture {
    Q_OBJECT

    QString Text(const char* label) const { return W<QLabel>(label)->text(); }

private slots:
    void init()
    {
        EnterWorkDir();
        StartSim();
        m_window = std::make_unique<TForm1>();
        // Before Timer2 fires: the worker takes the port when it starts.
        m_window->Port().SetPortName(QStringLiteral("COMSIM"));
        m_window->show();
    }
    void cleanup() { TearDown(); }

    void identityLiveStateAndPlaceholders()
    {
        QTRY_COMPARE_WITH_TIMEOUT(Text("iDeviceNameLabel"), QStringLiteral("KRV614"), kWaitMs);
        QCOMPARE(Text("iGSMIMEILabel"), QStringLiteral("356938035643809"));
        QCOMPARE(Text("iModificationLabel"), QStringLiteral("TQ"));
        QCOMPARE(m_window->StatusPanelText(StatusPanel::Port), QStringLiteral("COMSIM"));
        QCOMPARE(m_window->StatusPanelText(StatusPanel::Version), QStringLiteral("TQ.01.04"));
        QVERIFY(m_window->Monitor().ControllerPresent());

        // The live state of the root page.
        const auto record = m_sim->StatusRecordNow();
        QTRY_VERIFY_WITH_TIMEOUT(!Text("LabelGSMState").isEmpty(), kWaitMs);
        QCOMPARE(Text("LabelGSMState"), GsmStateText(DefaultGsmStateTexts(), record[30]));
        for (int p = 0; p < 4; ++p) {
            const int mode = PerimeterMode(record[26], p);
            if (mode == 1)
                continue; // blinks
            QCOMPARE(Text(qPrintable(QStringLiteral("PanelP%1ArmDisarmStatus").arg(p + 1))),
                     PerimeterPanelFor(mode, PanelColour::ButtonFace).caption);
        }
        QCOMPARE(m_window->StatusPanelText(StatusPanel::Result), QStringLiteral("Версия устройства считана"));

        // The controller goes: placeholders, "NC", the failure text.
        m_sim->Stop();
        QTRY_COMPARE_WITH_TIMEOUT(m_window->StatusPanelText(StatusPanel::Port), QStringLiteral("NC"), kWaitMs);
        QCOMPARE(Text("iDeviceNameLabel"), QStringLiteral("--------"));
        QCOMPARE(Text("iSoftVerLabel"), QStringLiteral("--.--"));
        QCOMPARE(Text("iGSMIMEILabel"), QStringLiteral("---------------"));
        QCOMPARE(m_window->StatusPanelText(StatusPanel::Version), QStringLiteral("--------.--.--"));
        QVERIFY(!m_window->StatusPanelText(StatusPanel::Result).isEmpty());
        QCOMPARE(Text("ActionName"), QString());
        QVERIFY(!m_window->Monitor().ControllerPresent());

        // It comes back.
        StartSim();
        QTRY_COMPARE_WITH_TIMEOUT(Text("iDeviceNameLabel"), QStringLiteral("KRV614"), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->StatusPanelText(StatusPanel::Port), QStringLiteral("COMSIM"), kWaitMs);
    }

    void refusedVersionInActionName()
    {
        DeviceIdentity id = sim::DefaultSimIdentity();
        id[20] = 0x05;
        m_sim->SetIdentity(id);
        QTRY_COMPARE_WITH_TIMEOUT(Text("ActionName"), QStringLiteral("Версия TQ.01.05 не поддерживается"), kWaitMs);
        QCOMPARE(W<QLabel>("ActionName")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(Frames(12), 0);
    }

    // The selected page decides the query, from the next cycle on.
    void pageDecidesTheQuery()
    {
        auto* tree = W<QTreeWidget>("TreeView1");
        TMainPanelControl& monitor = m_window->Monitor();
        QTRY_VERIFY_WITH_TIMEOUT(Frames(12) > 0, kWaitMs);

        tree->setCurrentItem(Node(tree, PageOf(PageGroup::Connection, 0)));
        const int cycles = monitor.CycleCount();
        QTRY_VERIFY_WITH_TIMEOUT(monitor.CycleCount() > cycles + 1, kWaitMs); // the cycle running at the switch is over
        m_sim->ClearReceived();
        const int more = monitor.CycleCount();
        QTRY_VERIFY_WITH_TIMEOUT(monitor.CycleCount() > more + 2, kWaitMs);
        QVERIFY(Frames(5) >= 2);
        QCOMPARE(Frames(12), 0);

        tree->setCurrentItem(Node(tree, kRootPage));
        QTRY_VERIFY_WITH_TIMEOUT(Frames(12) > 0, kWaitMs);
    }

    // The perimeter pages log in with the store's administrator password as
    // it is when the page was entered.
    void perimeterLoginTakesTheStoredPassword()
    {
        m_sim->SetPassword("1234");
        auto* tree = W<QTreeWidget>("TreeView1");
        const int perimeter = PageOf(PageGroup::Perimeter, 1);
        tree->setCurrentItem(Node(tree, perimeter));
        QTRY_VERIFY_WITH_TIMEOUT(Frames(17) >= 2, kWaitMs); // logins, refused
        QCOMPARE(Frames(14), 0);

        std::memcpy(m_window->Store().MainImage.data() + 20, "1234", 4);
        tree->setCurrentItem(Node(tree, kRootPage));
        tree->setCurrentItem(Node(tree, perimeter)); // entering decodes the page from the store
        QTRY_VERIFY_WITH_TIMEOUT(Frames(14) > 0, kWaitMs);
        QVERIFY(m_sim->LoggedIn());
    }

    // A control button pressed at any moment of a cycle: the worker is
    // stopped first, the chain has the port to itself, the worker runs again.
    void controlButtonsWhileMonitoring()
    {
        QTRY_COMPARE_WITH_TIMEOUT(Text("iDeviceNameLabel"), QStringLiteral("KRV614"), kWaitMs);
        TMainPanelControl& monitor = m_window->Monitor();
        for (int round = 0; round < 6; ++round) {
            const std::size_t frames = m_sim->Received().size();
            // Somewhere inside a cycle: after 1, 2 or 3 frames of the worker.
            QTRY_VERIFY_WITH_TIMEOUT(m_sim->Received().size() >= frames + 1 + std::size_t(round % 3), kWaitMs);
            W<QPushButton>("Button6")->click(); // relay 2 on
            QCOMPARE(m_window->StatusPanelText(StatusPanel::Result), QStringLiteral("Данные переданы"));
            QCOMPARE(Frames(20), round + 1);
            for (const auto& f : m_sim->Received())
                if (f[1] == 20)
                    QCOMPARE(std::vector<std::uint8_t>(f.begin() + 4, f.begin() + 7),
                             std::vector<std::uint8_t>({2, 1, 1}));
            QVERIFY(monitor.Running());
        }
        const int cycles = monitor.CycleCount();
        QTRY_VERIFY_WITH_TIMEOUT(monitor.CycleCount() > cycles, kWaitMs);
    }

    // The port chosen in the dialog is the one the next cycle opens: the
    // worker is stopped while the dialog is shown and started on the new port
    // after it; status panel 1 shows the port's name.
    void portChosenInTheDialogIsPolledNext()
    {
        m_window->Port().SetPortName(QStringLiteral("COMOLD")); // no such port
        TMainPanelControl& monitor = m_window->Monitor();
        QTRY_VERIFY_WITH_TIMEOUT(monitor.CycleCount() > 0, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->StatusPanelText(StatusPanel::Port), QStringLiteral("NC"), kWaitMs);
        QCOMPARE(Frames(5), 0);

        bool runningDuringDialog = true;
        QString chosen;
        ModalAnswers answers;
        answers.Then([&](QWidget* w) {
            auto* d = qobject_cast<TFormCOMPortConfig*>(w);
            if (!d)
                return;
            runningDuringDialog = monitor.Running();
            auto* combo = d->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
            combo->setCurrentIndex(combo->findData(QStringLiteral("COMSIM")));
            chosen = combo->currentData().toString();
            d->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        W<QAction>("ComPortConfig")->trigger();
        QVERIFY(answers.Unexpected().isEmpty());
        QCOMPARE(chosen, QStringLiteral("COMSIM"));
        QVERIFY(!runningDuringDialog);
        QVERIFY(monitor.Running());

        // The first cycle after the dialog identifies the controller on the chosen port.
        const int cycles = monitor.CycleCount();
        QTRY_VERIFY_WITH_TIMEOUT(monitor.CycleCount() > cycles, kWaitMs);
        QVERIFY(Frames(5) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(Text("iDeviceNameLabel"), QStringLiteral("KRV614"), kWaitMs);
        QCOMPARE(m_window->StatusPanelText(StatusPanel::Port), QStringLiteral("COMSIM"));
    }

    // A key presented to the controller's reader while a perimeter page is
    // shown lands in the key table, and the configuration saved at exit holds it.
    void presentedKeyReachesTheAutosave()
    {
        auto* tree = W<QTreeWidget>("TreeView1");
        tree->setCurrentItem(Node(tree, PageOf(PageGroup::Perimeter, 0)));
        auto* keys = W<TCellGrid>("StringGridPerimTouch");
        // The simulator presents its key 10 to 13 s after it started.
        QTRY_COMPARE_WITH_TIMEOUT(keys->Cell(1, 1), QStringLiteral("0123456789ABCDEF"), 25000);
        QVERIFY(m_window->close());
        QFile saved(m_dir->Path(QStringLiteral("default.cnt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains(QByteArray::fromHex("0123456789ABCDEF")));
    }
};

QTEST_MAIN(MonitorTest)
#include "MonitorTest.moc"
