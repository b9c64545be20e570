#include "core/bar/TSpisakTuraZaStoModel.h"

#include <QLocale>

#include "core/bar/PaymentStore.h"
#include "core/bar/TStringGridTuraModel.h"
#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/language/LanguageLines.h"

namespace corvena {

namespace {

QString TimeText(const QTime& time) {
    // The system's time format without a zone name.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale::system().toString(time, format.trimmed());
}

}  // namespace

TSpisakTuraZaStoModel::TSpisakTuraZaStoModel(QObject* parent)
    : TextGridModel({QString(), QStringLiteral("Placeno"), QStringLiteral("Iznos"),
                     QStringLiteral("Radnik"), QStringLiteral("Vreme"), QString(), QString()},
                    parent),
      alreadyPaidMessage_(QStringLiteral("Izabrana narudzbina je vec placena")),
      paidCaption_(QStringLiteral("Naplaceni iznos :")),
      unpaidCaption_(QStringLiteral("Za naplatu :")),
      vanishedMessage_(QStringLiteral("Neko je u medjuvremenu obrisao podatke!")) {}

void TSpisakTuraZaStoModel::ApplyLanguage(const LanguageLines& lines) {
    for (int column = ColPaidText; column <= ColTime; ++column) {
        SetTitle(column, lines.Line(column + 4));
    }
    alreadyPaidMessage_ = lines.Line(kAlreadyPaidLine);
    paidCaption_ = lines.Line(172);
    unpaidCaption_ = lines.Line(173);
    vanishedMessage_ = lines.Line(254);
    hint_ = lines.Line(197);
    Q_EMIT HintChanged(hint_);
}

void TSpisakTuraZaStoModel::LoadOrders(int tableId, bool showAll, const Tbaze& baze) {
    showAll_ = showAll;
    ClearList();
    const QList<OrderListRow> orders = PaymentStore(baze).LoadOrders(tableId, showAll);
    QVector<QStringList> rows;
    for (const OrderListRow& order : orders) {
        QStringList row = EmptyRow();
        row[ColBillId] = QString::number(order.billId);
        row[ColPaidText] = order.paid == 1 ? QStringLiteral("YES") : QStringLiteral("NO");
        row[ColAmount] = GeneralNumber(order.amount);
        row[ColEmployee] = order.employeeUserName;
        row[ColTime] = TimeText(order.dateEnter.time());
        row[ColPaidFlag] = QString::number(order.paid);
        rows.append(row);
    }
    ReplaceRows(std::move(rows));
    RebuildHint();
}

void TSpisakTuraZaStoModel::ClearList() {
    ResetRows();
}

void TSpisakTuraZaStoModel::RebuildHint() {
    Money paid;
    Money unpaid;
    for (int row = 1; row < RowCount(); ++row) {
        if (Cell(ColBillId, row).isEmpty()) {
            continue;
        }
        (Cell(ColPaidFlag, row) == QStringLiteral("1") ? paid : unpaid) +=
            Money::FromDouble(ParseNumber(Cell(ColAmount, row)));
    }
    // A tooltip breaks lines on "\n" only; a lone carriage return ran the two sums into one.
    const QString picture = QStringLiteral("#,##0.00");
    hint_ = paidCaption_ + paid.Format(picture) + QLatin1Char('\n') + unpaidCaption_ +
            unpaid.Format(picture);
    Q_EMIT HintChanged(hint_);
}

int TSpisakTuraZaStoModel::RowBillId(int row) const {
    bool ok = false;
    const int id = Cell(ColBillId, row).trimmed().toInt(&ok);
    return ok ? id : NO_ID;
}

double TSpisakTuraZaStoModel::RowAmount(int row) const {
    bool ok = false;
    const double amount = ParseNumber(Cell(ColAmount, row), &ok);
    return ok && RowBillId(row) != NO_ID ? amount : NO_ID;
}

bool TSpisakTuraZaStoModel::RowPaid(int row) const {
    return Cell(ColPaidFlag, row) == QStringLiteral("1");
}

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
    if (RowPaid(row)) {
        return PayRowResult::AlreadyPaid;
    }
    // The empty last row has no bill: PayBill reports it as vanished (line 254).
    PayBill(RowBillId(row), tableId, employeeId, true, baze);
    return PayRowResult::Paid;
}

double TSpisakTuraZaStoModel::PayAllListed(int tableId, int employeeId, const Tbaze& baze) {
    QList<int> listed;
    QHash<int, Money> amounts;
    for (int row = 1; row < RowCount(); ++row) {
        const int id = RowBillId(row);
        if (id != NO_ID && !RowPaid(row)) {
            listed.append(id);
            amounts.insert(id, Money::FromDouble(RowAmount(row)));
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
    const GrandTotal total = PaymentStore(baze).CollectWithGrandTotal(tableId, employeeId);
    grid.ClearOrder();
    for (const GrandTotalLine& line : total.lines) {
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

Money TSpisakTuraZaStoModel::UnpaidAmount() const {
    Money total;
    for (int row = 1; row < RowCount(); ++row) {
        if (RowBillId(row) != NO_ID && !RowPaid(row)) {
            total += Money::FromDouble(RowAmount(row));
        }
    }
    return total;
}

double TSpisakTuraZaStoModel::UnpaidTotal() const {
    return UnpaidAmount().ToDouble();
}

void TSpisakTuraZaStoModel::RemoveLine(int row) {
    RemoveGridRow(row);
}

}  // namespace corvena
