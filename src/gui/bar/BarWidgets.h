#pragma once

#include <QString>

class QTableView;
class QToolButton;
class QWidget;

// The bar screen's own kinds of controls.
namespace corvena::BarWidgets {

// A flat button of the order and payment rows: an icon, a caption or both.
QToolButton* ActionButton(QWidget* parent, const QString& name, const QString& icon,
                          const QString& caption = {});
// A compact list grid with a pointing cursor and no grid lines.
QTableView* Grid(QWidget* parent, const QString& name);

}  // namespace corvena::BarWidgets
