#pragma once
// What a device operation needs from the front end that starts it: the port,
// the status sinks its texts go to, the operation texts and the wait for its
// end. Port(), Messages() and WaitForOperation() are called on the thread
// that runs the procedure (the UI thread in the window); the sinks are called
// by the operation from its own thread while the procedure's thread waits.
#include "Result.h"
#include "SerialPort.h"
#include "StatusSink.h"

namespace krv {

class TReadData;

class OperationHost {
public:
    virtual ~OperationHost() = default;

    // The port every operation opens (created on the operation's thread).
    virtual SerialPortFactory Port() = 0;
    // The status label and progress bar of the root page (ActionName, ProgressBar1).
    virtual StatusSink& ActionStatus() = 0;
    // The hidden label (TMPLabel): its texts are not shown.
    virtual StatusSink& HiddenStatus() = 0;
    // The status line and progress bar of the system-parameter page.
    virtual StatusSink& SystemStatus() = 0;
    // The 20 operation texts (the language file may have replaced them).
    virtual const QStringList& Messages() { return DefaultStatusMessages(); }

    // Runs a started operation to its end; a window overrides it to keep
    // painting while it waits. Returns the operation's result.
    [[nodiscard]] virtual Result WaitForOperation(TReadData& operation);
};

} // namespace krv
