#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/reports/ExportFont.h"

namespace corvena {

// A grid as the export writers read it: its visible columns in the order shown, with
// their titles and widths, and every row's cell texts as the grid shows them.
struct ExportGrid {
    struct Column {
        QString title;
        int widthPx = 64;
    };

    QList<Column> columns;
    QList<QStringList> rows;
    ExportFont font;
};

}  // namespace corvena
