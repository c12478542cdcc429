// The port dialog and the About box of the main window.
#include "AboutBox.h"
#include "ComPort.h"
#include "ComPortConfig.h"
#include "DeviceOperation.h"
#include "MainWindow.h"
#include "WindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>

#include <memory>
#include <vector>

using namespace krv;
using namespace krv::test;

// Keeps the texts of a device operation.
class TextSink : public StatusSink {
public:
    // Every status and plain text lands here in arrival order, so a test can compare the whole
    // sequence an operation produced with one QStringList.
    QStringList texts;
    void ShowStatus(const QString& text, StatusColour) override { texts << text; }
    void ShowText(const QString& text) override { texts << text; }
};

// Registered below as the QDesktopServices handler for https and mailto, so a clicked link is
// recorded in `urls` instead of opening anything; the slot name must stay "Open" because it is
// passed as a string.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls << url; }
};

// The fixture side supplies the work folder, the window slot, the queue of modal answers, the
// failure list and `Run` used throughout.
class PortDialogTest : public QObject, public WindowFixture {
    Q_OBJECT

    // Runs the port dialog; `inside` acts on it and must close it.
    void RunDialog(std::function<void(TFormCOMPortConfig*)> inside)
    {
        // The checks go into m_failures rather than QCOMPARE because the answer runs from a timer
        // inside the dialog's modal loop, where a failed QTest macro would only return from the
        // lambda. A modal widget of another type is recorded and left unanswered.
        m_answers->Then([&, inside](QWidget* w) {
            auto* d = qobject_cast<TFormCOMPortConfig*>(w);
            if (!d) {
                m_failures << QStringLiteral("no port dialog");
                return;
            }
            inside(d);
        });
        // This returns only after the dialog has closed, so `inside` must press OK or Cancel
        // itself.
        Run("ComPortConfig");
    }

private slots:
    // A window only where a test makes one, after its ports.
    void init()
    {
        EnterWorkDir();
        // Answering is in place before any window exists, so a modal opened by a test's first
        // action is caught.
        AnswerModals();
    }
    void cleanup() { TearDown(); }

