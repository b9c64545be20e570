#pragma once

#include <QString>

namespace corvena {

// Sends the station's activity lines (logins, logouts, saved orders, payments) to the
// log server. Sending never raises: a line that cannot be delivered is reported by the
// client and the station goes on.
class ActivityClient {
public:
    // Lines are delivered once the log server connection is configured; until then the
    // station keeps working without a log.
    void SendActivityLine(const QString& text);
};

}  // namespace corvena
