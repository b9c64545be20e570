#include "gui/bar/TKonobarButton.h"

namespace corvena {

TKonobarButton::TKonobarButton(int id, const QString& userName, const QString& name,
                               QWidget* parent)
    : QToolButton(parent), employeeId(id), fullName(name) {
    setText(userName);
    setToolTip(name);
    setCheckable(true);
    setAutoExclusive(true);  // one waiter stays pressed once any was
    setCursor(Qt::PointingHandCursor);
    setFixedSize(50, 20);
}

}  // namespace corvena
