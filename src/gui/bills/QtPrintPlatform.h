#pragma once

#include <QHash>
#include <QProcess>
#include <memory>

#include "core/bills/PrintPlatform.h"

class QPagedPaintDevice;
class QPrinter;

namespace corvena {

// Printing on CUPS: queues through Qt Print Support, text jobs drawn with QPainter,
// raw jobs and the print program through `lp` and QProcess.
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

    // Draws the lines on a paint device a line per line, continuing on a new page when
    // one is full. Raises UserError when the device cannot be painted on.
    static void DrawLines(QPagedPaintDevice& device, const QStringList& lines,
                          const QString& fontName, int fontSize);

private:
    // A printer object per queue, kept from one job to the next: making one costs more
    // than the job. Each job is preceded by a check that its queue still exists.
    QPrinter& PrinterFor(const QString& queue);

    QHash<QString, std::shared_ptr<QPrinter>> printers_;
    std::unique_ptr<QProcess> program_;
};

}  // namespace corvena
