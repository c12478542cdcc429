#include "TrackBar.h"

namespace krv {

TTrackBar::TTrackBar(Qt::Orientation orientation, int min, int max, int frequency, QWidget* parent)
    : QSlider(orientation, parent)
{
    setRange(min, max);
    setSingleStep(1);
    if (frequency > 0) {
        setTickInterval(frequency);
        setTickPosition(orientation == Qt::Vertical ? QSlider::TicksBothSides : QSlider::TicksBelow);
        setPageStep(frequency);
    }
    if (orientation == Qt::Vertical) {
        // Minimum at the top; the arrow keys follow the handle's direction on screen.
        setInvertedAppearance(true);
        setInvertedControls(true);
    }
}

} // namespace krv
