/*
 * Turns a table view into an ExportGrid for the export writers. Read collects the visible columns
 * in their on-screen order, their header titles and pixel widths, and every model row's display
 * texts for those columns. It gets the view's font through FontOf, which copies face, size and
 * styles, maps the style hint to a family class, and adds a text colour only when the view carries
 * its own palette. Neither function changes the view.
 */
#include "gui/reports/ViewExport.h"

#include <QHeaderView>
#include <QTableView>

namespace corvena {

namespace {

// Style hints without a case of their own, such as AnyStyle or System, fall to DontCare; Monospace
// and TypeWriter both give Modern.
ExportFont::Family FamilyOf(const QFont& font) {
    switch (font.styleHint()) {
        case QFont::Serif:
            return ExportFont::Family::Roman;
        case QFont::SansSerif:
            return ExportFont::Family::Swiss;
        case QFont::Monospace:
        case QFont::TypeWriter:
            return ExportFont::Family::Modern;
        case QFont::Cursive:
            return ExportFont::Family::Script;
        case QFont::Fantasy:
            return ExportFont::Family::Decorative;
        default:
            return ExportFont::Family::DontCare;
    }
}

}  // namespace

ExportFont ViewExport::FontOf(const QTableView* view, int charSet) {
    const QFont font = view->font();
    ExportFont out;
    out.name = font.family();
    // pointSizeF is -1 for a font sized in pixels; the export then gets 8 points.
    out.pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : 8;
    out.bold = font.bold();
    out.italic = font.italic();
    out.underline = font.underline();
    out.strikeOut = font.strikeOut();
    // A colour set on the grid itself; the system's colours get no colour word.
    if (view->testAttribute(Qt::WA_SetPalette)) {
        const QColor c = view->palette().color(QPalette::Text);
        out.hasColor = true;
        out.red = c.red();
        out.green = c.green();
        out.blue = c.blue();
    }
    out.family = FamilyOf(font);
    out.charSet = charSet;
    return out;
}

ExportGrid ViewExport::Read(const QTableView* view, int charSet) {
    ExportGrid grid;
    grid.font = FontOf(view, charSet);
    const QAbstractItemModel* model = view->model();
    // With no model the grid has its font but no columns and no rows.
    if (model == nullptr) {
        return grid;
    }
    const QHeaderView* header = view->horizontalHeader();
    QList<int> columns;
    // Walking visual positions keeps the order the user dragged columns into: with logical column
    // 2 dragged first, visual 0 yields logical 2.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && !view->isColumnHidden(logical)) {
            columns << logical;
        }
    }
    for (const int c : columns) {
        grid.columns.append(
            {model->headerData(c, Qt::Horizontal).toString(), view->columnWidth(c)});
    }
    // Read from the model: the grid's current row and scroll position stay as they are.
    const int rows = model->rowCount();
    grid.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        cells.reserve(columns.size());
        for (const int c : columns) {
            // Only top-level rows are read, since index(r, c) is taken without a parent.
            cells << model->index(r, c).data(Qt::DisplayRole).toString();
        }
        grid.rows.append(cells);
    }
    return grid;
}

}  // namespace corvena
