// The profile pages through their real controls: the threshold rows with their
// pair rule and their display in the unit of the input, the name, and the
// bytes no control owns.
#include "Bytes.h"
#include "PagesFixture.h"
#include "Pages.h"
#include "PageTable.h"
#include "Records.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>

#include <cstring>
#include <memory>

using namespace krv;
using test::Local;

namespace {

// Records are indexed from 0, so profile q (1 to 8 here) lives at kProfileRecords.At(q - 1).
std::size_t ProfileBase(int q) { return kProfileRecords.At(q - 1); }
// Threshold entry n of profile q takes 6 bytes starting 18 bytes into the record, so Entry(3, 5) =
// base + 18 + 24 = base + 42. Byte 0 holds the flag set by the input checkbox in bit 0, the page
// leaves byte 1 alone, and bytes 2 and 4 hold the low and high thresholds as 16-bit little-endian
// words, as the expected image below shows.
std::size_t Entry(int q, int n) { return ProfileBase(q) + 18 + 6 * std::size_t(n - 1); }

// Copies the float's bit pattern into an integer so it is written as 4 little-endian bytes.
void PutFloat(ConfigStore& s, std::size_t at, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    WriteLE(s.MainImage, at, 4, bits);
}

} // namespace

class ProfilePagesTest : public QObject {
    Q_OBJECT

    test::PagesFixture m_f;

    // Every profile is shown through the same named controls of PageGroup::Profile; which profile
    // they show depends on the last Enter, as factoryProfile checks with the name list.
    template <typename T> T* W(const QString& name) { return m_f.Find<T>(PageGroup::Profile, name); }
    QAbstractSlider* Bar(const char* kind, int n)
    {
        // Builds names such as TrackBarProfHi3 from the kind, "Hi" or "Lo", and the 1-based row.
        return W<QAbstractSlider>(QStringLiteral("TrackBarProf%1%2").arg(QLatin1String(kind)).arg(n));
    }
    QString Value(const char* kind, int n)
    {
        return W<QLabel>(QStringLiteral("LabelProf%1%2").arg(QLatin1String(kind)).arg(n))->text();
    }

    // Pages count from 0 within the group, so profile q is page q - 1. Enter loads the page from
    // the store and Leave writes it back, as pairRuleOnDecodeAndMove shows.
    void Enter(int q) { m_f.Enter(PageGroup::Profile, q - 1); }
    void Leave(int q) { m_f.Leave(PageGroup::Profile, q - 1); }

private slots:
    // Qt Test runs init and cleanup around every test function, so each one starts from the
    // fixture's Make and ends with its Drop.
    void init() { m_f.Make(); }
    void cleanup() { m_f.Drop(); }

    void overviewShowsItsFiveLines()
    {
        // The overview text sits on the panel of PageGroup::Profiles, not on the per-profile
        // pages.
        auto* memo = m_f.pages->PanelFor(PageOf(PageGroup::Profiles))->findChild<QPlainTextEdit*>("Memo1");
        QVERIFY(memo && memo->isReadOnly());
        // The five lines run on as one paragraph.
        QCOMPARE(memo->document()->blockCount(), 1);
        QVERIFY(memo->toPlainText().endsWith(QStringLiteral("если потребуется.")));
        QVERIFY(memo->toPlainText().startsWith(QStringLiteral("Профиль - это совокупность")));
    }

    void factoryProfile()
    {
        Enter(1);
        QCOMPARE(W<QComboBox>("ComboBoxProfileName")->currentText(), QStringLiteral("КОМФОРТ"));
        for (int n = 1; n <= 8; ++n) {
            QVERIFY(!W<QCheckBox>(QStringLiteral("CheckBoxProfIn%1").arg(n))->isChecked());
            // All eight rows start with the same pair, high 2730 and low 1365, on bars whose full
            // scale is 4095.
            QCOMPARE(Bar("Hi", n)->value(), 2730);
            QCOMPARE(Bar("Lo", n)->value(), 1365);
            // 2730 / 4095 × 10 = 6.667, shown as 6.67, and 1365 gives 3.33.
            QCOMPARE(Value("Hi", n), Local("6.67 В"));
            QCOMPARE(Value("Lo", n), Local("3.33 В"));
        }
        Enter(2);
        QCOMPARE(W<QComboBox>("ComboBoxProfileName")->currentText(), QStringLiteral("ЭКОНОМ"));
    }

