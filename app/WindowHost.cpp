/*
 * Connects the device procedures to the window. LabelSink turns status, text and progress calls
 * from any thread into widget updates on the UI thread. WindowHost mostly delegates to the
 * WindowSide it was built with. The constructor points the action and hidden sinks at the root
 * page's labels; the system sink stays empty until SetSystemTargets is called. WaitForOperation
 * blocks the procedure in a nested event loop, which paints queued updates while an
 * application-wide filter drops all user input.
 */
#include "WindowHost.h"

#include "ClearConfigDialog.h"
#include "DeviceOperation.h"
#include "Pages.h"
#include "RootPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QThread>
#include <QWidget>

namespace krv {
namespace {

// Eats every user input while installed: the window shows what happens but
// does not react, and nothing typed or clicked is delivered afterwards.
class InputSwallower final : public QObject {
protected:
    // Returning true discards the event for every object in the application; every other event
    // type passes through.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: return true;
        default: return QObject::eventFilter(watched, event);
        }
    }
};

// Warning and Exclamation fall through to the return after the switch, which also catches any
// value outside the enum.
QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning:
    case MessageIcon::Exclamation: break;
    }
    return QMessageBox::Warning;
}

} // namespace

void LabelSink::SetTargets(QLabel* label, QProgressBar* progress)
{
    m_label = label;
    m_progress = progress;
}

// The label is the context when it is set, otherwise the progress bar. With neither set, or both
// destroyed, the call is dropped. A call made on another thread is posted to the context's thread,
// so calls from one thread keep their order.
void LabelSink::OnUiThread(std::function<void()> call)
{
    QObject* context = m_label ? static_cast<QObject*>(m_label) : static_cast<QObject*>(m_progress);
    if (!context)
        return;
    if (QThread::currentThread() == context->thread())
        call();
    else
        QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
}

void LabelSink::ShowStatus(const QString& text, StatusColour colour)
{
    // The lambda captures the QPointer itself and checks it again when it runs, because the label
    // may be gone by the time a queued call arrives.
    OnUiThread([label = m_label, text, colour] {
        if (!label)
            return;
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(QRgb(RgbValue(colour))));
        label->setPalette(pal);
        label->setText(text);
    });
}

void LabelSink::ShowText(const QString& text)
{
    OnUiThread([label = m_label, text] {
        if (label)
            label->setText(text);
    });
}

void LabelSink::ShowProgress(int position, int maximum)
{
    OnUiThread([progress = m_progress, position, maximum] {
        if (!progress)
            return;
        // The maximum is set first because QProgressBar ignores a value outside its current range,
        // so a position above the old maximum would otherwise be lost.
        progress->setMaximum(maximum);
        progress->setValue(position);
    });
}

// The hidden sink has no progress bar, so its ShowProgress calls are dropped.
WindowHost::WindowHost(WindowSide& window) : QObject(window.Widget()), m_window(window)
{
    RootPage& root = window.Pages().Root();
    m_action.SetTargets(root.ActionName(), root.ProgressBar1());
    m_hidden.SetTargets(root.TMPLabel(), nullptr);
}

WindowHost::~WindowHost() = default;

void WindowHost::SetMonitoring(std::function<void()> start, std::function<void()> stop, std::function<bool()> present)
{
    m_start = std::move(start);
    m_stop = std::move(stop);
    m_present = std::move(present);
}

const QStringList& WindowHost::Messages() { return m_window.StatusMessages(); }

SerialPortFactory WindowHost::Port() { return QtSerialPortFactory(m_window.PortName()); }

void WindowHost::ShowIdentity(const IdentityTexts& identity) { m_window.ShowIdentity(identity); }

void WindowHost::SelectPage(int pageIndex) { m_window.SelectPage(pageIndex); }

void WindowHost::DisableDeviceActions()
{
    // A procedure that starts before Timer2's first shot does its work at
    // its end: enable the actions and start monitoring (or re-arm it).
    m_window.StopTimer2();
    m_window.DisableDeviceActions();
    // repaint() paints at once, so the disabled actions are visible before the procedure keeps the
    // UI thread busy.
    m_window.Widget()->repaint();
}

void WindowHost::EnableDeviceActions() { m_window.EnableDeviceActions(); }

// StartMonitoring and StopMonitoring do nothing until SetMonitoring has supplied the callbacks.
void WindowHost::StartMonitoring()
{
    if (m_start)
        m_start();
}

void WindowHost::StopMonitoring()
{
    if (m_stop)
        m_stop();
}

void WindowHost::ShowMessage(const QString& caption, const QString& text, MessageIcon icon)
{
    QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::Ok, m_window.Widget());
    box.setObjectName(QStringLiteral("DeviceMessage"));
    box.exec();
}

void WindowHost::ShowFileName(const QString& name) { m_window.SetStatusPanel(StatusPanel::File, name); }

void WindowHost::ShowCommandResult(const QString& text) { m_window.SetStatusPanel(StatusPanel::Result, text); }

void WindowHost::ArmRestartTimer() { m_window.ArmTimer2(3000); }

bool WindowHost::ClearModeMemoryChecked() { return m_window.Pages().Root().CheckBoxClearSaveArea()->isChecked(); }

bool WindowHost::RunClearConfigCountdown()
{
    // `m_present` may be empty when no monitoring worker is attached.
    TFormClearConfig dialog(m_present, m_countdownSeconds, m_window.Widget());
    dialog.exec();
    return dialog.ResetCompleted();
}

void WindowHost::EncodeCurrentPage() { m_window.Pages().EncodePage(m_window.ShownPage()); }

void WindowHost::DecodeCurrentPage() { m_window.Pages().DecodePage(m_window.ShownPage()); }

void WindowHost::EnableSystemProgramming()
{
    // The button is looked up by object name, so nothing is enabled while the system page does not
    // exist.
    if (auto* button = m_window.Widget()->findChild<QAbstractButton*>(QStringLiteral("BitBtnProgSysPar")))
        button->setEnabled(true);
}

Result WindowHost::WaitForOperation(TReadData& operation)
{
    // The finish callback is connected before Finished() is checked. An operation that finished
    // earlier skips the loop, and one that finishes later quits it; a quit posted from another
    // thread is delivered once exec() runs. The filter is a local object, so it must be removed
    // before the function returns.
    m_waiting = true;
    InputSwallower swallower;
    qApp->installEventFilter(&swallower);
    QEventLoop loop;
    operation.OnFinished(&loop, [&loop] { loop.quit(); });
    if (!operation.Finished())
        loop.exec();
    qApp->removeEventFilter(&swallower);
    // The operation's last texts are queued; show them before the procedure
    // goes on, so that its own texts come after them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    m_waiting = false;
    // Waiting() is false again by the time the result is taken from the operation.
    return operation.Wait();
}

} // namespace krv
