#pragma once
// The value a widget shows, moved in and out through the one property its
// class has: an edit's text, a list's current item, a check box's state, a
// spinner's or track bar's position, a radio group's checked button. Codecs
// turn these values into stored bits and back.
#include "Codecs.h"

class QWidget;

namespace krv {

// True when `widget` can show values of `kind`.
bool ControlFits(const QWidget* widget, ShownKind kind);
// The widget's value; the widget must fit `kind`.
ShownValue ReadControl(const QWidget* widget, ShownKind kind);
// Shows `value`. An Index without an item, or a number outside a spinner's
// range, shows no selection or the nearest bound. Emits what the widget's own
// setter emits; callers block signals where a decode must stay quiet.
void WriteControl(QWidget* widget, const ShownValue& value);

} // namespace krv
