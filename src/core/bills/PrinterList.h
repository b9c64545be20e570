#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "core/bills/PrinterRow.h"

namespace corvena {

// The installed printers in the print system's order, each with the description, kind
// and code page stored for it. Rows are found by description and printed on by their
// queue name, so a queue added or removed later cannot shift a bill to another printer.
class PrinterList {
public:
    PrinterList() = default;
    // A row per installed queue; a stored row (keyed by the upper-cased queue name) fills
    // in the description, kind and code page. Stored rows of queues that are gone are
    // left out.
    static PrinterList FromQueues(const QStringList& queues, const QList<PrinterRow>& stored);

    const QList<PrinterRow>& Rows() const { return rows_; }
    QList<PrinterRow>& Rows() { return rows_; }
    // The row whose description equals the trimmed, upper-cased description.
    std::optional<PrinterRow> FindPrinter(const QString& description) const;
    // The row of a queue (by name, ignoring case), or a page printer row for it.
    PrinterRow RowOfQueue(const QString& queue) const;
    // The rows as they are saved: names and descriptions trimmed and upper-cased, an
    // empty description replaced by the printer's name.
    QList<PrinterRow> Normalised() const;

private:
    QList<PrinterRow> rows_;
};

}  // namespace corvena
