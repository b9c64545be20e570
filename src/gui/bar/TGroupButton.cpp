/*
 * A checkable, auto-exclusive category button holding the group's id, name and row stamp; its
 * caption shows at most ten characters of the name, and the tooltip shows all of it.
 */
#include "gui/bar/TGroupButton.h"

namespace corvena {

TGroupButton::TGroupButton(int id, const QString& name, int stamp, QWidget* parent)
    : QToolButton(parent), groupId(id), groupName(name), rowStamp(stamp) {
    setText(name.left(10));
    setToolTip(name);
    setCheckable(true);
    setAutoExclusive(true);  // the pressed category stays down
    setCursor(Qt::PointingHandCursor);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

}  // namespace corvena
