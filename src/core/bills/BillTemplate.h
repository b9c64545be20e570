#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace corvena {

// The bill layout: header lines, body lines repeated for every order line, footer lines,
// and the width item names are fitted to. The station builds every bill from its
// working copy, which the layout page edits.
struct BillTemplate {
    QString header;
    QString body;
    QString footer;
    QDateTime savedAt;  // invalid before the first save
    int itemWidth = 15;

    // The texts a station uses before a layout has been saved.
    static BillTemplate BuiltIn();
    // The lines of a memo text: split at line ends, a final line end closes the last
    // line rather than opening a new one, and an empty text has no line.
    static QStringList Lines(const QString& text);
};

}  // namespace corvena
