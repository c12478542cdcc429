// TFormCalibration through its real controls: the value typed, read with
// either separator, accepted by OK or Enter; Cancel and Esc leave it at 0.
#include "CalibrationDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace krv;

// Drives the dialog through its real widgets while exec() runs its own modal event loop. The
// zero-delay single shot runs the action only once that loop is turning.
class CalibrationDialogTest : public QObject {
    Q_OBJECT

    // Runs the dialog modally; `act` drives it once it is shown.
    static int Run(TFormCalibration& d, const std::function<void(TFormCalibration&)>& act)
    {
        // act must close the dialog, or exec() never returns. Until it does, the references the
        // lambda captures stay in use.
        QTimer::singleShot(0, &d, [&] { act(d); });
        return d.exec();
    }
    static void Type(TFormCalibration& d, const QString& text)
    {
        auto* edit = d.findChild<QLineEdit*>("MaskEditNeedVal");
        // Selecting all first makes the typed text replace the initial "0" instead of being
        // inserted beside it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

private slots:
    void startsWithZero()
    {
        TFormCalibration d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Калибровка входа"));
        QCOMPARE(d.findChild<QLineEdit*>("MaskEditNeedVal")->text(), QStringLiteral("0"));
        // The field accepts at most ten characters.
        QCOMPARE(d.findChild<QLineEdit*>("MaskEditNeedVal")->maxLength(), 10);
        QCOMPARE(d.CalibrationValue(), 0.0);
    }

    void accepted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<double>("value");
        QTest::newRow("comma, OK") << "3,5" << false << 3.5;
        QTest::newRow("point, Enter") << "-12.25" << true << -12.25;
        // "abc" is still accepted, but it reads as 0.0. "7.5x2" reads as 7.5.
        QTest::newRow("not a number") << "abc" << false << 0.0;
        QTest::newRow("stops at the first foreign character") << "7.5x2" << true << 7.5;
    }
    void accepted()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(double, value);
        TFormCalibration d;
        const int result = Run(d, [&](TFormCalibration& dialog) {
            Type(dialog, typed);
            // Return on the edit accepts the dialog just as the OK button does.
            if (enter)
                QTest::keyClick(dialog.findChild<QLineEdit*>("MaskEditNeedVal"), Qt::Key_Return);
            else
                dialog.findChild<QPushButton*>("Button1")->click();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(d.CalibrationValue(), value);
    }

    void cancelled()
    {
        // Both ways of rejecting, Button2 and Escape, run with a fresh dialog. Each time the typed
        // "9" is discarded and the value stays 0.0.
        for (bool esc : {false, true}) {
            TFormCalibration d;
            const int result = Run(d, [&](TFormCalibration& dialog) {
                Type(dialog, QStringLiteral("9"));
                if (esc)
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                else
                    dialog.findChild<QPushButton*>("Button2")->click();
            });
            QCOMPARE(result, int(QDialog::Rejected));
            QCOMPARE(d.CalibrationValue(), 0.0);
        }
    }
};

QTEST_MAIN(CalibrationDialogTest)
#include "CalibrationDialogTest.moc"
