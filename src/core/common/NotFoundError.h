#pragma once

#include "core/common/UserError.h"

namespace corvena {

// Something an operation needs is not there: a stamp row, a registered name, the
// database file of a shared folder. The text says what is missing.
class NotFoundError : public UserError {
public:
    using UserError::UserError;
};

}  // namespace corvena
