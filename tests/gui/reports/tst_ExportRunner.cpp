/*
 * Exercises ExportRunner::Run, which gives a writer function an ExportProgress and returns whether
 * the export finished. A progress dialog appears only when the export runs long. Timers started
 * before Run call ShownDialog to look for a visible QProgressDialog among top-level windows, so
 * the tests rely on timer events being handled while Run is busy. A Cancelled exception thrown
 * through the writer makes Run return false, while a UserError passes out of Run to the caller.
 */
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <atomic>

#include "core/common/UserError.h"
#include "core/reports/ExportProgress.h"
#include "gui/reports/ExportRunner.h"
#include "support/GuardedTestMain.h"

using namespace corvena;

namespace {

// Returns the first visible progress dialog among the top-level widgets, or nullptr when none is
// shown.
QProgressDialog* ShownDialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

}  // namespace

class TestExportRunner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shortExportShowsNoDialog() {
        QWidget window;
        bool dialogSeen = false;
        QTimer watch;
        // A 1 ms timer notes whether any progress dialog becomes visible at any moment during the
        // three-row export.
        connect(&watch, &QTimer::timeout, this, [&] { dialogSeen |= ShownDialog() != nullptr; });
        watch.start(1);
        int written = 0;
        QVERIFY(
            ExportRunner::Run(&window, QStringLiteral("Export as XML"), 3, [&](ExportProgress& p) {
                for (int i = 0; i < 3; ++i) {
                    p.Row();
                }
                // Done returns the number of rows counted by Row, here 3.
                written = p.Done();
            }));
        QCOMPARE(written, 3);
        QVERIFY(!dialogSeen);
    }

    // An export still running after half a second shows the rows written; Cancel stops it.
    void longExportShowsProgressAndCancels() {
        QWidget window;
        int maximum = -1;
        int value = -1;
        QString label;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            QProgressDialog* dialog = ShownDialog();
            // The timer waits until the dialog shows at least one row, then stops itself so that
            // Cancel is clicked only once.
            if (dialog == nullptr || dialog->value() < 1) {
                return;
            }
            watch.stop();
            maximum = dialog->maximum();
            value = dialog->value();
            label = dialog->labelText();
            // The first push button found under the dialog is taken as its Cancel button.
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        });
        watch.start(20);
        std::atomic<bool> stopped{false};
        const bool finished = ExportRunner::Run(&window, QStringLiteral("Export as RTF file"),
                                                1000000, [&](ExportProgress& p) {
                                                    try {
                                                        for (;;) {
                                                            p.Row();
                                                            // At 200 µs per row, the 1,000,000 rows would take
                                                            // at least 200 s, so only Cancel ends this loop
                                                            // within the test.
                                                            QThread::usleep(200);
                                                        }
                                                    } catch (const ExportProgress::Cancelled&) {
                                                        stopped = true;
                                                        // The exception is thrown again so that Run sees the
                                                        // cancellation and returns false.
                                                        throw;
                                                    }
                                                });
        QVERIFY(!finished);
        QVERIFY(stopped);
        QCOMPARE(maximum, 1000000);
        QVERIFY(value >= 1);
        QCOMPARE(label, QStringLiteral("Export as RTF file"));
        // After Run returns, no progress dialog is left visible.
        QVERIFY(ShownDialog() == nullptr);
    }

    void failureOfTheWriterReachesTheCaller() {
        QWidget window;
        QVERIFY_THROWS_EXCEPTION(UserError,
                                 ExportRunner::Run(&window, QString(), 1, [](ExportProgress&) {
                                     // The writer's own error is not swallowed: Run lets the
                                     // UserError reach the caller.
                                     throw UserError(QStringLiteral("disk full"));
                                 }));
    }
};

CORVENA_GUARDED_TEST_MAIN(TestExportRunner)
#include "tst_ExportRunner.moc"
