/*
 * Catches any exception that leaves Qt's event delivery, counts it and shows it through
 * ErrorGuard.
 */
#include "gui/main/GuardedApplication.h"

#include "gui/shell/ErrorGuard.h"

namespace corvena {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ++lastResortCatches_;
        ErrorGuard::Show(std::current_exception());
        // The event counts as unhandled.
        return false;
    }
}

}  // namespace corvena
