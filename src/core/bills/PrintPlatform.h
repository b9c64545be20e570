#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvena {

// What printing needs from the platform: the print queues and ways to put a job on one,
// and starting the external print program. Each operation that fails raises UserError
// with the platform's reason; the bill printer adds the printer's name. A platform that
// sends text jobs in the background reports their failures itself, naming the printer.
class PrintPlatform {
public:
    virtual ~PrintPlatform() = default;

    // The installed queues in the print system's order.
    virtual QStringList Queues() = 0;
    // The default queue; empty when there is none.
    virtual QString DefaultQueue() = 0;
    // Asked right before each job: the queue is installed now.
    virtual bool QueueExists(const QString& queue) = 0;
    // One job of text lines, a line per printed line, in the font (empty name: the
    // system's fixed-pitch font); a page that is full continues on the next.
    virtual void PrintLines(const QString& queue, const QStringList& lines, const QString& fontName,
                            int fontSize) = 0;
    // One job of bytes handed to the printer as they are.
    virtual void PrintRaw(const QString& queue, const QByteArray& job) = 0;
    // Starts the program without arguments in `folder`, without waiting for it.
    virtual void StartProgram(const QString& program, const QString& folder) = 0;
    // Waits up to `msecs` for the program started last; true when none is running.
    virtual bool WaitForProgram(int msecs) = 0;
};

}  // namespace corvena
