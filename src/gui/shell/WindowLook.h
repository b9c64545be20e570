#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include "gui/shell/ProgramFont.h"

namespace corvena {

// The look of the station's own windows: a flat background of their colour and the
// program's font (Verdana 8).
inline void ApplyWindowLook(QWidget* window, const QColor& background) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, background);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setFont(ProgramFont());
}

}  // namespace corvena
