/*
 * A table model over an in-memory copy of one query's rows. Load keeps the statement, its binds,
 * the key column name and the derived columns, then Reload runs the statement and swaps the copied
 * rows and column names in between a model reset. data serves display text through a per-column
 * formatter and the raw value for editing; header overrides are kept by section, formatters by
 * lower-cased column name. KeyAt and RowOfKey use the key column resolved at each reload.
 */
#include "core/db/RecordSetModel.h"

#include <QSqlRecord>

#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"

namespace corvena {

RecordSetModel::RecordSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordSetModel::Load(const Tbaze& baze, const QString& sql, const SqlBinds& binds,
                          const QString& keyColumn, const QList<DerivedColumn>& derived) {
    baze_ = &baze;
    sql_ = sql;
    binds_ = binds;
    keyName_ = keyColumn;
    derived_ = derived;
    Reload();
}

void RecordSetModel::Reload() {
    // Before the first Load there is no statement, so Reload does nothing.
    if (baze_ == nullptr) {
        return;
    }
    QStringList columns;
    QVector<QVector<QVariant>> rows;
    {
        ScratchQuery q(*baze_, sql_, binds_);
        q.Exec();
        const QSqlRecord record = q.Query().record();
        const int read = record.count();
        for (int i = 0; i < read; ++i) {
            columns << record.fieldName(i);
        }
        // Derived names follow the statement's columns: the statement's fill indexes 0 to read-1,
        // the derived ones read onward.
        for (const DerivedColumn& d : std::as_const(derived_)) {
            columns << d.name;
        }
        while (q.Next()) {
            QVector<QVariant> row(columns.size());
            for (int i = 0; i < read; ++i) {
                row[i] = q.Value(i);
            }
            for (int d = 0; d < derived_.size(); ++d) {
                // Each derived function sees the statement's values and the derived values before
                // it; later derived slots are still invalid. Example: read 3 with two derived
                // columns, the first sees row[3] and row[4] empty.
                row[read + d] = derived_.at(d).value(row);
            }
            rows.append(std::move(row));
        }
    }
    beginResetModel();
    // Header overrides stay only when the column names and their order are unchanged; otherwise a
    // section could now mean another column.
    const bool sameShape = columns == columns_;
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    if (!sameShape) {
        headers_.clear();
    }
    // A key name that no column matches falls back to column 0, as an empty name does.
    keyColumn_ = keyName_.isEmpty() ? 0 : std::max(0, ColumnOf(keyName_));
    endResetModel();
}

// Only the rows go: the statement and columns stay, and Reload fills the rows again.
void RecordSetModel::Clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_.size()) {
        return {};
    }
    const QVariant& value = rows_.at(index.row()).at(index.column());
    if (role == Qt::DisplayRole) {
        // Formatters are stored under lower-cased names, so the column's letter case does not
        // matter.
        const auto formatter = formatters_.constFind(columns_.at(index.column()).toLower());
        return formatter != formatters_.cend() ? QVariant(formatter.value()(value)) : value;
    }
    if (role == Qt::EditRole) {
        return value;
    }
    return {};
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const auto header = headers_.constFind(section);
        if (header != headers_.cend()) {
            return header.value();
        }
        return section < columns_.size() ? QVariant(columns_.at(section)) : QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool RecordSetModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                   int role) {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return false;
    }
    // The override lasts until a reload changes the columns.
    headers_.insert(section, value);
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

int RecordSetModel::ColumnOf(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i) {
        // Names compare without letter case; with two equal names the first column wins.
        if (columns_.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QVariant RecordSetModel::Value(int row, const QString& column) const {
    return Value(row, ColumnOf(column));
}

QVariant RecordSetModel::Value(int row, int column) const {
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size()) {
        return {};
    }
    return rows_.at(row).at(column);
}

QVariant RecordSetModel::KeyAt(int row) const {
    return Value(row, keyColumn_);
}

int RecordSetModel::RowOfKey(const QVariant& key) const {
    for (int row = 0; row < rows_.size(); ++row) {
        // Keys compare as QVariant values; the first row whose key matches is returned.
        if (rows_.at(row).at(keyColumn_) == key) {
            return row;
        }
    }
    return -1;
}

void RecordSetModel::SetFormatter(const QString& column, Formatter formatter) {
    formatters_.insert(column.toLower(), std::move(formatter));
}

}  // namespace corvena
