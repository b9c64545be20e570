/*
 * Builds the table view that list screens use, with the heading row that measures headings in
 * their own font.
 */
#include "gui/shell/ReadOnlyGrid.h"

#include <QHeaderView>
#include <QTableView>

#include "gui/shell/GridHeader.h"

namespace corvena {

QTableView* ReadOnlyGrid(QWidget* parent, const QString& objectName,
                         QAbstractItemView::SelectionMode selection) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(objectName);
    // The grid becomes the parent and owner of the heading row that replaces its own.
    grid->setHorizontalHeader(new GridHeader(grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(selection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

}  // namespace corvena
