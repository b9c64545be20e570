#pragma once

#include <QProcess>
#include <memory>

#include "core/bills/PrintPlatform.h"

class QPagedPaintDevice;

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
    std::unique_ptr<QProcess> program_;
};

}  // namespace corvena
