#include "Startup.h"

#include <QApplication>
#include <QFont>

namespace krv {

void PrepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("KRV Configurator"));
    // A compact font, so that the pages fit the fixed window.
    QFont compact = QApplication::font();
    compact.setPointSizeF(8.5);
    QApplication::setFont(compact);
}

} // namespace krv
