#pragma once

#include <QStringList>

#include "core/language/LanguageLines.h"

namespace corvena {

// The text table: the lines of the active language, the single source of every caption
// and message. Reading past its end raises LanguageIndexError.
class TextTable : public LanguageLines {
public:
    QString Line(int index) const override;
    QString LineOrFallback(int index) const override;
    // The basic language's lines, read by LineOrFallback where the table has none.
    void SetFallback(QStringList lines) { fallback_ = std::move(lines); }
    void SetLines(QStringList lines) { lines_ = std::move(lines); }
    const QStringList& Lines() const { return lines_; }
    int Count() const { return static_cast<int>(lines_.size()); }

private:
    QStringList lines_;
    QStringList fallback_;
};

}  // namespace corvena
