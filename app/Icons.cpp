/*
 * Registers the bundled resources once and loads program icons from their SVG files.
 */
#include "Icons.h"

#include <QDir>

static void InitResourcesOnce() { Q_INIT_RESOURCE(resources); }

namespace krv {

void InitAppResources()
{
    // The static's initializer, and so the registration, runs only once.
    static const bool done = (InitResourcesOnce(), true);
    (void)done;
}

QIcon ProgramIcon(const char* name)
{
    InitAppResources();
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

} // namespace krv
