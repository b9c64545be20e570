#include "ActivityClient.h"

namespace corvena {

void ActivityClient::SendActivityLine(const QString& text) {
    Q_UNUSED(text);
    ++sent_;
}

}  // namespace corvena
