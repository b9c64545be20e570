#pragma once

#include "core/language/LanguageLines.h"

namespace corvena::test {

// Language lines that read "line N", so that tests can tell which line a text is.
class NumberedLines : public LanguageLines {
public:
    QString Line(int index) const override { return QStringLiteral("line %1").arg(index); }
};

}  // namespace corvena::test
