// The power, temperature, indication and tamper page on its real widgets
// (offscreen): the factory image as the page shows it, crafted images through
// decode and encode, the border and level rules as tables of moves, the lists
// rebuilt on entry and the live supply, battery and temperature.
#include "PageFixture.h"
#include "PowerPage.h"
#include "widgets/TrackBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <memory>

using namespace krv;

namespace {

const int kPage = PageOf(PageGroup::Power);

// Track bar positions. For the two discharge bars the shown percentage is 100 - position, so 60
// shows 40%. low and high are the temperature borders in degrees.
struct Borders {
    int warn, alarm, low, high;
    bool operator==(const Borders&) const = default;
};

// qstrdup because QTest frees the returned text with delete[].
char* ToText(const Borders& b) // QCOMPARE's printer for Borders
{
    return qstrdup(
        qPrintable(QStringLiteral("warn %1 alarm %2 low %3 high %4").arg(b.warn).arg(b.alarm).arg(b.low).arg(b.high)));
}

} // namespace

namespace QTest {
// Lets QCOMPARE print both Borders values when a comparison fails.
template <> char* toString(const Borders& b) { return ToText(b); }
} // namespace QTest

// Required for Borders to be used as a QTest data column.
Q_DECLARE_METATYPE(Borders)

class PowerPageTest : public QObject {
    Q_OBJECT

    test::PageFixture<PowerPage> m_f;

    template <typename T> T* C(const char* name) const { return m_f.C<T>(name); }
    TTrackBar* Bar(const char* name) const { return C<TTrackBar>(name); }
    Borders Now() const
    {
        return {Bar("TrackBarDischargeWarn")->Position(), Bar("TrackBarDischargeAlarm")->Position(),
                Bar("TrackBarTemperatLowBorder")->Position(), Bar("TrackBarTemperatHiBorder")->Position()};
    }
    void Enter() { m_f.Enter(kPage); }
    void Leave() { m_f.Leave(kPage); }
    std::uint8_t& B(int offset) { return m_f.B(std::size_t(offset)); }

private slots:
    void init()
    {
        // Fixes the default locale so numbers formatted through it, such as "12.3 В", do not
        // depend on the machine running the test.
        QLocale::setDefault(QLocale::c());
        m_f.Make();
        Enter();
    }
    void cleanup() { m_f.Drop(); }

    void factoryImage()
    {
        // The factory positions: 60/80 show 40% and 20%, and the temperature borders are -25 and
        // 60.
        QCOMPARE(Now(), (Borders{60, 80, -25, 60}));
        QCOMPARE(C<QLabel>("LabelDischargeWarn")->text(), QStringLiteral("40%"));
        QCOMPARE(C<QLabel>("LabelDischargeAlarm")->text(), QStringLiteral("20%"));
        QCOMPARE(C<QLabel>("LabelLowBorder")->text(), QStringLiteral("-25° C"));
        QCOMPARE(C<QLabel>("LabelHiBorder")->text(), QStringLiteral("60° C"));
        QCOMPARE(C<QComboBox>("ComboBoxLoBorderLevel")->currentText(), QStringLiteral("-20° C"));
        QCOMPARE(C<QComboBox>("ComboBoxHiBorderLevel")->currentText(), QStringLiteral("-15° C"));
        QCOMPARE(C<QComboBox>("ComboBoxIndFunction")->currentText(),
                 QStringLiteral("Показывать состояние входов 1-8 на индикаторах In1-In8"));
        QCOMPARE(C<QComboBox>("ComboBoxPowerSignAverTime")->currentText(), QStringLiteral("4 Sec."));
        QCOMPARE(C<QComboBox>("ComboBoxRecoveryTime")->currentText(), QStringLiteral("32 Min."));
        QVERIFY(C<QCheckBox>("CheckBoxAlarmBlinking")->isChecked());
        QVERIFY(C<QCheckBox>("CheckBoxTamperEnable")->isChecked());
        QVERIFY(C<QCheckBox>("CheckBoxExtPowerFault")->isChecked());
        QVERIFY(!C<QCheckBox>("CheckBoxShowActiveInsToArmOut")->isChecked());
        for (const char* hidden :
             {"CheckBoxAsFaultSendGPSPos", "CheckBoxAsDischargeSendGPSPos", "CheckBoxTamperInversion"})
            QVERIFY2(C<QCheckBox>(hidden)->isHidden(), hidden);
        // Leaving must encode the factory bytes back unchanged.
        const ConfigStore before = *m_f.store;
        Leave();
        QVERIFY(*m_f.store == before);
    }

