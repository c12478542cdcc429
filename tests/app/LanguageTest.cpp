// The language file applied to the real window: the English translation
// shipped with the program, and files that must change nothing. The
// functions run in this order: applying a file replaces shared lists for the
// rest of the process.
#include "ItemLists.h"
#include "LanguageApply.h"
#include "LanguageFile.h"
#include "LiveState.h"
#include "MainWindow.h"
#include "NavigationTree.h"
#include "PageTable.h"
#include "Pages.h"
#include "StatusSink.h"
#include "TestSupport.h"
#include "widgets/CellGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QRegularExpression>
#include <QKeySequence>
#include <QSet>
#include <QMenuBar>
#include <QMenu>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <cstring>
#include <memory>

using namespace krv;
using namespace krv::test;

namespace {

const LanguageFile& English()
{
    static const LanguageFile file = ReadLanguageFile(KRV_ENGLISH_LNG);
    return file;
}
QString Line(int n) { return English().Text(n); }

QString Caption(QObject* o)
{
    if (auto* w = qobject_cast<QLabel*>(o))
        return w->text();
    if (auto* w = qobject_cast<QAbstractButton*>(o))
        return w->text();
    if (auto* w = qobject_cast<QGroupBox*>(o))
        return w->title();
    // Menu items as they read, without the mark of their mnemonic.
    if (auto* w = qobject_cast<QAction*>(o))
        return w->text().remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return QStringLiteral("<no caption>");
}

QTreeWidgetItem* Node(QTreeWidget* tree, int pageIndex) { return NodeOf(tree, pageIndex); }

// Controls of every page group with the line that captions them.
struct Sample {
    const char* control;
    int line;
    bool framed;
};
const Sample kSamples[] = {
    {"ReadConf", 12, false},              // menu item
    {"CheckBoxClearSaveArea", 87, false}, // root page
    {"GroupBox6", 113, true},             // common connections page
    {"CheckBoxSysPassword", 114, false},
    {"Label75", 138, false}, // connection pages
    {"CheckBoxCallEn", 151, false},
    {"CheckBoxSMSEn", 151, false},       // copied
    {"GroupBoxConSMS", 157, true},       // copied, framed
    {"CheckBoxMaskSInput1", 158, false}, // copied from its voice twin
    {"CheckBoxMaskDDisarm4", 184, false},
    {"GroupBox8", 193, true}, // clock page
    {"CheckBoxDSTEnable", 199, false},
    {"Label130", 198, false},
    {"GroupBox9", 234, true}, // power page
    {"CheckBoxExtPowerFault", 235, false},
    {"CheckBoxTamperEnable", 251, false},
    {"GroupBox48", 267, true}, // perimeter pages
    {"RadioButtonPerimPulsAD", 279, false},
    {"RadioButtonPerimPulsARM", 279, false}, // copied
    {"Label182", 88, false},                 // output names of the reactions: the shared list
    {"Button1", 364, false},                 // system parameters page
    {"GroupBox24", 368, true},
    {"CheckBoxFWUpdateEnable", 376, false},
    {"BitBtnProgSysPar", 11, false}, // takes the caption of the programming menu item
    {"GroupBox45", 287, true},       // inputs common page
    {"Label87", 296, false},         // input pages
    {"CheckBox24HZone", 322, false},
    {"CheckBoxReleInversion", 347, false}, // output pages
    {"Label7", 348, false},
};

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WorkDir> m_dir;
    std::unique_ptr<TForm1> m_window;

