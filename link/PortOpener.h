#pragma once
// The one way this program opens a serial port: by name, with the fixed line
// settings (19200 baud, 8 data bits, no parity, 1 stop bit, no flow control),
// read and write, for its sole use. The window's port and every device
// operation open through here, so either refuses the port while the other
// holds it.
//
// Exclusive use: Qt's lock file and exclusive terminal mode, plus an flock()
// on the open descriptor. Exclusive mode does not stop root, and the lock file
// is not taken by every program; the flock() makes a second opener fail with
// Busy in this or any other process, whoever runs it.
//
// Control lines are left to the caller: it runs its after-open hook (DTR and
// RTS) once the port is open.
#include <QString>

class QSerialPort;

namespace krv {

// Why a port did not open. A closed set: callers choose their texts by it.
enum class PortFailure {
    None,         // the port is open
    Absent,       // no such port: unknown name, no device, or a device without hardware behind it
    Busy,         // another opener (this program or another one, in any process) holds the port
    NoPermission, // the system refuses this user the device (on Linux: not in the dialout group)
    Other,        // anything else, such as a device that is not a serial line (a plain file, /dev/null)
                  // or a port that refuses the line settings
};

// A short English name of the failure, for logs: "absent", "busy", ...
const char* PortFailureName(PortFailure failure);

struct [[nodiscard]] PortOpenResult {
    PortFailure failure = PortFailure::None;
    QString device;        // the device path the name stands for (empty when the name is unknown)
    QString systemMessage; // what the system said about the failure; empty on success

    bool Ok() const { return failure == PortFailure::None; }
    explicit operator bool() const { return Ok(); }
};

// Opens `port` as the serial port `name`: an alias of AvailablePorts() or a
// device path. An open `port` is closed first.
//
// On success `port` is open, exclusive and configured. On failure `port` is
// closed, the result tells why with the system's message beside it, and the
// failure has been logged under "krv.link" at info level, with the name, the
// device and the system's message.
//
// Any thread may call it; `port` must belong to the calling thread (be
// created there or moved to it) and is used only there afterwards. Calls for
// different ports may run at the same time.
[[nodiscard]] PortOpenResult OpenSerialPort(QSerialPort& port, const QString& name);

} // namespace krv
