#pragma once

#include <QString>

namespace corvena {

// Where the texts of language lines come from. Line() raises LanguageIndexError for a
// line number the active language does not have.
class LanguageLines {
public:
    virtual ~LanguageLines() = default;
    virtual QString Line(int index) const = 0;
};

}  // namespace corvena
