#include "TextTable.h"

#include "LanguageIndexError.h"

namespace corvena {

QString TextTable::Line(int index) const {
    if (index < 0 || index >= lines_.size()) {
        throw LanguageIndexError(index);
    }
    return lines_.at(index);
}

void TextTable::SetLine(int index, const QString& text) {
    if (index < 0 || index >= lines_.size()) {
        throw LanguageIndexError(index);
    }
    lines_[index] = text;
}

}  // namespace corvena
