#pragma once
// TFormCalibration ("Калибровка входа"): asks for the value an analogue input
// should read now. Modal; the caller reads CalibrationValue() after an
// accepted exec() and destroys the dialog. Main thread only.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace krv {

class TFormCalibration : public QDialog {
    Q_OBJECT
public:
    explicit TFormCalibration(QWidget* parent = nullptr);

    // The number accepted by "OK" (0 until then; text that is not a number reads as 0).
    double CalibrationValue() const { return m_calibrationValue; }

    // "OK", or Enter in the field: the field's text becomes the value, the dialog is accepted.
    void Button1Click();

private:
    QLineEdit* m_needVal = nullptr;
    double m_calibrationValue = 0.0;
};

} // namespace krv
