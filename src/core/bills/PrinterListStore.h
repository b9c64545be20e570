#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "core/bills/PrinterRow.h"

namespace corvena {

class Tbaze;

// Table printers (the description, kind and code page of each printer, keyed by the
// upper-cased queue name) and the printer descriptions of menu items.
class PrinterListStore {
public:
    explicit PrinterListStore(const Tbaze& baze) : baze_(baze) {}

    // The stored rows; `queue` holds the stored (upper-case) printer name.
    QList<PrinterRow> LoadPrinters() const;
    // Replaces the whole table in one transaction: nothing is lost when a write fails.
    void SavePrinterList(const QList<PrinterRow>& rows) const;
    // (menu id, printer description) of the given menu items, ordered by description
    // and name, as routing walks them.
    QList<QPair<int, QString>> MenuPrinterDescriptions(const QList<int>& menuIds) const;

private:
    const Tbaze& baze_;
};

}  // namespace corvena
