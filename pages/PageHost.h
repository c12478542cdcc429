#pragma once
// What a page asks of the window it lives in: the device commands a page
// button sends and what the monitoring worker needs to know about a page. The
// window implements it; pages without a host (tests of the pages alone) send
// nothing.
#include "PageTable.h"
#include "Result.h"

#include <QString>

namespace krv {

class PageHost {
public:
    virtual ~PageHost() = default;

    // The controller-clock field has the focus (true) or lost it (false); while
    // it has it the monitoring worker leaves the field alone.
    virtual void SetClockEditing(bool editing) = 0;
    // The set-clock command chain with the six clock bytes read from `text`
    // ("dd.mm.yy hh:mm:ss"); Result::Ok when the command was sent. Blocks the
    // UI thread until the chain ends.
    [[nodiscard]] virtual Result SendClock(const QString& text) = 0;
    // The text the navigation tree shows for a node now (the language file may
    // have replaced it); the built-in text unless the window says otherwise.
    virtual QString NodeText(int pageIndex) const { return QString::fromUtf8(PageAt(pageIndex).text); }
};

} // namespace krv
