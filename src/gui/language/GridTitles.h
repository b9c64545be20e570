#pragma once

#include <QString>

class QAbstractItemView;

namespace corvena {

// Column titles of a grid that outlive its model: set once (from the language), put on
// every model the grid shows afterwards.
namespace GridTitles {

void Set(QAbstractItemView* grid, int column, const QString& title);
// Puts the stored titles on the grid's current model.
void Apply(QAbstractItemView* grid);
QString Title(const QAbstractItemView* grid, int column);

}  // namespace GridTitles

}  // namespace corvena
