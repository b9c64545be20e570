/*
 * Loads and saves the bill layout in table bill_template, using only the row with the lowest id:
 * loading takes the first row ordered by id, and saving updates the row with the smallest id,
 * inserting one only when the table is empty. The save time is the `now` passed in, so callers
 * decide the clock.
 */
#include "core/bills/BillTemplateStore.h"

#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"

namespace corvena {

std::optional<BillTemplate> BillTemplateStore::LoadTemplate() const {
    ScratchQuery q(baze_, QStringLiteral("SELECT Header, Body, Footer, Datum, DuzinaStavke "
                                         "FROM bill_template ORDER BY id"));
    q.Exec();
    // An empty table gives no layout, so the caller can fall back to BillTemplate::BuiltIn().
    if (!q.Next()) {
        return std::nullopt;
    }
    BillTemplate layout;
    layout.header = q.Value(0).toString();
    layout.body = q.Value(1).toString();
    layout.footer = q.Value(2).toString();
    layout.savedAt = SqlValue::ToDateTime(q.Value(3));
    // A null width keeps the default of 15 rather than taking 0 from toInt().
    if (!q.Value(4).isNull()) {
        layout.itemWidth = q.Value(4).toInt();
    }
    return layout;
}

void BillTemplateStore::SaveTemplate(const BillTemplate& layout, const QDateTime& now) const {
    TransactionGuard transaction(baze_);
    // Reading min(id) and writing happen inside the same guard, and Commit comes only after the
    // write, so the row picked is the one written.
    const QVariant first =
        ScratchQuery(baze_, QStringLiteral("SELECT min(id) FROM bill_template")).Scalar();
    // One bind set serves both statements; only the UPDATE also binds :id.
    const SqlBinds binds = {{QStringLiteral(":h"), layout.header},
                            {QStringLiteral(":b"), layout.body},
                            {QStringLiteral(":f"), layout.footer},
                            {QStringLiteral(":d"), SqlValue::FromDateTime(now)},
                            {QStringLiteral(":w"), layout.itemWidth}};
    if (first.isNull()) {
        ScratchQuery(baze_,
                     QStringLiteral("INSERT INTO bill_template (Header, Body, Footer, Datum, "
                                    "DuzinaStavke) VALUES (:h, :b, :f, :d, :w)"),
                     binds)
            .Exec();
    } else {
        ScratchQuery q(baze_,
                       QStringLiteral("UPDATE bill_template SET Header=:h, Body=:b, Footer=:f, "
                                      "Datum=:d, DuzinaStavke=:w WHERE id=:id"),
                       binds);
        // Targets the same lowest-id row that LoadTemplate reads first.
        q.Bind(QStringLiteral(":id"), first).Exec();
    }
    transaction.Commit();
}

}  // namespace corvena
