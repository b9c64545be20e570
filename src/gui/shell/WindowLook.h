#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include "gui/shell/ProgramFont.h"

namespace corvena {

// One colour of a widget, set on its palette. A style sheet would do the same but brings
// Qt's style-sheet machinery into the window, which costs the first window's start.
inline void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

inline void SetTextColour(QWidget* widget, const QColor& colour) {
    SetColour(widget, QPalette::WindowText, colour);
}

// The look of the station's own windows: a flat background of their colour and the
// program's font (Verdana 8).
inline void ApplyWindowLook(QWidget* window, const QColor& background) {
    SetColour(window, QPalette::Window, background);
    window->setAutoFillBackground(true);
    window->setFont(ProgramFont());
}

}  // namespace corvena
