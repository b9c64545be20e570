#include "core/bar/TStringGridTuraModel.h"

#include "core/bar/OrderStore.h"
#include "core/common/Clock.h"
#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/common/UserError.h"
#include "core/language/LanguageLines.h"

namespace corvena {

TStringGridTuraModel::TStringGridTuraModel(QObject* parent)
    : TextGridModel({QString(), QStringLiteral("Naziv"), QStringLiteral("Kolicina"),
                     QStringLiteral("Cena"), QStringLiteral("Iznos")},
                    parent),
      billId_(NO_ID),
      employeeId_(NO_ID),
      tableId_(NO_ID),
      billDateTime_(Clock::Now()),
      readOnlyMessage_(QStringLiteral("This bill you can only read!")) {}

void TStringGridTuraModel::ApplyLanguage(const LanguageLines& lines) {
    for (int column = ColName; column < ColumnCount; ++column) {
        SetTitle(column, lines.Line(column - 1));
    }
    readOnlyMessage_ = lines.Line(kReadOnlyLine);
}

QString TStringGridTuraModel::AmountText(double quantity, double price) {
    return GeneralNumber(Money::LineAmount(quantity, price).ToDouble());
}

double TStringGridTuraModel::Number(int column, int row, bool* ok) const {
    return ParseNumber(Cell(column, row), ok);
}

void TStringGridTuraModel::RefuseWhenReadOnly() const {
    if (readOnly_) {
        throw UserError(readOnlyMessage_, kReadOnlyLine);
    }
}

void TStringGridTuraModel::AddLine(int menuId, const QString& name, double price, double quantity) {
    if (readOnly_) {
        ClearOrder();
    }
    const QString id = QString::number(menuId);
    for (int row = 1; row < RowCount(); ++row) {
        if (Cell(ColMenuId, row) == id) {
            // The line keeps its first price; only the quantity grows.
            const double total = LineQuantity(row) + quantity;
            SetCell(ColQuantity, row, GeneralNumber(total));
            SetCell(ColAmount, row, AmountText(total, LinePrice(row)));
            return;
        }
    }
    const int row = InsertRowBeforeLast();
    SetCell(ColMenuId, row, id);
    SetCell(ColName, row, name);
    SetCell(ColQuantity, row, GeneralNumber(quantity));
    SetCell(ColPrice, row, GeneralNumber(price));
    SetCell(ColAmount, row, AmountText(quantity, price));
}

void TStringGridTuraModel::AddLineOfItsOwn(const OrderLine& line, Money amount) {
    if (readOnly_) {
        ClearOrder();
    }
    const int row = InsertRowBeforeLast();
    SetCell(ColMenuId, row, QString::number(line.menuId));
    SetCell(ColName, row, line.name);
    SetCell(ColQuantity, row, GeneralNumber(line.quantity));
    SetCell(ColPrice, row, GeneralNumber(line.price));
    SetCell(ColAmount, row, GeneralNumber(amount.ToDouble()));
}

void TStringGridTuraModel::DecreaseLine(int row, double by) {
    RefuseWhenReadOnly();
    bool quantityOk = false;
    bool priceOk = false;
    double quantity = Number(ColQuantity, row, &quantityOk);
    const double price = Number(ColPrice, row, &priceOk);
    if (!quantityOk || !priceOk) {
        return;  // the empty last row, or a row beyond the grid
    }
    if (quantity - by >= 0) {
        quantity -= by;
        SetCell(ColQuantity, row, GeneralNumber(quantity));
        SetCell(ColAmount, row, AmountText(quantity, price));
    }
    if (quantity <= 0) {
        RemoveLine(row);
    }
}

void TStringGridTuraModel::RemoveLine(int row) {
    RefuseWhenReadOnly();
    RemoveGridRow(row);
}

Money TStringGridTuraModel::TotalAmount() const {
    Money total;
    for (int row = 1; row <= RowCount() - 2; ++row) {
        total += Money::FromDouble(LineAmount(row));
    }
    return total;
}

double TStringGridTuraModel::Total() const {
    return TotalAmount().ToDouble();
}

void TStringGridTuraModel::ClearOrder() {
    ResetRows();
    billId_ = NO_ID;
    employeeId_ = NO_ID;
    tableId_ = NO_ID;
    paid_ = 0;
    billDateTime_ = Clock::Now();
    readOnly_ = false;
}

void TStringGridTuraModel::LoadBill(int billId, const Tbaze& baze) {
    ClearOrder();
    const LoadedBill bill = OrderStore(baze).LoadBill(billId);
    if (bill.found) {
        billId_ = billId;
        employeeId_ = bill.employeeId;
        paid_ = bill.paid;
        tableId_ = bill.tableId;
        billDateTime_ = bill.dateEnter;
        // Through AddLine, so that two stored lines of one item show as one line.
        for (const OrderLine& line : bill.lines) {
            AddLine(line.menuId, line.name, line.price, line.quantity);
        }
    }
    readOnly_ = true;
}

int TStringGridTuraModel::SaveBill(const Tbaze& baze, bool stockCheck) {
    if (LineMenuId(1) == NO_ID || tableId_ == NO_ID || employeeId_ == NO_ID) {
        return -1;
    }
    // A grid that holds a saved bill is refused before the stock check, which would
    // otherwise compare an order already taken off the stock.
    if (billId_ != NO_ID) {
        return -1;
    }
    billId_ =
        OrderStore(baze).SaveBill(employeeId_, tableId_, paid_, TotalAmount(), Lines(), stockCheck);
    return billId_;
}

int TStringGridTuraModel::IncrementPrintCounter(const Tbaze& baze) const {
    return OrderStore(baze).IncrementPrintCounter(billId_);
}

QList<RecipeLine> TStringGridTuraModel::RecipeLines(int menuId, const Tbaze& baze) {
    return OrderStore(baze).RecipeLines(menuId);
}

int TStringGridTuraModel::LineMenuId(int row) const {
    const QString text = Cell(ColMenuId, row).trimmed();
    if (text.isEmpty()) {
        return NO_ID;
    }
    bool ok = false;
    const int id = text.toInt(&ok);
    return ok ? id : NO_ID;
}

QString TStringGridTuraModel::LineName(int row) const {
    return Cell(ColName, row);
}

double TStringGridTuraModel::LineQuantity(int row) const {
    return Number(ColQuantity, row, nullptr);
}

double TStringGridTuraModel::LinePrice(int row) const {
    return Number(ColPrice, row, nullptr);
}

double TStringGridTuraModel::LineAmount(int row) const {
    return Number(ColAmount, row, nullptr);
}

QList<OrderLine> TStringGridTuraModel::Lines() const {
    QList<OrderLine> lines;
    for (int row = 1; row < RowCount(); ++row) {
        if (!Cell(ColMenuId, row).trimmed().isEmpty()) {
            lines.append(
                OrderLine{LineMenuId(row), LineName(row), LineQuantity(row), LinePrice(row)});
        }
    }
    return lines;
}

}  // namespace corvena
