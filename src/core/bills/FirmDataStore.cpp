/*
 * Keeps the firm text in table firmData using only the row with the lowest id: loading takes the
 * first row ordered by id, and saving updates the row with min(id), inserting one only when the
 * table is empty.
 */
#include "core/bills/FirmDataStore.h"

#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"

namespace corvena {

QString FirmDataStore::LoadFirmData() const {
    // Scalar of no row is a null value, which toString turns into an empty text.
    return ScratchQuery(baze_, QStringLiteral("SELECT firma FROM firmData ORDER BY id"))
        .Scalar()
        .toString();
}

void FirmDataStore::SaveFirmData(const QString& firm) const {
    TransactionGuard transaction(baze_);
    const QVariant first =
        ScratchQuery(baze_, QStringLiteral("SELECT min(id) FROM firmData")).Scalar();
    // Same lowest-id row that LoadFirmData reads first.
    if (first.isNull()) {
        ScratchQuery(baze_, QStringLiteral("INSERT INTO firmData (firma, random) VALUES (:f, 0)"),
                     {{QStringLiteral(":f"), firm}})
            .Exec();
    } else {
        ScratchQuery(baze_, QStringLiteral("UPDATE firmData SET firma=:f WHERE id=:id"),
                     {{QStringLiteral(":f"), firm}, {QStringLiteral(":id"), first}})
            .Exec();
    }
    transaction.Commit();
}

}  // namespace corvena
