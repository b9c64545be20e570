#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace corvena {

class ExportProgress;

// Runs an export's writer on a worker thread while the window waits without taking
// input. An export that takes longer than half a second shows a progress dialog with the
// rows written and a Cancel button. What the writer throws is thrown again here.
class ExportRunner {
public:
    static constexpr int kDialogAfterMs = 500;

    // False when the user cancelled: the writer stopped and nothing was saved.
    static bool Run(QWidget* parent, const QString& label, int rows,
                    const std::function<void(ExportProgress&)>& write);
};

}  // namespace corvena
