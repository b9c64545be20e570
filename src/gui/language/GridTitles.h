#pragma once

#include <QString>

class QAbstractItemView;

namespace corvena {

// Column titles of a grid that outlive its model: set once (from the language), put on
// every model the grid shows afterwards.
class GridTitles {
public:
    static void Set(QAbstractItemView* grid, int column, const QString& title);
    // Puts the stored titles on the grid's current model.
    static void Apply(QAbstractItemView* grid);
    static QString Title(const QAbstractItemView* grid, int column);
};

}  // namespace corvena
