#include "PortNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>
#include <unistd.h>

#ifndef Q_OS_WIN
#include <dirent.h>
#endif

namespace krv {

QString SimulatorPortFolder()
{
    const QByteArray dir = qgetenv("KRV_PORT_DIR");
    if (!dir.isEmpty())
        return QString::fromLocal8Bit(dir);
    return QStringLiteral("/tmp/krv614-ports-%1").arg(::getuid());
}

QList<PortEntry> AvailablePorts()
{
    QList<PortEntry> ports;
#ifdef Q_OS_WIN
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append({info.portName(), info.portName(), info.description()});
#else
    static const QRegularExpression known(QStringLiteral("^tty(S|USB|ACM)(\\d+)$"));
    QList<QSerialPortInfo> others;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const auto m = known.match(info.portName());
        if (!m.hasMatch()) {
            others.append(info);
            continue;
        }
        const QString kind = m.captured(1);
        const int n = m.captured(2).toInt();
        QString alias = kind == QLatin1String("S")     ? QStringLiteral("COM%1").arg(n + 1)
                        : kind == QLatin1String("USB") ? QStringLiteral("COMU%1").arg(n)
                                                       : QStringLiteral("COMA%1").arg(n);
        if (alias.size() <= 7)
            ports.append({alias, info.systemLocation(), info.description()});
    }
    std::sort(others.begin(), others.end(),
              [](const QSerialPortInfo& a, const QSerialPortInfo& b) { return a.portName() < b.portName(); });
    for (int k = 0; k < others.size() && k < 999; ++k)
        ports.append({QStringLiteral("COMX%1").arg(k + 1), others[k].systemLocation(), others[k].description()});

    const QDir folder(SimulatorPortFolder());
    for (const QFileInfo& link : folder.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (!link.isSymLink())
            continue;
        const QString alias = link.fileName();
        const QString target = link.symLinkTarget();
        if (alias.size() <= 7 && alias.contains('C') && alias.contains('O') && alias.contains('M') &&
            QFileInfo::exists(target))
            ports.append({alias, target, QStringLiteral("KRV614 simulator")});
    }
#endif
    std::sort(ports.begin(), ports.end(), [](const PortEntry& a, const PortEntry& b) { return a.alias < b.alias; });
    return ports;
}

namespace {

#ifndef Q_OS_WIN
// What the alias table depends on: the serial devices the system has (their
// names in /sys/class/tty) and the simulator folder's links with their targets.
// Reading it takes a directory listing; enumerating the ports reads every
// device's properties and takes tens of milliseconds.
QStringList PortTableKey()
{
    QStringList key;
    // readdir() alone: QDir would follow each entry's link to filter it.
    if (DIR* dir = ::opendir("/sys/class/tty")) {
        while (const dirent* entry = ::readdir(dir))
            key << QString::fromLocal8Bit(entry->d_name);
        ::closedir(dir);
    }
    key.sort();
    const QDir folder(SimulatorPortFolder());
    key << QStringLiteral("@") + folder.absolutePath();
    for (const QFileInfo& link : folder.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString target = link.symLinkTarget();
        key << link.fileName() + QStringLiteral(" -> ") + target + (QFileInfo::exists(target) ? u'+' : u'-');
    }
    return key;
}
#endif

} // namespace

QString DeviceForPort(const QString& nameOrPath)
{
    if (nameOrPath.startsWith('/'))
        return nameOrPath;
#ifdef Q_OS_WIN
    const QList<PortEntry> ports = AvailablePorts();
#else
    // Every device operation opens the port by name: the table is enumerated
    // again only when a device or a simulator link came or went.
    static std::mutex mutex;
    static std::optional<std::pair<QStringList, QList<PortEntry>>> last;
    QList<PortEntry> ports;
    {
        QStringList key = PortTableKey();
        std::lock_guard lock(mutex);
        if (!last || last->first != key)
            last.emplace(std::move(key), AvailablePorts());
        ports = last->second;
    }
#endif
    for (const PortEntry& p : ports)
        if (p.alias == nameOrPath)
            return p.device;
    return {};
}

} // namespace krv
