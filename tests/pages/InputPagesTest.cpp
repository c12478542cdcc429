// The input pages through their real controls: crafted records for each
// rule, the displays in the input's unit, the live reading and the
// calibration of the scale through its dialog.
#include "Bytes.h"
#include "CalibrationDialog.h"
#include "PagesFixture.h"
#include "Pages.h"
#include "PageTable.h"
#include "Records.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>

using namespace krv;
using test::Local;

namespace {

// Input numbers are 1-based, so input n maps to record n-1 of kInputRecords.
std::size_t Input(int n) { return kInputRecords.At(n - 1); }

void PutFloatBits(ConfigStore& s, std::size_t at, std::uint32_t bits) { WriteLE(s.MainImage, at, 4, bits); }
// The float's bit pattern is copied out with memcpy and written as four little-endian bytes, so
// the store gets the exact bits of v.
void PutFloat(ConfigStore& s, std::size_t at, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutFloatBits(s, at, bits);
}
// The reverse of PutFloat: the four bytes are read as one 32-bit value and their bits
// reinterpreted as a float.
float FloatAt(const ConfigStore& s, std::size_t at)
{
    const std::uint32_t bits = ReadU32(s.MainImage, at);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
void SetType(ConfigStore& s, int n, int type)
{
    // The mask 0xF1 clears bits 1 to 3 of byte 55 and keeps the others; the type goes into those
    // bits, so type 4 sets 0x08. typeChange reads it back with >>1 and &7.
    s.MainImage[Input(n) + 55] = std::uint8_t((s.MainImage[Input(n) + 55] & 0xF1) | (type << 1));
}

} // namespace

class InputPagesTest : public QObject {
    Q_OBJECT

    test::PagesFixture m_f;

    template <typename T> T* W(const char* name) { return m_f.Find<T>(PageGroup::Input, QLatin1String(name)); }
    QString Text(const char* label) { return W<QLabel>(label)->text(); }
    void Enter(int n) { m_f.Enter(PageGroup::Input, n - 1); }
    void Leave(int n) { m_f.Leave(PageGroup::Input, n - 1); }
    // Builds a status step for the page of input n carrying only that input's reading and the flag
    // byte, marks it queried, and hands it to ShowLive as a live update would.
    void Live(int n, int reading, std::uint8_t flags)
    {
        LiveStep step;
        step.pageIndex = PageOf(PageGroup::Input, n - 1);
        step.queried = true;
        StatusRecord r;
        r.analog[std::size_t(n - 1)] = std::uint16_t(reading);
        r.signalFlags = flags;
        step.status = r;
        m_f.pages->ShowLive(step);
    }

private slots:
    void init() { m_f.Make(); }
    void cleanup() { m_f.Drop(); }

    // Bits and bytes no control owns, inputs 9-16 and scale floats that need
    // nine digits survive any number of visits.
    void visitsKeepWhatNoControlOwns()
    {
        auto& m = m_f.store->MainImage;
        for (int n = 1; n <= 16; ++n) {
            const std::size_t r = Input(n);
            // Every input record gets odd values in bytes and bits the page controls do not write,
            // so any encode that rewrites them shows up in the final compare.
            m[r + 51] = 0xA5;
            m[r + 53] |= 0xC0;
            m[r + 55] |= 0xF1;
            m[r + 57] = 0x5A;
            m[r + 62] |= 0x08;
            m[r + 64] |= 0xE0;
            m[r + 65] = 1;
            m[r + 66] = 2;
            m[r + 67] = 3;
            m[r + 90] = 0xFF;
            m[r + 91] = 0x7E;
            PutFloatBits(*m_f.store, r + 68, 0x40490FDB); // pi, 9 digits
            PutFloatBits(*m_f.store, r + 72, 0x4B18967F); // 9999999
        }
        // The whole span of records 9 to 16 is overwritten with a byte pattern (i*7+3 truncated to
        // a byte); the page loop visits the pages of inputs 1 to 8 only.
        for (std::size_t i = Input(9); i < Input(16) + kInputRecords.stride; ++i)
            m[i] = std::uint8_t(i * 7 + 3);
        PutFloat(*m_f.store, Input(2) + 68, 0.1f);
        PutFloat(*m_f.store, Input(2) + 72, -1.17549435e-38f);
        // A full copy of the store is taken before the visits and compared byte by byte
        // afterwards.
        const ConfigStore before = *m_f.store;
        // Two rounds, so a value that drifts only when an encoded record is decoded again is
        // caught as well; each page is prepared, decoded and encoded in that order.
        for (int round = 0; round < 2; ++round)
            for (int page = PageOf(PageGroup::InputsCommon); page <= PageOf(PageGroup::Input, 7); ++page) {
                m_f.pages->PreparePage(page);
                m_f.pages->DecodePage(page);
                m_f.pages->EncodePage(page);
            }
        // QFAIL stops at the first changed byte and names its offset in the main image.
        for (std::size_t i = 0; i < kMainImageSize; ++i)
            if (before.MainImage[i] != m[i])
                QFAIL(qPrintable(QStringLiteral("byte %1 changed").arg(i)));
    }

