#pragma once

#include "core/common/UserError.h"

namespace corvena {

// A language line number at or beyond the end of the text table.
class LanguageIndexError : public UserError {
public:
    explicit LanguageIndexError(int index)
        : UserError(QStringLiteral("List index out of bounds (%1)").arg(index)), index_(index) {}
    int Index() const { return index_; }

private:
    int index_;
};

}  // namespace corvena
