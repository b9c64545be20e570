#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace corvena {

// A grid of text cells as the bar's grids keep their data. Rows are counted as the grid
// shows them: row 0 is the title row (the model's header), the last row is always empty;
// model row r is grid row r + 1.
class TextGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    TextGridModel(QStringList titles, QObject* parent);

    int RowCount() const { return static_cast<int>(rows_.size()) + 1; }
    // The cell's text; empty for the title row and beyond the grid.
    QString Cell(int column, int row) const;
    static int GridRow(const QModelIndex& index) { return index.row() + 1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    bool IsGridRow(int row) const { return row >= 1 && row < RowCount(); }
    void SetCell(int column, int row, const QString& text);
    void SetTitle(int column, const QString& title);
    QStringList EmptyRow() const { return QStringList(columns_); }
    // Only the empty last row: a fresh grid.
    void ResetRows();
    // The rows above the empty last row.
    void ReplaceRows(QVector<QStringList> rows);
    // Adds a row before the empty last row and returns its grid row.
    int InsertRowBeforeLast();
    // The grid's row removal: the last row only has its cells cleared, another row is
    // deleted and the rows below move up.
    void RemoveGridRow(int row);

private:
    int columns_;
    QVector<QStringList> rows_;  // grid rows 1 .. RowCount()-1
    QStringList titles_;
};

}  // namespace corvena
