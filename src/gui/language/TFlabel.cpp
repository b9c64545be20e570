/*
 * Builds the program's language labels: a 9-point program font, dark blue text on a filled light
 * grey background; the second constructor also sets the object name, the language line and a
 * starting caption.
 */
#include "gui/language/TFlabel.h"

#include "gui/shell/ProgramFont.h"
#include "gui/shell/WindowLook.h"

namespace corvena {

TFlabel::TFlabel(QWidget* parent) : QLabel(parent) {
    setFont(ProgramFont(9));
    SetTextColour(this, Qt::darkBlue);
    SetColour(this, QPalette::Window, QColor(240, 240, 240));
    setAutoFillBackground(true);
}

TFlabel::TFlabel(const QString& name, int languageItem, const QString& caption, QWidget* parent)
    : TFlabel(parent) {
    setObjectName(name);
    languageItem_ = languageItem;
    setText(caption);
}

}  // namespace corvena
