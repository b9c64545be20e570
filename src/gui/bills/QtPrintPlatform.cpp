/*
 * Prints through CUPS in three ways. Text jobs are queued on a one-thread pool, where TextJob
 * draws the lines into a temporary PDF and hands it to lp. Raw jobs go to lp on the caller's
 * thread. A print program runs as a child QProcess held in program_. Queue lookups ask CupsQueues
 * again on every call. A text job's failure is turned into a message on the pool thread and posted
 * to the application's thread, where the error box is shown. The destructor drains the pool first,
 * because every queued job captures this.
 */
#include "gui/bills/QtPrintPlatform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "core/common/UserError.h"
#include "gui/bills/CupsQueues.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Prompts.h"

namespace corvena {

namespace {

// `lp` is given its time: a socket queue may take a few seconds to take a job.
constexpr int kLpMsecs = 30000;

}  // namespace

QtPrintPlatform::QtPrintPlatform() {
    // With one thread, text jobs run one after another in the order PrintLines queued them.
    jobs_.setMaxThreadCount(1);
}

QtPrintPlatform::~QtPrintPlatform() {
    // Waits with no time limit, since each queued lambda still calls TextJob on this object.
    jobs_.waitForDone();
    if (program_ && program_->state() != QProcess::NotRunning) {
        // The print program goes on by itself; only the handle is let go.
        program_->waitForFinished(1000);
    }
}

QStringList QtPrintPlatform::Queues() {
    return CupsQueues::Read().names;
}

QString QtPrintPlatform::DefaultQueue() {
    return CupsQueues::Read().defaultName;
}

bool QtPrintPlatform::QueueExists(const QString& queue) {
    // The match is exact, so an instance must be named in full as "queue/instance".
    return CupsQueues::Read().names.contains(queue);
}

void QtPrintPlatform::DrawLines(QPagedPaintDevice& device, const QStringList& lines,
                                const QString& fontName, int fontSize) {
    // An empty or blank fontName picks the system fixed font, sized to fontSize only when fontSize
    // is positive. A named font is built with fontSize as given.
    QFont font = fontName.trimmed().isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                              : QFont(fontName, fontSize);
    if (fontName.trimmed().isEmpty() && fontSize > 0) {
        font.setPointSize(fontSize);
    }
    // Asks font matching for a monospaced face when the named family cannot be found.
    font.setStyleHint(QFont::TypeWriter);
    QPainter painter;
    if (!painter.begin(&device)) {
        throw UserError(QStringLiteral("the printer could not be opened"));
    }
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const int pageHeight = painter.viewport().height();
    // y is the baseline of the next line, in device pixels.
    int y = metrics.ascent();
    for (const QString& line : lines) {
        // A line moves to a new page only when its descent would pass the page bottom and it is
        // not the first line on the page. For example, with ascent 100, descent 30, line spacing
        // 140 and page height 1000, the baselines are 100, 240, … 940. The next baseline, 1080,
        // needs 1110 > 1000, so it opens a new page at 100.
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
    // The lambda copies every argument, so the job does not depend on the caller's lists after
    // PrintLines returns.
    jobs_.start([this, queue, lines, fontName, fontSize] {
        QString failure;
        try {
            TextJob(queue, lines, fontName, fontSize);
        } catch (const UserError& error) {
            failure = error.Text();
        } catch (const std::exception& error) {
            failure = QString::fromLocal8Bit(error.what());
        }
        if (!failure.isEmpty()) {
            const QString text =
                QStringLiteral("Printer %1 did not print the bill: %2").arg(queue, failure);
            // The error box cannot be shown from the pool thread, so the message is queued to qApp
            // and runs on the main thread. text is captured by copy.
            QMetaObject::invokeMethod(
                qApp, [text] { ErrorGuard::Run([&text] { Prompts::Get().Error(text); }); },
                Qt::QueuedConnection);
        }
    });
}

bool QtPrintPlatform::WaitForJobs(int msecs) {
    // Returns false when msecs pass while a job is still queued or running.
    return jobs_.waitForDone(msecs);
}

void QtPrintPlatform::TextJob(const QString& queue, const QStringList& lines,
                              const QString& fontName, int fontSize) {
    // Qt's own PDF handed to lp: its exit status tells whether CUPS took the job, which a
    // job through Qt's print engine does not.
    QTemporaryDir folder;
    // The temporary folder and its PDF are removed when TextJob returns, which is after lp has
    // exited.
    const QString pdf = folder.filePath(QStringLiteral("bill.pdf"));
    // A PDF writer asks the print system nothing, so it runs beside the bar's thread. CUPS
    // fits the page to the queue's paper.
    QPdfWriter printer(pdf);
    printer.setTitle(QStringLiteral("Bill"));
    // At 600 dpi the page is drawn at printer resolution, with 10 mm margins on every side.
    printer.setResolution(600);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    // painter.end() inside DrawLines finishes the PDF before lp reads the file.
    DrawLines(printer, lines, fontName, fontSize);
    // "-s" keeps lp quiet and "-t" sets the job's title. The input is empty because lp reads the
    // named file.
    Lp({QStringLiteral("-d"), queue, QStringLiteral("-s"), QStringLiteral("-t"),
        QStringLiteral("Bill"), pdf},
       {});
}

void QtPrintPlatform::Lp(const QStringList& arguments, const QByteArray& input) {
    QProcess lp;
    lp.start(QStringLiteral("lp"), arguments);
    // The start wait and the finish wait each allow kLpMsecs, so a hung lp is given up after about
    // twice that plus one second.
    if (!lp.waitForStarted(kLpMsecs)) {
        throw UserError(QStringLiteral("lp could not be started: ") + lp.errorString());
    }
    lp.write(input);
    // Closing standard input gives lp end of input. PrintRaw relies on this, since it names no
    // file and lp reads the job from stdin.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(kLpMsecs)) {
        lp.kill();
        lp.waitForFinished(1000);
        throw UserError(QStringLiteral("lp did not finish"));
    }
    // A crash or a nonzero exit fails the job. lp's trimmed standard error becomes the message.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        throw UserError(reason.isEmpty() ? QStringLiteral("lp failed") : reason);
    }
}

void QtPrintPlatform::PrintRaw(const QString& queue, const QByteArray& job) {
    // Runs on the caller's thread and blocks it for as long as lp takes. "-o raw" passes the bytes
    // to the printer unfiltered.
    Lp({QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw"),
        QStringLiteral("-s")},
       job);
}

void QtPrintPlatform::StartProgram(const QString& program, const QString& folder) {
    const QFileInfo info(program);
    if (!info.exists()) {
        throw UserError(QStringLiteral("it does not exist"));
    }
    if (!info.isExecutable()) {
        throw UserError(QStringLiteral("it is not executable"));
    }
    // Replaces any earlier handle, which is destroyed here.
    program_ = std::make_unique<QProcess>();
    program_->setWorkingDirectory(folder);
    // Merged channels let the finished handler read the program's stdout and stderr together in
    // one readAll.
    program_->setProcessChannelMode(QProcess::MergedChannels);
    // The station does not wait for the program; when it fails (lp refusing the file),
    // the cashier is told as soon as it has ended.
    QProcess* started = program_.get();
    // The process itself is the connection's context, so the handler goes away with it.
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
    // When the program fails to start, program_ is reset before throwing, so WaitForProgram then
    // returns true at once.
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
    // The state check covers a program that ended just before waitForFinished was called.
    return program_->waitForFinished(msecs) || program_->state() == QProcess::NotRunning;
}

}  // namespace corvena
