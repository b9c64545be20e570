/*
 * Builds the bar screen's flat action buttons and compact list grids with a fixed look, so each
 * caller only names the control and, for buttons, gives an icon and a caption.
 */
#include "gui/bar/BarWidgets.h"

#include <QHeaderView>
#include <QIcon>
#include <QTableView>
#include <QToolButton>

#include "gui/shell/LazySvgIconEngine.h"
#include "gui/shell/ReadOnlyGrid.h"

namespace corvena::BarWidgets {

QToolButton* ActionButton(QWidget* parent, const QString& name, const QString& icon,
                          const QString& caption) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    if (!icon.isEmpty()) {
        button->setIcon(LazySvgIconEngine::Icon(icon));
        button->setIconSize(QSize(28, 28));
    }
    if (!caption.isEmpty()) {
        button->setText(caption);
        // Text only when there is no icon, text beside the icon otherwise; with no caption the
        // button keeps the default tool-button style.
        button->setToolButtonStyle(icon.isEmpty() ? Qt::ToolButtonTextOnly
                                                  : Qt::ToolButtonTextBesideIcon);
    }
    button->setCursor(Qt::PointingHandCursor);
    // A click on the button leaves keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QTableView* Grid(QWidget* parent, const QString& name) {
    QTableView* grid = ReadOnlyGrid(parent, name);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->setCursor(Qt::PointingHandCursor);
    grid->setShowGrid(false);
    return grid;
}

}  // namespace corvena::BarWidgets
