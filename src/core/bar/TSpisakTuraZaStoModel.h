#pragma once

#include <QStringList>

#include "core/bar/GrandTotal.h"

#include "core/bar/TextGridModel.h"
#include "core/common/Money.h"

namespace corvena {

class LanguageLines;
class Tbaze;
class TStringGridTuraModel;

// The list of one table's orders with the payment operations. Cells are text, as the
// order grid keeps them; rows are counted as the grid shows them (row 0 the title, the
// last row always empty; model row r is grid row r + 1).
class TSpisakTuraZaStoModel : public TextGridModel {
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

    int RowBillId(int row) const;     // NO_ID beyond the list or when unreadable
    double RowAmount(int row) const;  // NO_ID under the same conditions
    bool RowPaid(int row) const;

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

    // Paid sum and unpaid sum with their captions on two lines, as the list's hover hint
    // shows them.
    QString Hint() const { return hint_; }
    QString AlreadyPaidMessage() const { return alreadyPaidMessage_; }
    QString VanishedMessage() const { return vanishedMessage_; }

Q_SIGNALS:
    void HintChanged(const QString& hint);

private:
    void RebuildHint();

    bool showAll_ = false;
    QString alreadyPaidMessage_;
    QString paidCaption_;
    QString unpaidCaption_;
    QString vanishedMessage_;
    QString hint_;
};

}  // namespace corvena
