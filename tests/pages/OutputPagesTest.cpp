// The output pages through their real controls: captions by page kind, the
// record's fields, and the stimulus list built from every page group.
#include "PagesFixture.h"
#include "OutputPages.h"
#include "PageHost.h"
#include "PageTable.h"
#include "Pages.h"
#include "Records.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace krv;
using test::Local;

namespace {

QString BuiltInNode(int page) { return QString::fromUtf8(PageAt(page).text); }

} // namespace

class OutputPagesTest : public QObject {
    Q_OBJECT

    test::PagesFixture m_f;

    template <typename T> T* W(const char* name) { return m_f.Find<T>(PageGroup::Output, QLatin1String(name)); }
    void Enter(int k) { m_f.Enter(PageGroup::Output, k); }

private slots:
    void init() { m_f.Make(); }
    void cleanup() { m_f.Drop(); }

    void captionsAndFieldsByPageKind()
    {
        Enter(1);
        QCOMPARE(W<QCheckBox>("CheckBoxReleEn")->text(), QStringLiteral("Разрешено"));
        QCOMPARE(W<QGroupBox>("GroupBoxRsOutsStimulus")->title(),
                 QStringLiteral(" События воздействующие на это реле [Вкладка | Воздействие | Событие] "));
        QCOMPARE(W<QComboBox>("ComboBoxReleName")->currentText(), QStringLiteral("РЕЛЕ2"));
        QCOMPARE(W<QComboBox>("ComboBoxReleNameAct")->currentText(), QStringLiteral("ВКЛ"));
        QCOMPARE(W<QComboBox>("ComboBoxReleNameDeact")->currentText(), QStringLiteral("ВЫКЛ"));
        QVERIFY(W<QCheckBox>("CheckBoxReleEn")->isChecked());
        QVERIFY(W<QCheckBox>("CheckBoxRemoteControlEn")->isChecked());
        QVERIFY(!W<QCheckBox>("CheckBoxReleInversion")->isChecked());
        QCOMPARE(W<QComboBox>("ComboBoxCommType")->currentText(), QStringLiteral("уровень"));
        QCOMPARE(W<QComboBox>("ComboBoxReleName")->count(), 6);
        QCOMPARE(W<QComboBox>("ComboBoxCommType")->count(), 15);

        Enter(6);
        QCOMPARE(W<QCheckBox>("CheckBoxReleEn")->text(), QStringLiteral("Разрешен"));
        QCOMPARE(W<QGroupBox>("GroupBoxRsOutsStimulus")->title(),
                 QStringLiteral(" События воздействующие на этот выход [Вкладка | Воздействие | Событие] "));
        QCOMPARE(W<QComboBox>("ComboBoxReleName")->currentText(), QStringLiteral("ВЫХОД5"));

        // Byte 51 takes every control; the names are cut to 16 characters.
        W<QCheckBox>("CheckBoxReleEn")->setChecked(false);
        W<QCheckBox>("CheckBoxReleInversion")->setChecked(true);
        W<QComboBox>("ComboBoxCommType")->setCurrentIndex(14);
        W<QComboBox>("ComboBoxReleName")->setEditText(QStringLiteral("ОБОГРЕВАТЕЛЬ ПОДВАЛА"));
        m_f.pages->EncodePage(PageOf(PageGroup::Output, 6));
        const std::size_t o = kOutputRecords.At(6);
        QCOMPARE(int(m_f.store->MainImage[o + 51]), 0x80 | 0x40 | 14);
        QCOMPARE(int(m_f.store->MainImage[o + 15]), 0xC4); // "Д", the 16th character
        QCOMPARE(int(m_f.store->MainImage[o + 16]), 0);
    }

    void factoryListsAreEmpty()
    {
        for (int k = 0; k < 7; ++k) {
            Enter(k);
            QVERIFY(W<QPlainTextEdit>("MemoRsOutsStimulus")->isReadOnly());
            QCOMPARE(W<QPlainTextEdit>("MemoRsOutsStimulus")->toPlainText(), QString());
        }
    }

