#include "core/bar/OrderStore.h"

#include <QHash>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "core/catalogue/ConstraintRefusal.h"
#include "core/common/Clock.h"
#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/common/UserError.h"
#include "core/db/DatabaseError.h"
#include "core/db/EChangedException.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/SqliteStatements.h"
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

// A number as the server reads it back to the same double.
QString ExactNumber(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// An array parameter in PostgreSQL's text form: "{1,2,3}".
QString ArrayText(const QStringList& items) {
    return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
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
    static const QByteArray nativeSql = sql.toUtf8();
    QHash<int, QList<Ingredient>> result;
    for (qsizetype start = 0; start < menuIds.size(); start += kReadChunk) {
        const auto menuAt = [&](int i) {
            const qsizetype at = start + i;
            return at < menuIds.size() ? menuIds.at(at) : NO_ID;
        };
        if (baze_.Dialect().IsSqlite()) {
            SqliteStatements::Statement q = baze_.NativeStatement(nativeSql.constData());
            for (int i = 0; i < kReadChunk; ++i) {
                q.Bind(i + 1, menuAt(i));
            }
            while (q.Next()) {
                Ingredient ingredient;
                ingredient.recipe = RecipeLine{q.Int(1), q.Double(2)};
                ingredient.stockKnown = !q.IsNull(3);
                ingredient.stock = q.Double(3);
                ingredient.magName = q.Text(4);
                result[q.Int(0)].append(ingredient);
            }
            continue;
        }
        ScratchQuery q(baze_, sql);
        for (int i = 0; i < kReadChunk; ++i) {
            q.Bind(QStringLiteral(":m%1").arg(i), menuAt(i));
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
    // stock, not each line on its own.
    QHash<int, double> need;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const Ingredient& ingredient : recipes.at(i)) {
            double& total = need[ingredient.recipe.magId];
            total = SettledNumber(total + lines.at(i).quantity * ingredient.recipe.quantity);
        }
    }
    // The message names the line at which the item runs out, with the order's whole need.
    QHash<int, double> running;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const Ingredient& ingredient : recipes.at(i)) {
            const double required = need.value(ingredient.recipe.magId);
            const double stock = SettledNumber(ingredient.stock);
            if (!ingredient.stockKnown || !(stock < required)) {
                continue;
            }
            double& sofar = running[ingredient.recipe.magId];
            sofar = SettledNumber(sofar + lines.at(i).quantity * ingredient.recipe.quantity);
            if (stock < sofar) {
                throw UserError(ShortageMessage(ingredient, required, lines.at(i).name),
                                kStockShortageLine);
            }
        }
    }
}

int OrderStore::SaveBill(int employeeId, int tableId, int paid, Money total,
                         const QList<OrderLine>& lines, bool stockCheck) const {
    // Recipes are read once, before the writes, so that the write lock is held only for
    // the writes. A concurrent sale may still take the stock below zero, as decrements
    // are relative.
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
    // One decrement per warehouse item, the order's summed need, in ascending key order:
    // two stations saving orders that share items lock them in the same order and never
    // deadlock.
    QMap<int, double> decrements;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const Ingredient& ingredient : recipes.at(i)) {
            double& amount = decrements[ingredient.recipe.magId];
            amount = SettledNumber(amount + lines.at(i).quantity * ingredient.recipe.quantity);
        }
    }
    const Bill bill{employeeId, tableId, paid, total, Clock::Now()};
    if (baze_.Dialect().IsSqlite()) {
        return WriteSqlite(bill, lines, decrements);
    }
    // A table or menu item another station deleted meanwhile: the reference refuses.
    int billId = 0;
    ConstraintRefusal::Run(
        baze_, [&] { billId = WritePostgres(bill, lines, decrements); },
        EChangedException::kDeletedLine, EChangedException::kDeletedLine);
    return billId;
}

