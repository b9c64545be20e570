#pragma once

#include "core/reports/ExportGrid.h"

class QTableView;

namespace corvena {

// A grid as the export writers read it: the visible columns in the order shown, their
// titles and widths, every row's texts as the grid shows them, and the grid's font.
namespace ViewExport {

ExportGrid Read(const QTableView* view, int charSet);
ExportFont FontOf(const QTableView* view, int charSet);

}  // namespace ViewExport

}  // namespace corvena