    // Row n shows its bars in the unit of input n, taken from the store.
    void valuesInTheInputsUnit_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("min");
        QTest::addColumn<float>("max");
        QTest::addColumn<int>("bar");
        QTest::addColumn<QString>("shown");
        // Each row gives the input type, the stored range, the bar value and the expected label;
        // for the 0-100 analogue row, 1000 / 4095 × 100 = 24.42.
        QTest::newRow("analogue 0-100 at full scale") << 2 << 0.0f << 100.0f << 4095 << Local("100");
        QTest::newRow("analogue 4 digits") << 2 << 0.0f << 100.0f << 1000 << Local("24.42");
        QTest::newRow("RTD-02 at 2048") << 3 << 0.0f << 10.0f << 2048 << Local("117° C");
        QTest::newRow("RTD-02 at 0") << 3 << 0.0f << 10.0f << 0 << Local("-50.2° C");
        QTest::newRow("RTD-03") << 4 << -50.0f << 150.0f << 4095 << Local("150° C");
        QTest::newRow("disabled in volts") << 0 << 0.0f << 10.0f << 4095 << Local("10 В");
    }
    void valuesInTheInputsUnit()
    {
        QFETCH(int, type);
        QFETCH(float, min);
        QFETCH(float, max);
        QFETCH(int, bar);
        QFETCH(QString, shown);
        // Input 3 drives row 3 of every profile, so the same edit shows on any profile page.
        const std::size_t input = kInputRecords.At(2); // input 3, row 3
        // Mask 0xF1 clears bits 1-3 of byte 55 and keeps the others, then the type goes there:
        // type 3 becomes 3 << 1 = 0x06.
        m_f.store->MainImage[input + 55] = std::uint8_t((m_f.store->MainImage[input + 55] & 0xF1) | (type << 1));
        PutFloat(*m_f.store, input + 68, min);
        PutFloat(*m_f.store, input + 72, max);
        // The store is edited before Enter, so profile 4 picks up the new type and range when it
        // loads.
        Enter(4);
        // Moving the bar is what rewrites the label.
        Bar("Hi", 3)->setValue(bar);
        QCOMPARE(Value("Hi", 3), shown);
        // The other rows keep their discrete inputs' volts.
        QCOMPARE(Value("Hi", 2), Local("6.67 В"));
    }

    // A type without a display leaves the labels as they were.
    void typeWithoutDisplayKeepsTheLabels()
    {
        // The first Enter builds the page with the factory type; the second reloads it after the
        // type bits change.
        Enter(1);
        // 0x0E is 7 << 1, all three type bits set.
        m_f.store->MainImage[kInputRecords.At(0) + 55] = 0x0E; // type 7
        Enter(1);
        Bar("Hi", 1)->setValue(4095);
        QCOMPARE(Value("Hi", 1), Local("6.67 В"));
    }

    // Stored thresholds out of order decode as the stored low twice and go back so.
    void pairRuleOnDecodeAndMove()
    {
        // Entry(3, 5) is base + 42; the low word gets 3000 and the high 1000, so low exceeds high.
        WriteLE(m_f.store->MainImage, Entry(3, 5) + 2, 2, 3000);
        WriteLE(m_f.store->MainImage, Entry(3, 5) + 4, 2, 1000);
        Enter(3);
        QCOMPARE(Bar("Lo", 5)->value(), 3000);
        QCOMPARE(Bar("Hi", 5)->value(), 3000);
        // Leave writes the repaired pair, so the store no longer holds the out-of-order values.
        Leave(3);
        QCOMPARE(ReadLE(m_f.store->MainImage, Entry(3, 5) + 2, 2), 3000u);
        QCOMPARE(ReadLE(m_f.store->MainImage, Entry(3, 5) + 4, 2), 3000u);
        // The user moves the upper bar below the lower one, then the lower above the upper.
        Bar("Hi", 5)->setValue(500);
        // Dragging one bar past the other drags the other along, so high never falls below low.
        QCOMPARE(Bar("Lo", 5)->value(), 500);
        Bar("Lo", 5)->setValue(4000);
        QCOMPARE(Bar("Hi", 5)->value(), 4000);
        QCOMPARE(Value("Lo", 5), Value("Hi", 5));
    }

    // Every field of the page reaches its bytes; nothing else of the record moves.
    void editsReachOnlyTheirBytes()
    {
        // Bytes no control owns, and bits 1-7 of the flags, hold marks.
        for (int q = 1; q <= 8; ++q) {
            // Byte 17 lies just past the 17-byte name field cleared below, and byte 121 just past
            // byte 120, which the R7 list writes.
            m_f.store->MainImage[ProfileBase(q) + 17] = 0xA5;
            m_f.store->MainImage[ProfileBase(q) + 121] = 0x5A;
            for (int n = 1; n <= 16; ++n) {
                // 0xFE leaves bit 0 clear for the checkbox and marks bits 1-7; byte 1 gets the
                // entry number.
                m_f.store->MainImage[Entry(q, n)] = 0xFE;
                m_f.store->MainImage[Entry(q, n) + 1] = std::uint8_t(n);
            }
            // Entries 9-16 have no row on the page; they get a high of 100 below a low of 3000, so
            // any pair rule applied to them would show as a change.
            for (int n = 9; n <= 16; ++n) {
                WriteLE(m_f.store->MainImage, Entry(q, n) + 2, 2, 3000);
                WriteLE(m_f.store->MainImage, Entry(q, n) + 4, 2, 100);
            }
        }
        // The copy serves twice: it shows that entering and leaving every profile writes nothing,
        // and it is the base of the expected image.
        const ConfigStore before = *m_f.store;
        for (int q = 1; q <= 8; ++q) {
            Enter(q);
            Leave(q);
        }
        QVERIFY(*m_f.store == before);

        Enter(6);
        W<QComboBox>("ComboBoxProfileName")->setEditText(QStringLiteral("ПРОФИЛЬ ДЛЯ ЛЕТА 2026"));
        W<QCheckBox>("CheckBoxProfIn8")->setChecked(true);
        Bar("Hi", 8)->setValue(4000);
        // The low goes to 10 after the high goes to 4000, so the pair stays in order and neither
        // bar drags the other.
        Bar("Lo", 8)->setValue(10);
        W<QComboBox>("ComboBoxProfileToR7")->setCurrentIndex(16);
        W<QComboBox>("ComboBoxProfileToR1")->setCurrentIndex(-1);
        Leave(6);
        ConfigStore expected = before;
        const std::size_t p = ProfileBase(6);
        const std::uint8_t cp1251[] = {0xCF, 0xD0, 0xCE, 0xD4, 0xC8, 0xCB, 0xDC, 0x20,
                                       0xC4, 0xCB, 0xDF, 0x20, 0xCB, 0xC5, 0xD2, 0xC0};
        // The name field is 17 bytes, cleared first; the expected encoded name fills the first 16
        // and leaves byte 16 zero.
        std::memset(&expected.MainImage[p], 0, 17);
        std::memcpy(&expected.MainImage[p], cp1251, 16);
        // The checkbox sets bit 0, and bits 1-7 keep the 0xFE mark.
        expected.MainImage[Entry(6, 8)] = 0xFF;
        WriteLE(expected.MainImage, Entry(6, 8) + 2, 2, 10);
        WriteLE(expected.MainImage, Entry(6, 8) + 4, 2, 4000);
        // Index 16 of the R7 list lands in byte 120, and the R1 list's cleared selection (index
        // -1) lands in byte 114 as 255.
        expected.MainImage[p + 120] = 16;
        expected.MainImage[p + 114] = 255;
        // A byte-by-byte loop instead of == makes a failure name the first differing offset and
        // both values.
        for (std::size_t i = 0; i < kMainImageSize; ++i)
            if (expected.MainImage[i] != m_f.store->MainImage[i])
                QFAIL(qPrintable(QStringLiteral("byte %1: %2, expected %3")
                                     .arg(i)
                                     .arg(m_f.store->MainImage[i])
                                     .arg(expected.MainImage[i])));
    }
};

QTEST_MAIN(ProfilePagesTest)
#include "ProfilePagesTest.moc"
