#pragma once

#include <QAbstractProxyModel>
#include <QHash>
#include <QStringList>

namespace corvena {

class RecordSetModel;

// Shows chosen columns of a record set, by column name and in the given order, with
// titles of their own; the other columns stay in the record set for the screen to read.
class ColumnView : public QAbstractProxyModel {
    Q_OBJECT

public:
    ColumnView(const QStringList& columns, RecordSetModel* source, QObject* parent = nullptr);

    RecordSetModel* Source() const { return source_; }

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    // Column `column` in bold (the grids' name columns).
    void SetBold(int column) { bold_ = column; }

private:
    int SourceColumn(int column) const;

    QStringList columns_;
    RecordSetModel* source_;
    QHash<int, QVariant> titles_;
    int bold_ = -1;
};

}  // namespace corvena
