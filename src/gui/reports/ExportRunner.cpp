/*
 * Runs the writer on a QThread while the GUI thread waits in local event loops, then rethrows on
 * the GUI thread what the writer threw. The first loop takes no user input and ends when the
 * worker finishes or after kDialogAfterMs. Only a worker still running then gets an
 * application-modal progress dialog and a second loop.
 */
#include "gui/reports/ExportRunner.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>

#include "core/reports/ExportProgress.h"

namespace corvena {

namespace {
// How often the dialog reads the count and looks whether the writer has ended.
constexpr int kTickMs = 50;
}  // namespace

bool ExportRunner::Run(QWidget* parent, const QString& label, int rows,
                       const std::function<void(ExportProgress&)>& write) {
    ExportProgress progress(rows);
    std::exception_ptr failure;
    bool cancelled = false;
    // Cancelled marks a user cancel; any other exception is kept for rethrow. The lambdas capture
    // locals by reference, which holds because wait runs before return.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            write(progress);
        } catch (const ExportProgress::Cancelled&) {
            cancelled = true;
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (worker->isFinished()) {
            loop.quit();
        }
    });
    QTimer::singleShot(kDialogAfterMs, &loop, &QEventLoop::quit);
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    tick.start(kTickMs);
    // A short export shows no dialog; keys and clicks meanwhile wait for the window.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!worker->isFinished()) {
        QProgressDialog dialog(label, QString(), 0, rows, parent);
        dialog.setObjectName(QStringLiteral("exportProgress"));
        dialog.setCancelButtonText(QProgressDialog::tr("Cancel"));
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(0);
        // Cancel only asks the progress to stop; the loop still runs until the worker ends.
        QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] { progress.Cancel(); });
        QObject::connect(&tick, &QTimer::timeout, &dialog,
                         [&] { dialog.setValue(progress.Done()); });
        dialog.show();
        // Checked again because the worker can end between the first loop and here.
        if (!worker->isFinished()) {
            loop.exec();
        }
    }
    worker->wait();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return !cancelled;
}

}  // namespace corvena
