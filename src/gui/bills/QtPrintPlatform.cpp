#include "gui/bills/QtPrintPlatform.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/common/UserError.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Prompts.h"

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

QPrinter& QtPrintPlatform::PrinterFor(const QString& queue) {
    std::shared_ptr<QPrinter>& printer = printers_[queue];
    if (!printer) {
        // A printer object for the named queue only: Qt would print on the default
        // printer for a name it does not know, so the name is checked after it is set.
        const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
        if (info.isNull()) {
            printers_.remove(queue);
            throw UserError(QStringLiteral("the queue does not exist"));
        }
        printer = std::make_shared<QPrinter>(info, QPrinter::HighResolution);
        if (printer->printerName() != queue) {
            printers_.remove(queue);
            throw UserError(QStringLiteral("the queue does not exist"));
        }
        printer->setDocName(QStringLiteral("Bill"));
        printer->setFullPage(false);
    }
    return *printer;
}

void QtPrintPlatform::PrintLines(const QString& queue, const QStringList& lines,
                                 const QString& fontName, int fontSize) {
    QPrinter& printer = PrinterFor(queue);
    try {
        DrawLines(printer, lines, fontName, fontSize);
    } catch (const UserError&) {
        printers_.remove(queue);  // the next job starts on a new printer object
        throw;
    }
    if (printer.printerState() == QPrinter::Error) {
        printers_.remove(queue);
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
    program_->setProcessChannelMode(QProcess::MergedChannels);
    // The station does not wait for the program; when it fails (lp refusing the file),
    // the cashier is told as soon as it has ended.
    QProcess* started = program_.get();
    QObject::connect(
        started, &QProcess::finished, started,
        ErrorGuard::Slot([started, program](int code, QProcess::ExitStatus status) {
            if (status == QProcess::NormalExit && code == 0) {
                return;
            }
            const QString output = QString::fromLocal8Bit(started->readAll()).trimmed();
            Prompts::Get().Error(QStringLiteral("The print program %1 did not print the bill (%2).")
                                     .arg(program, output.isEmpty()
                                                       ? QStringLiteral("exit status %1").arg(code)
                                                       : output));
        }));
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
