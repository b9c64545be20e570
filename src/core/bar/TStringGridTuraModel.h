#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

#include "core/bar/OrderLine.h"
#include "core/bar/RecipeLine.h"
#include "core/bar/TextGridModel.h"
#include "core/common/Money.h"

namespace corvena {

class LanguageLines;
class Tbaze;

// The order grid: one order being composed at the bar, or a saved bill loaded for
// reading and printing, with the bill's header values. Lines are kept as cell text, the
// numbers in the shortest general form, and parsed back for every computation. A line's
// amount is its quantity times its price to the cent; the total is their exact sum.
//
// Rows are counted as the grid shows them: row 0 is the title row (the model's header),
// rows 1 .. RowCount()-2 hold the lines and row RowCount()-1 is always empty. Model row
// r is grid row r + 1 (GridRow()).
class TStringGridTuraModel : public TextGridModel {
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
    // Removes a line; the empty last row only has its cells cleared. Read-only: as above.
    void RemoveLine(int row);
    // The exact sum of the line amounts; Total() is that sum as a double for displays.
    Money TotalAmount() const;
    double Total() const;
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

    // Row accessors; LineMenuId is NO_ID for a blank id cell, the numbers 0 when a cell
    // does not parse.
    int LineMenuId(int row) const;
    QString LineName(int row) const;
    double LineQuantity(int row) const;
    double LinePrice(int row) const;
    double LineAmount(int row) const;
    // The lines in row order, as bill printing reads them.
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

private:
    static QString AmountText(double quantity, double price);
    double Number(int column, int row, bool* ok) const;
    void RefuseWhenReadOnly() const;

    int billId_;
    int employeeId_;
    int paid_ = 0;
    int tableId_;
    QDateTime billDateTime_;
    bool readOnly_ = false;
    QString readOnlyMessage_;
};

}  // namespace corvena
