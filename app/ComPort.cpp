/*
 * Holds the program's QSerialPort only while it is open. Open builds a new port, opens it through
 * OpenSerialPort, records the failure kind and the system message whether or not it succeeds, and
 * keeps the port only on success. Close drops it again. PortFailureHint turns a failure kind into
 * extra text for the user.
 */
#include "ComPort.h"

#include <QSerialPort>

namespace krv {

ComPort::ComPort() = default;
ComPort::~ComPort() = default;

bool ComPort::Open()
{
    if (IsOpen())
        return true;
    // A new object for each attempt, so a failed open leaves m_port null.
    auto port = std::make_unique<QSerialPort>();
    const PortOpenResult result = OpenSerialPort(*port, m_name);
    m_failure = result.failure;
    m_systemMessage = result.systemMessage;
    if (!result)
        return false;
    m_port = std::move(port);
    // A hook replaces the default line raising instead of adding to it.
    if (m_afterOpen)
        m_afterOpen();
    else
        RaiseControlLines();
    return true;
}

void ComPort::RaiseControlLines()
{
    if (!m_port)
        return;
    m_port->setDataTerminalReady(true);
    m_port->setRequestToSend(true);
    // Clears the error state the line changes may have left, so later checks start without it.
    m_port->clearError();
}

void ComPort::Close()
{
    if (m_port)
        m_port->close();
    m_port.reset();
}

bool ComPort::IsOpen() const { return m_port && m_port->isOpen(); }

QString PortFailureHint(PortFailure failure)
{
    switch (failure) {
    case PortFailure::NoPermission:
        return QStringLiteral("Нет прав доступа к порту: пользователь должен входить в группу dialout "
                              "(sudo usermod -a -G dialout $USER), после этого нужно заново войти в систему.");
    case PortFailure::Busy: return QStringLiteral("Порт занят другим приложением.");
    case PortFailure::Absent: return QStringLiteral("Порт отсутствует в системе.");
    // These kinds add no hint, so the caller shows its own text alone.
    case PortFailure::None:
    case PortFailure::Other: break;
    }
    return {};
}

} // namespace krv
