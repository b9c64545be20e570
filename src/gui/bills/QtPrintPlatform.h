#pragma once

#include <QProcess>
#include <QThreadPool>
#include <memory>

#include "core/bills/PrintPlatform.h"

class QPagedPaintDevice;

namespace corvena {

// Printing on CUPS: queues from the CUPS client library (CupsQueues); text jobs drawn with
// QPainter into Qt's PDF and handed to `lp`, raw jobs through `lp -o raw`, the print
// program through QProcess. Text jobs are drawn and handed to CUPS on a print thread of
// their own, one after the other, so that the bar is ready for the next order at once; a
// job that fails there is reported in the error box with its printer's name. The queue is checked
// before, on the caller's thread.
class QtPrintPlatform : public PrintPlatform {
public:
    QtPrintPlatform();
    ~QtPrintPlatform() override;

    QStringList Queues() override;
    QString DefaultQueue() override;
    bool QueueExists(const QString& queue) override;
    void PrintLines(const QString& queue, const QStringList& lines, const QString& fontName,
                    int fontSize) override;
    void PrintRaw(const QString& queue, const QByteArray& job) override;
    void StartProgram(const QString& program, const QString& folder) override;
    bool WaitForProgram(int msecs) override;
    // Waits up to `msecs` for the text jobs handed to the print thread.
    bool WaitForJobs(int msecs);

    // Draws the lines on a paint device a line per line, continuing on a new page when
    // one is full. Raises UserError when the device cannot be painted on.
    static void DrawLines(QPagedPaintDevice& device, const QStringList& lines,
                          const QString& fontName, int fontSize);

private:
    // Runs lp with the input on its standard input; raises UserError with lp's message
    // when it fails.
    static void Lp(const QStringList& arguments, const QByteArray& input);
    // Draws and sends one text job; raises UserError. Runs on the print thread.
    void TextJob(const QString& queue, const QStringList& lines, const QString& fontName,
                 int fontSize);

    std::unique_ptr<QProcess> program_;
    QThreadPool jobs_;  // one thread: the jobs of a queue keep their order
};

}  // namespace corvena
