#pragma once
// TFormCalibration ("Калибровка входа"): asks for the value an analogue input
// should read now, showing what it reads now beside the field. Modal; the
// caller reads CalibrationValue() after an accepted exec() and destroys the
// dialog. Main thread only.
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace krv {

class TFormCalibration : public QDialog {
    Q_OBJECT
public:
    // `reading` gives the input's current reading as the page shows it; it is
    // asked again while the dialog is open, as the monitoring brings new values.
    explicit TFormCalibration(QWidget* parent = nullptr, std::function<QString()> reading = {});

    // The number accepted by "OK" (0 until then; text that is not a number reads as 0).
    double CalibrationValue() const { return m_calibrationValue; }

    // "OK", or Enter in the field: the field's text becomes the value, the dialog is accepted.
    void Button1Click();

private:
    void ShowReading();

    std::function<QString()> m_reading;
    QLabel* m_currentVal = nullptr;
    QLineEdit* m_needVal = nullptr;
    double m_calibrationValue = 0.0;
};

} // namespace krv
