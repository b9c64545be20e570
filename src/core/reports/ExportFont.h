#pragma once

#include <QString>

namespace corvena {

// A grid's font as the writers need it, without the GUI's font type.
struct ExportFont {
    // The generic family of a font (from its style hint).
    enum class Family { DontCare, Roman, Swiss, Modern, Script, Decorative };

    QString name = QStringLiteral("Sans");
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // False for a colour the system picks (a palette role): it gets no colour word.
    bool hasColor = false;
    int red = 0;
    int green = 0;
    int blue = 0;
    Family family = Family::DontCare;
    // The stored character-set number of the station's language.
    int charSet = 0;
};

}  // namespace corvena
