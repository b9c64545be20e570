#pragma once

#include <QString>

namespace corvena {

class Tbaze;

// The single row of firm data (name, address and other lines of the firm).
class FirmDataStore {
public:
    explicit FirmDataStore(const Tbaze& baze) : baze_(baze) {}

    // The firm text of the first row; empty when there is none.
    QString LoadFirmData() const;
    // Writes the text into the first row, adding the row when the table is empty.
    void SaveFirmData(const QString& firm) const;

private:
    const Tbaze& baze_;
};

}  // namespace corvena
