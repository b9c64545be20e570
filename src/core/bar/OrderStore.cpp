#include "core/bar/OrderStore.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

#include "core/common/Clock.h"
#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/common/UserError.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"

namespace corvena {

namespace {

void ReplaceFirst(QString& text, const QString& token, const QString& value) {
    const qsizetype at = text.indexOf(token, 0, Qt::CaseSensitive);
    if (at >= 0) {
        text.replace(at, token.size(), value);
    }
}

}  // namespace

QList<RecipeLine> OrderStore::RecipeLines(int menuId) const {
    ScratchQuery q(
        baze_, QStringLiteral(
                   "SELECT f_mag_id, col FROM menu_data WHERE f_menu_id = :menuId ORDER BY id"));
    q.Bind(QStringLiteral(":menuId"), menuId).Exec();
    QList<RecipeLine> lines;
    while (q.Next()) {
        lines.append(RecipeLine{q.Value(0).toInt(), q.Value(1).toDouble()});
    }
    return lines;
}

QHash<int, QList<OrderStore::Ingredient>> OrderStore::IngredientsOf(
    const QList<int>& menuIds) const {
    // One read for up to kReadChunk items (an order rarely has more), padded with an id
    // no item has, so that one prepared statement serves every order.
    constexpr int kReadChunk = 8;
    static const QString sql = [] {
        QStringList holders;
        for (int i = 0; i < kReadChunk; ++i) {
            holders << QStringLiteral(":m%1").arg(i);
        }
        return QStringLiteral(
                   "SELECT md.f_menu_id, md.f_mag_id, md.col, m.mag_count, m.mag_name "
                   "FROM menu_data md LEFT JOIN mag m ON m.mag_id = md.f_mag_id "
                   "WHERE md.f_menu_id IN (%1) ORDER BY md.f_menu_id, md.id")
            .arg(holders.join(QStringLiteral(", ")));
    }();
    QHash<int, QList<Ingredient>> result;
    for (qsizetype start = 0; start < menuIds.size(); start += kReadChunk) {
        ScratchQuery q(baze_, sql);
        for (int i = 0; i < kReadChunk; ++i) {
            const qsizetype at = start + i;
            q.Bind(QStringLiteral(":m%1").arg(i), at < menuIds.size() ? menuIds.at(at) : NO_ID);
        }
        q.Exec();
        while (q.Next()) {
            Ingredient ingredient;
            ingredient.recipe = RecipeLine{q.Value(1).toInt(), q.Value(2).toDouble()};
            ingredient.stockKnown = !SqlValue::IsNull(q.Value(3));
            ingredient.stock = q.Value(3).toDouble();
            ingredient.magName = q.Value(4).toString();
            result[q.Value(0).toInt()].append(ingredient);
        }
    }
    return result;
}

QString OrderStore::ShortageMessage(const Ingredient& ingredient, double required,
                                    const QString& lineName) const {
    QString text = baze_.LineText(kStockShortageLine);
    ReplaceFirst(text, QStringLiteral("{0}"), ingredient.magName);
    ReplaceFirst(text, QStringLiteral("{1}"), GeneralNumber(ingredient.stock));
    ReplaceFirst(text, QStringLiteral("{2}"), GeneralNumber(required));
    ReplaceFirst(text, QStringLiteral("{3}"), lineName);
    return text;
}

void OrderStore::CheckStock(const QList<OrderLine>& lines,
                            const QList<QList<Ingredient>>& recipes) const {
    // Lines that draw on one warehouse item are added up: the whole order must fit the
    // stock, not each line on its own. Sums keep the fifteen digits a quantity is shown
    // with (so does the stock, which relative decrements leave as binary sums), so that
    // 0.1 + 0.2 needs exactly a stock of 0.3.
    const auto settled = [](double quantity) { return ParseNumber(GeneralNumber(quantity)); };
    QHash<int, double> need;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const Ingredient& ingredient : recipes.at(i)) {
            double& total = need[ingredient.recipe.magId];
            total = settled(total + lines.at(i).quantity * ingredient.recipe.quantity);
        }
    }
    // The message names the line at which the item runs out, with the order's whole need.
    QHash<int, double> running;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const Ingredient& ingredient : recipes.at(i)) {
            const double required = need.value(ingredient.recipe.magId);
            const double stock = settled(ingredient.stock);
            if (!ingredient.stockKnown || !(stock < required)) {
                continue;
            }
            double& sofar = running[ingredient.recipe.magId];
            sofar = settled(sofar + lines.at(i).quantity * ingredient.recipe.quantity);
            if (stock < sofar) {
                throw UserError(ShortageMessage(ingredient, required, lines.at(i).name),
                                kStockShortageLine);
            }
        }
    }
}

