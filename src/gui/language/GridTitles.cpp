/*
 * Keeps a grid's column titles in a dynamic property on the view, as a map from column number to
 * title, so the titles outlive any one model. Set stores a title and puts it on the current model,
 * Apply copies every stored title onto whatever model the grid has now, and Title reads one back.
 */
#include "gui/language/GridTitles.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QVariantMap>

namespace corvena {

namespace {
constexpr const char* kProperty = "columnTitles";
}

void GridTitles::Set(QAbstractItemView* grid, int column, const QString& title) {
    QVariantMap titles = grid->property(kProperty).toMap();
    // A QVariantMap is keyed by QString, so the column is stored as text and Apply turns it back
    // with toInt; for example, column 3 is kept under "3".
    titles.insert(QString::number(column), title);
    grid->setProperty(kProperty, titles);
    if (QAbstractItemModel* model = grid->model()) {
        model->setHeaderData(column, Qt::Horizontal, title);
    }
}

void GridTitles::Apply(QAbstractItemView* grid) {
    QAbstractItemModel* model = grid->model();
    if (model == nullptr) {
        return;
    }
    const QVariantMap titles = grid->property(kProperty).toMap();
    for (auto it = titles.cbegin(); it != titles.cend(); ++it) {
        model->setHeaderData(it.key().toInt(), Qt::Horizontal, it.value());
    }
}

QString GridTitles::Title(const QAbstractItemView* grid, int column) {
    return grid->property(kProperty).toMap().value(QString::number(column)).toString();
}

}  // namespace corvena
