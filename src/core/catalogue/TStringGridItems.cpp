/*
 * Holds the recipe grid as rows of three strings (id, name, quantity) and keeps one empty row at
 * the end, which every edit preserves. Quantities are stored as text: each change parses the cell,
 * passes the result through SettledNumber and writes it back with GeneralNumber. The public row
 * numbers count the header as row 0, so they are one above the indices into rows_. The Qt model
 * overrides use rows_ indices directly.
 */
#include "core/catalogue/TStringGridItems.h"

#include "core/common/TextFormat.h"

namespace corvena {

TStringGridItems::TStringGridItems(QObject* parent) : QAbstractTableModel(parent) {
    // The empty row exists from construction on, so AddIngredient always has a last row to fill.
    rows_.append(Row{});
}

void TStringGridItems::AddIngredient(int id, const QString& name, double quantity) {
    const QString idText = QString::number(id);
    for (int i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        // Items match on their id text. A repeat adds to the existing line: 0.5 and then 0.25 of
        // item 7 leave one line holding 0.75.
        if (row[kIdColumn] == idText) {
            const double sum = SettledNumber(ParseNumber(row[kQuantityColumn]) + quantity);
            row[kQuantityColumn] = GeneralNumber(sum);
            emit dataChanged(index(i, kQuantityColumn), index(i, kQuantityColumn));
            return;
        }
    }
    // The new line takes over the empty last row, and a fresh empty row is inserted after it, so
    // the row count grows by exactly one.
    const int target = static_cast<int>(rows_.size()) - 1;
    rows_[target] = Row{idText, name, GeneralNumber(SettledNumber(quantity))};
    emit dataChanged(index(target, 0), index(target, 2));
    beginInsertRows({}, target + 1, target + 1);
    rows_.append(Row{});
    endInsertRows();
}

void TStringGridItems::DecreaseIngredient(int row, double by) {
    // Grid row 1 is rows_[0]; RowCount() is one past the last valid grid row.
    if (row < 1 || row >= RowCount()) {
        return;
    }
    bool ok = false;
    const double quantity = ParseNumber(rows_.at(row - 1)[kQuantityColumn], &ok);
    if (!ok) {
        return;
    }
    const double left = SettledNumber(quantity - by);
    // Example: 1 less 0.4 leaves 0.6 and updates the cell; 0.4 less 0.4 leaves 0 and removes the
    // line through DeleteRow.
    if (left > 0) {
        rows_[row - 1][kQuantityColumn] = GeneralNumber(left);
        emit dataChanged(index(row - 1, kQuantityColumn), index(row - 1, kQuantityColumn));
    } else {
        DeleteRow(row);
    }
}

void TStringGridItems::ClearIngredients() {
    beginResetModel();
    rows_.clear();
    rows_.append(Row{});
    endResetModel();
}

void TStringGridItems::DeleteRow(int row) {
    if (row < 1 || row >= RowCount()) {
        return;
    }
    const int i = row - 1;
    // The last row is blanked in place rather than removed, so the empty trailing row survives.
    if (i == rows_.size() - 1) {
        rows_[i] = Row{};
        emit dataChanged(index(i, 0), index(i, 2));
        return;
    }
    beginRemoveRows({}, i, i);
    rows_.removeAt(i);
    endRemoveRows();
}

QString TStringGridItems::Cell(int row, int column) const {
    if (row < 1 || row >= RowCount() || column < 0 || column > 2) {
        return {};
    }
    return rows_.at(row - 1)[static_cast<size_t>(column)];
}

QList<RecipeLine> TStringGridItems::Lines() const {
    QList<RecipeLine> lines;
    for (const Row& row : rows_) {
        if (!row[kIdColumn].isEmpty()) {
            // Rows with an empty id, the trailing row among them, are skipped.
            lines.append(RecipeLine{row[kIdColumn].toInt(), ParseNumber(row[kQuantityColumn])});
        }
    }
    return lines;
}

void TStringGridItems::SetTitles(const QString& name, const QString& quantity) {
    nameTitle_ = name;
    quantityTitle_ = quantity;
    emit headerDataChanged(Qt::Horizontal, 0, 2);
}

int TStringGridItems::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TStringGridItems::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant TStringGridItems::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    // Qt's row index addresses rows_ directly, with no header offset.
    return rows_.at(index.row())[static_cast<size_t>(index.column())];
}

QVariant TStringGridItems::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return section == kNameColumn ? nameTitle_
                                  : (section == kQuantityColumn ? quantityTitle_ : QString());
}

}  // namespace corvena