int OrderStore::SaveBill(int employeeId, int tableId, int paid, Money total,
                         const QList<OrderLine>& lines, bool stockCheck) const {
    // Recipes are read once, before the transaction, so that the write lock is held only
    // for the writes. A concurrent sale may still take the stock below zero, as
    // decrements are relative.
    QList<int> menuIds;
    for (const OrderLine& line : lines) {
        menuIds.append(line.menuId);
    }
    const QHash<int, QList<Ingredient>> byMenu = IngredientsOf(menuIds);
    QList<QList<Ingredient>> recipes;
    recipes.reserve(lines.size());
    for (const OrderLine& line : lines) {
        recipes.append(byMenu.value(line.menuId));
    }
    if (stockCheck) {
        CheckStock(lines, recipes);
    }

    const QDateTime now = Clock::Now();
    TransactionGuard transaction(baze_);
    int billId = 0;
    {
        ScratchQuery bill(
            baze_,
            QStringLiteral(
                "INSERT INTO bill (f_emp_id, suma, payed, f_table_id, date_enter, stanje, "
                "printCounter, printedDate) VALUES (:emp, :suma, :payed, :table, :entered, 0, 0, "
                ":printed) RETURNING bill_id"));
        bill.Bind(QStringLiteral(":emp"), employeeId);
        bill.Bind(QStringLiteral(":suma"), total.ToDouble());
        bill.Bind(QStringLiteral(":payed"), paid);
        bill.Bind(QStringLiteral(":table"), tableId);
        bill.Bind(QStringLiteral(":entered"), SqlValue::FromDateTime(now));
        bill.Bind(QStringLiteral(":printed"), SqlValue::FromDateTime(now));
        billId = bill.Scalar().toInt();
    }
    {
        ScratchQuery line(baze_,
                          QStringLiteral("INSERT INTO bill_data (f_bill_id, f_menu_id, price, col) "
                                         "VALUES (:bill, :menu, :price, :col)"));
        for (const OrderLine& l : lines) {
            line.Bind(QStringLiteral(":bill"), billId);
            line.Bind(QStringLiteral(":menu"), l.menuId);
            line.Bind(QStringLiteral(":price"), l.price);
            line.Bind(QStringLiteral(":col"), l.quantity);
            line.Exec();
        }
    }
    // Stock rows are updated in the order of their keys, so that two stations saving
    // orders that share items lock them in the same order and never deadlock. The sort
    // is stable: the decrements of one item keep their row order.
    QList<RecipeLine> decrements;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const Ingredient& ingredient : std::as_const(recipes.at(i))) {
            decrements.append(RecipeLine{ingredient.recipe.magId,
                                         lines.at(i).quantity * ingredient.recipe.quantity});
        }
    }
    std::stable_sort(decrements.begin(), decrements.end(),
                     [](const RecipeLine& x, const RecipeLine& y) { return x.magId < y.magId; });
    {
        ScratchQuery stock(
            baze_,
            QStringLiteral("UPDATE mag SET mag_count = mag_count - CAST(:mgg AS DOUBLE PRECISION) "
                           "WHERE mag_id = :mag_id"));
        for (const RecipeLine& decrement : std::as_const(decrements)) {
            stock.Bind(QStringLiteral(":mgg"), decrement.quantity);
            stock.Bind(QStringLiteral(":mag_id"), decrement.magId);
            stock.Exec();
        }
    }
    transaction.Commit();
    return billId;
}

LoadedBill OrderStore::LoadBill(int billId) const {
    ScratchQuery q(
        baze_,
        QStringLiteral(
            "SELECT b.f_emp_id, b.payed, b.f_table_id, b.date_enter, bd.f_menu_id, bd.col, "
            "bd.price, m.menu_name FROM bill b, bill_data bd, menu m "
            "WHERE b.bill_id = bd.f_bill_id AND bd.f_menu_id = m.menu_id AND b.bill_id = :billId "
            "ORDER BY bd.id"));
    q.Bind(QStringLiteral(":billId"), billId).Exec();
    LoadedBill bill;
    while (q.Next()) {
        if (!bill.found) {
            bill.found = true;
            bill.employeeId = q.Value(0).toInt();
            bill.paid = q.Value(1).toInt();
            bill.tableId = q.Value(2).toInt();
            bill.dateEnter = SqlValue::ToDateTime(q.Value(3));
        }
        bill.lines.append(OrderLine{q.Value(4).toInt(), q.Value(7).toString(),
                                    q.Value(5).toDouble(), q.Value(6).toDouble()});
    }
    return bill;
}

int OrderStore::IncrementPrintCounter(int billId) const {
    ScratchQuery q(
        baze_, QStringLiteral(
                   "UPDATE bill SET printCounter = printCounter + 1, printedDate = :printedDate "
                   "WHERE bill_id = :bill_id"));
    q.Bind(QStringLiteral(":printedDate"), SqlValue::FromDateTime(Clock::Now()));
    q.Bind(QStringLiteral(":bill_id"), billId).Exec();
    return q.RowsAffected();
}

}  // namespace corvena
