#include "gui/shell/ReadOnlyGrid.h"

#include <QHeaderView>
#include <QTableView>

namespace corvena {

QTableView* ReadOnlyGrid(QWidget* parent, const QString& objectName,
                         QAbstractItemView::SelectionMode selection) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(objectName);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(selection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

}  // namespace corvena
