#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include "core/bar/ChargedLine.h"
#include "core/bar/GridRows.h"
#include "core/bar/OrderLine.h"
#include "core/bar/RecipeLine.h"
#include "core/common/Money.h"

namespace corvena {

class LanguageLines;
class Tbaze;

// The order grid: one order being composed at the bar, or a saved bill loaded for
// reading and printing, with the bill's header values. Each line keeps its quantity and
// unit price as numbers (a unit price may hold fractions of a cent) and its amount as
// exact money: quantity times price to the cent. The total is the exact sum of the
// amounts. data() shows the numbers in the shortest general form.
//
// Operations that take a row count rows as the grid shows them (GridRows): row 0 is the
// title, rows 1 .. RowCount()-2 hold the lines and row RowCount()-1 is always empty.
class TStringGridTuraModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColMenuId = 0, ColName, ColQuantity, ColPrice, ColAmount, ColumnCount };
    static constexpr int kReadOnlyLine = 169;

    explicit TStringGridTuraModel(QObject* parent = nullptr);

    // Column titles (lines 0-3) and the read-only message (line 169).
    void ApplyLanguage(const LanguageLines& lines);

    // Adds a line, or raises the quantity of the menu item's line at its first price.
    // On a read-only grid a new order is started first.
    void AddLine(int menuId, const QString& name, double price, double quantity);
    // A line of its own with the given amount, also when the item already has one: a
    // grand-total bill lists an item once per price, with what was charged for it.
    void AddLineOfItsOwn(const OrderLine& line, Money amount);
    // Lowers a line by `by` when that does not go below zero; a line at zero is removed.
    // A read-only grid raises UserError with the read-only message (line 169).
    void DecreaseLine(int row, double by);
    // Removes a line; the title and the empty last row stay. Read-only: as above.
    void RemoveLine(int row);
    // The exact sum of the line amounts; Total() is that sum as a double for displays.
    Money TotalAmount() const;
    double Total() const { return TotalAmount().ToDouble(); }
    void ClearOrder();

    // Shows a saved bill, read-only (also when it has no line to show).
    void LoadBill(int billId, const Tbaze& baze);
    // Saves the order (see OrderStore::SaveBill) and returns the new bill id, or -1 when
    // there is no line, no table, no employee, or the grid already holds a saved bill.
    // A stock shortage raises UserError with line 270's message; nothing is written.
    int SaveBill(const Tbaze& baze, bool stockCheck);
    // Counts one print of the bill held; returns the rows written (0 for an unsaved grid).
    int IncrementPrintCounter(const Tbaze& baze) const;
    static QList<RecipeLine> RecipeLines(int menuId, const Tbaze& baze);

    // Grid rows: the title, the lines and the empty last row.
    int RowCount() const { return Rows().Count(); }
    static int GridRow(const QModelIndex& index) { return GridRows::OfIndex(index); }
    // The text a cell of a grid row shows; empty for the title row and beyond the grid.
    QString Cell(int column, int row) const;

    // Row accessors; a row that holds no line has menu id NO_ID, an empty name and zeros.
    int LineMenuId(int row) const;
    QString LineName(int row) const;
    double LineQuantity(int row) const;
    double LinePrice(int row) const;
    Money LineAmount(int row) const;
    // The lines in row order, as saving and bill printing read them.
    QList<OrderLine> Lines() const;

    void SetEmployee(int employeeId) { employeeId_ = employeeId; }
    void SetPaid(int paid) { paid_ = paid; }
    void SetTable(int tableId) { tableId_ = tableId; }
    int BillId() const { return billId_; }
    int EmployeeId() const { return employeeId_; }
    int Paid() const { return paid_; }
    int TableId() const { return tableId_; }
    QDateTime BillDateTime() const { return billDateTime_; }
    bool IsReadOnly() const { return readOnly_; }
    QString ReadOnlyMessage() const { return readOnlyMessage_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    GridRows Rows() const { return GridRows(lines_.size()); }
    // The line a grid row shows, or null.
    const ChargedLine* LineAt(int row) const;
    void Append(const ChargedLine& line);
    void LineChanged(qsizetype at);
    void RefuseWhenReadOnly() const;

    QList<ChargedLine> lines_;
    QStringList titles_;
    int billId_;
    int employeeId_;
    int paid_ = 0;
    int tableId_;
    QDateTime billDateTime_;
    bool readOnly_ = false;
    QString readOnlyMessage_;
};

}  // namespace corvena