int OrderStore::WritePostgres(const Bill& bill, const QList<OrderLine>& lines,
                              const QMap<int, double>& decrements) const {
    // One statement writes the bill, its lines and the stock, so that a save costs one
    // round trip after the read: a statement is atomic on its own and commits by itself
    // outside a transaction. The stock rows are locked in ascending key order first.
    static const QString sql = QStringLiteral(
        "WITH b AS (INSERT INTO bill (f_emp_id, suma, payed, f_table_id, date_enter, stanje, "
        "printCounter, printedDate) VALUES (:emp, :suma, :payed, :table, :entered, 0, 0, "
        ":printed) RETURNING bill_id), "
        "l AS (INSERT INTO bill_data (f_bill_id, f_menu_id, price, col) "
        "SELECT b.bill_id, u.menu, u.price, u.col FROM b, unnest(CAST(:menus AS INTEGER[]), "
        "CAST(:prices AS DOUBLE PRECISION[]), CAST(:cols AS DOUBLE PRECISION[])) "
        "WITH ORDINALITY AS u(menu, price, col, n) ORDER BY u.n), "
        "k AS (SELECT mag_id FROM mag WHERE mag_id = ANY(CAST(:locked AS INTEGER[])) "
        "ORDER BY mag_id FOR UPDATE), "
        "s AS (UPDATE mag SET mag_count = mag_count - d.amount FROM k, "
        "unnest(CAST(:mags AS INTEGER[]), CAST(:amounts AS DOUBLE PRECISION[])) "
        "AS d(mag_id, amount) WHERE k.mag_id = d.mag_id AND mag.mag_id = d.mag_id) "
        "SELECT bill_id FROM b");
    QStringList menus;
    QStringList prices;
    QStringList cols;
    for (const OrderLine& l : lines) {
        menus << QString::number(l.menuId);
        prices << ExactNumber(l.price);
        cols << ExactNumber(l.quantity);
    }
    QStringList mags;
    QStringList amounts;
    for (auto it = decrements.cbegin(); it != decrements.cend(); ++it) {
        mags << QString::number(it.key());
        amounts << ExactNumber(it.value());
    }
    // Inside an enclosing transaction the statement joins it, and a failure rolls all
    // of it back.
    std::optional<TransactionGuard> transaction;
    if (baze_.InTransaction()) {
        transaction.emplace(baze_);
    }
    ScratchQuery q(baze_, sql);
    q.Bind(QStringLiteral(":emp"), bill.employeeId);
    q.Bind(QStringLiteral(":suma"), bill.total.ToDouble());
    q.Bind(QStringLiteral(":payed"), bill.paid);
    q.Bind(QStringLiteral(":table"), bill.tableId);
    q.Bind(QStringLiteral(":entered"), SqlValue::FromDateTime(bill.now));
    q.Bind(QStringLiteral(":printed"), SqlValue::FromDateTime(bill.now));
    q.Bind(QStringLiteral(":menus"), ArrayText(menus));
    q.Bind(QStringLiteral(":prices"), ArrayText(prices));
    q.Bind(QStringLiteral(":cols"), ArrayText(cols));
    q.Bind(QStringLiteral(":locked"), ArrayText(mags));
    q.Bind(QStringLiteral(":mags"), ArrayText(mags));
    q.Bind(QStringLiteral(":amounts"), ArrayText(amounts));
    const int billId = q.Scalar().toInt();
    if (transaction) {
        transaction->Commit();
    }
    return billId;
}

int OrderStore::WriteSqlite(const Bill& bill, const QList<OrderLine>& lines,
                            const QMap<int, double>& decrements) const {
    // Straight on the connection's handle: through Qt SQL the same statements cost a
    // third more. The statements are reset before the guard rolls back.
    TransactionGuard transaction(baze_);
    int billId = 0;
    {
        // The text Qt SQL stores for a local time.
        const QByteArray now = bill.now.toLocalTime().toString(Qt::ISODateWithMs).toUtf8();
        SqliteStatements::Statement q = baze_.NativeStatement(
            "INSERT INTO bill (f_emp_id, suma, payed, f_table_id, date_enter, stanje, "
            "printCounter, printedDate) VALUES (?1, ?2, ?3, ?4, ?5, 0, 0, ?5) RETURNING bill_id");
        q.Bind(1, bill.employeeId).Bind(2, bill.total.ToDouble()).Bind(3, bill.paid);
        q.Bind(4, bill.tableId).Bind(5, now);
        if (!q.Next()) {
            throw DatabaseError(QStringLiteral("The bill was not written."));
        }
        billId = q.Int(0);
        q.Run();
    }
    // Rows are inserted in order: their keys keep the grid's order.
    {
        SqliteStatements::Statement q = baze_.NativeStatement(
            "INSERT INTO bill_data (f_bill_id, f_menu_id, price, col) "
            "VALUES (?1, ?2, ?3, ?4)");
        for (const OrderLine& l : lines) {
            q.Bind(1, billId).Bind(2, l.menuId).Bind(3, l.price).Bind(4, l.quantity);
            q.Run();
            q.Reset();
        }
    }
    {
        SqliteStatements::Statement q =
            baze_.NativeStatement("UPDATE mag SET mag_count = mag_count - ?1 WHERE mag_id = ?2");
        for (auto it = decrements.cbegin(); it != decrements.cend(); ++it) {
            q.Bind(1, it.value()).Bind(2, it.key());
            q.Run();
            q.Reset();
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
