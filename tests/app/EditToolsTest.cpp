// Find, the change marks and the undo history on the real window: fields
// found by caption, control name and value in both languages and opened (a
// plain control, a grid cell, a hidden control), Escape back to where the
// user was; marks against the factory configuration, an opened file and a
// read from the simulator; undo and redo across two pages back to the opened
// image byte for byte, and typing into one field as one step.
#include "Captions.h"
#include "ChangeMarks.h"
#include "Codecs.h"
#include "ConfigFile.h"
#include "EditHistory.h"
#include "EditTools.h"
#include "FindPanel.h"
#include "MainWindow.h"
#include "NavigationTree.h"
#include "PageTable.h"
#include "Pages.h"
#include "Settings.h"
#include "Simulator.h"
#include "WindowFixture.h"
#include "WindowHost.h"
#include "widgets/CellGrid.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>

using namespace krv;
using namespace krv::test;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Key presses carrying `text`, one character each (keyClicks knows Latin keys only).
void KeyText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x80)
            QTest::keyClicks(w, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

const int kPerimeter1 = PageOf(PageGroup::Perimeter, 0);
const int kPower = PageOf(PageGroup::Power);
const int kClock = PageOf(PageGroup::Clock);
const int kCommon = PageOf(PageGroup::ConnectionsCommon);

} // namespace

class EditToolsTest : public QObject, public WindowFixture {
    Q_OBJECT

