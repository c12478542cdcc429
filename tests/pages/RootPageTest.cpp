// The root page on its real widgets: live state of hand-made cycles, the
// identity labels, the support e-mail subject and the control buttons.
#include "ConfigStore.h"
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

QColor Background(const QWidget* w) { return w->palette().color(QPalette::Window); }

const QColor kRed(255, 0, 0), kLime(0, 255, 0), kDarkGreen(0, 128, 0);

} // namespace

class RootPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigStore> m_store;
    std::unique_ptr<TPages> m_pages;

    template <typename T> T* W(const char* name) const
    {
        T* w = m_pages->Root().Panel()->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QColor Face() const { return ColourOf(PanelColour::ButtonFace, m_pages->Root().Panel()); }
    void Show(const std::optional<StatusRecord>& status)
    {
        m_pages->ShowLive(LiveStep{kRootPage, true, status});
    }

private slots:
    void init()
    {
        m_store = std::make_unique<ConfigStore>();
        m_pages = std::make_unique<TPages>(*m_store);
        m_pages->PreparePage(kRootPage);
    }

    void liveState()
    {
        StatusRecord r;
        r.signalFlags = 0x35; // level 21 and a flag bit
        r.gsmState = 8;
        r.perimeterModes = 0b11'10'01'00;
        r.inputs = 0x81;
        r.outputs = 0x42;
        r.validity = 0x03;
        r.temperature = -40;
        r.balance = 12.5f;
        Show(r);
        QCOMPARE(W<QProgressBar>("ProgressBarSignalQuality")->value(), 21);
        QCOMPARE(W<QLabel>("LabelGSMState")->text(), QStringLiteral("Зарегистрирован в домашней сети"));
        const char* captions[] = {"НАБЛЮДЕНИЕ", "Смена режима", "ОХРАНА", ""};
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
        QCOMPARE(Background(W<QLabel>("PanelP2ArmDisarmStatus")), Face());
        QCOMPARE(Background(W<QLabel>("PanelP3ArmDisarmStatus")), kRed);
        Show(r);
        QCOMPARE(Background(W<QLabel>("PanelP2ArmDisarmStatus")), kRed);

        // Temperature not valid: its caption says so, the bar hides.
        r.validity = 0;
        Show(r);
        QCOMPARE(W<QLabel>("LabelRootTemperature")->text(), QStringLiteral("Текущее значение температуры не доступно"));
        QVERIFY(W<QProgressBar>("ProgressBarRootTemperature")->isHidden());
        QCOMPARE(W<QLabel>("LabelBalans")->text(), QString());

        // A failed query resets the indicators and leaves balance and temperature.
        r.validity = 0x03;
        Show(r);
        Show(std::nullopt);
        QCOMPARE(W<QProgressBar>("ProgressBarSignalQuality")->value(), 0);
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
        m_pages->ShowLive(LiveStep{PageOf(PageGroup::Power), true, std::nullopt});
        QCOMPARE(W<QProgressBar>("ProgressBarSignalQuality")->value(), 21);
    }

    void identityAndMail()
    {
        RootPage& root = m_pages->Root();
        QSignalSpy mail(&root, &RootPage::SupportMailRequested);
        root.ShowIdentity(DisplayIdentity(PlaceholderIdentity()));
        QCOMPARE(W<QLabel>("iDeviceNameLabel")->text(), QStringLiteral("--------"));
        QCOMPARE(W<QLabel>("iSoftVerLabel")->text(), QStringLiteral("--.--"));
        W<QPushButton>("Button21")->click();
        QCOMPARE(mail.count(), 1);
        QCOMPARE(mail.at(0).at(0).toString(), QStringLiteral("KRV614, нет информации о версии устройства"));

        IdentityTexts id;
        id.name = "KRV614";
        id.modification = "TQ";
        id.hardware = "14.02";
        id.software = "01.04";
        id.version = "TQ.01.04";
        id.bootloader = "01.01";
        id.date = "14.03.2024";
        id.country = "007";
        id.binding = kBindingFiller;
        id.imei = "356938035643809";
        id.unique = "0000000001 0000000002\r\n 0000000003 0000000004";
        root.ShowIdentity(id);
        QCOMPARE(W<QLabel>("iGSMIMEILabel")->text(), id.imei);
        QCOMPARE(root.ShownIdentity().version, id.version);
        W<QPushButton>("Button21")->click();
        QCOMPARE(mail.at(1).at(0).toString(),
                 QStringLiteral("KRV614-TQ-h14.02-s01.04-14.03.2024-007-d01.01-IDi:0000000001 0000000002\r\n "
                                "0000000003 0000000004-IMEI:356938035643809"));
    }
};

QTEST_MAIN(RootPageTest)
#include "RootPageTest.moc"
