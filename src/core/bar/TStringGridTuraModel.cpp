/*
 * Keeps one order's lines as ChargedLine values and shows them through the Qt model interface,
 * with grid rows one above model rows because the title row is the header. AddLine,
 * AddLineOfItsOwn, DecreaseLine and RemoveLine change lines_ inside the model's insert, remove or
 * change notifications. LoadBill fills the grid from OrderStore and then marks it read-only, after
 * which the editors either start a new order or raise UserError. SaveBill, IncrementPrintCounter
 * and RecipeLines pass the grid's values to OrderStore.
 */
#include "core/bar/TStringGridTuraModel.h"

#include "core/bar/OrderStore.h"
#include "core/common/Clock.h"
#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/common/UserError.h"
#include "core/language/LanguageLines.h"

namespace corvena {

// Column 0, the menu id, has no title; ApplyLanguage replaces the other four.
TStringGridTuraModel::TStringGridTuraModel(QObject* parent)
    : QAbstractTableModel(parent),
      titles_({QString(), QStringLiteral("Naziv"), QStringLiteral("Kolicina"),
               QStringLiteral("Cena"), QStringLiteral("Iznos")}),
      billId_(NO_ID),
      employeeId_(NO_ID),
      tableId_(NO_ID),
      billDateTime_(Clock::Now()),
      readOnlyMessage_(QStringLiteral("This bill you can only read!")) {}

void TStringGridTuraModel::ApplyLanguage(const LanguageLines& lines) {
    for (int column = ColName; column < ColumnCount; ++column) {
        titles_[column] = lines.Line(column - 1);
    }
    Q_EMIT headerDataChanged(Qt::Horizontal, ColName, ColumnCount - 1);
    readOnlyMessage_ = lines.Line(kReadOnlyLine);
}

void TStringGridTuraModel::RefuseWhenReadOnly() const {
    if (readOnly_) {
        throw UserError(readOnlyMessage_, kReadOnlyLine);
    }
}

// Rows().Entry maps a grid row to an index in lines_. The title row, the empty last row and rows
// outside the grid give no index, hence null.
const ChargedLine* TStringGridTuraModel::LineAt(int row) const {
    const std::optional<qsizetype> at = Rows().Entry(row);
    return at ? &lines_.at(*at) : nullptr;
}

void TStringGridTuraModel::Append(const ChargedLine& line) {
    // As the grid does it: a row is added at the end and the former empty last row
    // takes the line, so that a view's current row stays where it was.
    const int end = static_cast<int>(lines_.size());
    // With n lines the model has rows 0..n-1 for lines and row n for the empty row. A new model
    // row n + 1 becomes the empty row, and row n, the old empty row, is reported changed to show
    // the line. Example: with two lines, row 3 is inserted and the line shows at row 2.
    beginInsertRows(QModelIndex(), end + 1, end + 1);
    lines_.append(line);
    endInsertRows();
    LineChanged(end);
}

void TStringGridTuraModel::LineChanged(qsizetype at) {
    const int row = static_cast<int>(at);
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void TStringGridTuraModel::AddLine(int menuId, const QString& name, double price, double quantity) {
    if (readOnly_) {
        ClearOrder();
    }
    // The search goes by menu id, and only the first match grows, so after AddLineOfItsOwn has
    // added lines of one item, the first of them takes the quantity.
    for (qsizetype at = 0; at < lines_.size(); ++at) {
        ChargedLine& existing = lines_[at];
        if (existing.line.menuId == menuId) {
            // The line keeps its first price; only the quantity grows.
            existing.line.quantity = SettledNumber(existing.line.quantity + quantity);
            // The amount is recomputed from the whole quantity rather than added to, so it stays
            // quantity times price to the cent.
            existing.amount = Money::LineAmount(existing.line.quantity, existing.line.price);
            LineChanged(at);
            return;
        }
    }
    const OrderLine line{menuId, name, SettledNumber(quantity), SettledNumber(price)};
    Append(ChargedLine{line, Money::LineAmount(line.quantity, line.price)});
}

void TStringGridTuraModel::AddLineOfItsOwn(const OrderLine& line, Money amount) {
    if (readOnly_) {
        ClearOrder();
    }
    Append(ChargedLine{
        OrderLine{line.menuId, line.name, SettledNumber(line.quantity), SettledNumber(line.price)},
        amount});
}

void TStringGridTuraModel::DecreaseLine(int row, double by) {
    RefuseWhenReadOnly();
    const std::optional<qsizetype> at = Rows().Entry(row);
    if (!at) {
        return;  // the title, the empty last row, or a row beyond the grid
    }
    ChargedLine& line = lines_[*at];
    double quantity = line.line.quantity;
    // Example with quantity 2: by 1 leaves 1; by 2 leaves 0 and removes the line; by 3 changes
    // nothing, because the quantity would go below zero.
    if (quantity - by >= 0) {
        quantity -= by;
        line.line.quantity = SettledNumber(quantity);
        line.amount = Money::LineAmount(line.line.quantity, line.line.price);
        LineChanged(*at);
    }
    if (quantity <= 0) {
        RemoveLine(row);
    }
}

void TStringGridTuraModel::RemoveLine(int row) {
    RefuseWhenReadOnly();
    const std::optional<qsizetype> at = Rows().Entry(row);
    if (!at) {
        return;  // the title and the empty last row stay
    }
    // An index in lines_ is also the model row, since the title row is the header and not a model
    // row.
    const int modelRow = static_cast<int>(*at);
    beginRemoveRows(QModelIndex(), modelRow, modelRow);
    lines_.removeAt(*at);
    endRemoveRows();
}

Money TStringGridTuraModel::TotalAmount() const {
    Money total;
    for (const ChargedLine& line : lines_) {
        total += line.amount;
    }
    return total;
}

// readOnly_ is lowered here, so editing a read-only grid starts an empty, editable order with no
// bill, table or employee.
void TStringGridTuraModel::ClearOrder() {
    beginResetModel();
    lines_.clear();
    endResetModel();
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
    // The lines above are added while readOnly_ is still false from ClearOrder; setting it earlier
    // would make each AddLine clear the order again. A bill that is not found leaves an empty grid
    // that is still read-only.
    readOnly_ = true;
}

int TStringGridTuraModel::SaveBill(const Tbaze& baze, bool stockCheck) {
    if (lines_.isEmpty() || tableId_ == NO_ID || employeeId_ == NO_ID) {
        return -1;
    }
    // A grid that holds a saved bill is refused before the stock check, which would
    // otherwise compare an order already taken off the stock.
    if (billId_ != NO_ID) {
        return -1;
    }
    // Because the returned id is stored, a second SaveBill on the same grid returns -1.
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

QString TStringGridTuraModel::Cell(int column, int row) const {
    // Grid row r reads model row r - 1. The empty last row goes through data() and gives an empty
    // string.
    if (row < 1 || row >= RowCount()) {
        return {};
    }
    return data(index(row - 1, column)).toString();
}

int TStringGridTuraModel::LineMenuId(int row) const {
    const ChargedLine* line = LineAt(row);
    return line != nullptr ? line->line.menuId : NO_ID;
}

QString TStringGridTuraModel::LineName(int row) const {
    const ChargedLine* line = LineAt(row);
    return line != nullptr ? line->line.name : QString();
}

double TStringGridTuraModel::LineQuantity(int row) const {
    const ChargedLine* line = LineAt(row);
    return line != nullptr ? line->line.quantity : 0.0;
}

double TStringGridTuraModel::LinePrice(int row) const {
    const ChargedLine* line = LineAt(row);
    return line != nullptr ? line->line.price : 0.0;
}

Money TStringGridTuraModel::LineAmount(int row) const {
    const ChargedLine* line = LineAt(row);
    return line != nullptr ? line->amount : Money();
}

QList<OrderLine> TStringGridTuraModel::Lines() const {
    QList<OrderLine> lines;
    lines.reserve(lines_.size());
    for (const ChargedLine& line : lines_) {
        lines.append(line.line);
    }
    return lines;
}

int TStringGridTuraModel::rowCount(const QModelIndex& parent) const {
    // The lines and the empty last row; the title row is the header.
    return parent.isValid() ? 0 : RowCount() - 1;
}

int TStringGridTuraModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TStringGridTuraModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    // The model row is turned back into a grid row so that LineAt can map it.
    const ChargedLine* line = LineAt(GridRows::OfIndex(index));
    if (line == nullptr) {
        return QString();  // the empty last row
    }
    switch (index.column()) {
        case ColMenuId:
            return QString::number(line->line.menuId);
        case ColName:
            return line->line.name;
        case ColQuantity:
            // The amount is turned from exact Money into a double only for display.
            return GeneralNumber(line->line.quantity);
        case ColPrice:
            return GeneralNumber(line->line.price);
        case ColAmount:
            return GeneralNumber(line->amount.ToDouble());
        default:
            return QString();
    }
}

QVariant TStringGridTuraModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount) {
        // Vertical headers and other roles fall back to the base class.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return titles_.at(section);
}

}  // namespace corvena
