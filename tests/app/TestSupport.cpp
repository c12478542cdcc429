/*
 * Test helpers for the window tests. WorkDir moves the process into a temporary folder with a
 * "ports" subfolder and publishes that subfolder in KRV_PORT_DIR. FakePort then places aliases
 * there that link to fresh pseudo-terminals. ModalAnswers watches, from a 10 ms timer, for each
 * new active modal widget and hands it to the next queued answer; a modal it has no answer for is
 * logged and rejected. AnswerMessage and AnswerQuestion build such answers for message boxes,
 * collecting mismatches into a caller's list rather than failing at once. The remaining helpers
 * drive a file dialog by typed path and collect menu mnemonics level by level.
 */
#include "TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace krv::test {

// m_old is taken in the initializer, before the working folder changes.
WorkDir::WorkDir() : m_old(QDir::currentPath())
{
    QDir(m_dir.path()).mkdir(QStringLiteral("ports"));
    qputenv("KRV_PORT_DIR", QFile::encodeName(PortFolder()));
    QDir::setCurrent(m_dir.path());
}

// The destructor body runs before members are destroyed, so the process leaves the folder before
// the folder object goes.
WorkDir::~WorkDir() { QDir::setCurrent(m_old); }

// An empty name gives the folder itself.
QString WorkDir::Path(const QString& name) const { return name.isEmpty() ? m_dir.path() : m_dir.filePath(name); }

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString WorkDir::PortFolder() const { return m_dir.filePath(QStringLiteral("ports")); }

FakePort::FakePort(const QString& portFolder, const QString& alias)
{
    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
    // grantpt and unlockpt must succeed before the slave side can be opened, and any failure
    // aborts the run.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        qFatal("no pseudo-terminal");
    // The slave device is what the application opens through the alias link. The master stays open
    // for the object's lifetime so the slave remains usable.
    m_device = QString::fromLocal8Bit(::ptsname(m_master));
    QFile::link(m_device, portFolder + QLatin1Char('/') + alias);
}

FakePort::~FakePort()
{
    // Only the master is closed; the alias link stays in the folder.
    if (m_master >= 0)
        ::close(m_master);
}

ModalAnswers::ModalAnswers()
{
    // The timer also fires inside the nested event loops of modal dialogs, which is what lets
    // answers reach them.
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
}

ModalAnswers::~ModalAnswers() = default;

void ModalAnswers::Then(std::function<void(QWidget*)> answer) { m_answers.append(std::move(answer)); }

void ModalAnswers::Poll()
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible())
        return;
    // QPointer entries become null when their widget is destroyed, so a new dialog at a reused
    // address is not mistaken for one already seen.
    for (const QPointer<QWidget>& seen : m_seen)
        if (seen == w)
            return;
    m_seen.append(w);
    if (qEnvironmentVariableIsSet("KRV_TEST_TRACE"))
        qDebug() << "modal" << w->metaObject()->className() << w->windowTitle();
    // With no answer queued, the widget is recorded by class and title, and a dialog is rejected
    // so the test does not hang.
    if (m_answers.isEmpty()) {
        m_unexpected << w->metaObject()->className() + QStringLiteral(": ") + w->windowTitle();
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        return;
    }
    // Answered outside the poll, so that dialogs the answer itself opens are
    // polled for too (a timer does not fire again inside its own handler).
    QTimer::singleShot(0, w, [w, answer = m_answers.takeFirst()] { answer(w); });
}

// The icon, button set and pressed button come as ints and are compared through casts. If `press`
// is not among the box's buttons, the box is rejected. `failures` must outlive the answer.
std::function<void(QWidget*)> AnswerMessage(const QString& caption, const QString& text, int icon, int buttons,
                                            int press, QStringList* failures)
{
    return [=](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            *failures << QStringLiteral("expected a message box, got ") + w->metaObject()->className();
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            return;
        }
        if (box->windowTitle() != caption)
            *failures << QStringLiteral("caption: ") + box->windowTitle();
        if (box->text() != text)
            *failures << QStringLiteral("text: ") + box->text();
        if (int(box->icon()) != icon)
            *failures << QStringLiteral("icon %1").arg(int(box->icon()));
        if (int(box->standardButtons()) != buttons)
            *failures << QStringLiteral("buttons %1").arg(int(box->standardButtons()));
        if (QAbstractButton* b = box->button(QMessageBox::StandardButton(press)))
            b->click();
        else
            box->reject();
    };
}

std::function<void(QWidget*)> AnswerQuestion(const QString& caption, const QString& text, int icon, int buttons,
                                             int byDefault, int press, QStringList* failures)
{
    // The question answer adds checks on the default button and on Russian button texts, then does
    // everything AnswerMessage does.
    const auto answer = AnswerMessage(caption, text, icon, buttons, press, failures);
    return [=](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (!box->defaultButton() || int(box->standardButton(box->defaultButton())) != byDefault)
                *failures << QStringLiteral("default button");
            const QStringList russian = {QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Сохранить"),
                                         QStringLiteral("Не сохранять"), QStringLiteral("Отмена")};
            for (QAbstractButton* b : box->buttons())
                if (!russian.contains(b->text()))
                    *failures << QStringLiteral("button text ") + b->text();
        }
        answer(w);
    };
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failure here marks the current test failed but returns only from this helper.
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

bool ChooseInFileDialog(QFileDialog* d, const QString& path)
{
    // Selections are cleared so the typed path alone decides what accept takes.
    for (auto* view : d->findChildren<QAbstractItemView*>())
        if (view->selectionModel())
            view->selectionModel()->clearSelection();
    d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    static_cast<QDialog*>(d)->accept();
    // A dialog still shown after accept refused the path, so it is rejected and false is returned.
    if (!d->isVisible())
        return true;
    d->reject();
    return false;
}

QList<QList<QString>> MenuMnemonics(const QMenuBar* bar)
{
    // Breadth-first: `levels` grows while it is walked, so the loop rereads its size. Each level
    // is copied before iteration because appending may reallocate the list.
    QList<QList<QAction*>> levels{bar->actions()};
    for (qsizetype i = 0; i < levels.size(); ++i)
        for (QAction* m : QList<QAction*>(levels[i]))
            if (m->menu())
                levels << m->menu()->actions();
    QList<QList<QString>> keys;
    for (const QList<QAction*>& level : levels) {
        QList<QString>& row = keys.emplace_back();
        for (const QAction* a : level)
            if (!a->isSeparator())
                row << QKeySequence::mnemonic(a->text()).toString();
    }
    return keys;
}

} // namespace krv::test
