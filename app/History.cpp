/*
 * Saves a copy of a configuration as a dated .cnt file in a per-controller folder under the
 * application data location. On any failure it logs and returns an empty path. FolderName turns
 * the IMEI text into the folder name.
 */
#include "History.h"

#include "ConfigFile.h"
#include "NativePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace krv {
namespace {

Q_LOGGING_CATEGORY(lcApp, "krv.app")

// The IMEI as a folder name: digits and latin letters only.
QString FolderName(const QString& imei)
{
    QString name;
    // Example: "35-12 ab" gives "3512ab". Any Unicode digit passes, but only ASCII letters do.
    for (QChar c : imei)
        if (c.isDigit() || (c.unicode() < 128 && c.isLetter()))
            name += c;
    return name;
}

} // namespace

QString HistoryRoot() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString HistoryFolder(const QString& imei)
{
    const QString name = FolderName(imei);
    return name.isEmpty() ? HistoryRoot() : HistoryRoot() + QLatin1Char('/') + name;
}

QString KeepHistory(const ConfigStore& store, const QString& imei, const QString& what, const QDateTime& when)
{
    const QString folder = HistoryFolder(imei);
    // An IMEI with no usable character is refused here, so nothing is ever written straight into
    // the root folder.
    if (FolderName(imei).isEmpty() || !QDir().mkpath(folder)) {
        qCWarning(lcApp) << "history not kept: no folder for controller" << imei << "in" << HistoryRoot();
        return {};
    }
    const QString stem = folder + QLatin1Char('/') + when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
                         QLatin1Char(' ') + what;
    QString path = stem + QStringLiteral(".cnt");
    // Names run from " (2)" to " (99)". When all are taken the path still exists and the check
    // below gives up.
    for (int n = 2; QFileInfo::exists(path) && n < 100; ++n)
        path = stem + QStringLiteral(" (%1).cnt").arg(n);
    // Saving empties the password in the store it is given: give it a copy.
    ConfigStore copy = store;
    if (QFileInfo::exists(path) || SaveConfigFile(copy, NativePath(path)) != 0) {
        qCWarning(lcApp) << "history not kept: cannot write" << path;
        return {};
    }
    return path;
}

} // namespace krv
