// The main window: start-up, navigation, page switching, actions and exit,
// with real files in a working directory of each test's own.
#include "ConfigFile.h"
#include "Cp1251.h"
#include "FieldRules.h"
#include "MainWindow.h"
#include "NavigationTree.h"
#include "Pages.h"
#include "Settings.h"
#include "WindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QSet>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace krv;
using namespace krv::test;

namespace {

// NodeOf looks the tree item up by its page index.
QTreeWidgetItem* Node(QTreeWidget* tree, int pageIndex) { return NodeOf(tree, pageIndex); }

} // namespace

// Each test runs in a fresh working directory that init sets up and cleanup tears down. Shown
// returns the panel that EditorArea currently displays.
class MainWindowTest : public QObject, public WindowFixture {
    Q_OBJECT

    QWidget* Shown() const { return W<QStackedWidget>("EditorArea")->currentWidget(); }

private slots:
    void init() { EnterWorkDir(); }
    void cleanup() { TearDown(); }

    // Without any settings or autosave file, the window starts with default values and writes
    // nothing.
    void startsWithoutFiles()
    {
        ShowWindow();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Конфигуратор GSM контроллера KRV614"));
        QCOMPARE(m_window->width(), 925);
        // 554 is the height below the menu bar. Minimum equals maximum, which fixes the window
        // size.
        QCOMPARE(m_window->height() - m_window->menuBar()->height(), 554);
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
        // The store must equal a default-constructed ConfigStore.
        QVERIFY(m_window->Store() == ConfigStore());
        QCOMPARE(m_window->StatusPanelText(StatusPanel::File), QStringLiteral("default.cnt"));
        QCOMPARE(m_window->Port().PortName(), QStringLiteral("COM1"));
        QVERIFY(!m_window->Port().IsOpen());
        QCOMPARE(m_window->ShownPage(), 0);
        QCOMPARE(Shown()->objectName(), QStringLiteral("Panel10"));
        QCOMPARE(W<QLabel>("Label30")->text(), QStringLiteral("GSM контроллер KRV614"));
        // The program directory is the working directory with a trailing slash.
        QCOMPARE(m_window->ProgramDirectory(), m_dir->Path() + QLatin1Char('/'));
        // Nothing written at start.
        QVERIFY(!QFile::exists(m_dir->Path(QStringLiteral("default.cnt"))));
        QVERIFY(!QFile::exists(m_dir->Path(QStringLiteral("KRVConfig.cfg"))));

        auto* bar = W<QStatusBar>("StatusBar1");
        // The four status panels are measured in order, from StatusBar1Panel0 to StatusBar1Panel3.
        const int widths[] = {500, 60, 100, 250};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("StatusBar1Panel%1").arg(i))->width(), widths[i]);
        QCOMPARE(W<QToolBar>("ToolBar1")->height(), 33);
        QCOMPARE(W<QTreeWidget>("TreeView1")->width(), 209);
    }

    void startsWithFiles()
    {
        // A settings file naming a published port, and an autosave with an edit in it.
        FakePort port(m_dir->PortFolder(), QStringLiteral("COMSIM"));
        // The settings name a port that FakePort publishes, so the name is kept and shown in the
        // port panel.
        QVERIFY(WriteSettings(m_dir->Path().toStdString(), "COMSIM"));
        ConfigStore saved;
        // Writes "abcd" into bytes 43 to 51 and 12 into byte 2840. Page 1 later shows them in
        // MaskEditPassword and EditReqPeriodH. SaveConfigFile returns 0 on success.
        EncodeText(std::span(saved.MainImage).subspan(43, 9), "abcd");
        saved.MainImage[2840] = 12;
        QCOMPARE(SaveConfigFile(saved, "default.cnt"), 0);
        ShowWindow();
        QVERIFY(m_window->Store() == saved);
        QCOMPARE(m_window->Port().PortName(), QStringLiteral("COMSIM"));
        QCOMPARE(m_window->StatusPanelText(StatusPanel::Port), QStringLiteral("COMSIM"));
        QCOMPARE(m_window->StatusPanelText(StatusPanel::File), QStringLiteral("default.cnt"));
        // A known port is named but still not opened at start.
        QVERIFY(!m_window->Port().IsOpen());
        // Page 1's controls show the store only after the page has been decoded on selection.
        Select(1);
        QCOMPARE(W<QLineEdit>("MaskEditPassword")->text(), QStringLiteral("abcd"));
        QCOMPARE(W<QLineEdit>("EditReqPeriodH")->text(), QStringLiteral("12"));
    }

    // Damaged files give the defaults, "COM1" and "NC" without a message.
    void startsWithDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("autosave");
        const QByteArray good = QByteArray::fromStdString(SettingsFileBytes("COMX"));
        // Row one has settings cut to 20 bytes and an autosave holding only its header.
        QTest::newRow("short settings, short autosave")
            << good.left(20) << QByteArray("[KRVControllerConfiguration_v01.02]");
        // Row two's old-version header is 35 bytes; with 5293 zero bytes it makes 5328, the length
        // of a saved file, so only the version differs.
        QTest::newRow("name without C, O, M; old version")
            << QByteArray::fromStdString(SettingsFileBytes("USB0"))
            << QByteArray("[KRVControllerConfiguration_v01.00]") + QByteArray(5293, '\0');
        // Row three's unknown name still starts with COM and is kept, but the port panel shows
        // "NC". The autosave is the right size, but filled with 'x'.
        QTest::newRow("unknown port; foreign file")
            << QByteArray::fromStdString(SettingsFileBytes("COMNONE")) << QByteArray(5328, 'x');
    }
    void startsWithDamagedFiles()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, autosave);
        QFile s(m_dir->Path(QStringLiteral("KRVConfig.cfg")));
        // Both files are written out in full before the window starts; ModalAnswers records any
        // modal message.
        QVERIFY(s.open(QIODevice::WriteOnly) && s.write(settings) == settings.size());
        s.close();
        QFile a(m_dir->Path(QStringLiteral("default.cnt")));
        QVERIFY(a.open(QIODevice::WriteOnly) && a.write(autosave) == autosave.size());
        a.close();
        ModalAnswers answers;
        ShowWindow();
        QVERIFY(m_window->Store() == ConfigStore());
        // Only the "unknown" row keeps its port name; the other rows fall back to COM1.
        const QString expectedPort = QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("unknown"))
                                         ? QStringLiteral("COMNONE")
                                         : QStringLiteral("COM1");
        QCOMPARE(m_window->Port().PortName(), expectedPort);
        if (expectedPort == QLatin1String("COMNONE"))
            QCOMPARE(m_window->StatusPanelText(StatusPanel::Port), QStringLiteral("NC"));
        QCOMPARE(m_window->StatusPanelText(StatusPanel::File), QStringLiteral("default.cnt"));
        // Queued events are let through so that a deferred message would show up before the check.
        QCoreApplication::processEvents();
        QCOMPARE(answers.Unexpected(), QStringList());
    }

    void treeHasTheNodesAlwaysExpanded()
    {
        ShowWindow();
        auto* tree = W<QTreeWidget>("TreeView1");
        // With an indentation of 19, items that cannot be expanded and no editing, the tree is
        // fixed and open.
        QCOMPARE(tree->indentation(), 19);
        QVERIFY(!tree->itemsExpandable());
        QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
        int count = 0;
        // UserRole holds each node's position in pre-order, 0 to 43, and every node that has
        // children is open.
        for (QTreeWidgetItemIterator it(tree); *it; ++it, ++count) {
            QCOMPARE((*it)->data(0, Qt::UserRole).toInt(), count);
            if ((*it)->childCount())
                QVERIFY((*it)->isExpanded());
        }
        QCOMPARE(count, 44);
        // Parents as the levels of the node text give them.
        const struct {
            int node, parent;
        } parents[] = {{1, 0},  {2, 1},   {9, 1},  {10, 0},  {16, 0}, {24, 16},
                       {25, 0}, {33, 25}, {34, 0}, {42, 34}, {43, 0}};
        for (const auto& p : parents)
            QCOMPARE(Node(tree, p.node)->parent(), Node(tree, p.parent));
        QCOMPARE(Node(tree, 33)->text(0), QStringLiteral("Сценарии управления"));
        QCOMPARE(Node(tree, 11)->text(0), QStringLiteral("Питание, температура, индикация, контроль вскрытия"));
        // A node text the tree cuts shows whole as a tooltip; a short one has none.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QCOMPARE(CutTextTip(tree, Node(tree, 11)), Node(tree, 11)->text(0));
        QCOMPARE(CutTextTip(tree, Node(tree, 2)), QString());
    }

    // Each node shows its panel with the node text in the header label.
    void everyNodeShowsItsPanel()
    {
        ShowWindow();
        // Nodes in a range share one panel, whose header label takes the text of the selected
        // node. Panel7 has no such label; its fixed caption is checked after the loop.
        const struct {
            int first, last;
            const char* panel;
            const char* header;
        } pages[] = {{0, 0, "Panel10", "Label30"},         {1, 1, "Panel1", "Label15"},
                     {2, 9, "Panel5", "Label74"},          {10, 10, "Panel2", "Label5"},
                     {11, 11, "Panel3", "Label23"},        {12, 15, "PanelPerimeters", "Label163"},
                     {16, 16, "Panel7", nullptr},          {17, 24, "Panel6", "Label10"},
                     {25, 25, "Panel8", "Label1"},         {26, 32, "Panel9", "Label6"},
                     {33, 33, "Panel12", "Label79"},       {34, 34, "PanelProfileMain", "Label66"},
                     {35, 42, "PanelProfile", "Label221"}, {43, 43, "Panel11", "Label86"}};
        auto* tree = W<QTreeWidget>("TreeView1");
        for (const auto& p : pages)
            for (int n = p.last; n >= p.first; --n) {
                Select(n);
                QCOMPARE(m_window->ShownPage(), n);
                QCOMPARE(Shown()->objectName(), QLatin1String(p.panel));
                if (p.header)
                    QCOMPARE(Shown()->findChild<QLabel*>(QLatin1String(p.header))->text(), Node(tree, n)->text(0));
            }
        QCOMPARE(W<QLabel>("Panel7Caption")->text(), QStringLiteral("Входы - общие параметры"));
    }

    // Which page is encoded on leaving and decoded on entering.
    void pageSwitchRules()
    {
        // Pages 0 and 25 are never encoded or decoded; every other page is decoded on entry and
        // encoded on exit.
        ShowWindow();
        QList<QString> calls;
        connect(&m_window->Pages(), &TPages::PageEncoded, this, [&](int n) { calls << QStringLiteral("E%1").arg(n); });
        connect(&m_window->Pages(), &TPages::PageDecoded, this, [&](int n) { calls << QStringLiteral("D%1").arg(n); });
        const QStringList six = {"Programm", "ReadConf", "CompareConf", "Reconfigurate", "Reset", "FactoryConfig"};
        // True when all six device actions are in the state asked for, while FileOpen1 and
        // ComPortConfig stay enabled.
        auto sixEnabled = [&](bool on) {
            for (const QString& a : six)
                if (W<QAction>(a.toLatin1().constData())->isEnabled() != on)
                    return false;
            return W<QAction>("FileOpen1")->isEnabled() && W<QAction>("ComPortConfig")->isEnabled();
        };
        const int route[] = {25, 1, 25, 0, 43, 25, 43, 3, 34, 0};
        for (int n : route)
            Select(n);
        const QStringList expected = {// 0 -> 25: nothing; 25 -> 1: decode 1; 1 -> 25: encode 1
                                      "D1", "E1",
                                      // 25 -> 0 nothing; 0 -> 43; 43 -> 25
                                      "D43", "E43",
                                      // 25 -> 43 -> 3 -> 34 -> 0
                                      "D43", "E43", "D3", "E3", "D34", "E34"};
        QCOMPARE(calls, expected);
        // Page 43 disables the six actions, and leaving it for page 25 enables them again.
        Select(43);
        QVERIFY(sixEnabled(false));
        Select(25);
        QVERIFY(sixEnabled(true));

        // Leaving a page stores what its controls show; entering the outputs
        // node leaves the store alone.
        Select(1);
        // The password typed on page 1 reaches bytes 43 to 51 of the store only when page 1 is
        // left.
        W<QLineEdit>("MaskEditPassword")->setText(QStringLiteral("qwerty"));
        Select(25);
        QCOMPARE(FromCp1251(FieldText(std::span(m_window->Store().MainImage).subspan(43, 9))),
                 QStringLiteral("qwerty"));
        // Going to node 0 and back to node 25 must leave the store byte for byte unchanged.
        const ConfigStore before = m_window->Store();
        Select(0);
        Select(25);
        QVERIFY(m_window->Store() == before);
    }

    // Who hears that a page was encoded or decoded finds the store and the
    // controls already done: the monitor takes the administrator password
    // for its logins from the store at that moment.
    void pageSignalsFollowTheTransfer()
    {
        ShowWindow();
        int page = -1;
        // Looks for the first page that contains MaskEditSysPassword and stops the loop there.
        for (int n = 0; n < kNodeCount && page < 0; ++n) {
            Select(n);
            if (Shown()->findChild<QLineEdit*>(QStringLiteral("MaskEditSysPassword")))
                page = n;
        }
        QVERIFY(page > 0);
        Select(page);
        // The check box is ticked first, then "4321" is typed over the whole edit.
        W<QCheckBox>("CheckBoxSysPassword")->setChecked(true);
        auto* edit = W<QLineEdit>("MaskEditSysPassword");
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("4321"));
        QStringList seen;
        // The handlers are connected after typing, so they record only the leave and enter below.
        connect(&m_window->Pages(), &TPages::PageEncoded, this,
                [&] { seen << FromCp1251(FieldText(AdminPasswordField(m_window->Store().MainImage))); });
        connect(&m_window->Pages(), &TPages::PageDecoded, this, [&] { seen << edit->text(); });
        // Leaving the page encodes it: by the time PageEncoded fires, the store already holds
        // "4321".
        Select(kRootPage);
        // The store is changed directly while no page holds it. On re-entry the decoded edit must
        // already show "9" when PageDecoded fires.
        m_window->Store().MainImage[20] = '9';
        m_window->Store().MainImage[21] = 0;
        Select(page);
        QCOMPARE(seen, (QStringList{QStringLiteral("4321"), QStringLiteral("9")}));
    }

    void actionsAsTabled()
    {
        ShowWindow();
        struct Row {
            const char* name;
            const char* text;     // menu text
            const char* iconText; // tool button caption, nullptr: not on the tool bar with text
            const char* hint;
            QKeySequence key;
        };
        const Row rows[] = {
            {"FileNew1", "Установить стандартную конфигурацию", nullptr, "Установить стандартную конфигурацию",
             QKeySequence(QStringLiteral("Ctrl+N"))},
            {"FileOpen1", "Открыть файл конфигурации...", nullptr, "Открыть файл конфигурации",
             QKeySequence(QStringLiteral("Ctrl+O"))},
            {"FileSave1", "Сохранить текущую конфигурацию в файл...", nullptr, "Сохранить текущую конфигурацию в файл",
             QKeySequence(QStringLiteral("Ctrl+S"))},
            {"Programm", "Программировать", "Программировать", "Загрузить конфигурацию в контроллер и перезапустить",
             Qt::Key_F5},
            {"ReadConf", "Считать конфигурацию", "Считать", "Считать конфигурацию контроллера", Qt::Key_F6},
            {"CompareConf", "Сравнить конфигурацию", "Сравнить",
             "Сравнить текущую конфигурацию с конфигурацией контроллера", Qt::Key_F7},
            {"Reconfigurate", "Реконфигурировать", "Реконфигурировать",
             "Загрузить конфигурацию в контроллер, без перезапуска", Qt::Key_F8},
            {"Reset", "Перезапустить (Системный сброс)", "Перезапустить", "Перезапустить контроллер", Qt::Key_F9},
            {"ReadIMEICode", "Считать IMEI контроллера в буфер обмена", nullptr, nullptr, Qt::Key_F10},
            {"FactoryConfig", "Восстановить заводскую конфигурацию", nullptr, nullptr, {}},
            {"ComPortConfig", "COM порт...", nullptr, "Настройка COM порта", {}},
            {"Abaut", "О программе...", nullptr, nullptr, {}},
        };
        // Menu texts with their mnemonic marks taken out.
        auto shown = [](QString text) { return text.remove(QLatin1Char('&')); };
        // Checks each action's menu text without & marks. For actions that have an icon text, it
        // also checks the matching "ToolButton" + name button's caption and width: 150 for
        // Programm and 148 for the rest.
        for (const Row& r : rows) {
            auto* a = W<QAction>(r.name);
            QCOMPARE(shown(a->text()), QString::fromUtf8(r.text));
            if (r.iconText) {
                QCOMPARE(a->iconText(), QString::fromUtf8(r.iconText));
                auto* b = W<QToolButton>(QByteArray("ToolButton").append(r.name).constData());
                QCOMPARE(b->text(), QString::fromUtf8(r.iconText));
                QCOMPARE(b->width(), QByteArray(r.name) == "Programm" ? 150 : 148);
            }
            if (r.hint)
                QCOMPARE(a->toolTip(), QString::fromUtf8(r.hint));
            // Rows with no key expect an empty shortcut.
            QCOMPARE(a->shortcut(), r.key);
        }
        // The menus in order.
        QStringList menus;
        for (QAction* m : m_window->menuBar()->actions())
            menus << shown(m->text());
        QCOMPARE(menus, (QStringList{"Файл", "Правка", "Настройка", "Контроллер", "?"}));
        // Every menu and menu item has a mnemonic of its own within its menu.
        for (const QStringList& keys : MenuMnemonics(m_window->menuBar())) {
            QVERIFY2(!keys.contains(QString()), qPrintable(keys.join(' ')));
            QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        }
        // Ctrl+F is find's.
        for (QAction* a : m_window->findChildren<QAction*>())
            QVERIFY(a->shortcut() != QKeySequence(QStringLiteral("Ctrl+F")) ||
                    a->objectName() == QLatin1String("EditFind"));
        QStringList tools;
        // The tool bar order is compared with each separator written as "|".
        for (QAction* a : W<QToolBar>("ToolBar1")->actions())
            tools << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        QCOMPARE(tools, (QStringList{"FileNew1", "FileOpen1", "FileSave1", "|", "Programm", "ReadConf", "CompareConf",
                                     "|", "Reconfigurate", "Reset"}));

        // Exactly the ten actions follow Disable/EnableDeviceActions.
        const QStringList ten = {"Programm",      "ReadConf",  "CompareConf", "FactoryConfig", "Reset",
                                 "Reconfigurate", "FileOpen1", "FileSave1",   "FileNew1",      "ComPortConfig"};
        // After Disable, exactly the ten actions are off, while ReadIMEICode and Abaut stay on.
        m_window->DisableDeviceActions();
        for (const Row& r : rows)
            QCOMPARE(W<QAction>(r.name)->isEnabled(), !ten.contains(QLatin1String(r.name)));
        // Enable turns all twelve listed actions back on.
        m_window->EnableDeviceActions();
        for (const Row& r : rows)
            QVERIFY(W<QAction>(r.name)->isEnabled());
    }

    // The one-shot timer enables the actions 500 ms after the window was made.
    void timer2EnablesOnce()
    {
        ShowWindow();
        auto* timer = W<QTimer>("Timer2");
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 500);
        // Actions disabled straight after start are turned on again by Timer2 within 3 s.
        m_window->DisableDeviceActions();
        QTRY_VERIFY_WITH_TIMEOUT(W<QAction>("ComPortConfig")->isEnabled(), 3000);
        QVERIFY(!timer->isActive());
        // Once the timer has fired, 700 ms is longer than its 500 ms interval, yet nothing turns
        // the actions on again.
        m_window->DisableDeviceActions();
        QTest::qWait(700);
        QVERIFY(!W<QAction>("ComPortConfig")->isEnabled());
    }

    void closeRefusedWhileActionsDisabled()
    {
        ShowWindow();
        // Waiting for Timer2 first stops it from enabling the actions in the middle of this test.
        QTRY_VERIFY_WITH_TIMEOUT(!W<QTimer>("Timer2")->isActive(), 3000);
        Select(1);
        // The 77 is typed on page 1 but not yet encoded into the store.
        W<QLineEdit>("EditReqPeriodH")->setText(QStringLiteral("77"));
        m_window->DisableDeviceActions();
        // Close is refused while the actions are disabled, and neither file is written.
        QVERIFY(!m_window->close());
        QVERIFY(m_window->isVisible());
        QVERIFY(!QFile::exists(m_dir->Path(QStringLiteral("default.cnt"))));
        QVERIFY(!QFile::exists(m_dir->Path(QStringLiteral("KRVConfig.cfg"))));
        m_window->EnableDeviceActions();
        // Close writes the settings, encodes the shown page so the 77 reaches byte 2840, then
        // writes the 5328-byte autosave.
        QVERIFY(m_window->close());

        // Exit: settings, then the shown page encoded, then the autosave.
        QCOMPARE(ReadAll(m_dir->Path(QStringLiteral("KRVConfig.cfg"))),
                 QByteArray::fromStdString(SettingsFileBytes("COM1")));
        const QByteArray saved = ReadAll(m_dir->Path(QStringLiteral("default.cnt")));
        QCOMPARE(saved.size(), 5328);
        ConfigStore loaded;
        QCOMPARE(LoadConfigFile(loaded, "default.cnt"), 0);
        QCOMPARE(int(loaded.MainImage[2840]), 77);
        QVERIFY(loaded.MainImage == m_window->Store().MainImage);
    }

    // The file menu's "Закрыть" closes like the close box.
    void closeMenuItemCloses()
    {
        ShowWindow();
        // Unlike the close-box test above, nothing is disabled here, so the window closes at once
        // and autosaves.
        W<QAction>("FileExit1")->trigger();
        QVERIFY(!m_window->isVisible());
        QVERIFY(QFile::exists(m_dir->Path(QStringLiteral("default.cnt"))));
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