    void Start(const QByteArray& lng = {})
    {
        if (!lng.isEmpty()) {
            QFile f(m_dir->Path(QStringLiteral("lng.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(lng);
        }
        ShowWindow();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    FindPanel& Find() { return m_window->Edits().Find(); }
    ChangeMarks& Marks() { return m_window->Edits().Marks(); }
    QUndoStack& Steps() { return m_window->Edits().History().Stack(); }
    // Lets the window record what the events did.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Types into a control of the shown page, one key at a time, as a user does.
    void Type(QWidget* w, const QString& text, bool replace = true)
    {
        // A dialog may have had the activation.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
        if (replace) {
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(w, Qt::Key_Delete);
            Settle();
        }
        for (const QChar c : text) {
            KeyText(w, QString(c));
            Settle();
        }
    }
    void Click(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        Settle();
    }
    // Edits made before are thrown away when the window asks about them.
    void DiscardEdits(ModalAnswers& answers)
    {
        if (m_window->HasUnsavedEdits())
            answers.Then([](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                QVERIFY(box);
                box->button(QMessageBox::Discard)->click();
            });
    }
    // Opens `path` through "Открыть файл конфигурации...".
    void Open(const QString& path)
    {
        ModalAnswers answers;
        DiscardEdits(answers);
        answers.Then([path](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
            static_cast<QDialog*>(d)->accept();
        });
        W<QAction>("FileOpen1")->trigger();
        QCOMPARE(answers.Pending(), 0);
        QCOMPARE(answers.Unexpected(), QStringList());
        QCOMPARE(m_window->StatusPanelText(StatusPanel::File), path);
    }
    // A configuration file whose perimeter 1 is called `name`.
    QString FileWithPerimeterName(const QString& name)
    {
        ConfigStore store;
        const CatalogueField* f = FieldOfControl(BlockId::MainImage, kPerimeter1, "ComboBoxPerimetrName");
        ShownValue v = ShownValue::Text(name);
        EncodeShown(*f, v, store.MainImage);
        const QString path = m_dir->Path(QStringLiteral("perimeter.cnt"));
        if (SaveConfigFile(store, path.toStdString()) != 0)
            qFatal("cannot save %s", qPrintable(path));
        return path;
    }

private slots:
    void init() { EnterWorkDir(); }
    void cleanup() { TearDown(); }

    // A field found by caption, control name or value opens on its page with
    // its control (or grid cell) focused and framed; a hidden control opens
    // its page only. The values are the store's, also for edits made by code.
    void findOpensFields_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("line");  // the first line listed starts so
        QTest::addColumn<QString>("focus"); // the control focused, "grid:row:column" a cell; "" none
        QTest::newRow("caption") << U("название периметра") << kPerimeter1 << U("Периметр 1 / Название периметра: ")
                                 << U("ComboBoxPerimetrName");
        QTest::newRow("caption word, any case")
            << U("ЦЕНТРА") << kCommon << U("Общие параметры соединений / Номер телефона SMS центра: ")
            << U("MaskEditSMSCA");
        QTest::newRow("value") << U("79991234567") << kCommon
                               << U("Общие параметры соединений / Номер телефона SMS центра: +79991234567")
                               << U("MaskEditSMSCA");
        QTest::newRow("scheduler cell by control")
            << U("stringgrid3[2].пн") << kClock << U("Часы, планировщик задач / Задача 2: Пн: нет")
            << U("StringGrid3:2:3");
        QTest::newRow("key table cell") << U("ключ 5: имя") << kPerimeter1
                                        << U("Периметр 1 / Ключ 5: Имя пользователя: ")
                                        << U("StringGridPerimTouch:5:2");
        QTest::newRow("scenario step") << U("сценарий № 3: шаг 2") << PageOf(PageGroup::Scenarios)
                                       << U("Сценарии управления / Сценарий № 3: шаг 2: ") << U("StringGrid2:3:5");
        QTest::newRow("hidden control") << U("CheckBoxTamperInversion") << kPower
                                        << U("Питание, температура, индикация, контроль вскрытия / Инверсия: нет")
                                        << QString();
    }
    void findOpensFields()
    {
        QFETCH(QString, query);
        QFETCH(int, page);
        QFETCH(QString, line);
        QFETCH(QString, focus);
        Start();
        ConfigStore& store = m_window->Store();
        const CatalogueField* sms = FieldOfControl(BlockId::MainImage, kCommon, "MaskEditSMSCA");
        ShownValue v = ShownValue::Text(QStringLiteral("+79991234567"));
        EncodeShown(*sms, v, store.MainImage);

        const QStringList lines = Find().Search(query);
        QVERIFY2(!lines.isEmpty() && lines.first().startsWith(line), qPrintable(lines.value(0)));
        QVERIFY(Find().Matches()->isVisible());
        QVERIFY(Find().Open(0));
        QCOMPARE(m_window->ShownPage(), page);
        QVERIFY(!Find().Matches()->isVisible());
        QWidget* focused = QApplication::focusWidget();
        if (focus.isEmpty()) {
            QVERIFY(!W<QWidget>("CheckBoxTamperInversion")->isVisible());
            QVERIFY(focused != W<QWidget>("CheckBoxTamperInversion"));
        } else if (focus.count(QLatin1Char(':')) == 2) {
            // grid:row:column; the cell's own control has the focus where it has one.
            const QStringList cell = focus.split(QLatin1Char(':'));
            auto* grid = W<TCellGrid>(qPrintable(cell[0]));
            QCOMPARE(grid->CurrentRow(), cell[1].toInt());
            QCOMPARE(grid->CurrentCol(), cell[2].toInt());
            QWidget* control = grid->CellControl(cell[1].toInt(), cell[2].toInt());
            QCOMPARE(focused, control ? control : static_cast<QWidget*>(grid));
        } else {
            QVERIFY(focused == W<QWidget>(qPrintable(focus)) || W<QWidget>(qPrintable(focus))->isAncestorOf(focused));
            QVERIFY(m_window->findChild<QWidget*>(QStringLiteral("FieldHighlight")));
        }
    }

    // Escape from the search field: back to the page and control the user
    // was at, wherever the list had led. Enter opens the first match.
    void escapeReturnsAndEnterOpens()
    {
        Start();
        m_window->SelectPage(kPower);
        QWidget* box = W<QWidget>("CheckBoxTamperEnable");
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        W<QAction>("EditFind")->trigger();
        QLineEdit* field = Find().SearchField();
        QTRY_VERIFY(field->hasFocus());
        KeyText(field, U("название периметра"));
        QVERIFY(Find().Matches()->isVisible());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(m_window->ShownPage(), kPerimeter1);

        // A new search from here, left with Escape.
        W<QAction>("EditFind")->trigger();
        QTRY_VERIFY(field->hasFocus());
        KeyText(field, U("инверсия"));
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(m_window->ShownPage(), kPerimeter1);
        QVERIFY(!Find().Matches()->isVisible());
        QCOMPARE(QApplication::focusWidget(), W<QLineEdit>("ComboBoxPerimetrName"));
    }

    // With the English language file: captions and page names as the window
    // shows them; control names as ever.
    void findInEnglish()
    {
        QFile english(QStringLiteral(KRV_ENGLISH_LNG));
        QVERIFY(english.open(QIODevice::ReadOnly));
        Start(english.readAll());
        QCOMPARE(NodeOf(W<QTreeWidget>("TreeView1"), kPerimeter1)->text(0), QStringLiteral("Perimeter 1"));
        QStringList lines = Find().Search(QStringLiteral("perimeter name"));
        QVERIFY2(!lines.isEmpty() && lines.first().startsWith(QStringLiteral("Perimeter 1 / Perimeter name: ")),
                 qPrintable(lines.value(0)));
        QVERIFY(Find().Search(U("название периметра")).isEmpty());
        lines = Find().Search(QStringLiteral("CheckBoxTamperInversion"));
        QCOMPARE(lines.size(), 1);
        QVERIFY(Find().Open(0));
        QCOMPARE(m_window->ShownPage(), kPower);
    }

    // Marks against the factory configuration (no file), an opened file and
    // the factory configuration chosen over it; the list of differences.
    void marksFollowTheReference()
    {
        Start();
        QCOMPARE(Marks().Source(), ChangeMarks::Reference::Factory);
        QVERIFY(Marks().Changed().empty());
        m_window->SelectPage(kPerimeter1);
        auto* name = W<QLineEdit>("ComboBoxPerimetrName");
        Type(name, U("Офис"));
        const CatalogueField* field = FieldOfControl(BlockId::MainImage, kPerimeter1, "ComboBoxPerimetrName");
        QCOMPARE(Marks().Changed(), std::vector<const CatalogueField*>{field});
        QVERIFY(Marks().NodeMarked(kPerimeter1));
        QVERIFY(!Marks().NodeMarked(kPerimeter1 + 1));
        QVERIFY(NodeOf(W<QTreeWidget>("TreeView1"), kPerimeter1)->font(0).bold());
        const std::vector<QRect> marks = Marks().MarkRects();
        QCOMPARE(marks.size(), std::size_t(1));
        QCOMPARE(marks.front().topLeft(), name->mapTo(m_window->Pages().PanelFor(kPerimeter1), QPoint(0, 0)));
        const QStringList lines = m_window->Edits().ChangeLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(U("Периметр 1 / Название периметра: ")) &&
                     lines.first().endsWith(U(" -> Офис")),
                 qPrintable(lines.first()));
        // Another page shows none of it.
        m_window->SelectPage(kPower);
        QVERIFY(Marks().MarkRects().empty());

        // An opened file is the reference: nothing differs until edited.
        Open(FileWithPerimeterName(U("Склад")));
        QCOMPARE(Marks().Source(), ChangeMarks::Reference::File);
        QVERIFY(Marks().Changed().empty());
        QVERIFY(!NodeOf(W<QTreeWidget>("TreeView1"), kPerimeter1)->font(0).bold());
        W<QAction>("EditMarkFactory")->trigger();
        QCOMPARE(Marks().Source(), ChangeMarks::Reference::Factory);
        QCOMPARE(Marks().Changed(), std::vector<const CatalogueField*>{field});
        W<QAction>("EditMarkFactory")->trigger();
        QVERIFY(Marks().Changed().empty());
        // A new configuration drops the file: the factory configuration again.
        m_window->SelectPage(kPerimeter1);
        Type(name, U("Цех"));
        QCOMPARE(Marks().Changed().size(), std::size_t(1));
        {
            ModalAnswers answers;
            DiscardEdits(answers);
            W<QAction>("FileNew1")->trigger();
            QCOMPARE(answers.Unexpected(), QStringList());
        }
        QCOMPARE(Marks().Source(), ChangeMarks::Reference::Factory);
        QVERIFY(Marks().Changed().empty());
        QCOMPARE(Steps().count(), 0);
    }

    // A read from the controller (the simulator on a pseudo-terminal) makes
    // its image the reference and starts a fresh history.
    void readMakesTheControllerTheReference()
    {
        StartSim();
        if (QTest::currentTestFailed())
            return;
        MainImageBytes image = FactoryMainImage();
        const CatalogueField* field = FieldOfControl(BlockId::MainImage, kPerimeter1, "ComboBoxPerimetrName");
        ShownValue v = ShownValue::Text(U("Контроллер"));
        EncodeShown(*field, v, image);
        m_sim->SetArea(1, {image.begin(), image.end()});
        QVERIFY(WriteSettings(m_dir->Path().toStdString(), "COMSIM"));
        Start();
        m_window->Host().SetMonitoring([] {}, [] {});
        QTRY_VERIFY(!m_window->Timer2Armed());

        m_window->SelectPage(kPerimeter1);
        Type(W<QLineEdit>("ComboBoxPerimetrName"), U("Офис"));
        QCOMPARE(Steps().count(), 1);
        W<QAction>("ReadConf")->trigger();
        QVERIFY(m_window->Store().MainImage == image);
        QCOMPARE(Marks().Source(), ChangeMarks::Reference::Controller);
        QVERIFY(Marks().Changed().empty());
        QCOMPARE(Steps().count(), 0);
        QVERIFY(!W<QAction>("EditUndo")->isEnabled());

        m_window->SelectPage(kPerimeter1);
        Type(W<QLineEdit>("ComboBoxPerimetrName"), U("Склад"));
        QCOMPARE(Marks().Changed(), std::vector<const CatalogueField*>{field});
        QVERIFY(Marks().NodeMarked(kPerimeter1));
    }

    // Two edits on two pages taken back to the opened image byte for byte,
    // each undo showing its page, then repeated; Ctrl+Z works from inside an edit.
    void undoAndRedoAcrossPages()
    {
        Start();
        Open(FileWithPerimeterName(U("Склад")));
        const MainImageBytes opened = m_window->Store().MainImage;

        m_window->SelectPage(kPerimeter1);
        Type(W<QLineEdit>("ComboBoxPerimetrName"), U("Офис"));
        m_window->SelectPage(kCommon);
        const bool ackOpened = W<QCheckBox>("CheckBoxACK")->isChecked();
        Click(W<QCheckBox>("CheckBoxACK"));
        const MainImageBytes edited = m_window->Store().MainImage;
        QVERIFY(edited != opened);
        QCOMPARE(Steps().count(), 2);
        // A long step name is cut in the menu and whole in the item's tip.
        QCOMPARE(W<QAction>("EditUndo")->toolTip(),
                 U("Отменить: Общие параметры соединений / Всегда подтверждать выполнение SMS команды"));
        QVERIFY(W<QAction>("EditUndo")->text().startsWith(U("&Отменить: Общие")));
        QVERIFY(W<QAction>("EditUndo")->text().contains(QChar(0x2026)));

        W<QAction>("EditUndo")->trigger();
        QCOMPARE(m_window->ShownPage(), kCommon);
        QCOMPARE(W<QAction>("EditUndo")->text(), U("&Отменить: Периметр 1 / Название периметра"));
        QCOMPARE(W<QAction>("EditRedo")->toolTip(),
                 U("Повторить: Общие параметры соединений / Всегда подтверждать выполнение SMS команды"));
        // Ctrl+Z typed in an edit of the page is the window's undo.
        QLineEdit* sms = W<QLineEdit>("MaskEditSMSCA");
        sms->setFocus();
        QTRY_VERIFY(sms->hasFocus());
        QTest::keyClick(sms, Qt::Key_Z, Qt::ControlModifier);
        Settle();
        QCOMPARE(m_window->ShownPage(), kPerimeter1);
        QCOMPARE(W<QLineEdit>("ComboBoxPerimetrName")->text(), U("Склад"));
        QVERIFY(m_window->Store().MainImage == opened);
        QVERIFY(!W<QAction>("EditUndo")->isEnabled());

        W<QAction>("EditRedo")->trigger();
        QCOMPARE(W<QLineEdit>("ComboBoxPerimetrName")->text(), U("Офис"));
        W<QAction>("EditRedo")->trigger();
        QCOMPARE(m_window->ShownPage(), kCommon);
        QCOMPARE(W<QCheckBox>("CheckBoxACK")->isChecked(), !ackOpened);
        QVERIFY(m_window->Store().MainImage == edited);
        QVERIFY(!W<QAction>("EditRedo")->isEnabled());
    }

    // An item chosen in a list's drop-down is a step at once, named by the list's caption.
    void choiceInADropDownIsAStep()
    {
        Start();
        m_window->SelectPage(kCommon);
        auto* box = W<QComboBox>("ComboBoxOutdatedMsgTime");
        const int before = box->currentIndex();
        box->setFocus();
        box->showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        auto* view = popup->findChild<QAbstractItemView*>();
        QVERIFY(view);
        QTest::keyClick(view, before > 0 ? Qt::Key_Up : Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        Settle();
        QVERIFY(box->currentIndex() != before);
        QCOMPARE(Steps().count(), 1);
        QVERIFY2(W<QAction>("EditUndo")->toolTip().contains(U("SMS команды полученные позднее")),
                 qPrintable(W<QAction>("EditUndo")->toolTip()));
        W<QAction>("EditUndo")->trigger();
        QCOMPARE(box->currentIndex(), before);
    }

    // Typing into one field is one step; another field, or the same one
    // entered again, starts the next; typed back to the start, no step is left.
    void typingIsOneStep()
    {
        Start();
        m_window->SelectPage(kPerimeter1);
        auto* name = W<QLineEdit>("ComboBoxPerimetrName");
        Type(name, U("Офис"));
        QCOMPARE(Steps().count(), 1);
        Type(name, U(" 2"), false);
        QCOMPARE(Steps().count(), 1);
        auto* delay = W<QWidget>("UpDownPerimDelayARM");
        Type(delay, QStringLiteral("7"));
        QCOMPARE(Steps().count(), 2);
        Type(name, U("Склад"));
        QCOMPARE(Steps().count(), 3);
        QCOMPARE(W<QAction>("EditUndo")->text(), U("&Отменить: Периметр 1 / Название периметра"));

        // Typed and rubbed out again within one visit: nothing to take back.
        m_window->SelectPage(kCommon);
        QLineEdit* word = W<QLineEdit>("MaskEditBalansIdWord");
        word->setFocus();
        QTRY_VERIFY(word->hasFocus());
        word->end(false);
        KeyText(word, QStringLiteral("12"));
        Settle();
        QCOMPARE(Steps().count(), 4);
        QTest::keyClick(word, Qt::Key_Backspace);
        Settle();
        QTest::keyClick(word, Qt::Key_Backspace);
        Settle();
        QCOMPARE(Steps().count(), 3);
    }
};

QTEST_MAIN(EditToolsTest)
#include "EditToolsTest.moc"
