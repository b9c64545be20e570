#include "gui/language/TFlabel.h"

#include "gui/shell/ProgramFont.h"

namespace corvena {

TFlabel::TFlabel(QWidget* parent) : QLabel(parent) {
    setFont(ProgramFont(9));
    setStyleSheet(QStringLiteral("color: navy; background-color: rgb(240, 240, 240);"));
}

TFlabel::TFlabel(const QString& name, int languageItem, const QString& caption, QWidget* parent)
    : TFlabel(parent) {
    setObjectName(name);
    languageItem_ = languageItem;
    setText(caption);
}

}  // namespace corvena
