/*
 * Builds the printer list from the queues the print system reports, copying stored settings onto
 * them by key, and looks rows up by description or queue name. Descriptions are compared after
 * trimming and upper-casing, so stored upper-case descriptions still match typed ones.
 */
#include "core/bills/PrinterList.h"

namespace corvena {

PrinterList PrinterList::FromQueues(const QStringList& queues, const QList<PrinterRow>& stored) {
    PrinterList list;
    for (const QString& queue : queues) {
        PrinterRow row;
        row.queue = queue;
        row.description.clear();
        for (const PrinterRow& kept : stored) {
            // Both sides trimmed and upper-cased: queue "Kitchen " matches stored "KITCHEN"; the
            // first stored match wins.
            if (kept.Key() == row.Key()) {
                row.description = kept.description;
                row.kind = kept.kind;
                row.codePage = kept.codePage;
                break;
            }
        }
        list.rows_.append(row);
    }
    return list;
}

std::optional<PrinterRow> PrinterList::FindPrinter(const QString& description) const {
    const QString wanted = description.trimmed().toUpper();
    for (const PrinterRow& row : rows_) {
        // On duplicate descriptions the first row in queue order wins; an empty description
        // matches the first row left without one.
        if (row.description.trimmed().toUpper() == wanted) {
            return row;
        }
    }
    return std::nullopt;
}

PrinterRow PrinterList::RowOfQueue(const QString& queue) const {
    for (const PrinterRow& row : rows_) {
        if (row.queue.compare(queue, Qt::CaseInsensitive) == 0) {
            return row;
        }
    }
    // The fallback row keeps the defaults, kind Page and code page PC437.
    PrinterRow row;
    row.queue = queue;
    return row;
}

QList<PrinterRow> PrinterList::Normalised() const {
    QList<PrinterRow> rows;
    for (PrinterRow row : rows_) {
        // Only the description changes here; the queue name stays as the print system gives it.
        row.description = row.description.trimmed().toUpper();
        if (row.description.isEmpty()) {
            row.description = row.Key();
        }
        rows.append(row);
    }
    return rows;
}

}  // namespace corvena
