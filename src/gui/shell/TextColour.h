#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace corvena {

// A widget's text colour, set on its palette. A style sheet would do the same but brings
// Qt's style-sheet machinery into the window, which costs the first window's start.
inline void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

}  // namespace corvena
