/*
 * Builds the program's Verdana font at a given point size.
 */
#include "gui/shell/ProgramFont.h"

#include <QString>

namespace corvena {

QFont ProgramFont(int pointSize) {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(pointSize);
    return font;
}

}  // namespace corvena
