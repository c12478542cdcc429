#include "UnsavedEdits.h"

#include "EditorWindow.h"
#include "FormPage.h"
#include "Pages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace krv {

UnsavedEdits::UnsavedEdits(EditorWindow& editor, QWidget* window, std::function<bool()> busy)
    : QObject(window), m_editor(editor), m_window(window), m_busy(std::move(busy))
{
    m_check = new QTimer(this);
    m_check->setSingleShot(true);
    m_check->setInterval(100);
    connect(m_check, &QTimer::timeout, this, &UnsavedEdits::Check);
    QCoreApplication::instance()->installEventFilter(this);
}

MainImageBytes UnsavedEdits::EncodedImage() const
{
    ConfigStore copy = m_editor.Store();
    const int shown = m_editor.ShownPage();
    if (FormPage* page = m_editor.Pages().GroupFor(shown))
        page->Encode(shown, copy);
    return copy.MainImage;
}

bool UnsavedEdits::Present() const { return EncodedImage() != m_clean; }

void UnsavedEdits::MarkClean()
{
    m_clean = EncodedImage();
    SetModified(false);
}

void UnsavedEdits::ScheduleCheck() { m_check->start(); }

void UnsavedEdits::Check()
{
    // Not while an operation may use the store; the end of the procedure checks again.
    if (m_stopped || m_busy())
        return;
    SetModified(Present());
}

void UnsavedEdits::SetModified(bool modified)
{
    if (m_window->isWindowModified() == modified)
        return;
    // The attribute alone: windowTitle() is the caption without a placeholder.
    m_window->setAttribute(Qt::WA_WindowModified, modified);
    ShowTitle();
}

void UnsavedEdits::ShowTitle()
{
    if (QWindow* shown = m_window->windowHandle())
        shown->setTitle(m_window->isWindowModified() ? m_window->windowTitle() + QStringLiteral(" *")
                                                     : m_window->windowTitle());
}

bool UnsavedEdits::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        // Input to the window, its drop-down lists and its dialogs.
        for (auto* w = qobject_cast<QWidget*>(watched); w; w = w->parentWidget())
            if (w == m_window) {
                ScheduleCheck();
                break;
            }
        break;
    case QEvent::Show:
    case QEvent::WindowTitleChange:
        // Showing the window or setting its caption (the language file does)
        // shows the caption without the marker.
        if (watched == m_window)
            ShowTitle();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace krv
