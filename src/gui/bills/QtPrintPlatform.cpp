#include "gui/bills/QtPrintPlatform.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/common/UserError.h"

namespace corvena {

namespace {

// `lp` is given its time: a socket queue may take a few seconds to take a job.
constexpr int kLpMsecs = 30000;

}  // namespace

QtPrintPlatform::QtPrintPlatform() = default;

QtPrintPlatform::~QtPrintPlatform() {
    if (program_ && program_->state() != QProcess::NotRunning) {
        // The print program goes on by itself; only the handle is let go.
        program_->waitForFinished(1000);
    }
}

QStringList QtPrintPlatform::Queues() {
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrintPlatform::DefaultQueue() {
    return QPrinterInfo::defaultPrinterName();
}

bool QtPrintPlatform::QueueExists(const QString& queue) {
    return QPrinterInfo::availablePrinterNames().contains(queue);
}

void QtPrintPlatform::DrawLines(QPagedPaintDevice& device, const QStringList& lines,
                                const QString& fontName, int fontSize) {
    QFont font = fontName.trimmed().isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                              : QFont(fontName, fontSize);
    if (fontName.trimmed().isEmpty() && fontSize > 0) {
        font.setPointSize(fontSize);
    }
    font.setStyleHint(QFont::TypeWriter);
    QPainter painter;
    if (!painter.begin(&device)) {
        throw UserError(QStringLiteral("the printer could not be opened"));
    }
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const int pageHeight = painter.viewport().height();
    int y = metrics.ascent();
    for (const QString& line : lines) {
        if (y + metrics.descent() > pageHeight && y > metrics.ascent()) {
            device.newPage();
            y = metrics.ascent();
        }
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    }
    painter.end();
}

void QtPrintPlatform::PrintLines(const QString& queue, const QStringList& lines,
                                 const QString& fontName, int fontSize) {
    // A printer object for the named queue only: Qt would print on the default printer
    // for a name it does not know, so the name is checked after it is set.
    QPrinter printer(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
    if (printer.printerName() != queue) {
        throw UserError(QStringLiteral("the queue does not exist"));
    }
    printer.setDocName(QStringLiteral("Bill"));
    printer.setFullPage(false);
    DrawLines(printer, lines, fontName, fontSize);
    if (printer.printerState() == QPrinter::Error) {
        throw UserError(QStringLiteral("the print system refused the job"));
    }
}

void QtPrintPlatform::PrintRaw(const QString& queue, const QByteArray& job) {
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-o"),
                                    QStringLiteral("raw"), QStringLiteral("-s")});
    if (!lp.waitForStarted(kLpMsecs)) {
        throw UserError(QStringLiteral("lp could not be started: ") + lp.errorString());
    }
    lp.write(job);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(kLpMsecs)) {
        lp.kill();
        lp.waitForFinished(1000);
        throw UserError(QStringLiteral("lp did not finish"));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        throw UserError(reason.isEmpty() ? QStringLiteral("lp failed") : reason);
    }
}

void QtPrintPlatform::StartProgram(const QString& program, const QString& folder) {
    const QFileInfo info(program);
    if (!info.exists()) {
        throw UserError(QStringLiteral("it does not exist"));
    }
    if (!info.isExecutable()) {
        throw UserError(QStringLiteral("it is not executable"));
    }
    program_ = std::make_unique<QProcess>();
    program_->setWorkingDirectory(folder);
    program_->setProcessChannelMode(QProcess::ForwardedChannels);
    program_->start(program, {});
    if (!program_->waitForStarted(5000)) {
        const QString reason = program_->errorString();
        program_.reset();
        throw UserError(reason);
    }
}

bool QtPrintPlatform::WaitForProgram(int msecs) {
    if (!program_ || program_->state() == QProcess::NotRunning) {
        return true;
    }
    return program_->waitForFinished(msecs) || program_->state() == QProcess::NotRunning;
}

}  // namespace corvena
