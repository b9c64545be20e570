/*
 * Reads and writes table printers and reads menu items' printer descriptions. Loading maps the
 * stored kind number back to PrinterKind, saving replaces every row with the queue key and
 * upper-cased description, and MenuPrinterDescriptions gives the routing order.
 */
#include "core/bills/PrinterListStore.h"

#include <QStringList>

#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"

namespace corvena {

QList<PrinterRow> PrinterListStore::LoadPrinters() const {
    ScratchQuery q(baze_, QStringLiteral("SELECT printer, description, kind, codePage "
                                         "FROM printers ORDER BY id"));
    q.Exec();
    QList<PrinterRow> rows;
    while (q.Next()) {
        PrinterRow row;
        row.queue = q.Value(0).toString();
        row.description = q.Value(1).toString();
        const int kind = q.Value(2).toInt();
        // Mirrors static_cast<int> in SavePrinterList; 0, null or any unknown number reads as
        // Page.
        row.kind = kind == 1   ? PrinterKind::EscPos58
                   : kind == 2 ? PrinterKind::EscPos80
                               : PrinterKind::Page;
        row.codePage = q.Value(3).toString();
        rows.append(row);
    }
    return rows;
}

void PrinterListStore::SavePrinterList(const QList<PrinterRow>& rows) const {
    TransactionGuard transaction(baze_);
    // Delete and inserts share one transaction committed only after the last insert.
    ScratchQuery(baze_, QStringLiteral("DELETE FROM printers")).Exec();
    for (const PrinterRow& row : rows) {
        ScratchQuery(baze_,
                     QStringLiteral("INSERT INTO printers (printer, description, kind, codePage) "
                                    "VALUES (:p, :d, :k, :c)"),
                     {{QStringLiteral(":p"), row.Key()},
                      {QStringLiteral(":d"), row.description.trimmed().toUpper()},
                      {QStringLiteral(":k"), static_cast<int>(row.kind)},
                      {QStringLiteral(":c"), row.codePage}})
            .Exec();
    }
    transaction.Commit();
}

QList<QPair<int, QString>> PrinterListStore::MenuPrinterDescriptions(
    const QList<int>& menuIds) const {
    // Returning early avoids building "IN ()", which SQL rejects.
    if (menuIds.isEmpty()) {
        return {};
    }
    QStringList ids;
    for (const int id : menuIds) {
        ids << QString::number(id);
    }
    // Ids are numbers made here, never typed text.
    ScratchQuery q(baze_, QStringLiteral("SELECT Menu_id, printerDesc FROM menu WHERE Menu_id "
                                         "IN (%1) ORDER BY printerDesc, menu_name")
                              .arg(ids.join(QLatin1Char(','))));
    // Ids not in menu give no row, and a repeated id gives one row, since IN matches each menu row
    // once.
    q.Exec();
    QList<QPair<int, QString>> rows;
    while (q.Next()) {
        rows.append({q.Value(0).toInt(), q.Value(1).toString()});
    }
    return rows;
}

}  // namespace corvena
