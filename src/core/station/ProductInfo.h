#pragma once

#include <QString>

namespace corvena {

// The product's own name and version, shown as window caption and on the about page.
struct ProductInfo {
    static QString Title() { return QStringLiteral("Corvena café manager"); }
    static QString Version() { return QStringLiteral("4.0"); }
    // The caption of the program before its own title is set.
    static QString StartTitle() { return QStringLiteral("Cafe"); }
    // The caption of the test edition (edition marker "tst").
    static QString TestEditionTitle() { return QStringLiteral("Cafe management software"); }
};

}  // namespace corvena
