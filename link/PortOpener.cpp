#include "PortOpener.h"

#include "LinkLog.h"
#include "PortNames.h"
#include "SerialPort.h"

#include <QFile>
#include <QSerialPort>

#include <cerrno>
#include <system_error>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace krv {
namespace {

QString SystemMessage(int error)
{
    // std::generic_category is thread-safe, unlike strerror().
    return QString::fromStdString(std::generic_category().message(error));
}

PortOpenResult Failed(PortFailure failure, const QString& device, const QString& message)
{
    return {failure, device, message};
}

#ifndef Q_OS_WIN
// The failure an open() of the device reported.
PortFailure FailureOfOpenError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case EIO: // a serial device node without a UART behind it
        return PortFailure::Absent;
    case EACCES:
    case EPERM: return PortFailure::NoPermission;
    case EBUSY: // exclusive mode taken by another opener
        return PortFailure::Busy;
    default: return PortFailure::Other;
    }
}

// Qt's open failed; its error codes mix up a held lock file and a refused
// device. Open the device once more ourselves to learn what the system says.
PortOpenResult Diagnose(const QString& device, const QSerialPort& port)
{
    const QByteArray path = QFile::encodeName(device);
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return Failed(FailureOfOpenError(error), device, SystemMessage(error));
    }
    PortOpenResult result;
    if (!::isatty(fd)) {
        result = Failed(PortFailure::Other, device, SystemMessage(ENOTTY));
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        result = Failed(error == EWOULDBLOCK ? PortFailure::Busy : PortFailure::Other, device, SystemMessage(error));
    } else if (port.error() == QSerialPort::PermissionError) {
        // We may open the device, so the refusal was Qt's lock file: another
        // program that locks the port that way holds it.
        result = Failed(PortFailure::Busy, device, port.errorString());
    } else {
        result = Failed(PortFailure::Other, device, port.errorString());
    }
    ::close(fd); // releases the probe's flock
    return result;
}
#else
PortOpenResult Diagnose(const QString& device, const QSerialPort& port)
{
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError: return Failed(PortFailure::Absent, device, port.errorString());
    // Windows refuses a port that is open elsewhere with "access denied".
    case QSerialPort::PermissionError: return Failed(PortFailure::Busy, device, port.errorString());
    default: return Failed(PortFailure::Other, device, port.errorString());
    }
}
#endif

// At info level: a failed open is the caller's to report (the status text
// of an operation, the port dialog), and the monitoring retries a missing
// port once a second. QT_LOGGING_RULES="krv.link.info=true"
// shows them.
void LogFailure(const QString& name, const PortOpenResult& result)
{
    qCInfo(lcLink).noquote() << QStringLiteral("cannot open port %1 (%2): %3 - %4")
                                    .arg(name, result.device.isEmpty() ? QStringLiteral("no device") : result.device,
                                         QLatin1String(PortFailureName(result.failure)), result.systemMessage);
}

PortOpenResult Open(QSerialPort& port, const QString& name)
{
    if (port.isOpen())
        port.close();
    const QString device = name.isEmpty() ? QString() : DeviceForPort(name);
    if (device.isEmpty())
        return Failed(PortFailure::Absent, {}, SystemMessage(ENOENT));

    port.setPortName(device);
    // Set before the open, the line settings go to the device with it, in one
    // step; a device that refuses them fails the open.
    port.setBaudRate(kBaudRate);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::ReadWrite))
        return Diagnose(device, port);
#ifndef Q_OS_WIN
    const int fd = int(port.handle());
    if (!::isatty(fd)) {
        port.close();
        return Failed(PortFailure::Other, device, SystemMessage(ENOTTY));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        port.close();
        return Failed(error == EWOULDBLOCK ? PortFailure::Busy : PortFailure::Other, device, SystemMessage(error));
    }
#endif
    port.clearError();
    return {PortFailure::None, device, {}};
}

} // namespace

const char* PortFailureName(PortFailure failure)
{
    switch (failure) {
    case PortFailure::None: return "none";
    case PortFailure::Absent: return "absent";
    case PortFailure::Busy: return "busy";
    case PortFailure::NoPermission: return "no permission";
    case PortFailure::Other: return "other";
    }
    return "other";
}

PortOpenResult OpenSerialPort(QSerialPort& port, const QString& name)
{
    PortOpenResult result = Open(port, name);
    if (!result)
        LogFailure(name, result);
    return result;
}

} // namespace krv
