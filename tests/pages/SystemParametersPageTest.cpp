// The system parameters page: the notice, the block's encode and decode rules
// through the real controls, the transfer buttons.
#include "ConfigStore.h"
#include "Pages.h"
#include "SystemParametersPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace krv;

namespace {

// Assembles bytes 0..3 of the block lowest first, so bytes 0x55, 0x01, 0xFC, 0xFF give 0xFFFC0155.
std::uint32_t Word0(const ConfigStore& s)
{
    return std::uint32_t(s.SystemParameters[0]) | std::uint32_t(s.SystemParameters[1]) << 8 |
           std::uint32_t(s.SystemParameters[2]) << 16 | std::uint32_t(s.SystemParameters[3]) << 24;
}

// The inverse of Word0: byte i takes bits 8i..8i+7 of v.
void SetWord0(ConfigStore& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s.SystemParameters[std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

} // namespace

class SystemParametersPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigStore> m_store;
    // Built on *m_store, so cleanup releases it before the store.
    std::unique_ptr<TPages> m_pages;

    template <typename T> T* W(const char* name)
    {
        // qFatal stops the whole run rather than returning null, so a renamed control fails loudly
        // at its lookup.
        auto* w = m_pages->PanelFor(kSystemParametersPage)->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    SystemParametersPage* Page()
    {
        // qobject_cast gives null if the group is not a SystemParametersPage, which the first test
        // checks.
        return qobject_cast<SystemParametersPage*>(m_pages->GroupFor(kSystemParametersPage));
    }

private slots:
    // Runs before every test, so each case starts from an empty store and fresh pages.
    void init()
    {
        m_store = std::make_unique<ConfigStore>();
        m_pages = std::make_unique<TPages>(*m_store);
        // isVisible on a child is true only once its ancestors are shown, so without this every
        // control would read as hidden.
        m_pages->PanelFor(kSystemParametersPage)->show();
    }
    void cleanup()
    {
        // The pages go first because they were built on the store.
        m_pages.reset();
        m_store.reset();
    }

    void noticeUntilEditingAllowed()
    {
        QVERIFY(Page());
        QVERIFY(W<QWidget>("Panel13")->isVisible());
        QVERIFY(!W<QWidget>("EditCALVAL")->isVisible());
        QVERIFY(!W<QPushButton>("BitBtnReadSysPar")->isVisible());
        QCOMPARE(W<QPushButton>("Button1")->text(), QString::fromUtf8("Разрешить редактирование"));
        QVERIFY(W<QLabel>("LabelSysParNotice3")->text().endsWith(QString::fromUtf8("нажмите кнопку [Перезапустить].")));

        // Allowing editing hides the notice, disables Button1 and shows every control; reading is
        // enabled at once while programming stays disabled.
        W<QPushButton>("Button1")->click();
        QVERIFY(!W<QWidget>("Panel13")->isVisible());
        QVERIFY(!W<QPushButton>("Button1")->isEnabled());
        for (const char* name :
             {"EditCALVAL", "ComboBoxCALDIR", "ComboBoxBatteryType", "CheckBoxFWUpdateEnable",
              "CheckBoxCRCCheckDisable", "BitBtnReadSysPar", "BitBtnProgSysPar", "ProgressBarSysPar", "LabelSysParMsg"})
            QVERIFY2(W<QWidget>(name)->isVisible(), name);
        QVERIFY(W<QPushButton>("BitBtnReadSysPar")->isEnabled());
        QVERIFY(!W<QPushButton>("BitBtnProgSysPar")->isEnabled());
        QCOMPARE(W<QProgressBar>("ProgressBarSysPar")->maximum(), 100);
        QVERIFY(W<QLabel>("LabelSysParMsg")->font().bold());
    }

    // EditCALVAL: trimmed and written back, above 131071 gives 131071,
    // letters give 0; bits 17..31 of the word are the direction and kept bits.
    void calibrationValue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<std::uint32_t>("stored");
        QTest::newRow("plain") << "1000"
                               << "1000" << 1000u;
        QTest::newRow("blanks around") << " 12 "
                                       << "12" << 12u;
        QTest::newRow("above the range") << "200000"
                                         << "131071" << 131071u;
        QTest::newRow("letters") << "abc"
                                 << "0" << 0u;
        QTest::newRow("the largest") << "131071"
                                     << "131071" << 131071u;
    }
    void calibrationValue()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(std::uint32_t, stored);
        // 0x155 is 341 in bits 0..16 and bit 17 is clear, so decode must show 341 and direction
        // index 0; bits 18..31 are all set to check that encode keeps them.
        SetWord0(*m_store, 0xFFFC0000u | 0x155u); // kept bits 18..31, direction "вычесть"
        // Bytes 7..23 hold their own index so any stray write by encode shows; bytes 4..6 belong
        // to the flags test.
        for (std::size_t i = 7; i < 24; ++i)
            m_store->SystemParameters[i] = std::uint8_t(i);
        m_pages->DecodePage(kSystemParametersPage);
        QCOMPARE(W<QLineEdit>("EditCALVAL")->text(), QStringLiteral("341"));
        QCOMPARE(W<QComboBox>("ComboBoxCALDIR")->currentIndex(), 0);
        // Index 1 must set bit 17 on encode, the 0x20000 in the expected word below.
        W<QComboBox>("ComboBoxCALDIR")->setCurrentIndex(1);
        W<QLineEdit>("EditCALVAL")->setText(typed);
        m_pages->EncodePage(kSystemParametersPage);
        // Encode only trims the field; clamping shows in the stored word and, after the next
        // decode, in the field.
        QCOMPARE(W<QLineEdit>("EditCALVAL")->text(), typed.trimmed());
        // For "200000" the value clamps to 0x1FFFF, giving 0xFFFC0000 | 0x20000 | 0x1FFFF =
        // 0xFFFFFFFF.
        QCOMPARE(Word0(*m_store), 0xFFFC0000u | 0x20000u | stored);
        for (std::size_t i = 7; i < 24; ++i)
            QCOMPARE(m_store->SystemParameters[i], std::uint8_t(i));
        m_pages->DecodePage(kSystemParametersPage);
        QCOMPARE(W<QLineEdit>("EditCALVAL")->text(), shown);
    }

