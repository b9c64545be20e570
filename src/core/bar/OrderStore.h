#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include "core/bar/LoadedBill.h"
#include "core/bar/OrderLine.h"
#include "core/bar/RecipeLine.h"
#include "core/common/Money.h"

namespace corvena {

class Tbaze;

// The database side of the order grid: recipes, saving an order with its stock, loading
// a saved bill, counting prints.
class OrderStore {
public:
    static constexpr int kStockShortageLine = 270;

    explicit OrderStore(const Tbaze& baze) : baze_(baze) {}

    // The recipe of a menu item, in stored order.
    QList<RecipeLine> RecipeLines(int menuId) const;

    // Writes the bill, its lines and the stock decrements of their recipes (one per
    // warehouse item, the order's summed need) atomically and returns the key the insert
    // created. PostgreSQL: one read and one write statement, two round trips. With `stockCheck` the
    // order's summed need of every warehouse item is first compared with its stock; a shortage
    // raises UserError with the line-270 message and writes nothing.
    int SaveBill(int employeeId, int tableId, int paid, Money total, const QList<OrderLine>& lines,
                 bool stockCheck) const;

    // The bill's header and lines; `found` is false when it has no line to show.
    LoadedBill LoadBill(int billId) const;

    // Counts one print of the bill now; returns the number of rows written (0 for none).
    int IncrementPrintCounter(int billId) const;

private:
    struct Ingredient {
        RecipeLine recipe;
        bool stockKnown = false;
        double stock = 0.0;
        QString magName;
    };

    struct Bill {
        int employeeId;
        int tableId;
        int paid;
        Money total;
        QDateTime now;
    };

    // The writes of a save, given the stock decrements by warehouse item.
    int WritePostgres(const Bill& bill, const QList<OrderLine>& lines,
                      const QMap<int, double>& decrements) const;
    int WriteSqlite(const Bill& bill, const QList<OrderLine>& lines,
                    const QMap<int, double>& decrements) const;
    // The recipes with their stock of several menu items, by menu item.
    QHash<int, QList<Ingredient>> IngredientsOf(const QList<int>& menuIds) const;
    void CheckStock(const QList<OrderLine>& lines, const QList<QList<Ingredient>>& recipes) const;
    QString ShortageMessage(const Ingredient& ingredient, double required,
                            const QString& lineName) const;

    const Tbaze& baze_;
};

}  // namespace corvena
