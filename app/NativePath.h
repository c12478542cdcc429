#pragma once
// A path the user chose, in the form the file functions of config/ take:
// the file system's own encoding of the name.
#include <QFile>
#include <QString>

#include <string>

namespace krv {

inline std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace krv
