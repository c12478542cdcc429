#pragma once
// A track bar: a slider with the ticks, page size and direction of the
// configuration pages. A vertical bar grows downwards (its minimum at the
// top), a horizontal one to the right. Its change handler is valueChanged,
// which also runs when the position is set by program (setValue), not only
// when the user drags it; the pages' border rules rely on that.
#include <QSlider>

namespace krv {

class TTrackBar : public QSlider {
    Q_OBJECT
public:
    // A bar from `min` to `max` with a tick every `frequency` positions (none for 0).
    TTrackBar(Qt::Orientation orientation, int min, int max, int frequency, QWidget* parent = nullptr);

    // Page Up / Page Down and a click beside the handle move by `size`.
    void SetPageSize(int size) { setPageStep(size); }
    int Position() const { return value(); }
    // Clamped to the range; runs the change handler when the position changes.
    void SetPosition(int position) { setValue(position); }
};

} // namespace krv
