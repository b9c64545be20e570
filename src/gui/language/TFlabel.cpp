#include "gui/language/TFlabel.h"

#include <QPalette>

#include "gui/shell/ProgramFont.h"

namespace corvena {

TFlabel::TFlabel(QWidget* parent) : QLabel(parent) {
    setFont(ProgramFont(9));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::darkBlue);
    colours.setColor(QPalette::Window, QColor(240, 240, 240));
    setPalette(colours);
    setAutoFillBackground(true);
}

TFlabel::TFlabel(const QString& name, int languageItem, const QString& caption, QWidget* parent)
    : TFlabel(parent) {
    setObjectName(name);
    languageItem_ = languageItem;
    setText(caption);
}

}  // namespace corvena