    void Start(const QByteArray& lng)
    {
        m_dir = std::make_unique<WorkDir>();
        if (!lng.isNull()) {
            QFile f(m_dir->Path(QStringLiteral("lng.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(lng);
        }
        m_window = std::make_unique<TForm1>();
    }
    template <typename T> T* W(const char* name) const { return m_window->findChild<T*>(QLatin1String(name)); }
    QTreeWidget* Tree() const { return W<QTreeWidget>("TreeView1"); }

    void ExpectBuiltIn()
    {
        QCOMPARE(m_window->windowTitle(), QString::fromUtf8("Конфигуратор GSM контроллера KRV614"));
        QCOMPARE(Node(Tree(), 0)->text(0), QString::fromUtf8("GSM контроллер KRV614"));
        QCOMPARE(W<QGroupBox>("GroupBox6")->title(), QString::fromUtf8(" Безопасность "));
        QCOMPARE(m_window->StatusMessages(), DefaultStatusMessages());
        QCOMPARE(m_window->GsmStateTexts(), DefaultGsmStateTexts());
        QCOMPARE(Items(ListId::OutputNameList).front(), std::string("Реле 1"));
        QVERIFY(!W<QWidget>("GroupBoxRsOutsStimulus")->isHidden());
        QVERIFY(W<QComboBox>("ComboBoxReleName")->count() > 0);
    }

    QByteArray EnglishBytes() const
    {
        QFile f(QStringLiteral(KRV_ENGLISH_LNG));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void cleanup()
    {
        m_window.reset();
        m_dir.reset();
    }

    void withoutAFileEverythingIsBuiltIn()
    {
        Start(QByteArray());
        ExpectBuiltIn();
    }

    // A file that cannot be applied in whole changes nothing at all.
    void aFileOfAnotherShapeChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("lng");
        const QByteArray english = EnglishBytes();
        QTest::newRow("412 lines") << english.left(english.lastIndexOf("\r\n", english.size() - 3) + 2);
        QTest::newRow("414 lines") << english + "one more\r\n";
        QTest::newRow("header in other case") << QByteArray(english).replace("Language file", "language file");
        QTest::newRow("header with a trailing blank") << QByteArray(english).replace("line!\r\n", "line! \r\n");
    }
    void aFileOfAnotherShapeChangesNothing()
    {
        QFETCH(QByteArray, lng);
        QVERIFY(!ParseLanguageFile(lng).Accepted());
        Start(lng);
        ExpectBuiltIn();
    }

    void englishReachesEveryGroup()
    {
        QVERIFY(English().Accepted());
        // The last line without its line end is the same file.
        QByteArray bytes = EnglishBytes();
        bytes.chop(2);
        Start(bytes);

        QCOMPARE(m_window->windowTitle(), Line(1) + QStringLiteral(" KRV614"));
        QCOMPARE(Node(Tree(), 0)->text(0), Line(20) + QStringLiteral(" KRV614-TQ.01.02"));
        QCOMPARE(W<QLabel>("Label30")->text(), Node(Tree(), 0)->text(0));
        QCOMPARE(Node(Tree(), 1)->text(0), Line(21));
        QCOMPARE(Node(Tree(), 12)->text(0), Line(33));
        QCOMPARE(Node(Tree(), 25)->text(0), Line(54));
        QCOMPARE(Node(Tree(), 33)->text(0), Line(62));
        // Nodes the file has no line for keep their texts.
        QCOMPARE(Node(Tree(), 34)->text(0), QString::fromUtf8("Профили"));
        QCOMPARE(Node(Tree(), 42)->text(0), QString::fromUtf8("Профиль 8"));
        QCOMPARE(Node(Tree(), 43)->text(0), QString::fromUtf8("Системные параметры"));

        for (const Sample& s : kSamples) {
            QObject* o = m_window->findChild<QObject*>(QLatin1String(s.control));
            QVERIFY2(o, s.control);
            const QString expected = s.framed ? QLatin1Char(' ') + Line(s.line) + QLatin1Char(' ') : Line(s.line);
            QVERIFY2(Caption(o) == expected, qPrintable(QStringLiteral("%1: \"%2\", expected \"%3\"")
                                                            .arg(QLatin1String(s.control), Caption(o), expected)));
        }
        // The tool-bar buttons take the menu captions and lose their hints.
        QCOMPARE(W<QToolButton>("ToolButtonReadConf")->text(), Line(12));
        // Items, and a list rebuilt from its lines.
        auto* call = W<QComboBox>("ComboBoxIncomungCallAction");
        QCOMPARE(call->count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(call->itemText(i), Line(145 + i));
        auto* dial = W<QComboBox>("ComboBoxDialPriority");
        QCOMPARE(dial->count(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(dial->itemText(i), Line(132 + i));
        auto* lang = W<QComboBox>("ComboBoxLang");
        QCOMPARE(lang->itemText(0), Line(186));
        QCOMPARE(lang->itemText(2), QStringLiteral("eScout"));

        // The time zones lose their cities but keep their meaning; grids take their headers.
        auto* zones = W<QComboBox>("ComboBoxTimeZone");
        QCOMPARE(zones->count(), 26);
        QCOMPARE(zones->itemText(0), QStringLiteral("(GMT-12:00)"));
        QCOMPARE(zones->itemText(12), QStringLiteral("(GMT+0:00)"));
        QCOMPARE(zones->itemText(15), QStringLiteral("(GMT+3:00)"));
        auto* tasks = W<TCellGrid>("StringGrid3");
        QCOMPARE(tasks->Cell(0, 0), QLatin1Char(' ') + Line(202));
        QCOMPARE(tasks->Cell(0, 1), QString());
        QCOMPARE(tasks->Cell(0, 2), Line(203));
        auto* keys = W<TCellGrid>("StringGridPerimTouch");
        QCOMPARE(keys->Cell(0, 0), QStringLiteral("#"));
        QCOMPARE(keys->Cell(0, 1), Line(271));

        // The output pages keep their event list; the name boxes lose their suggestions.
        QVERIFY(!W<QWidget>("GroupBoxRsOutsStimulus")->isHidden());
        for (const char* box : {"ComboBoxReleName", "ComboBoxReleNameAct", "ComboBoxSensName"})
            QCOMPARE(W<QComboBox>(box)->count(), 0);
        QCOMPARE(QString::fromStdString(SharedText(SharedTextId::ScenarioCorner)), Line(357));

        // Pages entered with the file applied keep taking the new texts.
        auto enter = [this](int pageIndex) { Tree()->setCurrentItem(Node(Tree(), pageIndex)); };
        enter(PageOf(PageGroup::Power));
        auto* indication = W<QComboBox>("ComboBoxIndFunction");
        QCOMPARE(indication->count(), 3);
        QCOMPARE(indication->itemText(0), Line(255));
        QCOMPARE(indication->itemText(1), Line(256));
        QCOMPARE(indication->itemText(2), QString::fromUtf8("Установлена плата расширенной индикации"));
        enter(PageOf(PageGroup::Clock));
        QCOMPARE(W<QComboBox>("ComboBoxTimeZone")->currentText(), QStringLiteral("(GMT+3:00)")); // the factory +3
        // A commutation type of 13 still means scenario 13.
        enter(PageOf(PageGroup::Output, 0));
        auto* commType = W<QComboBox>("ComboBoxCommType");
        QCOMPARE(commType->count(), 15);
        QCOMPARE(commType->itemText(0), Line(353));
        QCOMPARE(commType->itemText(13), Line(95 + 15));
        commType->setCurrentIndex(13);
        enter(PageOf(PageGroup::Output, 1));
        enter(PageOf(PageGroup::Output, 0));
        QCOMPARE(commType->currentIndex(), 13);
        // A key presented twice: the message is built from lines 273 and 274.
        enter(PageOf(PageGroup::Perimeter, 0));
        LiveStep step;
        step.pageIndex = PageOf(PageGroup::Perimeter, 0);
        step.queried = true;
        TouchKeyRecord key;
        key.code = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
        key.flags = 0x03;
        step.key = key;
        auto* pages = m_window->findChild<TPages*>();
        pages->ShowLive(step);
        pages->ShowLive(step);
        QCOMPARE(W<QLabel>("LabelPerimetersActionDiscription")->text(),
                 Line(273) + QStringLiteral("0123456789ABCDEF") + Line(274));

        // Shared lists and texts, and the workers' lists: entries 16..19 of the
        // operation texts have no line and keep theirs.
        QCOMPARE(QString::fromStdString(Items(ListId::OutputNameList)[6]), Line(94));
        QCOMPARE(QString::fromStdString(Items(ListId::ModeNameList)[0]), Line(77));
        QCOMPARE(QString::fromStdString(Items(ListId::EventGroupCaptionList)[1]),
                 QLatin1Char(' ') + Line(355) + QLatin1Char(' '));
        QCOMPARE(QString::fromStdString(SharedText(SharedTextId::KeyCodePrefix)), Line(273));
        QCOMPARE(QString::fromStdString(SharedText(SharedTextId::PortDialogCaption)), Line(378));
        for (int i = 0; i < 16; ++i)
            QCOMPARE(m_window->StatusMessages()[i], Line(397 + i));
        for (int i = 16; i < 20; ++i)
            QCOMPARE(m_window->StatusMessages()[i], DefaultStatusMessages()[i]);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(m_window->GsmStateTexts()[i], Line(384 + i));
    }

    // "Язык" puts the shipped English pair in the working directory, or takes
    // it away, for the next start; the running window keeps its texts.
    // The file's menu texts carry no mnemonics: the window gives each menu
    // and item one of its own within its menu, without changing the words.
    void menusKeepTheirMnemonicsInEnglish()
    {
        Start(EnglishBytes());
        for (const QStringList& keys : MenuMnemonics(m_window->menuBar())) {
            QVERIFY2(!keys.contains(QString()), qPrintable(keys.join(' ')));
            QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        }
        QCOMPARE(W<QMenu>("MenuFile")->title(), QStringLiteral("&File"));
        QCOMPARE(W<QAction>("FileNew1")->text().remove(QLatin1Char('&')), Line(4));
    }

    void languageChoiceAppliesAtTheNextStart()
    {
        QVERIFY(!ShippedEnglishFolder().isEmpty());
        Start(QByteArray());
        QStringList failures;
        ModalAnswers answers;
        const QString done = QString::fromUtf8("Язык будет изменен при следующем запуске программы.");
        for (const char* choice : {"LanguageEnglish", "LanguageRussian"}) {
            answers.Then(AnswerMessage(QString::fromUtf8("Язык"), done, QMessageBox::Information, QMessageBox::Ok,
                                       QMessageBox::Ok, &failures));
            W<QAction>(choice)->trigger();
            const bool english = std::strcmp(choice, "LanguageEnglish") == 0;
            QCOMPARE(QFile::exists(m_dir->Path(QStringLiteral("lng.txt"))), english);
            QCOMPARE(QFile::exists(m_dir->Path(QStringLiteral("lng.qm"))), english);
            QCOMPARE(ReadLanguageFile(kLanguageFileName).Accepted(), english);
            QCOMPARE(m_window->windowTitle(), QString::fromUtf8("Конфигуратор GSM контроллера KRV614"));
        }
        QCOMPARE(answers.Pending(), 0);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QVERIFY(answers.Unexpected().isEmpty());
    }
};

QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
