/*
 * Keeps one process-wide time source in a function-local static: Now calls it when one is set and
 * otherwise reads the system clock, and Reset empties it again.
 */
#include "core/common/Clock.h"

namespace corvena {

namespace {
std::function<QDateTime()>& Source() {
    static std::function<QDateTime()> source;
    return source;
}
}  // namespace

QDateTime Clock::Now() {
    const auto& source = Source();
    return source ? source() : QDateTime::currentDateTime();
}

void Clock::Set(std::function<QDateTime()> source) {
    Source() = std::move(source);
}

void Clock::SetFixed(const QDateTime& moment) {
    Set([moment] { return moment; });
}

void Clock::Reset() {
    Source() = nullptr;
}

}  // namespace corvena
