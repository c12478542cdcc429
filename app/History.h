#pragma once
// Per-controller history: after a successful read or programming the image is
// kept as an ordinary configuration file in the user's data folder, one folder
// per controller IMEI, named by date, time and what happened
// ("2026-12-11_18-30-05 program.cnt"). Keeping history never fails a
// procedure: a file that cannot be written is logged (krv.app) and skipped.
#include "ConfigStore.h"

#include <QDateTime>
#include <QString>

namespace krv {

// The folder holding every controller's history (QStandardPaths::AppDataLocation).
QString HistoryRoot();
// The folder of the controller with this IMEI text; the root when the IMEI
// holds no usable character (the placeholder's dashes count as none).
QString HistoryFolder(const QString& imei);
// Writes store.MainImage (the store itself is not changed) as
// "<folder>/yyyy-MM-dd_HH-mm-ss <what>.cnt", atomically; a second file within
// the same second gets " (2)", " (3)", ... Returns the path written, or an
// empty text after a failure (logged).
QString KeepHistory(const ConfigStore& store, const QString& imei, const QString& what,
                    const QDateTime& when = QDateTime::currentDateTime());

} // namespace krv