    // Bit 0 of bytes 4, 5, 6 with the other bits kept.
    void flags()
    {
        // Only bit 0 is read: 0xFE gives battery index 0, 0xA1 checks firmware update and 0x80
        // leaves the CRC check box clear.
        m_store->SystemParameters[4] = 0xFE;
        m_store->SystemParameters[5] = 0xA1;
        m_store->SystemParameters[6] = 0x80;
        m_pages->DecodePage(kSystemParametersPage);
        QCOMPARE(W<QComboBox>("ComboBoxBatteryType")->currentIndex(), 0);
        QVERIFY(W<QCheckBox>("CheckBoxFWUpdateEnable")->isChecked());
        QVERIFY(!W<QCheckBox>("CheckBoxCRCCheckDisable")->isChecked());
        QCOMPARE(W<QComboBox>("ComboBoxBatteryType")->itemText(1),
                 QString::fromUtf8("Свинцово-кислотная Pb (12В; от 3,5 А/ч)"));
        W<QComboBox>("ComboBoxBatteryType")->setCurrentIndex(1);
        W<QCheckBox>("CheckBoxFWUpdateEnable")->setChecked(false);
        W<QCheckBox>("CheckBoxCRCCheckDisable")->setChecked(true);
        m_pages->EncodePage(kSystemParametersPage);
        // Encode changes only bit 0, so 0xFE becomes 0xFF, 0xA1 becomes 0xA0 and 0x80 becomes
        // 0x81.
        QCOMPARE(m_store->SystemParameters[4], 0xFF);
        QCOMPARE(m_store->SystemParameters[5], 0xA0);
        QCOMPARE(m_store->SystemParameters[6], 0x81);
    }

    void transferButtonsAskTheWindow()
    {
        QSignalSpy read(Page(), &SystemParametersPage::ReadRequested);
        QSignalSpy program(Page(), &SystemParametersPage::ProgramRequested);
        // The transfer buttons are hidden until editing is allowed.
        W<QPushButton>("Button1")->click();
        W<QPushButton>("BitBtnReadSysPar")->click();
        QCOMPARE(read.count(), 1);
        QCOMPARE(program.count(), 0);
        // Programming starts disabled after editing is allowed, and a disabled button's click
        // emits nothing, so it is enabled directly here.
        W<QPushButton>("BitBtnProgSysPar")->setEnabled(true);
        W<QPushButton>("BitBtnProgSysPar")->click();
        QCOMPARE(program.count(), 1);
    }
};

QTEST_MAIN(SystemParametersPageTest)
#include "SystemParametersPageTest.moc"
