/*
 * Saves, deletes and lists the records of whichever NamedRecordKind it was given, taking the
 * table, columns, language lines and in-use rows from that description. Save and Delete follow the
 * same steps inside one transaction: explicit checks, writes wrapped in ConstraintRefusal::Run,
 * the kind's change stamp, then the commit.
 */
#include "core/catalogue/NamedRecordStore.h"

#include "core/catalogue/CatalogueLines.h"
#include "core/catalogue/ConstraintRefusal.h"
#include "core/common/NoId.h"
#include "core/common/UserError.h"
#include "core/db/EChangedException.h"
#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"

namespace corvena {

int NamedRecordStore::Save(int id, const QString& name, const QString& barCode, int rowStamp,
                           int creatorId) const {
    const QString trimmedName = name.trimmed();
    const QString trimmedCode = barCode.trimmed();
    if (trimmedName.isEmpty()) {
        throw UserError(baze_.LineText(kind_.requiredLine), kind_.requiredLine);
    }
    // For a kind without a bar-code column, barCode is ignored entirely: it is neither checked nor
    // written.
    const bool hasCode = !kind_.barCodeColumn.isEmpty();
    RecordWriter writer(baze_);
    TransactionGuard transaction(baze_);
    writer.RequireUnique(kind_.table, kind_.nameColumn, trimmedName, id, kind_.keyColumn,
                         kind_.takenLine);
    if (hasCode && !trimmedCode.isEmpty()) {
        writer.RequireUnique(kind_.table, kind_.barCodeColumn, trimmedCode, id, kind_.keyColumn,
                             CatalogueLines::kBarCodeTaken);
    }
    // An update writes only the name and bar code. Stock, creator and stamp are added below only
    // for a new row, so an update never writes mag_count.
    ColumnValues values{{kind_.nameColumn, trimmedName}};
    if (hasCode) {
        values.append({kind_.barCodeColumn, trimmedCode});
    }
    // savedId starts as id, so an update returns the id it was given; the lambda overwrites it
    // only on insert.
    int savedId = id;
    ConstraintRefusal::Run(
        baze_,
        [&] {
            if (id == NO_ID) {
                if (kind_.hasStock) {
                    values.append({QStringLiteral("mag_count"), 0.0});
                }
                if (kind_.hasCreator) {
                    values.append({QStringLiteral("kreiraoId"),
                                   creatorId == NO_ID ? QVariant(QMetaType(QMetaType::Int))
                                                      : QVariant(creatorId)});
                }
                values.append({QStringLiteral("random"), rowStamp});
                savedId = writer.Insert(kind_.table, kind_.keyColumn, values);
            } else {
                writer.UpdateStamped(kind_.table, kind_.keyColumn, id, rowStamp, values);
            }
        },
        kind_.takenLine, EChangedException::kDeletedLine);
    baze_.TouchChangeStamp(kind_.stampName);
    transaction.Commit();
    return savedId;
}

int NamedRecordStore::Delete(int id) const {
    RecordWriter writer(baze_);
    TransactionGuard transaction(baze_);
    writer.RefuseIfReferenced(kind_.inUseTable, kind_.inUseColumn, id, kind_.inUseLine);
    // PostgreSQL: a row that names this one may be in flight at another station, unseen by
    // the check above; the database's reference then refuses the delete.
    ConstraintRefusal::Run(
        baze_, [&] { writer.DeleteWhere(kind_.table, kind_.keyColumn, id); }, kind_.takenLine,
        kind_.inUseLine);
    baze_.TouchChangeStamp(kind_.stampName);
    transaction.Commit();
    // Returns 1 after the commit; every refusal is thrown instead.
    return 1;
}

void NamedRecordStore::LoadList(RecordSetModel& model) const {
    // Only the table name is quoted through Tbaze::Identifier. listOrder is spliced in as written,
    // and an empty one leaves the rows in no set order.
    model.Load(
        baze_,
        QStringLiteral("SELECT * FROM %1 %2").arg(Tbaze::Identifier(kind_.table), kind_.listOrder),
        {}, kind_.keyColumn);
}

}  // namespace corvena