    // The list shows each port with its device; OK on a free port names it in
    // the status bar and the port is closed again when the dialog has closed.
    void okOnAFreePort()
    {
        // Each alias becomes a link in the folder named by KRV_PORT_DIR, pointing at the slave
        // side of its own pseudo-terminal.
        FakePort a(m_dir->PortFolder(), QStringLiteral("COMSIM"));
        FakePort b(m_dir->PortFolder(), QStringLiteral("COMSIM2"));
        m_window = std::make_unique<TForm1>();
        RunDialog([&](TFormCOMPortConfig* d) {
            if (d->windowTitle() != QStringLiteral("Выбор COM порта"))
                m_failures << d->windowTitle();
            auto* combo = d->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
            const int i = combo->findData(QStringLiteral("COMSIM2"));
            // Each entry's data is the alias and its text must include the pseudo-terminal device
            // path.
            if (i < 0 || !combo->itemText(i).contains(b.Device()))
                m_failures << QStringLiteral("COMSIM2 with its device not listed");
            // Sorted means COMSIM comes before COMSIM2.
            if (combo->findData(QStringLiteral("COMSIM")) < 0 || combo->findData(QStringLiteral("COMSIM")) > i)
                m_failures << QStringLiteral("not sorted");
            combo->setCurrentIndex(i);
            d->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        QCOMPARE(m_window->Port().PortName(), QStringLiteral("COMSIM2"));
        QCOMPARE(m_window->StatusPanelText(StatusPanel::Port), QStringLiteral("COMSIM2"));
        // OK opened the port to test it, and it must be closed again once the dialog is gone.
        QVERIFY(!m_window->Port().IsOpen());
    }

    // OK on a port that cannot be opened shows the message and keeps the
    // dialog; Cancel afterwards keeps that name; the close test gives "NC".
    void okOnAnUnusablePort()
    {
        FakePort a(m_dir->PortFolder(), QStringLiteral("COMSIM"));
        m_window = std::make_unique<TForm1>();
        m_window->Port().SetPortName(QStringLiteral("COMSIM"));
        RunDialog([&](TFormCOMPortConfig* d) {
            auto* combo = d->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
            if (combo->currentData().toString() != QLatin1String("COMSIM"))
                m_failures << QStringLiteral("current port not selected");
            // The adapter is pulled out while the dialog is open.
            QFile::remove(m_dir->PortFolder() + QStringLiteral("/COMSIM"));
            // This is queued before OK is clicked because the warning opens from inside the click.
            // Its second line is the same text as the Absent hint checked in busyPortSaysSo.
            m_answers->Then(AnswerMessage(QStringLiteral("Выбор COM порта"),
                                          QStringLiteral("Не возможно открыть указанный COM порт, возможно он занят "
                                                         "другим приложением.\nПорт отсутствует в системе."),
                                          QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, &m_failures));
            d->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            // The click returns only after the warning has been answered, so the dialog's
            // visibility and the panel can be checked right away.
            if (!d->isVisible())
                m_failures << QStringLiteral("dialog closed after a failed OK");
            if (m_window->StatusPanelText(StatusPanel::Port) != QLatin1String("NC"))
                m_failures << QStringLiteral("panel 1: ") + m_window->StatusPanelText(StatusPanel::Port);
            // Button2 is Cancel: the name set before the dialog stays, while panel 1 keeps the
            // "NC" left by the failed test.
            d->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        });
        QCOMPARE(m_window->Port().PortName(), QStringLiteral("COMSIM"));
        QCOMPARE(m_window->StatusPanelText(StatusPanel::Port), QStringLiteral("NC"));
    }

    // The extra line says why: the port is held by another program (here one
    // that takes only Qt's lock file, not ours).
    void busyPortSaysSo()
    {
        FakePort a(m_dir->PortFolder(), QStringLiteral("COMSIM"));
        // Holding the device directly through QSerialPort is enough for ComPort to report Busy, as
        // the test's leading comment explains.
        QSerialPort holder(a.Device());
        QVERIFY(holder.open(QIODevice::ReadWrite));
        ComPort port;
        port.SetPortName(QStringLiteral("COMSIM"));
        QVERIFY(!port.Open());
        QCOMPARE(port.LastFailure(), PortFailure::Busy);
        QVERIFY(!port.LastSystemMessage().isEmpty());
        QCOMPARE(PortFailureHint(PortFailure::Busy), QStringLiteral("Порт занят другим приложением."));
        QCOMPARE(PortFailureHint(PortFailure::Absent), QStringLiteral("Порт отсутствует в системе."));
        // Only the NoPermission hint is checked by content, for the group name. Other has no hint,
        // so nothing extra is shown for it.
        QVERIFY(PortFailureHint(PortFailure::NoPermission).contains(QLatin1String("dialout")));
        QCOMPARE(PortFailureHint(PortFailure::Other), QString());
        holder.close();
        // Once the holder lets go, the same object opens and its failure resets to None.
        QVERIFY(port.Open());
        QCOMPARE(port.LastFailure(), PortFailure::None);
        port.Close();
    }

    // The window's port and a device operation's port take the same lock:
    // while one holds the port the other is refused as busy.
    void windowAndOperationExcludeEachOther()
    {
        FakePort a(m_dir->PortFolder(), QStringLiteral("COMSIM"));
        ComPort window;
        window.SetPortName(QStringLiteral("COMSIM"));
        QVERIFY(window.Open());

        TextSink sink;
        std::vector<std::uint8_t> identity(88);
        // The operation stops at the port. The sink gets a single text: the first default status
        // message with the port name appended.
        QCOMPARE(RunOperation(sink, QtSerialPortFactory(QStringLiteral("COMSIM")), DeviceOperation::Identify, identity),
                 Result::Failed);
        QCOMPARE(sink.texts, QStringList{DefaultStatusMessages().at(0) + QStringLiteral("COMSIM")});

        window.Close();
        // The reverse direction: a port made for an operation holds the lock, and the window's
        // port is refused as Busy until it is closed.
        auto operationPort = MakeQtSerialPort(QStringLiteral("COMSIM"));
        QVERIFY(operationPort->Open());
        QVERIFY(!window.Open());
        QCOMPARE(window.LastFailure(), PortFailure::Busy);
        operationPort->Close();
        QVERIFY(window.Open());
        window.Close();
    }

    void aboutBox()
    {
        m_window = std::make_unique<TForm1>();
        UrlCatcher catcher;
        // These handlers are process-wide, so they are removed right after the About box closes.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "Open");
        m_answers->Then([&](QWidget* w) {
            auto* box = qobject_cast<TAboutBox*>(w);
            if (!box) {
                m_failures << QStringLiteral("no About box");
                return;
            }
            // Reads a label of the box by object name.
            auto text = [box](const char* name) { return box->findChild<QLabel*>(QLatin1String(name))->text(); };
            if (box->windowTitle() != QStringLiteral("О программе") ||
                text("Label1") != QStringLiteral("Конфигуратор GSM контроллера KRV614") ||
                text("Label3") != QStringLiteral("Ver. 1.3.24") ||
                text("Label2") != QStringLiteral("для версий устройства"))
                m_failures << QStringLiteral("texts");
            auto* memo = box->findChild<QPlainTextEdit*>(QStringLiteral("MemoVersionList"));
            // The version list must show exactly these lines and be read-only and disabled.
            if (memo->toPlainText() != QStringLiteral("TQ.01.02\nTQ-ORBIT.01.02\nTQ-ORBIT.01.03\nTQ.01.04") ||
                memo->isEnabled() || !memo->isReadOnly())
                m_failures << QStringLiteral("versions");
            auto* web = box->findChild<QLabel*>(QStringLiteral("LinkLabelWeb"));
            auto* mail = box->findChild<QLabel*>(QStringLiteral("LinkLabelMail"));
            if (!mail->text().startsWith(QLatin1String("E-mail: ")) ||
                web->cursor().shape() != Qt::PointingHandCursor || !web->font().underline())
                m_failures << QStringLiteral("links");
            // Web first, then mail, so urls[0] is the site and urls[1] the mail link.
            QTest::mouseClick(web, Qt::LeftButton);
            QTest::mouseClick(mail, Qt::LeftButton);
            box->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        });
        m_window->findChild<QAction*>(QStringLiteral("Abaut"))->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        // Failures found inside the answer are checked only here, after the modal loop. Pending of
        // zero shows the queued answer was used.
        QCOMPARE(m_failures, QStringList());
        QCOMPARE(m_answers->Pending(), 0);
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(catcher.urls[0], QUrl(QString::fromLatin1(kWebAddress)));
        // The mail link carries the subject KRV614 after the address.
        QCOMPARE(catcher.urls[1].toString(),
                 QStringLiteral("mailto:") + QLatin1String(kSupportMail) + QStringLiteral("?subject=KRV614"));
    }
};

// Creates the application and runs each private slot as a test, with init before it and cleanup
// after it.
QTEST_MAIN(PortDialogTest)
#include "PortDialogTest.moc"
