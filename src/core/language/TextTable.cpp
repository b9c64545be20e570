/*
 * Answers language lines from the active list and raises for numbers outside it; LineOrFallback
 * tries the basic language's lines next, then gives empty text.
 */
#include "core/language/TextTable.h"

#include "core/language/LanguageIndexError.h"

namespace corvena {

QString TextTable::Line(int index) const {
    if (index < 0 || index >= lines_.size()) {
        throw LanguageIndexError(index);
    }
    return lines_.at(index);
}

QString TextTable::LineOrFallback(int index) const {
    if (index >= 0 && index < lines_.size()) {
        return lines_.at(index);
    }
    return index >= 0 && index < fallback_.size() ? fallback_.at(index) : QString();
}

}  // namespace corvena
