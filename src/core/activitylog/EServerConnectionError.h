#pragma once

#include "core/common/UserError.h"

namespace corvena {

// A failed activity exchange: not reachable, refused, broken, timed out or answered wrong.
class EServerConnectionError : public UserError {
public:
    explicit EServerConnectionError(const QString& cause)
        : UserError(QStringLiteral("Error connection to Kelvane server :") + cause) {}
};

}  // namespace corvena
