#pragma once

#include "core/language/LanguageLines.h"

namespace corvena {

// Language lines for the tools and benchmarks, which show no screen: "line N".
class BenchLines : public LanguageLines {
public:
    QString Line(int index) const override { return QStringLiteral("line %1").arg(index); }
};

}  // namespace corvena
