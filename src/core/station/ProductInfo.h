#pragma once

#include <QString>

namespace corvena {

// The product's own name and version, shown as window caption and on the about page.
namespace ProductInfo {
inline QString Title() {
    return QStringLiteral("Corvena café manager");
}
inline QString Version() {
    return QStringLiteral("4.0");
}
// The caption of the program before its own title is set.
inline QString StartTitle() {
    return QStringLiteral("Cafe");
}
// The caption of the test edition (edition marker "tst").
inline QString TestEditionTitle() {
    return QStringLiteral("Cafe management software");
}
}  // namespace ProductInfo

}  // namespace corvena
