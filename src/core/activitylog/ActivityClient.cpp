#include "core/activitylog/ActivityClient.h"

namespace corvena {

void ActivityClient::SendActivityLine(const QString& text) {
    Q_UNUSED(text);
}

}  // namespace corvena
