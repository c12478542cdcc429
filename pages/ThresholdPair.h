#pragma once
// The alarm-zone threshold pair of two track bars, upper (high) and lower
// (low), shared by the input and profile pages: moving one past the other
// takes the other along, and every change then runs the page's display.
#include <functional>

class QAbstractSlider;
class QObject;

namespace krv {

class ThresholdPair {
public:
    ThresholdPair() = default;
    // Connects the pair's rule; `changed` runs after every change of either bar.
    ThresholdPair(QAbstractSlider* upper, QAbstractSlider* lower, QObject* context, std::function<void()> changed);

    QAbstractSlider* Upper() const { return m_upper; }
    QAbstractSlider* Lower() const { return m_lower; }
    // Stored thresholds into the bars: the upper one first, then the lower
    // one, each through the rule, so a stored low above the stored high leaves
    // both at the stored low. The handlers run on both sets.
    void Load(int high, int low);

private:
    QAbstractSlider* m_upper = nullptr;
    QAbstractSlider* m_lower = nullptr;
};

} // namespace krv
