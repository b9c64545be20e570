#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <optional>

#include "core/bar/GrandTotal.h"
#include "core/bar/GridRows.h"
#include "core/bar/OrderListRow.h"
#include "core/common/Money.h"

namespace corvena {

class LanguageLines;
class Tbaze;
class TStringGridTuraModel;

// The list of one table's orders with the payment operations. The orders are kept as
// read (ids, exact amounts, dates); data() formats them for display. Operations that
// take a row count rows as the grid shows them (GridRows): row 0 is the title, the
// orders follow and the last row is always empty.
class TSpisakTuraZaStoModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        ColBillId = 0,
        ColPaidText,
        ColAmount,
        ColEmployee,
        ColTime,
        ColPaidFlag,
        ColSpare,
        ColumnCount
    };
    enum class PayRowResult { Paid, AlreadyPaid };
    static constexpr int kAlreadyPaidLine = 171;

    explicit TSpisakTuraZaStoModel(QObject* parent = nullptr);

    // Titles (lines 5-8), already-paid (171), sum captions (172, 173), vanished (254)
    // and the hint shown before the first load (197).
    void ApplyLanguage(const LanguageLines& lines);

    // Lists the table's orders not yet cleared, newest first; unpaid ones only unless
    // `showAll`. Remembers the flag for the reloads of the payment operations.
    void LoadOrders(int tableId, bool showAll, const Tbaze& baze);
    void ClearList();
    bool ShowAll() const { return showAll_; }

    // Grid rows: the title, the orders and the empty last row.
    int RowCount() const { return Rows().Count(); }
    static int GridRow(const QModelIndex& index) { return GridRows::OfIndex(index); }
    // The text a cell of a grid row shows; empty for the title row and beyond the list.
    QString Cell(int column, int row) const;

    int RowBillId(int row) const;                   // NO_ID when the row holds no order
    std::optional<Money> RowAmount(int row) const;  // none when the row holds no order
    bool RowPaid(int row) const;                    // false when the row holds no order

    // Collects one order; already paid is left as it is (false). EChangedException with
    // line 254 when the bill is gone.
    bool PayBill(int billId, int tableId, int employeeId, bool reload, const Tbaze& baze);
    // AlreadyPaid: the screen shows AlreadyPaidMessage() (line 171); nothing is written.
    PayRowResult PayRow(int row, int tableId, int employeeId, const Tbaze& baze);
    // Collects every listed unpaid order in one transaction and returns the exact sum
    // this call collected, -1 when it collected nothing (none listed, or another station
    // collected them first). The list is reloaded in every case.
    double PayAllListed(int tableId, int employeeId, const Tbaze& baze);
    // Collects all unpaid orders of the table with one grand-total bill: the bills are
    // summed and marked paid in one transaction (PaymentStore::CollectWithGrandTotal),
    // then `grid` is filled with one line per item and price, the table and the employee
    // for the caller to print, and the list is reloaded. Line 217 when there is nothing.
    GrandTotal CollectWithGrandTotal(int tableId, int employeeId, TStringGridTuraModel& grid,
                                     const Tbaze& baze);
    void ClearPaid(int tableId, const Tbaze& baze);
    // The exact sum of the listed unpaid orders; UnpaidTotal() as a double for displays.
    Money UnpaidAmount() const;
    double UnpaidTotal() const;
    void RemoveLine(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Paid sum and unpaid sum with their captions on two lines, as the list's hover hint
    // shows them.
    QString Hint() const { return hint_; }
    QString AlreadyPaidMessage() const { return alreadyPaidMessage_; }
    QString VanishedMessage() const { return vanishedMessage_; }

Q_SIGNALS:
    void HintChanged(const QString& hint);

private:
    GridRows Rows() const { return GridRows(orders_.size()); }
    // The order a grid row shows, or null.
    const OrderListRow* OrderAt(int row) const;
    void RebuildHint();

    QList<OrderListRow> orders_;
    QStringList titles_;
    bool showAll_ = false;
    QString alreadyPaidMessage_;
    QString paidCaption_;
    QString unpaidCaption_;
    QString vanishedMessage_;
    QString hint_;
};

}  // namespace corvena
