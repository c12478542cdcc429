// The clear-configuration countdown, ticked by hand.
#include "ClearConfigDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace krv;

namespace {
// Builds the label text, for example Seconds(1799) gives "1799 Сек.".
QString Seconds(int n) { return QString::number(n) + QString::fromUtf8(" Сек."); }
} // namespace

class ClearConfigDialogTest : public QObject {
    Q_OBJECT

private slots:
    void startsFullAtEighteenHundred()
    {
        // An empty presence callback and the default duration of 1800 seconds, with the bar full.
        // Timer1Timer is called directly, so the test ticks by hand instead of waiting a second.
        TFormClearConfig dialog({});
        auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("LabelCountDoenSec"));
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Сброс конфигурации"));
        QCOMPARE(bar->value(), 1800);
        QCOMPARE(bar->maximum(), 1800);
        QCOMPARE(label->text(), Seconds(1800));
        QCOMPARE(dialog.findChild<QTimer*>(QStringLiteral("Timer1"))->interval(), 1000);
        QVERIFY(dialog.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
        dialog.Timer1Timer();
        QCOMPARE(label->text(), Seconds(1799));
        QVERIFY(!dialog.ResetCompleted());
    }

    // Completes on the tick after the label reached 0 (tick N+1 of N seconds).
    void completesAfterTheLastSecond()
    {
        bool present = true;
        // A three-second countdown whose presence check reads the local flag.
        TFormClearConfig dialog([&] { return present; }, 3);
        dialog.show();
        // Ticks 1 to 3 show 2, 1 and 0 seconds while the dialog stays open. The fourth tick
        // completes the reset, hides the dialog and accepts it.
        for (int tick = 1; tick <= 3; ++tick) {
            dialog.Timer1Timer();
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("LabelCountDoenSec"))->text(), Seconds(3 - tick));
            QVERIFY(dialog.isVisible());
        }
        QVERIFY(!dialog.ResetCompleted());
        dialog.Timer1Timer();
        QVERIFY(dialog.ResetCompleted());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Cancelled, or the worker lost the controller: closed, not completed.
    void endsEarly_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("Отмена") << true;
        QTest::newRow("controller lost") << false;
    }
    // Both rows end with the dialog hidden, rejected and not completed.
    void endsEarly()
    {
        QFETCH(bool, cancel);
        bool present = true;
        TFormClearConfig dialog([&] { return present; }, 5);
        dialog.show();
        dialog.Timer1Timer();
        QVERIFY(dialog.isVisible());
        if (cancel) {
            dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        } else {
            present = false;
            // This second tick lowers the label from 4 to 3 even though the presence check now
            // fails, and the dialog closes on the same tick.
            dialog.Timer1Timer();
            // The tick still counts.
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("LabelCountDoenSec"))->text(), Seconds(3));
        }
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.ResetCompleted());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(ClearConfigDialogTest)
#include "ClearConfigDialogTest.moc"