    void scaleTexts_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<float>("storedMin");
        QTest::addColumn<float>("storedMax");
        // Both decimal separators are accepted.
        QTest::newRow("comma and point") << "2,5"
                                         << "7.5" << 2.5f << 7.5f;
        // Equal minimum and maximum are stored one below and one above, 4 and 6 for 5.
        QTest::newRow("equal values spread") << "5"
                                             << "5" << 4.0f << 6.0f;
        // Texts without a number fall back to -1 and 1.
        QTest::newRow("not numbers") << "abc"
                                     << "" << -1.0f << 1.0f;
        // Only the leading number counts; "1e3" is read with its exponent as 1000.
        QTest::newRow("leading number") << "-3.25 В"
                                        << "1e3" << -3.25f << 1000.0f;
        // A minimum above the maximum is stored as typed, without swapping.
        QTest::newRow("no ordering enforced") << "10"
                                              << "0" << 10.0f << 0.0f;
    }
    void scaleTexts()
    {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(float, storedMin);
        QFETCH(float, storedMax);
        // The texts are set between Enter and Leave, so it is the page's encode on leaving that
        // writes the floats at offsets 68 and 72.
        Enter(3);
        W<QLineEdit>("MaskEditMinVal")->setText(min);
        W<QLineEdit>("MaskEditMaxVal")->setText(max);
        Leave(3);
        QCOMPARE(FloatAt(*m_f.store, Input(3) + 68), storedMin);
        QCOMPARE(FloatAt(*m_f.store, Input(3) + 72), storedMax);
    }

    // Scale values show in their shortest exact text with the locale's separator.
    void scaleDisplay()
    {
        PutFloat(*m_f.store, Input(1) + 68, 2.5f);
        Enter(1);
        // Local applies the locale's decimal separator; the maximum, not written here, shows as
        // 10.
        QCOMPARE(W<QLineEdit>("MaskEditMinVal")->text(), Local("2.5"));
        QCOMPARE(W<QLineEdit>("MaskEditMaxVal")->text(), QStringLiteral("10"));
        // Entering again rereads the store, and the float with the bits of pi must show as
        // 3.1415927.
        PutFloatBits(*m_f.store, Input(1) + 68, 0x40490FDB);
        Enter(1);
        QCOMPARE(W<QLineEdit>("MaskEditMinVal")->text(), Local("3.1415927"));
    }

    void thresholdsOutOfOrder()
    {
        // The low threshold at offset 58 is written above the high one at 60.
        WriteLE(m_f.store->MainImage, Input(4) + 58, 2, 3000);
        WriteLE(m_f.store->MainImage, Input(4) + 60, 2, 1000);
        Enter(4);
        // On entry the high slider is raised to the low one, so both show 3000, and leaving stores
        // both as 3000.
        QCOMPARE(W<QAbstractSlider>("TrackBarLoBarrier")->value(), 3000);
        QCOMPARE(W<QAbstractSlider>("TrackBarHiBarrier")->value(), 3000);
        Leave(4);
        QCOMPARE(ReadLE(m_f.store->MainImage, Input(4) + 58, 2), 3000u);
        QCOMPARE(ReadLE(m_f.store->MainImage, Input(4) + 60, 2), 3000u);
        // Moving the high slider below the low one pulls the low slider down with it.
        W<QAbstractSlider>("TrackBarHiBarrier")->setValue(200);
        QCOMPARE(W<QAbstractSlider>("TrackBarLoBarrier")->value(), 200);
    }

