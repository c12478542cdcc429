/*
 * Runs a countdown dialog whose progress bar starts full at `seconds` and loses one step per
 * one-second timer tick, with the remaining count shown below it. Each tick first asks the
 * optional presence function and rejects when it returns false. It then either decrements or, at
 * zero, marks the reset completed, stops the timer and accepts. Cancel rejects at any time.
 */
#include "ClearConfigDialog.h"
#include "UiText.h"

#include "ProgressBar.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace krv {

TFormClearConfig::TFormClearConfig(std::function<bool()> controllerPresent, int seconds, QWidget* parent)
    : QDialog(parent), m_controllerPresent(std::move(controllerPresent))
{
    setObjectName(QStringLiteral("FormClearConfig"));
    setWindowTitle(U("Сброс конфигурации"));
    setModal(true);

    m_label1 =
        new QLabel(U("Через указанное время будет произведен сброс параметров конфигурации к заводским, пароль защиты "
                     "конфигурации будет сброшен. Не отключайте контроллер от PC, связь не должна прерываться, иначе "
                     "процедуру сброса придется повторить сначала."),
                   this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setWordWrap(true);

    // The bar starts full: its maximum is its starting position.
    m_progressBar1 = NewProgressBar(this, "ProgressBar1", 0, std::max(seconds, 0), std::max(seconds, 0));

    m_labelCountDoenSec = new QLabel(this);
    m_labelCountDoenSec->setObjectName(QStringLiteral("LabelCountDoenSec"));
    m_labelCountDoenSec->setAlignment(Qt::AlignCenter);

    m_button1 = new QPushButton(U("Отмена"), this);
    m_button1->setObjectName(QStringLiteral("Button1"));
    connect(m_button1, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_label1);
    column->addWidget(m_progressBar1);
    column->addWidget(m_labelCountDoenSec);
    column->addWidget(m_button1, 0, Qt::AlignHCenter);
    setFixedWidth(420);
    // A wrapped text gets the lines it needs at the dialog's width.
    const QMargins margins = column->contentsMargins();
    // The label's minimum height is the height its wrapped text needs at 420 px minus the layout's
    // left and right margins.
    m_label1->setMinimumHeight(m_label1->heightForWidth(420 - margins.left() - margins.right()));

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick is one second of the count. A start of 2 shows 2, then 1, then 0, and completes on
    // the third tick.
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &TFormClearConfig::Timer1Timer);
    m_timer1->start();
    // Shows the starting count, for example 1800, before the first tick. A start of zero or below
    // was clamped to 0, so the first tick completes at once.
    ShowSeconds();
}

void TFormClearConfig::ShowSeconds()
{
    // The label is derived from the bar's value, so the bar holds the only copy of the count.
    m_labelCountDoenSec->setText(QString::number(m_progressBar1->value()) + U(" Сек."));
}

void TFormClearConfig::Timer1Timer()
{
    // The controller is gone: close, not completed (the tick still finishes).
    if (m_controllerPresent && !m_controllerPresent())
        reject();
    if (m_progressBar1->value() > 0) {
        m_progressBar1->setValue(m_progressBar1->value() - 1);
        ShowSeconds();
    } else {
        // The completion flag is set only here, so it is true only when the bar was already at 0
        // on a tick.
        m_resetCompleted = true;
        m_timer1->stop();
        accept();
    }
}

} // namespace krv
