#pragma once

#include <QString>

namespace corvena {

// One activity line waiting for the log server, with the station and user it was made by.
struct QueuedActivity {
    QString station;
    QString user;
    QString text;

    bool operator==(const QueuedActivity&) const = default;
};

}  // namespace corvena
