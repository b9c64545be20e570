/*
 * Shows one table's orders as a grid model and runs the collecting actions on them. Each action
 * calls PaymentStore, then reloads the list through LoadOrders, so the rows, the paid and unpaid
 * hint and `showAll_` always come from one fresh read. Grid rows count the title as row 0, so grid
 * row 1 is model row 0; Rows().Entry maps a grid row to an entry of `orders_`, and the empty last
 * row maps to none.
 */
#include "core/bar/TSpisakTuraZaStoModel.h"

#include <QHash>
#include <QLocale>

#include "core/bar/PaymentStore.h"
#include "core/bar/TStringGridTuraModel.h"
#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/language/LanguageLines.h"

namespace corvena {

namespace {

// Removes every 't' from the long format, which drops the zone name; trimming then removes the
// space it leaves behind.
QString TimeText(const QTime& time) {
    // The system's time format without a zone name.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale::system().toString(time, format.trimmed());
}

}  // namespace

TSpisakTuraZaStoModel::TSpisakTuraZaStoModel(QObject* parent)
    : QAbstractTableModel(parent),
      titles_({QString(), QStringLiteral("Placeno"), QStringLiteral("Iznos"),
               QStringLiteral("Radnik"), QStringLiteral("Vreme"), QString(), QString()}),
      alreadyPaidMessage_(QStringLiteral("Izabrana narudzbina je vec placena")),
      paidCaption_(QStringLiteral("Naplaceni iznos :")),
      unpaidCaption_(QStringLiteral("Za naplatu :")),
      vanishedMessage_(QStringLiteral("Neko je u medjuvremenu obrisao podatke!")) {}

// Columns ColPaidText to ColTime take the language line at their column number plus four. The hint
// set here stands only until the next RebuildHint replaces it with the sums.
void TSpisakTuraZaStoModel::ApplyLanguage(const LanguageLines& lines) {
    for (int column = ColPaidText; column <= ColTime; ++column) {
        titles_[column] = lines.Line(column + 4);
    }
    Q_EMIT headerDataChanged(Qt::Horizontal, ColPaidText, ColTime);
    alreadyPaidMessage_ = lines.Line(kAlreadyPaidLine);
    paidCaption_ = lines.Line(172);
    unpaidCaption_ = lines.Line(173);
    vanishedMessage_ = lines.Line(254);
    hint_ = lines.Line(197);
    Q_EMIT HintChanged(hint_);
}

void TSpisakTuraZaStoModel::LoadOrders(int tableId, bool showAll, const Tbaze& baze) {
    showAll_ = showAll;
    // Emptying the list before the query means that if PaymentStore throws, the grid shows no
    // orders instead of stale ones.
    ClearList();
    QList<OrderListRow> orders = PaymentStore(baze).LoadOrders(tableId, showAll);
    beginResetModel();
    orders_ = std::move(orders);
    endResetModel();
    RebuildHint();
}

void TSpisakTuraZaStoModel::ClearList() {
    beginResetModel();
    orders_.clear();
    endResetModel();
}

// Adds each order's amount to the paid or the unpaid sum by its flag, so an order counts in
// exactly one of the two.
void TSpisakTuraZaStoModel::RebuildHint() {
    Money paid;
    Money unpaid;
    for (const OrderListRow& order : std::as_const(orders_)) {
        (order.paid == 1 ? paid : unpaid) += order.amount;
    }
    // A tooltip breaks lines on "\n" only; a lone carriage return ran the two sums into one.
    const QString picture = QStringLiteral("#,##0.00");
    hint_ = paidCaption_ + paid.Format(picture) + QLatin1Char('\n') + unpaidCaption_ +
            unpaid.Format(picture);
    Q_EMIT HintChanged(hint_);
}

const OrderListRow* TSpisakTuraZaStoModel::OrderAt(int row) const {
    const std::optional<qsizetype> at = Rows().Entry(row);
    return at ? &orders_.at(*at) : nullptr;
}

// Grid row 1 is model row 0, so row 0 (the title) and any row past the end give an empty string.
QString TSpisakTuraZaStoModel::Cell(int column, int row) const {
    if (row < 1 || row >= RowCount()) {
        return {};
    }
    return data(index(row - 1, column)).toString();
}

int TSpisakTuraZaStoModel::RowBillId(int row) const {
    const OrderListRow* order = OrderAt(row);
    return order != nullptr ? order->billId : NO_ID;
}

std::optional<Money> TSpisakTuraZaStoModel::RowAmount(int row) const {
    const OrderListRow* order = OrderAt(row);
    return order != nullptr ? std::optional<Money>(order->amount) : std::nullopt;
}

bool TSpisakTuraZaStoModel::RowPaid(int row) const {
    const OrderListRow* order = OrderAt(row);
    return order != nullptr && order->paid == 1;
}

// The value returned is the store's answer and does not depend on `reload`. If the store throws
// EChangedException, the reload does not happen.
bool TSpisakTuraZaStoModel::PayBill(int billId, int tableId, int employeeId, bool reload,
                                    const Tbaze& baze) {
    const bool paid = PaymentStore(baze).PayBill(billId, employeeId);
    if (reload) {
        LoadOrders(tableId, showAll_, baze);
    }
    return paid;
}

TSpisakTuraZaStoModel::PayRowResult TSpisakTuraZaStoModel::PayRow(int row, int tableId,
                                                                  int employeeId,
                                                                  const Tbaze& baze) {
    // Already paid is decided from the loaded list, with no database read.
    if (RowPaid(row)) {
        return PayRowResult::AlreadyPaid;
    }
    // The empty last row has no bill: PayBill reports it as vanished (line 254).
    PayBill(RowBillId(row), tableId, employeeId, true, baze);
    return PayRowResult::Paid;
}

// Returns -1 when this call paid nothing. Otherwise it returns the sum of the amounts in the list
// for the bills it paid. For example, if bills 10 (5.00) and 11 (3.00) are listed and only 10 is
// paid, the result is 5.00.
double TSpisakTuraZaStoModel::PayAllListed(int tableId, int employeeId, const Tbaze& baze) {
    QList<int> listed;
    QHash<int, Money> amounts;
    for (const OrderListRow& order : std::as_const(orders_)) {
        if (order.paid != 1) {
            listed.append(order.billId);
            amounts.insert(order.billId, order.amount);
        }
    }
    // Only what this call collected counts: an order another station collected meanwhile
    // is not reported as collected here. The list is reloaded also when nothing was
    // collected, so that it and the unpaid total show what is really left.
    const QList<int> paid =
        listed.isEmpty() ? QList<int>() : PaymentStore(baze).PayBills(listed, employeeId);
    LoadOrders(tableId, showAll_, baze);
    if (paid.isEmpty()) {
        return -1;
    }
    Money sum;
    for (const int id : paid) {
        sum += amounts.value(id);
    }
    return sum.ToDouble();
}

GrandTotal TSpisakTuraZaStoModel::CollectWithGrandTotal(int tableId, int employeeId,
                                                        TStringGridTuraModel& grid,
                                                        const Tbaze& baze) {
    // The store call comes first: if it raises UserError because there is nothing to collect, the
    // grid is left as it was.
    const GrandTotal total = PaymentStore(baze).CollectWithGrandTotal(tableId, employeeId);
    // Each summed line becomes its own grid line, carrying the amount that was actually charged.
    grid.ClearOrder();
    for (const ChargedLine& line : total.lines) {
        grid.AddLineOfItsOwn(line.line, line.amount);
    }
    grid.SetTable(tableId);
    grid.SetEmployee(employeeId);
    LoadOrders(tableId, showAll_, baze);
    return total;
}

void TSpisakTuraZaStoModel::ClearPaid(int tableId, const Tbaze& baze) {
    PaymentStore(baze).ClearPaid(tableId);
    LoadOrders(tableId, showAll_, baze);
}

// Adds in Money and converts once at the end, so the sum does not collect floating-point error
// over many orders.
Money TSpisakTuraZaStoModel::UnpaidAmount() const {
    Money total;
    for (const OrderListRow& order : orders_) {
        if (order.paid != 1) {
            total += order.amount;
        }
    }
    return total;
}

double TSpisakTuraZaStoModel::UnpaidTotal() const {
    return UnpaidAmount().ToDouble();
}

void TSpisakTuraZaStoModel::RemoveLine(int row) {
    const std::optional<qsizetype> at = Rows().Entry(row);
    if (!at) {
        return;  // the title and the empty last row stay
    }
    const int modelRow = static_cast<int>(*at);
    // Removes the row from the model only; the database is not touched.
    beginRemoveRows(QModelIndex(), modelRow, modelRow);
    orders_.removeAt(*at);
    endRemoveRows();
}

int TSpisakTuraZaStoModel::rowCount(const QModelIndex& parent) const {
    // The orders and the empty last row; the title row is the header.
    return parent.isValid() ? 0 : RowCount() - 1;
}

int TSpisakTuraZaStoModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TSpisakTuraZaStoModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    const OrderListRow* order = OrderAt(GridRows::OfIndex(index));
    if (order == nullptr) {
        return QString();  // the empty last row
    }
    switch (index.column()) {
        case ColBillId:
            return QString::number(order->billId);
        case ColPaidText:
            // These fixed strings are not taken from the language lines.
            return order->paid == 1 ? QStringLiteral("YES") : QStringLiteral("NO");
        case ColAmount:
            return GeneralNumber(order->amount.ToDouble());
        case ColEmployee:
            return order->employeeUserName;
        case ColTime:
            return TimeText(order->timeEntered);
        // The raw paid flag as a number.
        case ColPaidFlag:
            return QString::number(order->paid);
        default:
            return QString();
    }
}

QVariant TSpisakTuraZaStoModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // `section` is already checked to lie within ColumnCount before `titles_` is indexed.
    return titles_.at(section);
}

}  // namespace corvena
