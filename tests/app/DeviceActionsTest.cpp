// The window's controller actions against the simulator on a pseudo-terminal:
// the procedures' chains and texts as the window shows them, Timer2, the
// configuration check's message and page, the wait that swallows input, and
// closing refused while the actions are disabled.
#include "Catalogue.h"
#include "CheckConfiguration.h"
#include "CompareDialog.h"
#include "EditTools.h"
#include "ConfigFile.h"
#include "ControlCommands.h"
#include "FieldCaptions.h"
#include "FieldRules.h"
#include "FieldValues.h"
#include "History.h"
#include "LiveState.h"
#include "ClearConfigDialog.h"
#include "ConfigStore.h"
#include "DeviceProcedures.h"
#include "Frame.h"
#include "ControllerActions.h"
#include "MainWindow.h"
#include "PageTable.h"
#include "Pages.h"
#include "Settings.h"
#include "Simulator.h"
#include "WindowFixture.h"
#include "WindowHost.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace krv;
using namespace krv::test;

namespace {

// U turns the UTF-8 literals (Russian captions and texts) into QString; Msg picks an entry of the
// default status messages by its Msg* index.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QString Msg(int index) { return DefaultStatusMessages().at(index); }

// The status label's text colour that the tests compare: blue after a successful step, red after a
// refusal or failure.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Receives the support e-mail link instead of the desktop's mail handler.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    // Every mailto URL handed over, in the order it was opened.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by the name "Open" given in supportMail, so renaming it
    // breaks that registration.
    void Open(const QUrl& url) { urls << url; }
};

} // namespace

// Drives a real TForm1 against the simulator; m_dir, m_sim, m_window, W, Frames, StartSim and
// TearDown come from WindowFixture.
class DeviceActionsTest : public QObject, public WindowFixture {
    Q_OBJECT

    QStringList m_monitoring; // "start" / "stop", in order

    // The window on the simulator's port, its actions enabled by Timer2.
    void StartWindow()
    {
        // The settings naming the "COMSIM" port go into the test folder before the window is
        // created.
        QVERIFY(WriteSettings(m_dir->Path().toStdString(), "COMSIM"));
        m_window = std::make_unique<TForm1>();
        // Both monitoring hooks only append to m_monitoring, so tests can assert the exact
        // stop/start sequence.
        m_window->Host().SetMonitoring([this] { m_monitoring << "start"; }, [this] { m_monitoring << "stop"; });
        m_window->show();
        // Waits for Timer2's first shot; the monitoring log and received frames are then cleared
        // so each test sees only what its own actions cause.
        QTRY_VERIFY(!m_window->Timer2Armed());
        m_monitoring.clear();
        m_sim->ClearReceived();
    }
    QAction* Action(const char* name) const
    {
        // A misspelled action name aborts the whole run at once instead of crashing later on a
        // null pointer.
        auto* a = m_window->findChild<QAction*>(QLatin1String(name));
        if (!a)
            qFatal("no action %s", name);
        return a;
    }
    QString Status() const { return W<QLabel>("ActionName")->text(); }
    QColor StatusColour() const { return W<QLabel>("ActionName")->palette().color(QPalette::WindowText); }
    // The factory reset's question, answered with `press`.
    void AnswerFactory(ModalAnswers& answers, QMessageBox::StandardButton press, QStringList* failures)
    {
        // Queues the expected factory question: its caption, text, Question icon, Yes/No with No
        // as default; `press` is clicked and any mismatch is appended to `failures`.
        answers.Then(AnswerQuestion(U(kFactoryCaption), U(kFactoryQuestion), QMessageBox::Question,
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No, press, failures));
    }
    void AnswerWithoutHistory(ModalAnswers& answers, QMessageBox::StandardButton press, QStringList* failures)
    {
        answers.Then(AnswerQuestion(U(kFactoryCaption), U(kFactoryWithoutHistory), QMessageBox::Warning,
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No, press, failures));
    }
    // Index of the first frame of `command` the simulator received, -1 when none.
    int FirstFrame(std::uint8_t command) const
    {
        // Byte 1 of each received frame is compared with the command, and the index counts frames
        // in the order the simulator received them.
        const auto frames = m_sim->Received();
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i][1] == command)
                return int(i);
        return -1;
    }
    bool DeviceActionsEnabled() const
    {
        // All ten actions must be enabled; a single disabled one makes the result false.
        for (const char* name : {"Programm", "ReadConf", "CompareConf", "FactoryConfig", "Reset", "Reconfigurate",
                                 "FileOpen1", "FileSave1", "FileNew1", "ComPortConfig"})
            if (!Action(name)->isEnabled())
                return false;
        return true;
    }

