/*
 * Stores a text grid as one QStringList per model row and keeps the last row empty, with grid row
 * numbers one above model rows. Subclasses fill the grid through the protected editors. Each
 * editor sends the model notification that matches its change.
 */
#include "core/bar/TextGridModel.h"

namespace corvena {

// columns_ is declared before titles_, so it reads the list's size before the move. The body needs
// columns_ to build the first empty row.
TextGridModel::TextGridModel(QStringList titles, QObject* parent)
    : QAbstractTableModel(parent),
      columns_(static_cast<int>(titles.size())),
      titles_(std::move(titles)) {
    rows_ = {EmptyRow()};
}

QString TextGridModel::Cell(int column, int row) const {
    if (column < 0 || column >= columns_ || !IsGridRow(row)) {
        return {};
    }
    return rows_.at(row - 1).at(column);
}

void TextGridModel::SetCell(int column, int row, const QString& text) {
    rows_[row - 1][column] = text;
    const QModelIndex at = index(row - 1, column);
    Q_EMIT dataChanged(at, at);
}

void TextGridModel::SetTitle(int column, const QString& title) {
    titles_[column] = title;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void TextGridModel::ResetRows() {
    beginResetModel();
    rows_ = {EmptyRow()};
    endResetModel();
}

void TextGridModel::ReplaceRows(QVector<QStringList> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    rows_.append(EmptyRow());
    endResetModel();
}

// Example: with only the empty row, RowCount() is 2 and model row 1 is appended. Grid row 1, the
// old empty row, is returned to take the data, and grid row 2 becomes the empty one.
int TextGridModel::InsertRowBeforeLast() {
    const int row = RowCount() - 1;  // the empty last row takes the new data
    beginInsertRows(QModelIndex(), row, row);
    rows_.append(EmptyRow());
    endInsertRows();
    return row;
}

void TextGridModel::RemoveGridRow(int row) {
    if (!IsGridRow(row)) {
        return;
    }
    // Deleting the last row would leave the grid without its empty row, so that row is only
    // blanked.
    if (row == RowCount() - 1) {
        rows_[row - 1] = EmptyRow();
        Q_EMIT dataChanged(index(row - 1, 0), index(row - 1, columns_ - 1));
        return;
    }
    beginRemoveRows(QModelIndex(), row - 1, row - 1);
    rows_.removeAt(row - 1);
    endRemoveRows();
}

int TextGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return Cell(index.column(), GridRow(index));
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columns_) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return titles_.at(section);
}

}  // namespace corvena
