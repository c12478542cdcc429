/*
 * Builds the window's QAction objects, places them in the menu bar and tool bar, switches groups
 * of them on and off, and gives menu entries mnemonics. The constructor creates every action, so
 * it must run before FillMenuBar and FillToolBar, which only add the existing members. Each action
 * is parented to the window and named, so it lives as long as the window and can be found by its
 * object name. GiveMnemonics is static and works only on the texts the menu bar holds when it is
 * called, so it also reaches texts that were set after the menus were filled.
 */
#include "WindowActions.h"

#include "Icons.h"
#include "LanguageApply.h"
#include "UiText.h"

#include <QAction>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

namespace krv {

// The F5 to F10 keys go to the controller actions in menu order; actions given nullptr and an
// empty sequence get no tip and no shortcut.
WindowActions::WindowActions(QObject* window) : m_window(window)
{
    // Menu texts carry their mnemonics (&); the file actions the usual Ctrl keys.
    m_fileNew1 = MakeAction("FileNew1", "&Установить стандартную конфигурацию", nullptr,
                            "Установить стандартную конфигурацию", QKeySequence(Qt::CTRL | Qt::Key_N), "new");
    m_fileOpen1 = MakeAction("FileOpen1", "&Открыть файл конфигурации...", nullptr, "Открыть файл конфигурации",
                             QKeySequence(Qt::CTRL | Qt::Key_O), "open");
    m_fileSave1 = MakeAction("FileSave1", "&Сохранить текущую конфигурацию в файл...", nullptr,
                             "Сохранить текущую конфигурацию в файл", QKeySequence(Qt::CTRL | Qt::Key_S), "save");
    m_fileExportJson = MakeAction("FileExportJson", "&Экспорт в JSON...", nullptr, nullptr, {});
    m_fileImportJson = MakeAction("FileImportJson", "И&мпорт из JSON...", nullptr, nullptr, {});
    m_fileReport = MakeAction("FileReport", "О&тчёт...", nullptr, nullptr, {});
    m_fileExit1 = MakeAction("FileExit1", "&Закрыть", nullptr, nullptr, {});
    m_programm = MakeAction("Programm", "&Программировать", "Программировать",
                            "Загрузить конфигурацию в контроллер и перезапустить", Qt::Key_F5, "program");
    m_readConf = MakeAction("ReadConf", "&Считать конфигурацию", "Считать", "Считать конфигурацию контроллера",
                            Qt::Key_F6, "read");
    m_compareConf = MakeAction("CompareConf", "Ср&авнить конфигурацию", "Сравнить",
                               "Сравнить текущую конфигурацию с конфигурацией контроллера", Qt::Key_F7, "compare");
    m_reconfigurate = MakeAction("Reconfigurate", "Ре&конфигурировать", "Реконфигурировать",
                                 "Загрузить конфигурацию в контроллер, без перезапуска", Qt::Key_F8, "reconfigure");
    m_reset = MakeAction("Reset", "Перезапус&тить (Системный сброс)", "Перезапустить", "Перезапустить контроллер",
                         Qt::Key_F9, "reset");
    // This action has a shortcut but no icon and is not in the tool bar, so the menu and F10 are
    // its only ways in.
    m_readIMEICode = MakeAction("ReadIMEICode", "Считать &IMEI контроллера в буфер обмена", nullptr, nullptr,
                                Qt::Key_F10);
    m_factoryConfig = MakeAction("FactoryConfig", "&Восстановить заводскую конфигурацию", nullptr, nullptr, {});
    m_comPortConfig = MakeAction("ComPortConfig", "&COM порт...", "COM порт...", "Настройка COM порта", {});
    m_abaut = MakeAction("Abaut", "&О программе...", "О программе...", nullptr, {});
    m_controllerHistory = MakeAction("ControllerHistory", "&История контроллера...", nullptr,
                                     "Открыть конфигурацию, ранее считанную из контроллера или записанную в него", {});
}

// Each optional part is set only when given. A null `iconText` leaves the icon text Qt derives
// from `text`, and a null `hint` sets neither the tool tip nor the status tip.
QAction* WindowActions::MakeAction(const char* name, const char* text, const char* iconText, const char* hint,
                                   const QKeySequence& shortcut, const char* icon)
{
    auto* a = new QAction(U(text), m_window);
    a->setObjectName(QLatin1String(name));
    if (iconText)
        a->setIconText(U(iconText));
    if (hint) {
        a->setToolTip(U(hint));
        a->setStatusTip(U(hint));
    }
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    if (icon)
        a->setIcon(ProgramIcon(icon));
    return a;
}

void WindowActions::DisableDeviceActions()
{
    // This list must stay the same as the one in EnableDeviceActions, since DeviceActionsEnabled
    // reads just one of its members.
    for (QAction* a : {m_programm, m_readConf, m_compareConf, m_factoryConfig, m_reset, m_reconfigurate, m_fileOpen1,
                       m_fileSave1, m_fileNew1, m_comPortConfig})
        a->setEnabled(false);
}

void WindowActions::EnableDeviceActions()
{
    for (QAction* a : {m_programm, m_readConf, m_compareConf, m_factoryConfig, m_reset, m_reconfigurate, m_fileOpen1,
                       m_fileSave1, m_fileNew1, m_comPortConfig})
        a->setEnabled(true);
}

// m_comPortConfig is in the ten-action group but not in SetControllerActionsEnabled's six. Its
// state therefore follows only DisableDeviceActions and EnableDeviceActions, and never the page
// that is shown.
bool WindowActions::DeviceActionsEnabled() const { return m_comPortConfig->isEnabled(); }

void WindowActions::SetControllerActionsEnabled(bool enabled)
{
    // These six are a subset of the ten, so EnableDeviceActions turns them on again whatever this
    // last set.
    for (QAction* a : {m_programm, m_readConf, m_compareConf, m_reconfigurate, m_reset, m_factoryConfig})
        a->setEnabled(enabled);
}

// The order of the addAction calls is the order of the entries. AddLanguageMenu puts its submenu
// under "Настройка", where GiveMnemonics later reaches it as a second level.
void WindowActions::FillMenuBar(QMenuBar* bar, QWidget* window)
{
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = bar->addMenu(U("&Файл"));
    file->setObjectName(QStringLiteral("MenuFile"));
    file->addAction(m_fileNew1);
    file->addAction(m_fileOpen1);
    file->addAction(m_fileSave1);
    file->addAction(m_controllerHistory);
    file->addSeparator();
    file->addAction(m_fileExportJson);
    file->addAction(m_fileImportJson);
    file->addAction(m_fileReport);
    file->addSeparator();
    file->addAction(m_fileExit1);
    QMenu* setup = bar->addMenu(U("&Настройка"));
    setup->setObjectName(QStringLiteral("MenuSetup"));
    setup->addAction(m_comPortConfig);
    AddLanguageMenu(setup, window);
    QMenu* device = bar->addMenu(U("&Контроллер"));
    device->setObjectName(QStringLiteral("MenuController"));
    device->addAction(m_programm);
    device->addAction(m_readConf);
    device->addAction(m_compareConf);
    device->addSeparator();
    device->addAction(m_readIMEICode);
    device->addSeparator();
    device->addAction(m_reconfigurate);
    device->addAction(m_reset);
    device->addAction(m_factoryConfig);
    // The help menu's text is only a sign, with "?" as its mnemonic.
    QMenu* help = bar->addMenu(QStringLiteral("&?"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    help->addAction(m_abaut);
}

// The bar is fixed in place, and its context menu is suppressed, so the user cannot hide it or
// move it.
void WindowActions::FillToolBar(QToolBar* bar)
{
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFixedHeight(33);
    bar->setIconSize(QSize(20, 20));
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    // A non-zero width switches the button to text beside the icon at that fixed width; with 0 the
    // button keeps the default icon-only style. The button's name is "ToolButton" plus the
    // action's name, for example "ToolButtonProgramm".
    auto add = [bar](QAction* a, int width) {
        bar->addAction(a);
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
        button->setObjectName(QStringLiteral("ToolButton") + a->objectName());
        button->setAutoRaise(true);
        if (width) {
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setFixedWidth(width);
        }
    };
    add(m_fileNew1, 0);
    add(m_fileOpen1, 0);
    add(m_fileSave1, 0);
    bar->addSeparator();
    add(m_programm, 150);
    add(m_readConf, 148);
    add(m_compareConf, 148);
    bar->addSeparator();
    add(m_reconfigurate, 148);
    add(m_reset, 148);
}

namespace {

// Marks the first character of `a`'s text that can be a mnemonic no entry in
// `taken` uses; true when one was found.
bool GiveMnemonic(QAction* a, QSet<QString>& taken, bool lettersOnly)
{
    // The caller passes only texts without a mnemonic, so every '&' met here is the first of a
    // "&&" pair and its second character is skipped. For example, with "э" taken, "Экспорт" skips
    // "Э" and becomes "Э&кспорт".
    QString text = a->text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) { // "&&" shows one ampersand
            ++i;
            continue;
        }
        if (text[i].isSpace() || (lettersOnly && !text[i].isLetterOrNumber()))
            continue;
        // Qt returns an empty sequence for a character it will not accept as a mnemonic, so such a
        // character is passed over like a taken one.
        const QString key = QKeySequence::mnemonic(QLatin1Char('&') + text[i]).toString().toLower();
        if (key.isEmpty() || taken.contains(key))
            continue;
        taken << key;
        // The '&' is inserted into the local copy, and only that copy is written back to the
        // action.
        a->setText(text.insert(i, QLatin1Char('&')));
        return true;
    }
    return false;
}

} // namespace

// The list of levels grows while it is walked, so the walk uses an index and not a range-for. Each
// level is copied before its submenus are appended, because appending may reallocate `levels` and
// leave a reference dangling. Menus are visited breadth first: the bar, then its menus, then their
// submenus.
void WindowActions::GiveMnemonics(QMenuBar* bar)
{
    // The menu bar, its menus and their submenus ("Язык").
    QList<QList<QAction*>> levels{bar->actions()};
    for (qsizetype i = 0; i < levels.size(); ++i)
        for (QAction* a : QList<QAction*>(levels[i]))
            if (a->menu())
                levels << a->menu()->actions();
    for (const QList<QAction*>& level : levels) {
        // Each menu has its own set, seeded with the mnemonics its entries already have. An entry
        // without one adds an empty string, which is harmless because GiveMnemonic tests for an
        // empty key before it looks in the set.
        QSet<QString> taken;
        for (const QAction* a : level)
            taken << QKeySequence::mnemonic(a->text()).toString().toLower();
        for (QAction* a : level) {
            // A letter or digit is tried in the first pass; the second pass accepts any character
            // that is not a space. An entry with no usable free character keeps its text
            // unchanged.
            if (a->isSeparator() || !QKeySequence::mnemonic(a->text()).isEmpty())
                continue;
            // A letter or digit first; a sign ("?") where the text has nothing else.
            for (const bool letters : {true, false})
                if (GiveMnemonic(a, taken, letters))
                    break;
        }
    }
}

} // namespace krv
