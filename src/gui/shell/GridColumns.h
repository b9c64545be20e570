#pragma once

class QTableView;

namespace corvena {

// Column widths of a grid.
namespace GridColumns {

// Every visible column wider than 0 gets round(newWidth * width / grid width), halves
// to even, using the grid's current width.
void Scale(QTableView* grid, int newWidth);

}  // namespace GridColumns

}  // namespace corvena
