#pragma once
// What the program sets up before its window exists: the name a running copy
// is known by, the compact font the fixed-size pages are laid out for, and
// the translations. Main thread only, once a QApplication exists.
#include <QString>

namespace krv {

// Application name and font.
void PrepareApplication();

} // namespace krv