    // Events on output 3 ("Выход 2") from every group, and others that must not show.
    void stimulusListFromEveryGroup()
    {
        auto& m = m_f.store->MainImage;
        const int k = 3;
        // Scheduler row 2: enabled, Monday, 7:05, output control of output k, "включить".
        const std::size_t row = kTaskRows.At(1);
        m[row] = 1;
        m[row + 4] = 0x01;
        m[row + 5] = 7;
        m[row + 6] = 5;
        m[row + 12] = 3 << 2;
        m[row + 13] = k;
        m[row + 14] = 1;
        // Row 3 the same but with no weekday; row 4 on another output: no lines.
        for (std::size_t i = 0; i < 16; ++i)
            m[kTaskRows.At(2) + i] = m[kTaskRows.At(3) + i] = m[row + i];
        m[kTaskRows.At(2) + 4] = 0;
        m[kTaskRows.At(3) + 13] = 2;
        m[2850] = std::uint8_t(k | (2 << 3)); // tamper: "выключить"
        m[2847] = 0xF6;                       // -10 degrees
        m[2848] = std::uint8_t(k | (4 << 3)); // "сценарий 2"
        m[2845] = 5;
        m[2846] = std::uint8_t(k | (20 << 3)); // a code without an item
        const std::size_t p2 = kPerimeterRecords.At(1);
        m[p2 + 19 + k] = 1;
        m[p2 + 26 + k] = 2;
        m[p2 + 33 + k] = 16;
        m[p2 + 19 + 0] = 1; // relay 1: not this page
        const std::size_t in3 = kInputRecords.At(2);
        m[in3 + 76 + k] = 1;
        m[in3 + 83 + k] = 2;
        m[kInputRecords.At(8) + 76 + k] = 1; // input 9 is not scanned
        m[kProfileRecords.At(7) + 114 + k] = 3;

        const QStringList expected = {
            "[Часы, планировщик задач]\t\tвключить\tВ 7:5 в указанные дни недели, строка № 2",
            "[Питание, температура...]\t\tвыключить\tПри вскрытии корпуса",
            "[Питание, температура...]\t\tсценарий 2\tПри превышении температуры выше -10C",
            "[Питание, температура...]\t\tкод 20\tПри падении температуры ниже 5C",
            "Периметр 2\t\t\tсценарий 14\tПри начале обратного отсчета",
            "Периметр 2\t\t\tвключить\tПри переходе в режим ОХРАНА",
            "Периметр 2\t\t\tвыключить\tПри переходе в режим НАБЛЮДЕНИЕ",
            "[Вход 3]\t\t\t\tвключить\tПри активизации входа 3",
            "[Вход 3]\t\t\t\tвыключить\tПри деактивизации входа 3",
            "[Профиль 8]\t\t\tсценарий 1\tПри активизации профиля 8",
        };
        QCOMPARE(BuildOutputStimulusList(m, k, BuiltInNode), expected);
        // The page shows it on entry; the other outputs see only their own events.
        Enter(k);
        QCOMPARE(W<QPlainTextEdit>("MemoRsOutsStimulus")->toPlainText(), expected.join('\n'));
        QCOMPARE(BuildOutputStimulusList(m, 0, BuiltInNode),
                 QStringList{"Периметр 2\t\t\tвключить\tПри переходе в режим ОХРАНА"});
        // A tamper reaction with code 0 adds nothing even on its output.
        m[2850] = std::uint8_t(k);
        QCOMPARE(BuildOutputStimulusList(m, k, BuiltInNode).size(), expected.size() - 1);
        // The node texts are the ones the window's tree shows.
        struct Host : PageHost {
            void SetClockEditing(bool) override {}
            Result SendClock(const QString&) override { return Result::Failed; }
            QString NodeText(int page) const override { return QStringLiteral("Node %1").arg(page); }
        } host;
        m_f.pages->SetHost(&host);
        Enter(k);
        QVERIFY(W<QPlainTextEdit>("MemoRsOutsStimulus")->toPlainText().startsWith(QStringLiteral("[Node 10]\t\t")));
        m_f.pages->SetHost(nullptr);
    }
};

QTEST_MAIN(OutputPagesTest)
#include "OutputPagesTest.moc"
