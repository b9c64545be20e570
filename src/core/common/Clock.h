#pragma once

#include <QDateTime>
#include <functional>

namespace corvena {

// The station's clock. Tests replace it to make day bounds and periods repeatable.
namespace Clock {
QDateTime Now();
inline QDate Today() {
    return Now().date();
}

// Replaces the clock until Reset(); an empty function restores the system clock.
void Set(std::function<QDateTime()> source);
void SetFixed(const QDateTime& moment);
void Reset();
}  // namespace Clock

}  // namespace corvena
