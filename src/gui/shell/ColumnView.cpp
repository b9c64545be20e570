/*
 * A proxy model that shows a flat table of chosen columns from a RecordSetModel, picked by name
 * and kept in the given order. Rows pass through one to one. Each proxy column is turned into a
 * source column by name on every call, so the mapping follows whatever column order the source has
 * after a reset. Source resets are forwarded as resets of this model. Titles stored through
 * setHeaderData take the place of the column names in the header.
 */
#include "gui/shell/ColumnView.h"

#include <QFont>

#include "core/db/RecordSetModel.h"
#include "gui/shell/ErrorGuard.h"

namespace corvena {

ColumnView::ColumnView(const QStringList& columns, RecordSetModel* source, QObject* parent)
    : QAbstractProxyModel(parent), columns_(columns), source_(source) {
    setSourceModel(source);
    // The source's two reset signals arrive in order, so begin always comes before end. Each runs
    // through ErrorGuard::Slot, so a throw is shown to the user and never unwinds into Qt's signal
    // code.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
            ErrorGuard::Slot(this, &ColumnView::beginResetModel));
    connect(source, &QAbstractItemModel::modelReset, this,
            ErrorGuard::Slot(this, &ColumnView::endResetModel));
}

int ColumnView::SourceColumn(int column) const {
    // A proxy column outside columns_ gives -1, which mapToSource turns into an invalid index.
    return column >= 0 && column < columns_.size() ? source_->ColumnOf(columns_.at(column)) : -1;
}

QModelIndex ColumnView::index(int row, int column, const QModelIndex& parent) const {
    // The table is flat: any valid parent, or any cell outside the table, gives an invalid index.
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return {};
    }
    return createIndex(row, column);
}

QModelIndex ColumnView::parent(const QModelIndex&) const {
    return {};
}

int ColumnView::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : source_->rowCount();
}

int ColumnView::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QModelIndex ColumnView::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid()) {
        return {};
    }
    const int column = SourceColumn(proxyIndex.column());
    // Example: with columns {"name", "price"} and "price" at source column 4, proxy (r, 1) maps to
    // source (r, 4).
    return column < 0 ? QModelIndex() : source_->index(proxyIndex.row(), column);
}

QModelIndex ColumnView::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid()) {
        return {};
    }
    // This is a linear scan. If a name is listed twice, the first proxy column that has it wins.
    for (int c = 0; c < columns_.size(); ++c) {
        if (SourceColumn(c) == sourceIndex.column()) {
            return index(sourceIndex.row(), c);
        }
    }
    return {};
}

QVariant ColumnView::data(const QModelIndex& index, int role) const {
    // The bold check comes before mapping. bold_ starts at -1, which matches no column.
    if (role == Qt::FontRole && index.column() == bold_) {
        QFont font;
        font.setBold(true);
        return font;
    }
    const QModelIndex source = mapToSource(index);
    return source.isValid() ? source_->data(source, role) : QVariant();
}

QVariant ColumnView::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // A stored title comes first, then the column name. A section past the end of columns_
        // gives an empty value.
        const auto title = titles_.constFind(section);
        if (title != titles_.cend()) {
            return title.value();
        }
        return section < columns_.size() ? QVariant(columns_.at(section)) : QVariant();
    }
    return QAbstractProxyModel::headerData(section, orientation, role);
}

bool ColumnView::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                               int role) {
    // Only horizontal display or edit titles are kept. The section is stored even if it lies
    // outside the column range.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return false;
    }
    titles_.insert(section, value);
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

}  // namespace corvena
