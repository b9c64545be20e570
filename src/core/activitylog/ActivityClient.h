#pragma once

#include <QString>

namespace corvena {

// Where the station's activity lines (logins, logouts, saved orders, payments) go. There
// is no log exchange yet: every line is dropped, so sending never raises and never stops
// the action that sent it.
class ActivityClient {
public:
    // Does nothing until the activity log is built.
    void SendActivityLine(const QString& text);
};

}  // namespace corvena
