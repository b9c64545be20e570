#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace corvena {

// The program's font: Verdana 8.
inline QFont ProgramFont() {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    return font;
}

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
