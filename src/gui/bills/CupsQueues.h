#pragma once

#include <QString>
#include <QStringList>

namespace corvena {

// The print queues CUPS offers this user, from the CUPS client library opened the first
// time a queue is asked for: printing is rare beside starting, and Qt Print Support would
// load its libraries at every start. Without the library or a reachable CUPS, there is no
// queue and no default.
class CupsQueues {
public:
    struct Queues {
        QStringList names;  // "queue", or "queue/instance"
        QString defaultName;
    };

    // Asks CUPS now; nothing is kept, so a queue added or removed is seen at once.
    static Queues Read();
};

}  // namespace corvena
