#pragma once

class QTableView;

namespace corvena {

// Column widths of a grid.
class GridColumns {
public:
    // Every visible column wider than 0 gets round(newWidth * width / grid width), halves
    // to even, using the grid's current width.
    static void Scale(QTableView* grid, int newWidth);
};

}  // namespace corvena