    // The displays by type, and the unit button.
    void thresholdDisplays_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("high");
        QTest::addColumn<bool>("click");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("scalePanel");
        // With type 1 the label starts in percent and one click of the unit button switches to
        // volts; type 0 behaves like type 1.
        QTest::newRow("discrete starts in percent") << 1 << 4095 << false << "100 %" << false;
        QTest::newRow("one click: volts") << 1 << 4095 << true << "10 В" << false;
        QTest::newRow("disabled like discrete") << 0 << 2048 << true << "5 В" << false;
        // Type 3 shows degrees and hides the unit button; types 2 and 4 show the scale panel, and
        // the button reads "K" there.
        QTest::newRow("RTD-02 2048") << 3 << 2048 << false << "117° C" << false;
        QTest::newRow("RTD-02 615") << 3 << 615 << false << "0° C" << false;
        QTest::newRow("RTD-02 0") << 3 << 0 << false << "-50.2° C" << false;
        QTest::newRow("analogue 0-10") << 2 << 4095 << false << "10" << true;
        QTest::newRow("RTD-03 scale") << 4 << 4095 << false << "10° C" << true;
    }
    void thresholdDisplays()
    {
        QFETCH(int, type);
        QFETCH(int, high);
        QFETCH(bool, click);
        QFETCH(QString, shown);
        QFETCH(bool, scalePanel);
        SetType(*m_f.store, 5, type);
        WriteLE(m_f.store->MainImage, Input(5) + 58, 2, 0);
        WriteLE(m_f.store->MainImage, Input(5) + 60, 2, std::uint32_t(high));
        // The panel is shown first because isVisible is true only when every ancestor is visible.
        m_f.pages->PanelFor(PageOf(PageGroup::Input, 0))->show();
        Enter(5);
        if (click)
            W<QPushButton>("ButtonVoltPerc")->click();
        QCOMPARE(Text("LabelHiBarrier"), Local(shown.toUtf8().constData()));
        QCOMPARE(W<QWidget>("PanelAnalogue")->isVisible(), scalePanel);
        QCOMPARE(W<QPushButton>("ButtonVoltPerc")->isVisible(), type != 3);
        if (scalePanel)
            QCOMPARE(W<QPushButton>("ButtonVoltPerc")->text(), QStringLiteral("K"));
    }

    // Selecting RTD-03 sets the scale; decoding the type does not.
    void typeChange()
    {
        // A record that already holds type 4 decodes with its stored scale, 0 to 10, which shows
        // that decoding the type leaves the scale alone.
        SetType(*m_f.store, 2, 4);
        Enter(2);
        QCOMPARE(W<QLineEdit>("MaskEditMinVal")->text(), QStringLiteral("0"));
        QCOMPARE(W<QLineEdit>("MaskEditMaxVal")->text(), QStringLiteral("10"));
        // Going through index 2 and back to 4 makes the combo box report a change, and only that
        // change sets the -50 to 150 scale.
        W<QComboBox>("ComboBoxSensType")->setCurrentIndex(2);
        W<QComboBox>("ComboBoxSensType")->setCurrentIndex(4);
        QCOMPARE(W<QLineEdit>("MaskEditMinVal")->text(), QStringLiteral("-50"));
        QCOMPARE(W<QLineEdit>("MaskEditMaxVal")->text(), QStringLiteral("150"));
        QCOMPARE(Text("LabelHiBarrier"), Local("83.33° C"));
        Leave(2);
        QCOMPARE(FloatAt(*m_f.store, Input(2) + 68), -50.0f);
        QCOMPARE(FloatAt(*m_f.store, Input(2) + 72), 150.0f);
        // Leaving stores the new scale and keeps type 4 in bits 1 to 3 of byte 55.
        QCOMPARE((m_f.store->MainImage[Input(2) + 55] >> 1) & 7, 4);
    }

    // The live reading: the bar, its text and the active-level colour.
    void liveReading()
    {
        SetType(*m_f.store, 6, 2);
        // Bits 4 to 6 of byte 52 are set to 3; the mask 0x8F keeps the rest of the byte.
        m_f.store->MainImage[Input(6) + 52] = std::uint8_t((m_f.store->MainImage[Input(6) + 52] & 0x8F) | (3 << 4));
        Enter(6);
        const QColor red(255, 0, 0);
        // A full reading with flags 0x20 fills the bar, shows the scale's top and paints the label
        // red; a reading of 100 leaves it another colour.
        Live(6, 4095, 0x20);
        QCOMPARE(W<QProgressBar>("ProgressBarCurrentVal")->value(), 4095);
        QCOMPARE(Text("LabelCurrentVal"), QStringLiteral("10"));
        QCOMPARE(W<QLabel>("LabelCurrentVal")->palette().color(QPalette::Window), red);
        Live(6, 100, 0x20);
        QVERIFY(W<QLabel>("LabelCurrentVal")->palette().color(QPalette::Window) != red);
        // A reading that does not count shows 0.
        Live(6, 4095, 0x40);
        QCOMPARE(W<QProgressBar>("ProgressBarCurrentVal")->value(), 0);
        QCOMPARE(Text("LabelCurrentVal"), QStringLiteral("0"));
    }

    // "K" opens the calibration dialog; its value shifts the scale.
    void calibration()
    {
        SetType(*m_f.store, 7, 2);
        Enter(7);
        Live(7, 2048, 0x20);
        const QString reading = Text("LabelCurrentVal");
        QString seen;
        QStringList readings; // what the dialog shows beside its field, before and after a new value
        // Clicking the button blocks in the dialog's modal loop, so this zero-delay timer runs
        // while the dialog is open and drives it from inside.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<TFormCalibration*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = dialog->windowTitle();
            auto* shown = dialog->findChild<QLabel*>("LabelCurrentReading");
            readings << shown->text();
            // A new live reading must reach the open dialog; QTRY_COMPARE waits until its label
            // matches the page's.
            Live(7, 4095, 0x20);
            QTRY_COMPARE(shown->text(), Text("LabelCurrentVal"));
            readings << shown->text();
            // The reading is put back to 2048 before entering 5, so the calibration works from
            // that reading.
            Live(7, 2048, 0x20);
            auto* edit = dialog->findChild<QLineEdit*>("MaskEditNeedVal");
            edit->setText(QStringLiteral("5"));
            // Button1 accepts the dialog; the checks after the click run once it has closed.
            dialog->findChild<QPushButton*>("Button1")->click();
        });
        W<QPushButton>("ButtonVoltPerc")->click();
        QCOMPARE(seen, QStringLiteral("Калибровка входа"));
        QCOMPARE(readings, (QStringList{reading, QStringLiteral("10")}));
        // Accepting moves both ends of the scale by the same amount, and the current reading now
        // shows as the entered 5.
        QCOMPARE(W<QLineEdit>("MaskEditMinVal")->text(), Local("-0.001221001"));
        QCOMPARE(W<QLineEdit>("MaskEditMaxVal")->text(), Local("9.998779"));
        QCOMPARE(Text("LabelCurrentVal"), QStringLiteral("5"));
        // Cancel leaves the scale.
        QTimer::singleShot(0, this, [&] {
            if (auto* dialog = QApplication::activeModalWidget())
                dialog->findChild<QPushButton*>("Button2")->click();
        });
        W<QPushButton>("ButtonVoltPerc")->click();
        QCOMPARE(W<QLineEdit>("MaskEditMaxVal")->text(), Local("9.998779"));
    }

    // The unit button's tooltip says what a click does, and a click does it.
    void unitButtonSaysWhatAClickDoes()
    {
        SetType(*m_f.store, 3, 1); // discrete: values in volts or percent
        m_f.pages->PanelFor(PageOf(PageGroup::Input, 0))->show();
        Enter(3);
        auto* button = W<QPushButton>("ButtonVoltPerc");
        // The tooltip is read before each click and must name the unit that click switches to: the
        // first click goes to volts, the second back to percent.
        for (const char* unit : {" В", " %"}) {
            const QString hint = button->toolTip();
            button->click();
            QVERIFY(Text("LabelHiBarrier").endsWith(QString::fromUtf8(unit)));
            QCOMPARE(hint, QString::fromUtf8(unit[1] == '%' ? "Показывать значения в процентах"
                                                            : "Показывать значения в вольтах"));
        }
        // After switching to type 2 and entering again, the same button's tooltip turns to
        // calibration.
        SetType(*m_f.store, 3, 2); // analogue: calibration
        Enter(3);
        QVERIFY(button->toolTip().startsWith(QStringLiteral("Калибровка")));
    }

    void recoveryTimeEdit()
    {
        auto* edit = W<QLineEdit>("EditRecoveryTime");
        // The two-character limit holds even before any page is entered.
        QCOMPARE(edit->maxLength(), 2);
        Enter(1);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("42"));
        Leave(1);
        // The value lands in the low six bits of byte 53 (mask 0x3F, up to 63), so 42 fits and the
        // two high bits are left as they were.
        QCOMPARE(m_f.store->MainImage[Input(1) + 53] & 0x3F, 42);
    }
};

QTEST_MAIN(InputPagesTest)
#include "InputPagesTest.moc"
