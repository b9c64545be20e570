#include "gui/language/TFlabel.h"

namespace corvena {

TFlabel::TFlabel(QWidget* parent) : QLabel(parent) {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(9);
    setFont(f);
    setStyleSheet(QStringLiteral("color: navy; background-color: rgb(240, 240, 240);"));
}

TFlabel::TFlabel(const QString& name, int languageItem, const QString& caption, QWidget* parent)
    : TFlabel(parent) {
    setObjectName(name);
    languageItem_ = languageItem;
    setText(caption);
}

}  // namespace corvena