private slots:
    void init()
    {
        EnterWorkDir();
        // The history goes under the test's own folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->Path(QStringLiteral("data"))));
        m_monitoring.clear();
    }
    void cleanup() { TearDown(); }

    // The clock page's two buttons run the set-clock chain through the window:
    // "Синхро." sends the PC clock; "Установить" sends the typed controller
    // clock after its validation, and a wrong date sends nothing.
    void clockPageButtonsSendTheClock()
    {
        StartSim();
        StartWindow();
        m_window->Host().SelectPage(PageOf(PageGroup::Clock));
        // Collects, in receive order, only the frames whose byte 1 is CmdSetClock.
        auto clockFrames = [this] {
            std::vector<std::vector<std::uint8_t>> frames;
            for (const auto& f : m_sim->Received())
                if (f[1] == CmdSetClock)
                    frames.push_back(f);
            return frames;
        };
        // True when `bytes` appears as a contiguous run anywhere in the frame, so the payload is
        // found whatever header surrounds it.
        auto contains = [](const std::vector<std::uint8_t>& frame, std::vector<std::uint8_t> bytes) {
            return std::search(frame.begin(), frame.end(), bytes.begin(), bytes.end()) != frame.end();
        };

        // A monitoring cycle shows the PC clock; "Синхро." sends what it shows.
        LiveStep step;
        step.pageIndex = PageOf(PageGroup::Clock);
        // A live step holding only the clock page's index is enough to fill the PC time field.
        m_window->findChild<TPages*>()->ShowLive(step);
        const QString pcTime = W<QLineEdit>("MaskEditPCCurTime")->text();
        // The first eight characters are the date in dd.MM.yy form, compared with today's date.
        QCOMPARE(pcTime.left(8), QDate::currentDate().toString(QStringLiteral("dd.MM.yy")));
        QTest::mouseClick(W<QPushButton>("Button3"), Qt::LeftButton);
        QTRY_COMPARE(clockFrames().size(), std::size_t(1));
        const auto payload = ClockPayload(pcTime.toStdString());
        QVERIFY(contains(clockFrames().front(), {payload.begin(), payload.end()}));
        // One send stops monitoring and starts it again exactly once.
        QCOMPARE(m_monitoring, (QStringList{"stop", "start"}));

        auto* field = W<QLineEdit>("MaskEditContrCurTime");
        // Typing into the field: the window active again (a message box took it), the field focused.
        auto type = [&](const char* text) {
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
            field->setText(QString::fromLatin1(text));
        };
        QStringList failures;
        ModalAnswers answers;
        // The answer is queued before the press, so the warning box is answered as soon as it
        // appears.
        answers.Then(AnswerMessage(U(kClockCaption), U("Не верно установлено число"), QMessageBox::Warning,
                                   QMessageBox::Ok, QMessageBox::Ok, &failures));
        // Day 32 fails validation, so the warning is expected and no clock frame may follow.
        type("32.01.25 10:00:00");
        QTest::mousePress(W<QPushButton>("Button2"), Qt::LeftButton);
        QTRY_COMPARE(answers.Pending(), 0);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
        // The count is still 1, the earlier "Синхро." frame, so the rejected date sent nothing.
        QCOMPARE(clockFrames().size(), std::size_t(1));

        type("01.02.25 10:11:12");
        QTest::mousePress(W<QPushButton>("Button2"), Qt::LeftButton);
        // QTRY waits for the second frame, the one carrying the valid typed date.
        QTRY_COMPARE(clockFrames().size(), std::size_t(2));
        const auto typed = ClockPayload("01.02.25 10:11:12");
        QVERIFY(contains(clockFrames().back(), {typed.begin(), typed.end()}));
        QVERIFY(answers.Unexpected().isEmpty());
    }

    void readReplacesTheStore()
    {
        StartSim();
        MainImageBytes image = FactoryMainImage();
        image[200] = 0x5A;
        m_sim->SetArea(1, {image.begin(), image.end()});
        StartWindow();
        m_window->SelectPage(5); // a connection page, left for the root by the procedure
        Action("ReadConf")->trigger();

        // The whole store image must equal the simulator's area 1, byte for byte.
        QVERIFY(m_window->Store().MainImage == image);
        QCOMPARE(m_window->ShownPage(), kRootPage);
        QCOMPARE(Status(), Msg(MsgDataRead));
        QCOMPARE(StatusColour(), kBlue);
        // A full progress bar marks that the read ran to its end.
        QCOMPARE(W<QProgressBar>("ProgressBar1")->value(), W<QProgressBar>("ProgressBar1")->maximum());
        QCOMPARE(m_window->StatusPanelText(StatusPanel::Version), QStringLiteral("TQ.01.04"));
        QCOMPARE(m_window->ShownIdentity().name, QStringLiteral("KRV614"));
        QCOMPARE(m_monitoring, QStringList({"stop", "start"}));
        QVERIFY(DeviceActionsEnabled());
        // The read logs in exactly once.
        QCOMPARE(Frames(CmdLogin), 1);
    }

    // A procedure started before Timer2's first shot takes over its work:
    // monitoring starts once, at the procedure's end, and never during it.
    void procedureBeforeTheFirstTimer2()
    {
        StartSim();
        QVERIFY(WriteSettings(m_dir->Path().toStdString(), "COMSIM"));
        m_window = std::make_unique<TForm1>();
        m_window->Host().SetMonitoring([this] { m_monitoring << "start"; }, [this] { m_monitoring << "stop"; });
        m_window->show();
        // Unlike StartWindow, this does not wait for Timer2, so the procedure starts while Timer2
        // is still pending.
        QVERIFY(m_window->Timer2Armed());
        m_window->Controller().ReadConfExecute();
        QCOMPARE(Status(), Msg(MsgDataRead));
        // The procedure leaves Timer2 disarmed, which takes over its first shot.
        QVERIFY(!m_window->Timer2Armed());
        // The 600 ms wait gives a late Timer2 or monitoring start the time to show up; the log
        // must still hold only the single pair.
        QTest::qWait(600);
        QCOMPARE(m_monitoring, QStringList({"stop", "start"}));
        QVERIFY(DeviceActionsEnabled());
    }

    void readWithoutTheMarkerGivesDefaults()
    {
        StartSim();
        MainImageBytes image = FactoryMainImage();
        image[0] = 2; // another image format
        image[300] = 0x11;
        m_sim->SetArea(1, {image.begin(), image.end()});
        StartWindow();
        // The store byte is changed to a value unlike the simulator's, so its disappearance shows
        // the store was replaced by the factory image.
        m_window->Store().MainImage[300] = 0x22;
        // A foreign file name in the panel makes its reset to "default.cnt" observable.
        m_window->SetStatusPanel(StatusPanel::File, QStringLiteral("/tmp/other.cnt"));
        Action("ReadConf")->trigger();

        QVERIFY(m_window->Store().MainImage == FactoryMainImage());
        QCOMPARE(m_window->StatusPanelText(StatusPanel::File), QStringLiteral("default.cnt"));
        QCOMPARE(Status(), U(kInvalidConfigurationText));
        // The invalid-configuration text spans more than one line.
        QVERIFY(Status().contains(QLatin1Char('\n')));
        QCOMPARE(StatusColour(), kRed);
        QVERIFY(DeviceActionsEnabled());
    }

    void loginRefusedWritesNothing()
    {
        sim::Options options;
        // The simulator demands a password that the window's configuration does not carry, so the
        // login is refused.
        options.password = "secret";
        StartSim(options);
        StartWindow();
        // A snapshot of the whole store, compared afterwards to prove nothing in it changed.
        const ConfigStore before = m_window->Store();
        Action("Programm")->trigger();

        QCOMPARE(Status(), Msg(MsgPasswordRequired));
        QCOMPARE(StatusColour(), kRed);
        QCOMPARE(Frames(CmdWriteArea1), 0);
        QCOMPARE(Frames(CmdRestart), 0);
        QVERIFY(m_window->Store() == before);
        // After a failure Timer2 is not armed again, unlike after a successful programming.
        QVERIFY(!m_window->Timer2Armed());
        QVERIFY(DeviceActionsEnabled());
        QCOMPARE(m_monitoring, QStringList({"stop", "start"}));
    }

    void programWithReadBackMismatch()
    {
        StartSim();
        sim::Faults faults;
        // A corrupted read-back makes the verification after writing fail.
        faults.corruptReadBack = true;
        m_sim->SetFaults(faults);
        StartWindow();
        Action("Programm")->trigger();

        QCOMPARE(Status(), Msg(MsgVerifyMismatch));
        QCOMPARE(StatusColour(), kRed);
        // Writes were sent, but the restart that follows success was not.
        QVERIFY(Frames(CmdWriteArea1) > 0);
        QCOMPARE(Frames(CmdRestart), 0);
        QVERIFY(!m_window->Timer2Armed());
        QVERIFY(DeviceActionsEnabled());
        QCOMPARE(m_monitoring, QStringList({"stop", "start"}));
    }

    // After a successful programming the actions stay disabled and closing is
    // refused until Timer2 has run its 3000 ms; then monitoring resumes.
    void programThenTimer2()
    {
        StartSim();
        StartWindow();
        // Three changes: a main-image byte to be written, the clear-save-area box ticked, and a
        // dirtied mode memory byte that the box should reset.
        m_window->Store().MainImage[400] = 0x33;
        W<QCheckBox>("CheckBoxClearSaveArea")->setChecked(true);
        m_window->Store().ModeMemory[0] = 0x77;
        Action("Programm")->trigger();

        QCOMPARE(Status(), Msg(MsgRestartStarted));
        QCOMPARE(StatusColour(), kBlue);
        QCOMPARE(m_sim->Area(1)[400], 0x33);
        // With the box ticked, mode memory goes back to the factory contents and is written once
        // as area 4.
        QVERIFY(m_window->Store().ModeMemory == FactoryModeMemory());
        QCOMPARE(Frames(CmdWriteArea4), 1);
        QCOMPARE(Frames(CmdRestart), 1);
        // The version panel falls back to dashes once the controller restarts.
        QCOMPARE(m_window->StatusPanelText(StatusPanel::Version), QStringLiteral("--------.--.--"));
        QVERIFY(m_window->Timer2Armed());
        QCOMPARE(m_window->findChild<QTimer*>(QStringLiteral("Timer2"))->interval(), 3000);
        QVERIFY(!DeviceActionsEnabled());
        // Only "stop": monitoring stays off until Timer2 falls due.
        QCOMPARE(m_monitoring, QStringList({"stop"}));
        // close() returns false and the window stays visible while the actions are disabled.
        QVERIFY(!m_window->close());
        QVERIFY(m_window->isVisible());

        // The 6000 ms timeout is twice Timer2's 3000 ms interval.
        QTRY_VERIFY_WITH_TIMEOUT(DeviceActionsEnabled(), 6000);
        QCOMPARE(m_monitoring, QStringList({"stop", "start"}));
        QVERIFY(m_window->close());
        // After the close, default.cnt exists in the test folder.
        QVERIFY(QFile::exists(m_dir->Path(QStringLiteral("default.cnt"))));
    }

    // Hardware 13.02 with connections 3 and 5 of type 1: the message names
    // connection 3, its page is shown, nothing is logged in or written.
    void checkRefusalShowsTheConnection()
    {
        StartSim();
        // Two identity bytes are changed; the check below is then run with the hardware text
        // "13.02".
        DeviceIdentity identity = sim::DefaultSimIdentity();
        identity[18] = 0x02;
        identity[19] = 0x13;
        m_sim->SetIdentity(identity);
        StartWindow();
        // For k = 3 and 5 the low two bits of byte 52 + 36*k are replaced by 1, i.e. bytes 160 and
        // 232.
        for (int k : {3, 5})
            m_window->Store().MainImage[std::size_t(52 + 36 * k)] = std::uint8_t(
                (m_window->Store().MainImage[std::size_t(52 + 36 * k)] & ~3) | 1);
        // Run on its own, the check names 3 for this image, the value the message below must
        // quote.
        QCOMPARE(CheckConfiguration("13.02", m_window->Store().MainImage), 3);

        QStringList failures;
        int pageWhenShown = -1;
        ModalAnswers answers;
        // The page shown at the moment the warning appears is recorded, proving the switch happens
        // before the message, not after it.
        answers.Then([&](QWidget* w) {
            pageWhenShown = m_window->ShownPage();
            AnswerMessage(U(kCheckConfigurationCaption), QString::fromStdString(CheckConfigurationMessage("13.02", 3)),
                          QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, &failures)(w);
        });
        Action("Programm")->trigger();

        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
        QVERIFY(answers.Unexpected().isEmpty());
        QCOMPARE(answers.Pending(), 0);
        // Connection 3 is connection group index 2, both when the warning shows and after it.
        QCOMPARE(pageWhenShown, PageOf(PageGroup::Connection, 2));
        QCOMPARE(m_window->ShownPage(), PageOf(PageGroup::Connection, 2));
        // The refusal comes before any login or write.
        QCOMPARE(Frames(CmdLogin), 0);
        QCOMPARE(Frames(CmdWriteArea1), 0);
        QVERIFY(DeviceActionsEnabled());
    }

    // While an operation runs the window takes no input (clicks are dropped,
    // not delivered later) and cannot be closed.
    void waitSwallowsInput()
    {
        StartSim();
        sim::Faults faults;
        // Delaying the identify answer gives the probe a span in which the host is waiting.
        faults.command = CmdIdentify;
        faults.delayMs = 250; // under the answer deadline of 379 ms
        m_sim->SetFaults(faults);
        StartWindow();
        auto* box = W<QCheckBox>("CheckBoxClearSaveArea");
        // On the indicator: a check box takes clicks on its indicator and caption only.
        auto click = [box] { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); };
        bool injected = false;
        bool closed = true;
        // The probe ticks every 5 ms while trigger() runs; at the first tick where the host is
        // waiting it clicks the box once and tries to close the window.
        QTimer probe;
        probe.setInterval(5);
        connect(&probe, &QTimer::timeout, [&] {
            if (injected || !m_window->Host().Waiting())
                return;
            injected = true;
            click();
            closed = m_window->close();
        });
        probe.start();
        Action("CompareConf")->trigger();
        probe.stop();

        QVERIFY(injected);
        QVERIFY(!closed);
        // Flushing pending events shows the click was dropped, not just postponed.
        QCoreApplication::processEvents();
        QVERIFY(!box->isChecked());
        QCOMPARE(Status(), Msg(MsgCompareEqual));
        // The same click outside a procedure does reach the box.
        click();
        QTRY_VERIFY(box->isChecked());
    }

    void resetRearmsTimer2()
    {
        StartSim();
        StartWindow();
        Action("Reset")->trigger();
        // The reset logs in once and restarts once, then leaves Timer2 armed and the actions
        // disabled.
        QCOMPARE(Frames(CmdLogin), 1);
        QCOMPARE(Frames(CmdRestart), 1);
        QVERIFY(m_window->Timer2Armed());
        QVERIFY(!DeviceActionsEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(DeviceActionsEnabled(), 6000);
        QCOMPARE(m_monitoring, QStringList({"stop", "start"}));
    }

    // Reconfiguring sends the apply command even after a failed write, and its
    // texts stay off the visible label.
    void reconfigureAppliesAfterFailedWrite()
    {
        StartSim();
        sim::Faults faults;
        faults.corruptReadBack = true;
        m_sim->SetFaults(faults);
        StartWindow();
        Action("Reconfigurate")->trigger();
        QCOMPARE(Status(), Msg(MsgVerifyMismatch));
        // The apply command is sent once, even though the write's verification failed.
        QCOMPARE(Frames(CmdApplyConfiguration), 1);
        // The hidden TMPLabel holds "data sent" while the visible status shows the mismatch.
        QCOMPARE(W<QLabel>("TMPLabel")->text(), Msg(MsgDataSent));
        QVERIFY(DeviceActionsEnabled());
    }

    // A controller with a password: the countdown runs while monitoring
    // polls; completed, the defaults are written; the controller lost, the
    // reset ends with the store untouched and monitoring running.
    void factoryResetCountdown_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("completed") << true;
        QTest::newRow("controller lost") << false;
    }
    void factoryResetCountdown()
    {
        QFETCH(bool, present);
        sim::Options options;
        options.password = "secret";
        options.clearAfterSeconds = 0;
        StartSim(options);
        StartWindow();
        // The third hook tells whether the controller answers the countdown's polling: false makes
        // it "lost".
        m_window->Host().SetMonitoring([this] { m_monitoring << "start"; }, [this] { m_monitoring << "stop"; },
                                       [present] { return present; });
        // A two-second countdown, so its label first reads "2 Сек.".
        m_window->Host().SetCountdownSeconds(2);
        m_window->Store().MainImage[500] = 0x44;
        // The stored password opens the controller for the read into its
        // history; the reset's own login (empty password) is refused.
        std::memcpy(m_window->Store().MainImage.data() + 20, "secret", 6);
        const ConfigStore before = m_window->Store();

        QString firstCount;
        QStringList failures;
        ModalAnswers answers;
        AnswerFactory(answers, QMessageBox::Yes, &failures);
        // The second modal must be the clear-config dialog; it is only read here, not answered.
        answers.Then([&](QWidget* w) {
            QVERIFY(qobject_cast<TFormClearConfig*>(w));
            firstCount = w->findChild<QLabel*>(QStringLiteral("LabelCountDoenSec"))->text();
            // Left to run: it closes itself.
        });
        Action("FactoryConfig")->trigger();

        QVERIFY(answers.Unexpected().isEmpty());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
        QCOMPARE(firstCount, U("2 Сек."));
        if (present) {
            QVERIFY(m_window->Store().MainImage == FactoryMainImage());
            QCOMPARE(m_sim->Area(1)[500], FactoryMainImage()[500]);
            QCOMPARE(Frames(CmdApplyConfiguration), 1);
            // Two pairs: one from the history read and one from the reset's write.
            QCOMPARE(m_monitoring, QStringList({"stop", "start", "stop", "start"}));
        } else {
            QVERIFY(m_window->Store() == before);
            QCOMPARE(Frames(CmdWriteArea1), 0);
            // Only one pair: the reset stops when the controller is lost and never writes.
            QCOMPARE(m_monitoring, QStringList({"stop", "start"}));
        }
        QVERIFY(DeviceActionsEnabled());
    }

    void factoryResetWithoutPassword()
    {
        StartSim();
        StartWindow();
        m_window->Store().MainImage[500] = 0x44;
        QStringList failures;
        ModalAnswers answers;
        AnswerFactory(answers, QMessageBox::Yes, &failures);
        Action("FactoryConfig")->trigger();
        QVERIFY(answers.Unexpected().isEmpty());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
        QVERIFY(m_window->Store().MainImage == FactoryMainImage());
        QCOMPARE(Status(), Msg(MsgProgrammed));
        // Some area-1 writes happen, followed by exactly one apply command.
        QCOMPARE(Frames(CmdWriteArea1) > 0, true);
        QCOMPARE(Frames(CmdApplyConfiguration), 1);
    }

    // The factory reset asks first ("Нет" by default). Declined, nothing is
    // sent. Accepted, the controller's configuration is read into its history
    // before anything is written; when it cannot be read the user decides
    // whether to go on without it.
    void factoryResetAsksFirst_data()
    {
        QTest::addColumn<QByteArray>("password"); // the controller's; the window stores none
        QTest::addColumn<QList<int>>("presses");  // the question, then the one about the history
        QTest::addColumn<bool>("reset");
        // Declined at the first question; accepted with no password; and refused reading with
        // "secret", then stopped at the history question.
        QTest::newRow("declined") << QByteArray() << QList<int>{QMessageBox::No} << false;
        QTest::newRow("accepted") << QByteArray() << QList<int>{QMessageBox::Yes} << true;
        QTest::newRow("unreadable, stopped")
            << QByteArray("secret") << QList<int>{QMessageBox::Yes, QMessageBox::No} << false;
    }
    void factoryResetAsksFirst()
    {
        QFETCH(QByteArray, password);
        QFETCH(QList<int>, presses);
        QFETCH(bool, reset);
        sim::Options options;
        options.password = password.toStdString();
        StartSim(options);
        MainImageBytes image = FactoryMainImage();
        image[200] = 0x5A;
        m_sim->SetArea(1, {image.begin(), image.end()});
        StartWindow();
        m_window->Store().MainImage[300] = 0x33;
        const ConfigStore before = m_window->Store();

        QStringList failures;
        ModalAnswers answers;
        // The int from the data row is cast back to the button to press.
        AnswerFactory(answers, QMessageBox::StandardButton(presses[0]), &failures);
        if (presses.size() > 1)
            AnswerWithoutHistory(answers, QMessageBox::StandardButton(presses[1]), &failures);
        Action("FactoryConfig")->trigger();
        QVERIFY(answers.Unexpected().isEmpty());
        QCOMPARE(answers.Pending(), 0);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
        QVERIFY(DeviceActionsEnabled());

        // The history folder is keyed by the simulator identity's displayed IMEI.
        const QString folder = HistoryFolder(DisplayIdentity(sim::DefaultSimIdentity()).imei);
        // Only files whose names end in " before-factory.cnt" count as the saved pre-reset image.
        const QStringList kept = QDir(folder).entryList({QStringLiteral("* before-factory.cnt")}, QDir::Files);
        // A declined question sends no frame at all and never touches monitoring.
        if (presses[0] == QMessageBox::No) {
            QVERIFY(m_sim->Received().empty());
            QVERIFY(m_monitoring.isEmpty());
        }
        if (!reset) {
            QCOMPARE(Frames(CmdWriteArea1), 0);
            QVERIFY(m_window->Store() == before);
            QVERIFY(kept.isEmpty());
            return;
        }
        // The controller's old image is in its history, read before the first write.
        QCOMPARE(kept.size(), 1);
        MainImageBytes history{};
        // The kept file loads back into an image equal to the simulator's original area, with byte
        // 200 changed.
        QCOMPARE(LoadConfigImage(history, QFile::encodeName(folder + QLatin1Char('/') + kept[0]).toStdString()),
                 int(LoadOk));
        QVERIFY(history == image);
        QVERIFY(FirstFrame(CmdReadArea1) >= 0);
        // The first read frame must come before the first write; with no write FirstFrame gives -1
        // and this fails.
        QVERIFY(FirstFrame(CmdReadArea1) < FirstFrame(CmdWriteArea1));
        QCOMPARE(m_sim->Area(1)[200], FactoryMainImage()[200]);
        QVERIFY(m_window->Store().MainImage == FactoryMainImage());
        // After the reset the window reports no unsaved edits.
        QVERIFY(!m_window->HasUnsavedEdits());
        QCOMPARE(m_monitoring, QStringList({"stop", "start"}));
    }

    // Edits are unsaved until a read replaces them; a failed read keeps them
    // unsaved. After the read, "Установить стандартную конфигурацию" asks nothing.
    void readLeavesNoUnsavedEdits()
    {
        StartSim();
        StartWindow();
        // Page 1 holds the password edit used to make an edit.
        m_window->SelectPage(1);
        auto* edit = W<QLineEdit>("MaskEditPassword");
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("typed"));
        QTRY_VERIFY(m_window->isWindowModified());

        // With the simulator stopped the read fails, and the edits stay unsaved.
        m_sim->Stop();
        Action("ReadConf")->trigger();
        QVERIFY(m_window->HasUnsavedEdits());
        QTRY_VERIFY(m_window->isWindowModified());

        StartSim();
        Action("ReadConf")->trigger();
        QCOMPARE(Status(), Msg(MsgDataRead));
        QVERIFY(!m_window->HasUnsavedEdits());
        QTRY_VERIFY(!m_window->isWindowModified());
        // No answer is queued: any modal the new-file action opened would land in Unexpected.
        ModalAnswers answers;
        Action("FileNew1")->trigger();
        QVERIFY(answers.Unexpected().isEmpty());
    }

    void imeiToClipboard()
    {
        StartSim();
        StartWindow();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // Page 3 is left for the root page by the IMEI procedure.
        m_window->SelectPage(3);
        Action("ReadIMEICode")->trigger();
        QCOMPARE(m_window->ShownPage(), kRootPage);
        const QString imei = DisplayIdentity(sim::DefaultSimIdentity()).imei;
        QVERIFY(!imei.isEmpty());
        // The clipboard holds "IMEI: " followed by the displayed IMEI.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("IMEI: ") + imei);
        QCOMPARE(Frames(CmdLogin), 1);
        QCOMPARE(m_monitoring, QStringList({"stop", "start"}));

        // A refused login copies nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // The simulator now demands a password, so the second login is refused and the clipboard
        // keeps "before".
        m_sim->SetPassword("secret");
        Action("ReadIMEICode")->trigger();
        QCOMPARE(Status(), Msg(MsgPasswordRequired));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(DeviceActionsEnabled());
    }

    void supportMail()
    {
        StartSim();
        StartWindow();
        MailCatcher catcher;
        // The handler is registered by slot name, so mailto links reach the catcher instead of a
        // mail program.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "Open");
        // Before any read, the subject says there is no version information.
        m_window->Controller().Button21Click();
        Action("ReadConf")->trigger();
        m_window->Controller().Button21Click();
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));

        QCOMPARE(catcher.urls.size(), 2);
        auto subject = [](const QUrl& url) {
            return QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
        };
        QCOMPARE(catcher.urls[0].path(), QStringLiteral("support@krv614.example"));
        // The subject before a read: the device name and a note that there is no version
        // information.
        QCOMPARE(subject(catcher.urls[0]), U("KRV614, нет информации о версии устройства"));
        const IdentityTexts id = DisplayIdentity(sim::DefaultSimIdentity());
        // After a read, the subject joins the identity texts with fixed prefixes, e.g. "-h" before
        // the hardware and "-IMEI:" before the IMEI.
        QCOMPARE(subject(catcher.urls[1]), id.name + "-" + id.modification + "-h" + id.hardware + "-s" + id.software +
                                               "-" + id.date + "-" + id.country + "-d" + id.bootloader +
                                               "-IDi:" + id.unique + "-IMEI:" + id.imei);
        // Sending support mail sends no control command.
        QCOMPARE(Frames(CmdControl), 0);
    }

    // The control chain: identify, log in, command 20 on the hidden label,
    // its result in status panel 3.
    void controlCommand()
    {
        StartSim();
        StartWindow();
        m_window->Controller().SendControlCommand({2, 2, 16});
        std::vector<std::uint8_t> payload;
        for (const auto& f : m_sim->Received())
            if (f[1] == CmdControl)
                payload.assign(f.begin() + 4, f.end() - 1);
        QCOMPARE(payload, (std::vector<std::uint8_t>{2, 2, 16}));
        QCOMPARE(Frames(CmdLogin), 1);
        QCOMPARE(m_window->StatusPanelText(StatusPanel::Result), Msg(MsgDataSent));
        QCOMPARE(m_monitoring, QStringList({"stop", "start"}));
        QVERIFY(DeviceActionsEnabled());
    }

    // The system parameters page: a read fills the controls and enables
    // programming; programming writes the block back with its kept bits.
    void systemParametersTransfers()
    {
        StartSim();
        std::vector<std::uint8_t> block(24);
        // Bytes 7 to 23 get 0xA0 + i, e.g. byte 7 is 0xA7, so any byte the write-back loses shows
        // up.
        for (std::size_t i = 7; i < 24; ++i)
            block[i] = std::uint8_t(0xA0 + i);
        // The word is stored little-endian in bytes 0 to 3; its low part is 500, which EditCALVAL
        // should show.
        const std::uint32_t word = 0xFFFC0000u | 0x20000u | 500u;
        for (int i = 0; i < 4; ++i)
            block[std::size_t(i)] = std::uint8_t(word >> (8 * i));
        block[5] = 1;
        m_sim->SetArea(5, block);
        StartWindow();
        m_window->SelectPage(kSystemParametersPage);
        // After Button1 is clicked, programming is still disabled until a read succeeds.
        W<QPushButton>("Button1")->click();
        auto* program = W<QPushButton>("BitBtnProgSysPar");
        QVERIFY(!program->isEnabled());
        W<QPushButton>("BitBtnReadSysPar")->click();

        QCOMPARE(std::vector<std::uint8_t>(m_window->Store().SystemParameters.begin(),
                                           m_window->Store().SystemParameters.end()),
                 block);
        QCOMPARE(W<QLineEdit>("EditCALVAL")->text(), QStringLiteral("500"));
        QVERIFY(W<QCheckBox>("CheckBoxFWUpdateEnable")->isChecked());
        QCOMPARE(W<QLabel>("LabelSysParMsg")->text(), Msg(MsgDataRead));
        QCOMPARE(W<QLabel>("LabelSysParMsg")->palette().color(QPalette::WindowText), kBlue);
        QVERIFY(program->isEnabled());
        // While this page's programming is enabled, the main Programm action is disabled.
        QVERIFY(!Action("Programm")->isEnabled());
        QCOMPARE(m_monitoring, QStringList({"stop", "start"}));

        // Leaving and coming back keeps programming enabled.
        m_window->SelectPage(kRootPage);
        m_window->SelectPage(kSystemParametersPage);
        QVERIFY(program->isEnabled());
        W<QLineEdit>("EditCALVAL")->setText(QStringLiteral("600"));
        program->click();
        const std::vector<std::uint8_t> written = m_sim->Area(5);
        // The written bytes are put back together little-endian: the upper bits are kept and the
        // low part is now 600.
        QCOMPARE(std::uint32_t(written[0] | written[1] << 8 | written[2] << 16 | std::uint32_t(written[3]) << 24),
                 0xFFFC0000u | 0x20000u | 600u);
        // Every byte from 4 onward, byte 5 and the 0xA0 + i pattern included, is written back
        // unchanged.
        QVERIFY(std::equal(written.begin() + 4, written.end(), block.begin() + 4));
        QCOMPARE(W<QLabel>("LabelSysParMsg")->text(), Msg(MsgProgrammed));
        // Two logins: one for the read and one for the programming.
        QCOMPARE(Frames(CmdLogin), 2);
    }

    // Timer2 falling due while a transfer waits for its operation fires only
    // after the transfer: monitoring never starts in the middle of it.
    void timer2WaitsForTheTransfer()
    {
        StartSim();
        sim::Faults faults;
        faults.command = CmdIdentify;
        faults.delayMs = 250;
        m_sim->SetFaults(faults);
        StartWindow();
        m_window->SelectPage(kSystemParametersPage);
        W<QPushButton>("Button1")->click();
        // A 50 ms Timer2 falls due inside the 250 ms identify delay.
        m_window->ArmTimer2(50);
        W<QPushButton>("BitBtnReadSysPar")->click();
        // Right after the transfer only its own pair is logged and Timer2 is still armed.
        QCOMPARE(m_monitoring, QStringList({"stop", "start"}));
        QVERIFY(m_window->Timer2Armed());
        QTRY_VERIFY(!m_window->Timer2Armed());
        // The extra "start" comes from Timer2 firing after the transfer.
        QCOMPARE(m_monitoring, QStringList({"stop", "start", "start"}));
    }

    void systemParametersLoginRefused()
    {
        sim::Options options;
        options.password = "secret";
        StartSim(options);
        StartWindow();
        m_window->SelectPage(kSystemParametersPage);
        W<QPushButton>("Button1")->click();
        W<QPushButton>("BitBtnReadSysPar")->click();
        QCOMPARE(W<QLabel>("LabelSysParMsg")->text(), Msg(MsgPasswordRequired));
        QCOMPARE(W<QLabel>("LabelSysParMsg")->palette().color(QPalette::WindowText), kRed);
        QVERIFY(!W<QPushButton>("BitBtnProgSysPar")->isEnabled());
        // A refused login means area 5 is never read.
        QCOMPARE(Frames(CmdReadArea5), 0);
        QCOMPARE(m_monitoring, QStringList({"stop", "start"}));
    }

    // A differing controller: the list names the field by its page and caption
    // with both values ("page / caption: controller -> this configuration"),
    // stays open, and opens the field's page with the field focused.
    void compareListsTheDifferences()
    {
        StartSim();
        StartWindow();
        const CatalogueField* field = FindField(BlockId::MainImage, "Общие параметры соединений / EditReqPeriodH");
        // A number the page shows with its unit beside it.
        const CatalogueField* minutes = FindField(BlockId::MainImage, "Вход 1 / UpDownRecoveryTime");
        // A box, in the words find and "Изменения..." use.
        const CatalogueField* box = FindField(BlockId::MainImage, "Вход 4 / CheckBox24HZone");
        QVERIFY(field && minutes && box);
        // Three fields differ: the period is set to 77, the recovery time to 5, and the box bit is
        // flipped.
        SetBits(m_window->Store().MainImage, field->at, 77);
        SetBits(m_window->Store().MainImage, minutes->at, 5);
        SetBits(m_window->Store().MainImage, box->at, GetBits(FactoryMainImage(), box->at) ^ 1u);
        const std::vector<FieldDifference> expected = DiffBlocks(BlockId::MainImage, FactoryMainImage(),
                                                                 m_window->Store().MainImage);
        // The catalogue's own diff must find exactly these three fields, in the order the list
        // shows them.
        QCOMPARE(expected.size(), std::size_t(3));

        ModalAnswers answers;
        Action("CompareConf")->trigger();
        QVERIFY(answers.Unexpected().isEmpty());
        auto* dialog = m_window->findChild<TFormCompare*>(QStringLiteral("FormCompare"));
        QVERIFY(dialog && dialog->isVisible());
        // The keyboard is the list's at once.
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListBoxDifferences"));
        QCOMPARE(list->count(), 3);
        const QString caption = ShownCaption(*field, m_window.get());
        QVERIFY(!caption.isEmpty());
        // The list line reads "page / shown caption: controller value -> 77".
        QCOMPARE(list->item(0)->text(), QString::fromStdString(field->page) + QStringLiteral(" / ") + caption +
                                            QStringLiteral(": ") + QString::fromStdString(expected[0].oldValue) +
                                            QStringLiteral(" -> 77"));
        QCOMPARE(list->item(0)->toolTip(), QString::fromStdString(field->Key()));
        QCOMPARE(list->item(1)->text(), QStringLiteral("Вход 1 / ") + ShownCaption(*minutes, m_window.get()) +
                                            QStringLiteral(": ") + QString::fromStdString(expected[1].oldValue) +
                                            QStringLiteral(" мин. -> 5 мин."));
        QCOMPARE(list->item(2)->text(), QStringLiteral("Вход 4 / ") + ShownCaption(*box, m_window.get()) +
                                            (GetBits(FactoryMainImage(), box->at) ? QStringLiteral(": да -> нет")
                                                                                  : QStringLiteral(": нет -> да")));
        // "Изменения..." (the controller's image is its reference now) says the same.
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        // The edit history's change lines must match the dialog's list line for line.
        QCOMPARE(m_window->Edits().ChangeLines(), texts);
        list->setCurrentRow(0);
        dialog->findChild<QPushButton*>(QStringLiteral("ButtonOpenPage"))->click();
        QCOMPARE(m_window->ShownPage(), field->pageIndex);
        QVERIFY(dialog->isVisible());
        // The focused widget must be the control named by the field.
        QTRY_COMPARE(QApplication::focusWidget(), W<QWidget>(field->control.c_str()));
        QCOMPARE(Status(), Msg(MsgCompareDiffer));
        QCOMPARE(StatusColour(), kRed);
        dialog->close();

        // Equal images: no dialog.
        m_sim->SetArea(1, {m_window->Store().MainImage.begin(), m_window->Store().MainImage.end()});
        Action("CompareConf")->trigger();
        QVERIFY(answers.Unexpected().isEmpty());
        QCOMPARE(Status(), Msg(MsgCompareEqual));
    }

    // Every successful read and programming leaves a configuration file in the
    // controller's history folder; the File menu opens the dialog there.
    void historyPerController()
    {
        StartSim();
        StartWindow();
        const QString imei = DisplayIdentity(sim::DefaultSimIdentity()).imei;
        Action("ReadConf")->trigger();
        // After the read, a store byte is changed so the programmed file differs from the read
        // one.
        m_window->Store().MainImage[600] = 0x66;
        Action("Programm")->trigger();
        QCOMPARE(Status(), Msg(MsgRestartStarted));

        const QString folder = HistoryFolder(imei);
        QVERIFY(folder.startsWith(m_dir->Path(QStringLiteral("data"))));
        QVERIFY(folder.endsWith(QLatin1Char('/') + imei));
        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 2);
        // History files are named by date and time, then "read" or "program", ending ".cnt".
        const QRegularExpression name(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d (read|program)\\.cnt$"));
        for (const QString& f : files)
            QVERIFY2(name.match(f).hasMatch(), qPrintable(f));
        QVERIFY(files.filter(QStringLiteral(" read.cnt")).size() == 1);
        // value(0) gives an empty name when no program file exists, and the load below then fails.
        const QString programmed = folder + QLatin1Char('/') + files.filter(QStringLiteral(" program.cnt")).value(0);
        MainImageBytes image{};
        QCOMPARE(LoadConfigImage(image, QFile::encodeName(programmed).toStdString()), int(LoadOk));
        QCOMPARE(image[600], 0x66);
        QVERIFY(image == m_window->Store().MainImage);
        // The history action is used only once Timer2 has re-enabled the actions after
        // programming.
        QTRY_VERIFY_WITH_TIMEOUT(DeviceActionsEnabled(), 6000);

        QString shownFolder;
        ModalAnswers answers;
        // Any file dialog that opens has its folder recorded and is then rejected.
        answers.Then([&](QWidget* w) {
            if (auto* d = qobject_cast<QFileDialog*>(w)) {
                shownFolder = d->directory().absolutePath();
                d->reject();
            }
        });
        Action("ControllerHistory")->trigger();
        QVERIFY(answers.Unexpected().isEmpty());
        QCOMPARE(shownFolder, QDir(folder).absolutePath());
    }

    // A history that cannot be written is logged; the read still succeeds.
    void historyFailureNeverFailsTheRead()
    {
        StartSim();
        MainImageBytes image = FactoryMainImage();
        image[200] = 0x5A;
        m_sim->SetArea(1, {image.begin(), image.end()});
        StartWindow();
        const QString folder = HistoryFolder(DisplayIdentity(sim::DefaultSimIdentity()).imei);
        QVERIFY(QDir().mkpath(HistoryRoot()));
        // A plain file at the folder's path makes creating the history folder fail.
        QFile blocker(folder); // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The warning is declared expected; QTest fails the test if it never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("history not kept")));
        Action("ReadConf")->trigger();
        QVERIFY(m_window->Store().MainImage == image);
        QCOMPARE(Status(), Msg(MsgDataRead));
        // The blocking file is still a file afterwards, not replaced by a folder.
        QVERIFY(QFileInfo(folder).isFile());
    }
};

QTEST_MAIN(DeviceActionsTest)
#include "DeviceActionsTest.moc"
