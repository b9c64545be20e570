#pragma once

#include <QString>

#include "core/language/LanguageIndexError.h"

namespace corvena {

// Where the texts of language lines come from. Line() raises LanguageIndexError for a
// line number the active language does not have.
class LanguageLines {
public:
    virtual ~LanguageLines() = default;
    virtual QString Line(int index) const = 0;
    // For texts that must not depend on the length of the language: line `index`, or the
    // basic language's line when the active language has none, or empty.
    virtual QString LineOrFallback(int index) const {
        try {
            return Line(index);
        } catch (const LanguageIndexError&) {
            return {};
        }
    }
};

}  // namespace corvena