    // Crafted bytes through a visit of the page: what the page shows and what it stores back.
    void craftedImages_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("storedBack");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        // A first border of 95 % is held at 90 %; the message flag (bit 7) stays.
        QTest::newRow("first border 95%") << 2813 << 0x80 + 95 << 0x80 + 90 << "LabelDischargeWarn"
                                          << "90%";
        // The temperature borders are signed bytes: 0xE0 is -32 and 0xD8 is -40. -40 is raised to
        // -32 and the high border of 90 is lowered to 82.
        QTest::newRow("low border -32") << 2843 << 0xE0 << 0xE0 << "LabelLowBorder"
                                        << "-32° C";
        QTest::newRow("low border -40 held at -32") << 2843 << 0xD8 << 0xE0 << "LabelLowBorder"
                                                    << "-32° C";
        QTest::newRow("high border 90 held at 82") << 2844 << 90 << 82 << "LabelHiBorder"
                                                   << "82° C";
        // Temperatures no level item stands for show nothing and keep their byte.
        QTest::newRow("high level 100") << 2847 << 100 << 100 << "ComboBoxHiBorderLevel"
                                        << "";
        QTest::newRow("low level -40") << 2845 << 0xD8 << 0xD8 << "ComboBoxLoBorderLevel"
                                       << "";
        QTest::newRow("high level 89") << 2847 << 89 << 89 << "ComboBoxHiBorderLevel"
                                       << "89° C";
        QTest::newRow("low level -39") << 2845 << 0xD9 << 0xD9 << "ComboBoxLoBorderLevel"
                                       << "-39° C";
        // Indication function 3 has no item; bits 4-6 belong to the perimeter pages.
        QTest::newRow("indication 3, mirror bits") << 2817 << 0x73 << 0x73 << "ComboBoxIndFunction"
                                                   << "";
        QTest::newRow("output action beyond the list") << 2810 << 0xFF << 0xFF << "ComboBoxFltBrdArriveScn"
                                                       << "";
        QTest::newRow("output 7, scenario 14") << 2850 << 0x86 << 0x86 << "ComboBoxTamperActScnN"
                                               << "сценарий 14";
    }
    void craftedImages()
    {
        QFETCH(int, offset);
        QFETCH(int, stored);
        QFETCH(int, storedBack);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        // The expected image is the poked one with only this byte replaced by storedBack. Any
        // other byte that changes fails below, naming its offset.
        B(offset) = std::uint8_t(stored);
        ConfigStore expected = *m_f.store;
        expected.MainImage[std::size_t(offset)] = std::uint8_t(storedBack);
        Enter();
        // The control may be a label or a combo box; a label is tried first on the panel.
        if (auto* l = m_f.page->Panel()->findChild<QLabel*>(control))
            QCOMPARE(l->text(), shown);
        else
            QCOMPARE(C<QComboBox>(qPrintable(control))->currentText(), shown);
        Leave();
        for (std::size_t i = 0; i < kMainImageSize; ++i)
            if (m_f.store->MainImage[i] != expected.MainImage[i])
                QFAIL(qPrintable(QStringLiteral("byte %1: %2, expected %3")
                                     .arg(i)
                                     .arg(m_f.store->MainImage[i])
                                     .arg(expected.MainImage[i])));
    }

    // Reserved bits of the page's bytes survive a visit.
    void reservedBitsKept()
    {
        // Setting bits the page does not own; a visit must leave every one of them as it was.
        for (const auto& [offset, bits] :
             {std::pair{2809, 0xFE}, {2814, 0xFE}, {2842, 0xFE}, {2849, 0xFC}, {2817, 0x70}})
            B(offset) |= std::uint8_t(bits);
        const ConfigStore before = *m_f.store;
        Enter();
        Leave();
        QVERIFY(*m_f.store == before);
    }

    // Stored borders that break the rules settle as the rules set them in turn:
    // the first border, then the second; the lower, then the upper temperature.
    void inconsistentBordersSettle()
    {
        // Position = 100 - percent: 20% is position 80 and 40% is position 60.
        B(2813) = 0x80 + 20; // first border 20 % (position 80)
        B(2812) = 0x80 + 40; // second border 40 % (position 60): above the first
        B(2843) = 70;        // lower 70
        B(2844) = 71;        // upper 71: closer than 2 degrees
        Enter();
        // The first rule pulls warn to the alarm's 60, and the lower temperature drops to 69, two
        // below the upper.
        QCOMPARE(Now(), (Borders{60, 60, 69, 71}));
        Leave();
        // Both discharge bytes become 0x80 + 40, with bit 7 kept.
        QCOMPARE(B(2813), std::uint8_t(0x80 + 40));
        QCOMPARE(B(2812), std::uint8_t(0x80 + 40));
        QCOMPARE(B(2843), std::uint8_t(69));
        QCOMPARE(B(2844), std::uint8_t(71));
    }

    // One border moved (as by the user or by program) and where all four end up,
    // from the factory positions (60, 80, -25, 60) or the given start.
    void borderMoves_data()
    {
        QTest::addColumn<Borders>("start");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("position");
        QTest::addColumn<Borders>("expected");
        // Reading off the rows: positions stay at or above 10 and the alarm never goes below warn.
        // The upper border stays within -30..82, the lower within -32..80, and upper is at least
        // lower + 2.
        const Borders factory{60, 80, -25, 60};
        QTest::newRow("first border to 95%") << factory << "TrackBarDischargeWarn" << 5 << Borders{10, 80, -25, 60};
        QTest::newRow("first border below the second")
            << factory << "TrackBarDischargeWarn" << 90 << Borders{90, 90, -25, 60};
        QTest::newRow("second border above the first")
            << factory << "TrackBarDischargeAlarm" << 30 << Borders{30, 30, -25, 60};
        QTest::newRow("second border to 95%") << factory << "TrackBarDischargeAlarm" << 5 << Borders{10, 10, -25, 60};
        QTest::newRow("second border down") << factory << "TrackBarDischargeAlarm" << 100 << Borders{60, 100, -25, 60};
        QTest::newRow("upper to 10, lower at 9")
            << Borders{60, 80, 9, 60} << "TrackBarTemperatHiBorder" << 10 << Borders{60, 80, 8, 10};
        QTest::newRow("upper to 90") << factory << "TrackBarTemperatHiBorder" << 90 << Borders{60, 80, -25, 82};
        QTest::newRow("upper to -40") << factory << "TrackBarTemperatHiBorder" << -40 << Borders{60, 80, -32, -30};
        QTest::newRow("lower to 85") << factory << "TrackBarTemperatLowBorder" << 85 << Borders{60, 80, 80, 82};
        QTest::newRow("lower up to the upper")
            << factory << "TrackBarTemperatLowBorder" << 59 << Borders{60, 80, 59, 61};
        QTest::newRow("lower to -40") << factory << "TrackBarTemperatLowBorder" << -40 << Borders{60, 80, -32, 60};
    }
    void borderMoves()
    {
        QFETCH(Borders, start);
        QFETCH(QString, bar);
        QFETCH(int, position);
        QFETCH(Borders, expected);
        // Encodes the start as the page stores it: position 60 becomes 0x80 + 40, and temperatures
        // become signed bytes.
        B(2813) = std::uint8_t(0x80 + 100 - start.warn);
        B(2812) = std::uint8_t(0x80 + 100 - start.alarm);
        B(2843) = std::uint8_t(std::int8_t(start.low));
        B(2844) = std::uint8_t(std::int8_t(start.high));
        Enter();
        QCOMPARE(Now(), start);
        // SetPosition runs the same rules as a user drag, so the other bars and all four labels
        // follow.
        Bar(qPrintable(bar))->SetPosition(position);
        QCOMPARE(Now(), expected);
        QCOMPARE(C<QLabel>("LabelDischargeWarn")->text(), QStringLiteral("%1%").arg(100 - expected.warn));
        QCOMPARE(C<QLabel>("LabelDischargeAlarm")->text(), QStringLiteral("%1%").arg(100 - expected.alarm));
        QCOMPARE(C<QLabel>("LabelLowBorder")->text(), QStringLiteral("%1° C").arg(expected.low));
        QCOMPARE(C<QLabel>("LabelHiBorder")->text(), QStringLiteral("%1° C").arg(expected.high));
    }

    // The two action levels keep low <= high (a lower index is a higher temperature).
    void levelMoves_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        // Factory: low -20 (index 109), high -15 (index 104).
        QTest::newRow("high above low") << "ComboBoxHiBorderLevel" << 0 << 109 << 0;
        QTest::newRow("high below low") << "ComboBoxHiBorderLevel" << 120 << 120 << 120;
        QTest::newRow("low below high") << "ComboBoxLoBorderLevel" << 128 << 128 << 104;
        QTest::newRow("low above high") << "ComboBoxLoBorderLevel" << 50 << 50 << 50;
    }
    void levelMoves()
    {
        QFETCH(QString, list);
        QFETCH(int, index);
        QFETCH(int, low);
        QFETCH(int, high);
        m_f.page->Panel()->findChild<QComboBox*>(list)->setCurrentIndex(index);
        QCOMPARE(C<QComboBox>("ComboBoxLoBorderLevel")->currentIndex(), low);
        QCOMPARE(C<QComboBox>("ComboBoxHiBorderLevel")->currentIndex(), high);
        Leave();
        // Stored as signed 89 - index; for example, index 120 gives -31.
        QCOMPARE(std::int8_t(B(2845)), std::int8_t(89 - low));
        QCOMPARE(std::int8_t(B(2847)), std::int8_t(89 - high));
    }

    // Entering rebuilds the indication function and level lists.
    void listsRebuiltOnEntry()
    {
        auto* ind = C<QComboBox>("ComboBoxIndFunction");
        auto* level = C<QComboBox>("ComboBoxHiBorderLevel");
        // Corrupts both lists so the test can check that Enter rebuilds them from scratch.
        ind->addItem(QStringLiteral("лишний"));
        level->clear();
        Enter();
        QCOMPARE(ind->count(), 3);
        QCOMPARE(ind->itemText(2), QStringLiteral("Установлена плата расширенной индикации"));
        // 129 items for 89 down to -39. The selection is restored from the image, which holds -15.
        QCOMPARE(level->count(), 129);
        QCOMPARE(level->itemText(0), QStringLiteral("89° C"));
        QCOMPARE(level->itemText(128), QStringLiteral("-39° C"));
        QCOMPARE(level->currentText(), QStringLiteral("-15° C"));
    }

    void liveValues()
    {
        StatusRecord status;
        // A battery of 55 shows "55%". mainPower is in tenths of a volt, so 123 shows "12.3 В".
        // Validity bit 0 shows the temperature.
        status.battery = 55;
        status.mainPower = 123;
        status.temperature = -40;
        status.validity = 0x01;
        m_f.page->ShowLive({kPage, true, status, false, {}});
        QCOMPARE(C<QLabel>("Label17")->text(), QStringLiteral("55%"));
        QCOMPARE(C<QProgressBar>("ProgressBarBatCharge")->value(), 55);
        QCOMPARE(C<QLabel>("LabelBatMsg")->text(), QStringLiteral("\nАккумулятор подключен"));
        QCOMPARE(C<QLabel>("LabelMainPower")->text(), QStringLiteral("12.3 В"));
        QCOMPARE(C<QProgressBar>("ProgressBarMainPower")->value(), 123);
        QCOMPARE(C<QLabel>("LabelTemperature")->text(), QStringLiteral("Текущее значение"));
        QCOMPARE(C<QLabel>("LabelTempCurVal")->text(), QStringLiteral("-40° C"));
        QCOMPARE(C<QProgressBar>("ProgressBarModemTemperature")->value(), -40);
        QVERIFY(!C<QProgressBar>("ProgressBarModemTemperature")->isHidden());

        // A battery value of 254 shows the testing message. Validity 0 hides the temperature bar
        // and clears its value.
        status.battery = 254;
        status.validity = 0;
        m_f.page->ShowLive({kPage, true, status, false, {}});
        QCOMPARE(C<QLabel>("LabelBatMsg")->text(), QStringLiteral("Тестирование АКБ,\nподождите (не более 1 мин.)"));
        QCOMPARE(C<QLabel>("LabelTemperature")->text(), QStringLiteral("Текущее значение температуры не доступно"));
        QVERIFY(C<QProgressBar>("ProgressBarModemTemperature")->isHidden());
        QCOMPARE(C<QLabel>("LabelTempCurVal")->text(), QString());

        // A failed query: no supply, an empty battery shown as connected.
        m_f.page->ShowLive({kPage, true, std::nullopt, false, {}});
        QCOMPARE(C<QLabel>("Label17")->text(), QStringLiteral("0%"));
        QCOMPARE(C<QLabel>("LabelBatMsg")->text(), QStringLiteral("\nАккумулятор подключен"));
        QCOMPARE(C<QLabel>("LabelMainPower")->text(), QStringLiteral("0.0 В"));
        QCOMPARE(C<QProgressBar>("ProgressBarMainPower")->value(), 0);
        QCOMPARE(C<QLabel>("LabelTemperature")->text(), QStringLiteral("Текущее значение температуры не доступно"));
    }
};

QTEST_MAIN(PowerPageTest)
#include "PowerPageTest.moc"
