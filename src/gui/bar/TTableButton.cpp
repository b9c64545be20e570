/*
 * A checkable table button holding the table's id, row stamp and name; the caption keeps at most
 * five characters of the name, and the tooltip shows the whole name.
 */
#include "gui/bar/TTableButton.h"

#include "core/bar/TableEntry.h"

namespace corvena {

TTableButton::TTableButton(const TableEntry& table, QWidget* parent)
    : QToolButton(parent), tableId(table.id), rowStamp(table.rowStamp), tableName(table.name) {
    setText(table.name.size() < 6 ? table.name : table.name.left(5));
    setToolTip(table.name);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

}  // namespace corvena
