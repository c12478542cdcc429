#include "ThresholdPair.h"

#include <QAbstractSlider>
#include <QSignalBlocker>
#include <QSlider>

namespace krv {

ThresholdPair::ThresholdPair(QAbstractSlider* upper, QAbstractSlider* lower, QObject* context,
                             std::function<void()> changed)
    : m_upper(upper), m_lower(lower)
{
    // Thresholds are read from their value labels; the bars draw no ticks.
    for (QSlider* bar : {qobject_cast<QSlider*>(upper), qobject_cast<QSlider*>(lower)})
        if (bar)
            bar->setTickPosition(QSlider::NoTicks);
    QObject::connect(upper, &QAbstractSlider::valueChanged, context, [upper, lower, changed] {
        if (upper->value() < lower->value())
            lower->setValue(upper->value());
        changed();
    });
    QObject::connect(lower, &QAbstractSlider::valueChanged, context, [upper, lower, changed] {
        if (lower->value() > upper->value())
            upper->setValue(lower->value());
        changed();
    });
}

void ThresholdPair::Load(int high, int low)
{
    {
        // Whatever the bars held before (a quiet decode may have left them
        // out of order) must not take part in the rule.
        const QSignalBlocker a(m_upper), b(m_lower);
        m_lower->setValue(m_lower->minimum());
        m_upper->setValue(m_upper->maximum());
    }
    m_upper->setValue(high);
    m_lower->setValue(low);
}

} // namespace krv
