#pragma once

#include <QString>

#include "core/catalogue/NamedRecordKind.h"

namespace corvena {

class Tbaze;
class RecordSetModel;

// Save, delete and list of categories, warehouse items and tables. Every save and
// delete runs its checks and its writes in one transaction; the warehouse-item save never
// writes the stock (mag_count), which only entries and sales change.
class NamedRecordStore {
public:
    NamedRecordStore(const Tbaze& baze, const NamedRecordKind& kind) : baze_(baze), kind_(kind) {}

    const NamedRecordKind& Kind() const { return kind_; }

    // Inserts (id NO_ID, with `rowStamp` as its stamp) or updates the record guarded by
    // `rowStamp`, and returns its id. Name and bar code are trimmed. Refusals: the
    // required-name line, the kind's taken line, 264 for a taken bar code, 254/255 as
    // EChangedException. `creatorId` goes to kreiraoId of a new row where there is one.
    int Save(int id, const QString& name, const QString& barCode, int rowStamp,
             int creatorId) const;

    // Deletes the record; refused with the kind's in-use line while a row uses it.
    int Delete(int id) const;

    // The list of the dialog: every column of the table.
    void LoadList(RecordSetModel& model) const;

private:
    const Tbaze& baze_;
    const NamedRecordKind& kind_;
};

}  // namespace corvena
