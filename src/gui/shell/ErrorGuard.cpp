#include "gui/shell/ErrorGuard.h"

#include <QString>

#include "core/common/UserError.h"
#include "gui/shell/Prompts.h"

namespace corvena::ErrorGuard {

namespace {
// While one failure's box is open, further failures (a timer that keeps failing) are
// logged instead of stacking boxes.
thread_local int showing = 0;

QString TextOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const UserError& error) {
        return error.Text();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

}  // namespace

void Show(const std::exception_ptr& failure) {
    if (failure == nullptr) {
        return;
    }
    const QString text = TextOf(failure);
    if (showing > 0) {
        qWarning("%s", qUtf8Printable(text));
        return;
    }
    ++showing;
    try {
        Prompts::Get().Critical(text);
    } catch (...) {
        // Showing the box itself failed (for example while the program shuts down).
    }
    --showing;
}

bool Run(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (...) {
        Show(std::current_exception());
        return false;
    }
}

}  // namespace corvena::ErrorGuard
