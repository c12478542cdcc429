// The root page on its real widgets: live state of hand-made cycles, the
// identity labels, the support e-mail subject and the control buttons.
#include "ConfigStore.h"
#include "DeviceIdentity.h"
#include "Pages.h"
#include "RootPage.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace krv;

namespace {

using Payload = std::array<std::uint8_t, 3>;

// Panels show their state through the Window role of their palette, which is what these checks
// read.
QColor Background(const QWidget* w) { return w->palette().color(QPalette::Window); }

// Red marks a perimeter that is armed or changing mode, lime an active input or output, and dark
// green an idle one.
const QColor kRed(255, 0, 0), kLime(0, 255, 0), kDarkGreen(0, 128, 0);

} // namespace

class RootPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigStore> m_store;
    std::unique_ptr<TPages> m_pages;

    // qFatal ends the whole run on a missing name instead of letting a null pointer reach the
    // check.
    template <typename T> T* W(const char* name) const
    {
        T* w = m_pages->Root().Panel()->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // This is the colour a perimeter panel has when it shows no alarm state, read from the root
    // panel itself.
    QColor Face() const { return ColourOf(PanelColour::ButtonFace, m_pages->Root().Panel()); }
    // Feeds one live cycle addressed to the root page; nullopt stands for a failed query.
    void Show(const std::optional<StatusRecord>& status) { m_pages->ShowLive(LiveStep{kRootPage, true, status}); }

private slots:
    void init()
    {
        m_store = std::make_unique<ConfigStore>();
        m_pages = std::make_unique<TPages>(*m_store);
        // Preparing the page is entering it, which also selects item 0 of the output and scenario
        // lists, as controlPayloads checks at its end.
        m_pages->PreparePage(kRootPage);
    }

    void liveState()
    {
        StatusRecord r;
        // The low 5 bits give the level out of 31: 0x35 & 0x1F = 21, and bit 5 (0x20) must not
        // leak into it.
        r.signalFlags = 0x35; // level 21 and a flag bit
        r.gsmState = 8;
        // Two bits per perimeter from the low end: P1 00, P2 01, P3 10, P4 11, matching the
        // captions and colours checked below.
        r.perimeterModes = 0b11'10'01'00;
        // Bits 0 and 7 light LEDs 1 and 8; the outputs value 0x42 sets bits 1 and 6, lighting
        // outputs 2 and 7.
        r.inputs = 0x81;
        r.outputs = 0x42;
        r.validity = 0x03;
        r.temperature = -40;
        r.balance = 12.5f;
        Show(r);
        QCOMPARE(W<QProgressBar>("ProgressBarSignalQuality")->value(), 21);
        QCOMPARE(W<QProgressBar>("ProgressBarSignalQuality")->toolTip(), QStringLiteral("Уровень сигнала: 21 из 31"));
        QCOMPARE(W<QLabel>("LabelGSMState")->text(), QStringLiteral("Зарегистрирован в домашней сети"));
        const char* captions[] = {"НАБЛЮДЕНИЕ", "Смена режима", "ОХРАНА", ""};
        // Mode 01, changing, and mode 10, armed, paint red; 00 and the uncaptioned 11 keep the
        // face colour.
        const QColor colours[] = {Face(), kRed, kRed, Face()};
        for (int p = 0; p < 4; ++p) {
            const auto* panel = W<QLabel>(qPrintable(QStringLiteral("PanelP%1ArmDisarmStatus").arg(p + 1)));
            QCOMPARE(panel->text(), QString::fromUtf8(captions[p]));
            QCOMPARE(Background(panel), colours[p]);
        }
        for (int k = 1; k <= 16; ++k)
            QCOMPARE(Background(W<QLabel>(qPrintable(QStringLiteral("PanelLed%1").arg(k)))),
                     k == 1 || k == 8 ? kLime : kDarkGreen);
        for (int k = 1; k <= 7; ++k)
            QCOMPARE(Background(W<QLabel>(qPrintable(QStringLiteral("PanelOut%1").arg(k)))),
                     k == 2 || k == 7 ? kLime : kDarkGreen);
        QVERIFY(W<QLabel>("LabelBalans")->text().startsWith(QStringLiteral("Баланс лицевого счета: 12")));
        QCOMPARE(W<QProgressBar>("ProgressBarRootTemperature")->value(), -40);
        QVERIFY(!W<QProgressBar>("ProgressBarRootTemperature")->isHidden());

        // The next cycle: only the perimeter changing its mode blinks.
        Show(r);
        // The changing perimeter alternates between red and face on successive cycles, while the
        // armed one stays red.
        QCOMPARE(Background(W<QLabel>("PanelP2ArmDisarmStatus")), Face());
        QCOMPARE(Background(W<QLabel>("PanelP3ArmDisarmStatus")), kRed);
        Show(r);
        QCOMPARE(Background(W<QLabel>("PanelP2ArmDisarmStatus")), kRed);

        // Temperature not valid: its caption says so, the bar hides.
        r.validity = 0;
        // With both validity bits clear, the temperature caption changes, its bar hides and the
        // balance label empties.
        Show(r);
        QCOMPARE(W<QLabel>("LabelRootTemperature")->text(), QStringLiteral("Текущее значение температуры не доступно"));
        QVERIFY(W<QProgressBar>("ProgressBarRootTemperature")->isHidden());
        QCOMPARE(W<QLabel>("LabelBalans")->text(), QString());

        // A failed query resets the indicators and leaves balance and temperature.
        r.validity = 0x03;
        Show(r);
        // The failed query follows a valid cycle, so the balance and the "-40° C" reading checked
        // below come from that cycle.
        Show(std::nullopt);
        QCOMPARE(W<QProgressBar>("ProgressBarSignalQuality")->value(), 0);
        QCOMPARE(W<QProgressBar>("ProgressBarSignalQuality")->toolTip(), QStringLiteral("Уровень сигнала: 0 из 31"));
        QCOMPARE(W<QLabel>("LabelGSMState")->text(), QString());
        for (int p = 1; p <= 4; ++p) {
            const auto* panel = W<QLabel>(qPrintable(QStringLiteral("PanelP%1ArmDisarmStatus").arg(p)));
            QCOMPARE(panel->text(), QString());
            QCOMPARE(Background(panel), Face());
        }
        QCOMPARE(Background(W<QLabel>("PanelLed1")), kDarkGreen);
        QCOMPARE(Background(W<QLabel>("PanelOut2")), kDarkGreen);
        QVERIFY(!W<QLabel>("LabelBalans")->text().isEmpty());
        QCOMPARE(W<QLabel>("LabelRootTempCurVal")->text(), QStringLiteral("-40° C"));

        // Steps of other pages leave the root page alone.
        Show(r);
        // A step for the Power page, even a failed one, leaves the root indicators at their last
        // values.
        m_pages->ShowLive(LiveStep{PageOf(PageGroup::Power), true, std::nullopt});
        QCOMPARE(W<QProgressBar>("ProgressBarSignalQuality")->value(), 21);
    }

    // The identity labels start with their dashes; the e-mail button asks the window.
    void identityLabelsAndMail()
    {
        QCOMPARE(W<QLabel>("iDeviceNameLabel")->text(), QStringLiteral("- - - - - - - -"));
        // The serial label starts from kUniqueFiller rather than from dashes.
        QCOMPARE(W<QLabel>("iLabelDevSN")->text(), kUniqueFiller);
        for (const char* name : {"iModificationLabel", "iHardVerLabel", "iSoftVerLabel", "iBLLabel", "iDateLabel",
                                 "iLabelCountryCode", "iLabelDevSNLocked", "iGSMIMEILabel"})
            QVERIFY2(!W<QLabel>(name)->text().isEmpty(), name);
        // The button only emits; acting on the request is up to whoever connects the signal.
        QSignalSpy mail(&m_pages->Root(), &RootPage::SupportMailRequested);
        W<QPushButton>("Button21")->click();
        QCOMPARE(mail.count(), 1);
    }

    // Every control button and the payload of command 20 it asks for.
    void controlPayloads()
    {
        RootPage& root = m_pages->Root();
        // There are 7 outputs and 14 scenarios; Button20 puts the selected indices into its
        // payload.
        QCOMPARE(W<QComboBox>("ComboBoxTestOut")->count(), 7);
        QCOMPARE(W<QComboBox>("ComboBoxTestScen")->count(), 14);
        QCOMPARE(W<QComboBox>("ComboBoxSelectedPerim")->itemText(2), QStringLiteral("Периметр 3"));
        QSignalSpy sent(&root, &RootPage::ControlRequested);
        // Rows run in order and list selections carry over from row to row. The first payload byte
        // picks the command: 2 for output tests, 0 and 1 for perimeters, 4 for buttons 25-40.
        // Buttons 4-17 go in pairs, with button 4 + 2k sending {2, k, 1} and the next {2, k, 2}.
        // Button20 sends {2, output index, scenario index + 3}, so scenario index 13 gives 16.
        const struct {
            const char* button;
            int out, scen, perim; // selections before the press (-1: unchanged)
            Payload payload;
        } table[] = {
            {"Button4", -1, -1, -1, {2, 0, 1}},   {"Button5", -1, -1, -1, {2, 0, 2}},
            {"Button6", -1, -1, -1, {2, 1, 1}},   {"Button7", -1, -1, -1, {2, 1, 2}},
            {"Button8", -1, -1, -1, {2, 2, 1}},   {"Button9", -1, -1, -1, {2, 2, 2}},
            {"Button10", -1, -1, -1, {2, 3, 1}},  {"Button11", -1, -1, -1, {2, 3, 2}},
            {"Button12", -1, -1, -1, {2, 4, 1}},  {"Button13", -1, -1, -1, {2, 4, 2}},
            {"Button14", -1, -1, -1, {2, 5, 1}},  {"Button15", -1, -1, -1, {2, 5, 2}},
            {"Button16", -1, -1, -1, {2, 6, 1}},  {"Button17", -1, -1, -1, {2, 6, 2}},
            {"Button20", -1, -1, -1, {2, 0, 3}}, // item 0 of both lists after entering the page
            {"Button20", 2, 13, -1, {2, 2, 16}}, // output 1, the fourteenth scenario
            {"Button20", 6, 0, -1, {2, 6, 3}},    {"Button23", -1, -1, -1, {0, 0, 0}},
            {"Button23", -1, -1, 2, {0, 2, 0}},   {"Button24", -1, -1, 3, {1, 3, 0}},
            {"Button25", -1, -1, -1, {4, 0, 0}},  {"Button27", -1, -1, -1, {4, 1, 0}},
            {"Button28", -1, -1, -1, {4, 2, 0}},  {"Button29", -1, -1, -1, {4, 3, 0}},
            {"Button30", -1, -1, -1, {4, 4, 0}},  {"Button31", -1, -1, -1, {4, 5, 0}},
            {"Button32", -1, -1, -1, {4, 6, 0}},  {"Button26", -1, -1, -1, {4, 7, 0}},
            {"Button33", -1, -1, -1, {4, 8, 0}},  {"Button35", -1, -1, -1, {4, 9, 0}},
            {"Button36", -1, -1, -1, {4, 10, 0}}, {"Button37", -1, -1, -1, {4, 11, 0}},
            {"Button38", -1, -1, -1, {4, 12, 0}}, {"Button39", -1, -1, -1, {4, 13, 0}},
            {"Button40", -1, -1, -1, {4, 14, 0}}, {"Button34", -1, -1, -1, {4, 15, 0}},
        };
        for (const auto& row : table) {
            if (row.out >= 0)
                W<QComboBox>("ComboBoxTestOut")->setCurrentIndex(row.out);
            if (row.scen >= 0)
                W<QComboBox>("ComboBoxTestScen")->setCurrentIndex(row.scen);
            if (row.perim >= 0)
                W<QComboBox>("ComboBoxSelectedPerim")->setCurrentIndex(row.perim);
            // The spy is cleared before every press, so the count of 1 belongs to this button
            // alone.
            sent.clear();
            W<QPushButton>(row.button)->click();
            QVERIFY2(sent.count() == 1, row.button);
            QVERIFY2(sent.at(0).at(0).value<Payload>() == row.payload, row.button);
        }
        // Entering the page again selects item 0 of the output and scenario lists.
        m_pages->PreparePage(kRootPage);
        QCOMPARE(W<QComboBox>("ComboBoxTestOut")->currentIndex(), 0);
        QCOMPARE(W<QComboBox>("ComboBoxTestScen")->currentIndex(), 0);
    }
};

QTEST_MAIN(RootPageTest)
#include "RootPageTest.moc"
