#pragma once

#include <QDateTime>
#include <functional>

namespace corvena {

// The station's clock. Tests replace it to make day bounds and periods repeatable.
class Clock {
public:
    static QDateTime Now();
    static QDate Today() { return Now().date(); }

    // Replaces the clock until Reset(); an empty function restores the system clock.
    static void Set(std::function<QDateTime()> source);
    static void SetFixed(const QDateTime& moment);
    static void Reset();
};

}  // namespace corvena
