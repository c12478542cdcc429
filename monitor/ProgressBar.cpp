/*
 * Creates a QProgressBar under the parent with the given object name, range and optional start
 * value, hides its text, and fixes its height only when a positive height is given.
 */
#include "ProgressBar.h"

#include <QProgressBar>

namespace krv {

QProgressBar* NewProgressBar(QWidget* parent, const char* name, int minimum, int maximum, std::optional<int> start,
                             int height)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(minimum, maximum);
    if (start)
        bar->setValue(*start);
    bar->setTextVisible(false);
    if (height > 0)
        bar->setFixedHeight(height);
    return bar;
}

} // namespace krv
