#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "core/db/SqlBinds.h"

namespace corvena {

class Tbaze;

// The rows of one query, copied out of the database so that no statement stays open
// (an open read would hold a lock that other stations wait for). Lists and reports
// bind their views to it; Reload() runs the same statement again.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RecordSetModel(QObject* parent = nullptr);

    // A column added after the statement's own, computed from each row's values: for a
    // text that the engine would build per row at a higher cost.
    struct DerivedColumn {
        QString name;
        std::function<QVariant(const QVector<QVariant>& row)> value;
    };

    // Runs the statement and keeps it for Reload(). `keyColumn` names the column that
    // identifies a row (the first column when empty).
    void Load(const Tbaze& baze, const QString& sql, const SqlBinds& binds = {},
              const QString& keyColumn = {}, const QList<DerivedColumn>& derived = {});
    void Reload();
    void Clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

    int ColumnOf(const QString& name) const;
    QVariant Value(int row, const QString& column) const;
    QVariant Value(int row, int column) const;
    QVariant KeyAt(int row) const;
    int RowOfKey(const QVariant& key) const;

    // How a column is shown; the default shows the value as it is.
    using Formatter = std::function<QString(const QVariant&)>;
    void SetFormatter(const QString& column, Formatter formatter);

private:
    const Tbaze* baze_ = nullptr;
    QString sql_;
    SqlBinds binds_;
    int keyColumn_ = 0;
    QString keyName_;
    QList<DerivedColumn> derived_;
    QStringList columns_;
    QVector<QVector<QVariant>> rows_;
    QHash<int, QVariant> headers_;
    QHash<QString, Formatter> formatters_;
};

}  // namespace corvena
