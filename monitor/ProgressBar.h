#pragma once
// The program's progress bars: no text, a fixed range, named like their
// control. UI thread only.
#include <optional>

class QProgressBar;
class QWidget;

namespace krv {

// A bar named `name` with the range minimum..maximum, at `start` (nullopt:
// no position until the first value), `height` pixels high (0: the style's).
QProgressBar* NewProgressBar(QWidget* parent, const char* name, int minimum, int maximum, std::optional<int> start,
                             int height = 0);

} // namespace krv
