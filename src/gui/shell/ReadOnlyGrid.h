#pragma once

#include <QAbstractItemView>
#include <QString>

class QTableView;
class QWidget;

namespace corvena {

// A list grid as every screen shows one: whole rows are chosen, nothing is edited in
// place, no row numbers.
QTableView* ReadOnlyGrid(
    QWidget* parent, const QString& objectName,
    QAbstractItemView::SelectionMode selection = QAbstractItemView::SingleSelection);

}  // namespace corvena
