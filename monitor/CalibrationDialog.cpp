/*
 * Builds a dialog that asks for a wanted value and, when a reading function is given, also shows
 * the current reading in the row above the field. A timer owned by the dialog refreshes that
 * reading. OK and Enter in the field both go through Button1Click, which stores the parsed text
 * and accepts. Cancel rejects. The caller reads CalibrationValue() only after an accepted exec().
 */
#include "CalibrationDialog.h"
#include "UiText.h"

#include "Codecs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace krv {

namespace {
// With a 250 ms period the reading function is called about four times a second while the dialog
// is open.
constexpr int kReadingRefreshMs = 250;
}

TFormCalibration::TFormCalibration(QWidget* parent, std::function<QString()> reading)
    : QDialog(parent), m_reading(std::move(reading))
{
    setObjectName(QStringLiteral("FormCalibration"));
    setWindowTitle(U("Калибровка входа"));
    // These flags replace the default window hints, so only a fixed size, a title and a close
    // button are requested.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* label = new QLabel(U("Введите желаемое значение "), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_needVal = new QLineEdit(QStringLiteral("0"), this);
    m_needVal->setObjectName(QStringLiteral("MaskEditNeedVal"));
    // The field takes at most 10 characters.
    m_needVal->setMaxLength(10);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    // Enter belongs to the field (it accepts through Button1Click); Esc rejects.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);

    // The current reading in the row above the field, in the same columns.
    auto* field = new QGridLayout;
    // Without a reading function, m_currentVal stays null, no timer is made and row 0 of the grid
    // stays empty, so ShowReading is never called.
    if (m_reading) {
        auto* caption = new QLabel(U("Текущее значение"), this);
        caption->setObjectName(QStringLiteral("LabelCurrentReadingCaption"));
        m_currentVal = new QLabel(this);
        m_currentVal->setObjectName(QStringLiteral("LabelCurrentReading"));
        field->addWidget(caption, 0, 0);
        field->addWidget(m_currentVal, 0, 1);
        // Fills the label at once instead of leaving it empty until the first tick.
        ShowReading();
        // The timer is a child of the dialog, so it is deleted with the dialog and cannot call
        // ShowReading afterwards.
        auto* refresh = new QTimer(this);
        connect(refresh, &QTimer::timeout, this, &TFormCalibration::ShowReading);
        refresh->start(kReadingRefreshMs);
    }
    field->addWidget(label, 1, 0);
    field->addWidget(m_needVal, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* l = new QVBoxLayout(this);
    l->addLayout(field);
    l->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &TFormCalibration::Button1Click);
    connect(m_needVal, &QLineEdit::returnPressed, this, &TFormCalibration::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reached only from the constructor and the timer, both inside the reading branch, so m_currentVal
// is set here.
void TFormCalibration::ShowReading() { m_currentVal->setText(m_reading()); }

void TFormCalibration::Button1Click()
{
    // The value is stored before accept(), so it is already set when exec() returns.
    m_calibrationValue = ParseDecimal(m_needVal->text());
    accept();
}

} // namespace krv
