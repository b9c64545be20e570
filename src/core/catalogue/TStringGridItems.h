#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVector>
#include <array>

#include "core/bar/RecipeLine.h"

namespace corvena {

// The recipe being edited: lines of (warehouse item id, name, quantity) and always one
// empty row below them. Rows are counted as the grid shows them: row 0 is the header,
// recipe lines start at row 1, the last row is the empty one. A row whose id cell is
// empty is not a recipe line.
class TStringGridItems : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kIdColumn = 0;
    static constexpr int kNameColumn = 1;
    static constexpr int kQuantityColumn = 2;

    explicit TStringGridItems(QObject* parent = nullptr);

    // Adds to the line of that item, or writes a new line into the empty last row and
    // adds an empty row below it.
    void AddIngredient(int id, const QString& name, double quantity);
    // Lowers the line's quantity by `by`; removes the line when nothing above 0 is left.
    // A row without a number (the empty last row, the header) changes nothing.
    void DecreaseIngredient(int row, double by);
    // Back to the header and one empty row.
    void ClearIngredients();
    // Clears the row; the last row stays (cleared), any other row is removed. The header
    // row is never touched.
    void DeleteRow(int row);

    // Rows as the grid counts them, header included.
    int RowCount() const { return static_cast<int>(rows_.size()) + 1; }
    QString Cell(int row, int column) const;
    // The recipe lines, in grid order.
    QList<RecipeLine> Lines() const;

    void SetTitles(const QString& name, const QString& quantity);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    using Row = std::array<QString, 3>;
    // Grid rows 1 and below.
    QVector<Row> rows_;
    QString nameTitle_;
    QString quantityTitle_;
};

}  // namespace corvena
