/*
 * Rescales each visible column of a grid so that it keeps its share of the width when the grid is
 * to become `newWidth` wide.
 */
#include "gui/shell/GridColumns.h"

#include <QHeaderView>
#include <QTableView>
#include <cmath>

namespace corvena {

void GridColumns::Scale(QTableView* grid, int newWidth) {
    const int gridWidth = grid->width();
    // A grid that is not laid out yet has no width to scale from, and dividing by zero would fail.
    if (gridWidth <= 0) {
        return;
    }
    QHeaderView* header = grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        const int width = header->sectionSize(c);
        if (grid->isColumnHidden(c) || width <= 0) {
            continue;
        }
        // Example: a 100-pixel column in a 400-pixel grid going to 600 becomes 600 * 100 / 400 =
        // 150.
        const double scaled = static_cast<double>(newWidth) * width / gridWidth;
        header->resizeSection(c, static_cast<int>(std::nearbyint(scaled)));
    }
}

}  // namespace corvena
