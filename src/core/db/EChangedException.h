#pragma once

#include "core/common/UserError.h"

namespace corvena {

// The row to update was deleted (line 254) or changed (line 255) by another station
// since it was loaded. Edit screens catch it apart and reload the row.
class EChangedException : public UserError {
public:
    static constexpr int kDeletedLine = 254;
    static constexpr int kChangedLine = 255;

    using UserError::UserError;
};

}  // namespace corvena
