#pragma once

#include <QDateTime>
#include <optional>

#include "core/bills/BillTemplate.h"

namespace corvena {

class Tbaze;

// The single row of table bill_template.
class BillTemplateStore {
public:
    explicit BillTemplateStore(const Tbaze& baze) : baze_(baze) {}

    // The stored layout with its save time; none when the table holds no row.
    std::optional<BillTemplate> LoadTemplate() const;
    // Writes the texts and width into the first row (added when there is none), stamped
    // with `now`.
    void SaveTemplate(const BillTemplate& layout, const QDateTime& now) const;

private:
    const Tbaze& baze_;
};

}  // namespace corvena
